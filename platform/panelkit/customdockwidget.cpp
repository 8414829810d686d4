/*
 * Swaps the dock's title bar for an empty widget and back, with a flag that turns repeated calls
 * into no-ops.
 */
#include "customdockwidget.h"

CustomDockWidget::CustomDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
    setObjectName(title);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);
}

void CustomDockWidget::HideTitle()
{
    if (m_titleHidden)
        return;
    QWidget *old = titleBarWidget();
    setTitleBarWidget(new QWidget(this));
    delete old;
    m_titleHidden = true;
}

void CustomDockWidget::ShowTitle()
{
    if (!m_titleHidden)
        return;
    // Qt does not delete a replaced title bar widget, so it is freed here, after the dock has let
    // go of it.
    QWidget *old = titleBarWidget();
    setTitleBarWidget(nullptr);
    delete old;
    m_titleHidden = false;
}
