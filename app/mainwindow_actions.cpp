// The main window's menu and tool-bar actions: one slot compares the triggering action with
// each form action and runs the matching step.

#include "app/mainwindow.h"

#include "ui_mainwindow.h"

#include "app/appsetdlg.h"
#include "app/formhome.h"
#include "app/formmcusel.h"
#include "app/version.h"
#include "mcp/mcpconfig.h"
#include "mcp/mcpsetdlg.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/prompt.h"
#include "project/translator.h"

#include "ctranslations.h"
#include "customdockwidget.h"
#include "edittool.h"
#include "formedit.h"
#include "pubactions.h"
#include "skindlg.h"
#include "traymessagedlg.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <iterator>

namespace {

// The MCP, skin and language branches below all work on this one settings file.
const QString kIni = QStringLiteral("pinwright.ini");
const QString kMcpGroup = QStringLiteral("MCP");

// A failure box says what failed and, on a line below it, why.
QString ReasonBelow(const QString &text, const QString &reason)
{
    // An empty reason gives the text alone, without an empty line below it.
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}

// The failure box names the file and, below it, why it was not written.
QString SaveFailureText(const QString &path, const QString &reason)
{
    return ReasonBelow(MainWindow::tr("配置保存失败-") + path, reason);
}

} // namespace

// Editor commands are looked up in a table first; everything else goes through the chain of
// comparisons. An action found in neither does nothing.
void MainWindow::actionTriggered(QAction *pAction)
{
    if (!pAction)
        return;

    // Editor commands, by the editing page's action number.
    const QAction *const editorActions[] = {ui->actionbackward, ui->actionforward,  ui->actionundo,
                                            ui->actionredo,     ui->actionfind,     ui->actionfindall,
                                            ui->actiontogglecommnt, ui->actionenvsettings, ui->actionbuild,
                                            ui->actionrebuild,  ui->actiondownload, ui->actionscope};
    // The position in the table is the command number the editing page receives, so its order must
    // match that page's numbering: actionundo sits at index 2 and arrives as
    // HandleActionTriggered(2). Inserting an entry in the middle renumbers those after it.
    for (int command = 0; command < int(std::size(editorActions)); ++command) {
        if (pAction == editorActions[command]) {
            if (formEdit)
                formEdit->HandleActionTriggered(command);
            return;
        }
    }

    if (pAction == ui->actionsave) {
        // Tested here as well as in UpdateSaveActions, so nothing is saved without an MCU even
        // when the action is triggered by other means.
        if (curMcu)
            SaveFromMenu();
    } else if (pAction == ui->actionsaveas) {
        if (!curMcu)
            return;
        const QString chosen = SaveProjAs();
        // Both values are needed. A returned path does not prove that the file was written, and
        // after a cancelled dialog saveError may still hold the reason of an earlier save.
        if (!chosen.isEmpty() && !saveError.isEmpty()) {
            Prompt::Information(this, tr("提示"), SaveFailureText(chosen, saveError));
            return;
        }
        updateRecentFileActions();
    } else if (pAction == ui->actionexit) {
        close();
    } else if (pAction == ui->actionhelp) {
        // The manual of the interface language; both lie in the one folder beside the program.
        const QString manual = QCoreApplication::applicationDirPath() + QStringLiteral("/pinwright使用说明/")
                               + (IsEnglishInterface() ? QStringLiteral("pinwright-manual-en.pdf")
                                                       : QStringLiteral("pinwright使用说明.pdf"));
        // Without a word nothing at all would happen.
        if (!QFileInfo::exists(manual))
            Prompt::Information(this, tr("提示"), tr("找不到使用说明：") + manual);
        else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(manual)))
            Prompt::Information(this, tr("提示"), tr("无法打开使用说明：") + manual);
    } else if (pAction == ui->actionupdate) {
        // Nothing to check against yet.
    } else if (pAction == ui->actionabout) {
        Prompt::Information(this, tr("关于"),
                            QStringLiteral("%1 %2").arg(QStringLiteral("pinwright"), PinwrightVersion())
                                + QStringLiteral("\n\n") + QStringLiteral("ZQV Microelectronics Co., Ltd. 2026"));
    } else if (pAction == ui->actionsetup) {
        AppsetDlg dialog(this);
        dialog.exec();
    } else if (pAction == ui->actionopen) {
        // Asked before the file dialog, so Cancel ends the whole step and the open project stays.
        if (!MaySetProjectAside())
            return;
        const QString path = Prompt::Current().OpenFileName(this, tr("打开配置文件"), QString(),
                                                            QStringLiteral("*.pinproj (*.pinproj)"));
        if (path.isEmpty())
            return;
        // On failure the old project may or may not still be open: an unreadable or foreign file
        // leaves it alone, while an unknown MCU is noticed only after it was closed.
        if (LoadProj(path)) {
            projPath = path;
            UpdateWindowTitle();
            AddRecentProject();
            updateRecentFileActions();
        } else {
            Prompt::Information(this, tr("提示"), ReasonBelow(tr("配置加载失败!"), loadError));
        }
    } else if (pAction == ui->actionclose) {
        if (!MaySetProjectAside())
            return;
        CloseProject();
        if (CustomDockWidget *home = Dock(0))
            home->raise();
    } else if (pAction == ui->actionskin) {
        skindlg dialog(this);
        dialog.SetIniFile(kIni);
        dialog.exec();
    } else if (pAction == ui->actionnew) {
        if (g_formMcuSel)
            g_formMcuSel->ShowOver(this);
    } else if (pAction == ui->actiontop) {
        TogglePinOnTop();
    } else if (pAction == ui->actionselectAll) {
        if (formGPIO)
            formGPIO->SetSelectAll();
    } else if (pAction == ui->actionmcp) {
        CPubActions settings(false);
        // The same keys and defaults as in StartMcpServer, so the dialog shows what start-up would
        // use when mcpPort does not override the port.
        const int storedEnable = settings.GetInt(kMcpGroup, QStringLiteral("ENA"), 1, kIni);
        const int storedPort = settings.GetInt(kMcpGroup, QStringLiteral("PORT"), 9125, kIni);
        const bool wasListening = mcpServer->isListening();

        MCPSetDlg dialog(this);
        dialog.SetState(storedEnable == 1, storedPort, wasListening);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const bool enabled = dialog.IsMcpEnabled();
        const int port = dialog.Port();
        // Stored before the server is touched, so the choice holds for the next start whatever
        // Start returns now.
        settings.WriteInt(kMcpGroup, QStringLiteral("ENA"), enabled ? 1 : 0, kIni);
        settings.WriteInt(kMcpGroup, QStringLiteral("PORT"), port, kIni);

        // With the port unchanged a running server is left alone and keeps its connections.
        // Otherwise it is stopped first and started again only if enabled: going from 9125 to 9200
        // while listening gives Stop, then Start(9200); switching it off gives Stop alone.
        if (enabled && port == storedPort) {
            if (!wasListening)
                mcpServer->Start(port);
        } else {
            if (wasListening)
                mcpServer->Stop();
            if (enabled)
                mcpServer->Start(port);
        }
    } else if (pAction == ui->actionlanguage) {
        const int choice = CTranslations::ChooseLanguage(kIni, this);
        // A result of 2 leaves the language as it is; any other is remembered and applied at once.
        if (choice != 2) {
            language = choice;
            SetLanguage(choice);
        }
    }
}

