/*
 * Shows a short notice at the bottom right of the primary screen, one at a time. showTip logs the
 * text first, then, if a QApplication exists, closes the tip on display and puts up a new one. The
 * timer, a click and the next tip all end in close(), which also deletes the widget.
 */
#include "traymessagedlg.h"
#include "razaruz.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Turns null by itself once the tip is deleted, so Current() cannot return a dangling pointer.
QPointer<TrayMessageDlg> g_current;

} // namespace

TrayMessageDlg::TrayMessageDlg(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_title(new QLabel(this)),
      m_text(new QLabel(this)),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("TrayMessageDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_StyledBackground); // the style sheet paints the frame of a plain QWidget only with this
    setStyleSheet(QStringLiteral("TrayMessageDlg { background: #fdfdfd; border: 1px solid #9a9a9a; }"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QWidget::close);
}

void TrayMessageDlg::showTip(const QString &title, const QString &text, int seconds, bool autoClose)
{
    RazAruz::Instance()->AddLog(RazAruz::Info, QStringLiteral("tip: %1: %2").arg(title, text));
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return; // no widgets in a console run: the log line is the notice
    if (g_current)
        g_current->close();
    auto *tip = new TrayMessageDlg;
    g_current = tip;
    tip->Show(title, text, seconds, autoClose);
}

TrayMessageDlg *TrayMessageDlg::Current()
{
    return g_current;
}

QString TrayMessageDlg::Title() const
{
    return m_title->text();
}

QString TrayMessageDlg::Text() const
{
    return m_text->text();
}

void TrayMessageDlg::Show(const QString &title, const QString &text, int seconds, bool autoClose)
{
    m_title->setText(title);
    m_text->setText(text);
    setFixedWidth(320);
    // The width is fixed first, so the wrapped text settles the height used for the placement
    // below.
    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // With an area 1920 wide starting at 0, right() is 1919 and x becomes 1919 - 320 - 16 =
        // 1583.
        move(area.right() - width() - 16, area.bottom() - height() - 16);
    }
    show();
    // Zero or negative seconds count as 1, giving 1000 ms; without autoClose the tip stays until a
    // click or the next tip.
    if (autoClose)
        m_timer->start(qMax(1, seconds) * 1000);
}

void TrayMessageDlg::mousePressEvent(QMouseEvent *)
{
    close();
}
