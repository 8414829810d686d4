/*
 * Closes modal dialogs and popup menus from a polling timer, which keeps firing inside the event
 * loop of a blocking exec() and so lets a test answer what its own call opened. Live answerers
 * share one list in the order they were armed; a tick looks up the open widget, and the list
 * decides who runs a handler for it or reports it as unexpected. Wait() gives the caller the
 * verdict, and the destructor fails the test if dialogs stayed unanswered and nobody asked. The
 * free functions at the end are for handlers to press buttons and pick menu entries.
 */
#include "modalanswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace PwTest {

namespace {

constexpr int kPollMs = 10;
constexpr int kGraceMs = 2000; // a handler that leaves its dialog open gets this long

// Live answerers, oldest first: a dialog goes to the oldest one still waiting for one.
QList<ModalAnswer *> g_live;

QWidget *OpenModalOrPopup()
{
    // The popup comes first because a menu opened over a modal dialog is the one that takes the
    // input.
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget();
}

QString Plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

QString Describe(QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
}

} // namespace

ModalAnswer::ModalAnswer(Handler handler, int timeoutMs) : m_timeoutMs(timeoutMs)
{
    m_handlers.append(std::move(handler));
    // Dialogs already open belong to the test itself, not to the call about to be made.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->isModal() || w->windowType() == Qt::Popup))
            m_ignored.append(w);
    g_live.append(this);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswer::Tick);
    m_timer.start(kPollMs);
    // Time runs from here, not from Wait(), and covers the whole queue: handlers added by Then()
    // get no time of their own.
    m_clock.start();
}

ModalAnswer::~ModalAnswer()
{
    // Leaves the list before closing anything, so that no other answerer goes on deferring to this
    // one.
    g_live.removeAll(this);
    m_timer.stop();
    if (m_current)
        ForceClose(m_current);
    if (!Done() && !m_reported && !QTest::currentTestFailed()) {
        const QString why = m_error.isEmpty()
                                ? QStringLiteral("ModalAnswer: %1 of %2 dialogs answered").arg(m_next).arg(m_handlers.size())
                                : QStringLiteral("ModalAnswer: ") + m_error;
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    }
}

ModalAnswer &ModalAnswer::Then(Handler handler)
{
    m_handlers.append(std::move(handler));
    return *this;
}

bool ModalAnswer::Wait()
{
    while (m_next < m_handlers.size() && m_error.isEmpty() && m_clock.elapsed() < m_timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs);
    if (m_next < m_handlers.size() && m_error.isEmpty())
        SetError(QStringLiteral("no modal dialog or popup menu appeared within %1 ms (%2 of %3 answered)")
                     .arg(m_timeoutMs)
                     .arg(m_next)
                     .arg(m_handlers.size()));
    // Let a dialog closed by the handler finish its exec() before the caller looks.
    QCoreApplication::processEvents();
    m_reported = true; // the caller has the verdict now
    return Done();
}

bool ModalAnswer::Waiting() const
{
    // After the time-out this is false even with handlers left, so a late dialog is treated as
    // unexpected.
    return m_next < m_handlers.size() && m_error.isEmpty() && m_clock.elapsed() < m_timeoutMs;
}

void ModalAnswer::SetError(const QString &text)
{
    if (m_error.isEmpty())
        m_error = text;
}

void ModalAnswer::ForceClose(QWidget *w)
{
    // Escape first: a message box then answers with its way out (Cancel, No, ...).
    if (qobject_cast<QMessageBox *>(w) || qobject_cast<QMenu *>(w))
        QTest::keyClick(w, Qt::Key_Escape);
    // Escape does nothing on a message box without a button to escape to, so a widget still
    // visible goes on to reject() or close().
    if (!w->isVisible())
        return;
    if (auto *dialog = qobject_cast<QDialog *>(w))
        dialog->reject();
    else
        w->close();
}

void ModalAnswer::Tick()
{
    // One widget at a time: the QPointer reads null if it was deleted, and a hidden one is let go
    // here, so the next dialog is taken on a later tick.
    if (m_current) {
        if (!m_current->isVisible()) {
            m_current.clear();
        } else if (m_clock.elapsed() - m_answeredAt > kGraceMs) {
            // A widget handed over at 300 ms on the clock and still visible is given up on the
            // first tick past 2300 ms.
            SetError(QStringLiteral("the handler left %1 open").arg(Describe(m_current)));
            ForceClose(m_current);
            m_current.clear();
        }
        return;
    }

    QWidget *w = OpenModalOrPopup();
    if (!w || !w->isVisible())
        return;
    for (const QPointer<QWidget> &ignored : qAsConst(m_ignored))
        if (ignored == w)
            return;

    // With A and B armed in that order, B steps back while A still waits, and can take a dialog
    // once A has run its handlers.
    for (ModalAnswer *other : qAsConst(g_live)) {
        if (other == this)
            break;
        if (other->Waiting())
            return; // an older answerer is owed this dialog
    }
    if (!Waiting()) {
        for (ModalAnswer *other : qAsConst(g_live))
            if (other != this && other->Waiting())
                return; // a newer answerer is waiting for it
        if (g_live.last() != this)
            return; // reported once, by the newest idle answerer
        SetError(QStringLiteral("unexpected %1").arg(Describe(w)));
        ForceClose(w);
        return;
    }
    m_seen.append(Describe(w));
    m_current = w;
    m_answeredAt = m_clock.elapsed();
    // The state is advanced before the handler runs, since it may process events itself; running a
    // copy keeps it valid if it calls Then() and the list reallocates.
    const Handler handler = m_handlers.at(m_next++);
    handler(w);
}

bool ClickButton(QWidget *dialog, QMessageBox::StandardButton button)
{
    if (!dialog)
        return false;
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        if (QAbstractButton *b = box->button(button)) {
            b->click();
            return true;
        }
        return false;
    }
    for (QDialogButtonBox *bar : dialog->findChildren<QDialogButtonBox *>()) {
        // Both enums use the same values for the buttons they share, so the cast keeps the
        // meaning.
        if (QAbstractButton *b = bar->button(QDialogButtonBox::StandardButton(int(button)))) {
            b->click();
            return true;
        }
    }
    return false;
}

bool ClickButtonText(QWidget *dialog, const QString &text)
{
    if (!dialog)
        return false;
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && b->isEnabled() && Plain(b->text()) == Plain(text)) {
            b->click();
            return true;
        }
    }
    return false;
}

bool TriggerMenuItem(QWidget *menuWidget, const QString &text)
{
    auto *menu = qobject_cast<QMenu *>(menuWidget);
    if (!menu)
        return false;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled() && action->isVisible()
            && Plain(action->text()) == Plain(text)) {
            // Goes through the menu's own key handling, which closes it and makes exec() return
            // the action; action->trigger() would leave the menu open.
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return true;
        }
    }
    return false;
}

QStringList MenuItems(QWidget *menuWidget)
{
    // Disabled and hidden entries are listed too, although TriggerMenuItem would refuse them.
    QStringList items;
    if (auto *menu = qobject_cast<QMenu *>(menuWidget))
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                items.append(Plain(action->text()));
    return items;
}

} // namespace PwTest