// True only when the project file was written. MaySetProjectAside relies on this: false keeps the
// open project from being replaced.
bool MainWindow::SaveFromMenu()
{
    // Runs before a path is asked for, so the editor's SaveAll has taken place even when the path
    // dialog is then cancelled and false is returned.
    if (formEdit)
        formEdit->SaveAll();
    if (projPath.isEmpty()) {
        const QString chosen = SaveProjAs();
        if (chosen.isEmpty())
            return false;
        // The chosen path counts only when it was written.
        if (!saveError.isEmpty()) {
            Prompt::Information(this, tr("提示"), SaveFailureText(chosen, saveError));
            return false;
        }
        UpdateWindowTitle();
        AddRecentProject();
        updateRecentFileActions();
        return true;
    }
    // A failed SaveProj leaves projPath as it was, so the box names the path that was tried.
    if (!SaveProj(projPath)) {
        Prompt::Information(this, tr("提示"), SaveFailureText(projPath, saveError));
        return false;
    }
    UpdateWindowTitle();
    AddRecentProject();
    updateRecentFileActions();
    // SaveProj has made projPath absolute by now, so the tip shows the full path.
    TrayMessageDlg::showTip(tr("配置保存"), tr("配置保存成功-") + projPath, 5, true);
    return true;
}

bool MainWindow::MaySetProjectAside()
{
    // HasUnsavedChanges comes last because it builds the whole project document and compares it
    // with the file; the two cheap tests spare that work when no question may be asked.
    if (headless || EditTool::IsSilentMode() || !HasUnsavedChanges())
        return true;
    const QString name = projPath.isEmpty() ? tr("未命名") : QFileInfo(projPath).fileName();
    const QMessageBox::StandardButton answer
        = Prompt::Question(this, tr("提示"), tr("是否保存对 %1 的更改？").arg(name),
                           QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Discard)
        return true;
    // Anything but Save or Discard counts as Cancel.
    if (answer != QMessageBox::Save)
        return false;
    // The result of the save is the answer: a cancelled path dialog or a failed write also keeps
    // the project open.
    return SaveFromMenu();
}

// Reads curMcu at the moment of the call, so it has to be called again after each change of the
// MCU.
void MainWindow::UpdateSaveActions()
{
    ui->actionsave->setEnabled(curMcu != nullptr);
    ui->actionsaveas->setEnabled(curMcu != nullptr);
}
