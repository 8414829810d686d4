// Stand-ins for main-window operations that the project-file and menu code will provide.
// Each one goes when its real definition lands.

#include "app/mainwindow.h"

#include "ui_mainwindow.h"

#include <QDomElement>

bool MainWindow::LoadProj(const QString &path)
{
    loadError = QStringLiteral("Cannot open file: %1").arg(path);
    return false;
}

bool MainWindow::SaveProj(const QString &path)
{
    saveError.clear();
    if (path.isEmpty() && projPath.isEmpty()) {
        saveError = QStringLiteral("No project path available; create or load a project first, or pass an explicit path");
        qWarning("SaveProj failed: %s", saveError.toLocal8Bit().constData());
        return false;
    }
    saveError = QStringLiteral("Cannot open file for writing: %1 (%2)").arg(path.isEmpty() ? projPath : path,
                                                                              QStringLiteral("not supported yet"));
    qWarning("SaveProj failed: %s", saveError.toLocal8Bit().constData());
    return false;
}

QList<ParamValue> MainWindow::LoadParamList(const QDomElement &)
{
    return {};
}

QList<TaskConfig> MainWindow::LoadTaskList(const QDomElement &)
{
    return {};
}

QList<FifoConfig> MainWindow::LoadFifoList(const QDomElement &)
{
    return {};
}

void MainWindow::actionTriggered(QAction *pAction)
{
    if (pAction == ui->actionexit)
        close();
}
