#include "formhome.h"

#include <QDragEnterEvent>
#include <QDropEvent>

FormHome::FormHome(QWidget *parent)
    : QWidget(parent)
{
}

FormHome::~FormHome() = default;
void FormHome::LoadRecentProjects() {}
void FormHome::RefreshRecentProjects() {}
void FormHome::OpenLatestProject() {}
void FormHome::on_btn_mcuSelector_clicked() {}
void FormHome::proj_DoubleClicked(QTreeWidgetItem *, int) {}
void FormHome::on_vizmora_down_clicked() {}
void FormHome::on_sparvane_down_clicked() {}
bool FormHome::eventFilter(QObject *watched, QEvent *event) { return QWidget::eventFilter(watched, event); }
void FormHome::dragEnterEvent(QDragEnterEvent *event) { event->ignore(); }
void FormHome::dropEvent(QDropEvent *event) { event->ignore(); }
void FormHome::changeEvent(QEvent *event) { QWidget::changeEvent(event); }
void FormHome::OpenToolsPage() {}
void FormHome::SetToolTips() {}
