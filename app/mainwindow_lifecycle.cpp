// The main window's part of start-up and shut-down: the MCP server start and the close handler.

#include "app/mainwindow.h"

#include "mcp/mcpconfig.h"
#include "pages/framework/prompt.h"

#include "pubactions.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace {
const QString kIni = QStringLiteral("pinwright.ini");
const QString kMcpGroup = QStringLiteral("MCP");
}

void MainWindow::StartMcpServer()
{
    CPubActions settings(false);
    if (settings.GetInt(kMcpGroup, QStringLiteral("ENA"), 1, kIni) != 1 || mcpServer->isListening())
        return;
    const int port = mcpPort > 0 ? mcpPort : settings.GetInt(kMcpGroup, QStringLiteral("PORT"), 9125, kIni);
    // A port outside 1..65535 would wrap around in the 16-bit listener; it simply fails.
    const bool ok = port >= 1 && port <= 65535 && mcpServer->Start(port);
    if (ok)
        qInfo("MCP server started port=%d", port);
    else
        qWarning("MCP server start FAILED port=%d", port);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!headless && !quitRequested
        && Prompt::Question(this, tr("提示"), tr("确认退出程序?"),
                            QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    // Saved before the server stops, so that going back to the window finds everything running.
    // With no project open the save only logs that there is nothing to write. Without an MCU
    // nothing is written: the file could not be opened again.
    const bool projectOpen = !projPath.isEmpty();
    if (!skipSaveOnClose && (!projectOpen || curMcu) && !SaveProj(QString()) && projectOpen) {
        if (headless || quitRequested) {
            qCritical("Exit without saving: %s", saveError.toLocal8Bit().constData());
        } else if (Prompt::Question(this, tr("提示"), tr("退出前保存工程失败：\n%1\n\n不保存就退出吗？").arg(saveError),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                   != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    mcpServer->Stop();
    AddRecentProject();
    event->accept();
    QCoreApplication::quit();
}
