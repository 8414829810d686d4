#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace PwTest {

// Answers the next modal dialog or popup menu from a timer, so code that calls exec()
// can be driven from a test. Arm it before the call that opens the dialog:
//
//     PwTest::ModalAnswer answer([](QWidget *w) { PwTest::ClickButton(w, QMessageBox::Yes); });
//     page.DoThingThatAsks();                      // blocks in exec() until answered
//     QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
//
//     PwTest::ModalAnswer menu([](QWidget *w) { PwTest::TriggerMenuItem(w, "删除"); });
//     tree->customContextMenuRequested(QPoint(5, 5));
//     QVERIFY2(menu.Wait(), qPrintable(menu.Error()));
//
// Then() queues a handler for a further dialog that opens after the previous one (a
// dialog that opens a second one, say). A handler gets the dialog or menu widget; it must
// close it (click a button, accept, pick a menu entry). Nothing hangs:
// - Wait() gives up after the time-out with Error() set when no dialog appeared;
// - a dialog the handler left open is closed (rejected) after a grace period, and counts as an error;
// - a modal that no live answerer is waiting for is rejected as unexpected (and reported by
//   the newest answerer). Several answerers may be alive at once: a dialog goes to the
//   oldest one still waiting, so arming one per step in a single scope works.
// When the answerer goes out of scope without having answered everything, the running test
// fails (unless it failed already).
class ModalAnswer : public QObject
{
public:
    using Handler = std::function<void(QWidget *)>;

    explicit ModalAnswer(Handler handler, int timeoutMs = 5000);
    ~ModalAnswer() override;

    ModalAnswer &Then(Handler handler);

    // Processes events until every handler has run (true) or the time-out passed (false).
    bool Wait();
    bool Done() const { return m_next >= m_handlers.size() && m_error.isEmpty(); }
    int AnsweredCount() const { return m_next; }
    QString Error() const { return m_error; }
    // Class name and window title of each widget answered, in order (for messages and checks).
    QStringList Seen() const { return m_seen; }

private:
    bool Waiting() const;
    void Tick();
    void ForceClose(QWidget *w);
    void SetError(const QString &text);

    QList<Handler> m_handlers;
    int m_next = 0;
    int m_timeoutMs;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QList<QPointer<QWidget>> m_ignored;
    QPointer<QWidget> m_current;
    qint64 m_answeredAt = 0;
    QString m_error;
    QStringList m_seen;
    bool m_reported = false;
};

// Handler helpers. Each returns false (and leaves the widget as it is) when it finds nothing to act on.
// Clicks a standard button of a QMessageBox or of a QDialogButtonBox inside any dialog.
bool ClickButton(QWidget *dialog, QMessageBox::StandardButton button);
// Clicks the first visible, enabled QAbstractButton whose text (without '&') equals text.
bool ClickButtonText(QWidget *dialog, const QString &text);
// Picks the entry of a QMenu with that text (without '&'), as a user would; exec() returns its action.
bool TriggerMenuItem(QWidget *menu, const QString &text);
// Texts of a QMenu's actions, separators left out.
QStringList MenuItems(QWidget *menu);

} // namespace PwTest
