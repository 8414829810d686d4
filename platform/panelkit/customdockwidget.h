#pragma once

#include <QDockWidget>

// Dock frame of the main window's pages.
class CustomDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    explicit CustomDockWidget(const QString &title, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Replaces the title bar by an empty widget (the dock then cannot be dragged by it).
    void HideTitle();
    // Brings the standard title bar back.
    void ShowTitle();
    bool IsTitleHidden() const { return m_titleHidden; }

private:
    bool m_titleHidden = false;
};
