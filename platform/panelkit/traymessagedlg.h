#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// A small notice in the corner of the screen that closes by itself. Showing it never
// blocks; a new notice replaces the one still on screen. Every notice is also logged.
class TrayMessageDlg : public QWidget
{
    Q_OBJECT
public:
    // seconds: how long it stays (at least 1); autoClose false keeps it until clicked.
    static void showTip(const QString &title, const QString &text, int seconds = 3, bool autoClose = true);
    // The notice on screen, or null.
    static TrayMessageDlg *Current();

    QString Title() const;
    QString Text() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    explicit TrayMessageDlg(QWidget *parent = nullptr);
    void Show(const QString &title, const QString &text, int seconds, bool autoClose);

    QLabel *m_title;
    QLabel *m_text;
    QTimer *m_timer;
};
