/*
 * Backs the page that holds the generation settings and runs the generator. ReadSettings and
 * ShowSettings move values between the widgets and a GenSettings; a run saves the project,
 * refreshes the shared settings and snapshot, passes a chain of checks and only then lets
 * GenerationRun write files. Context builds on both members, so they must be fresh before it is
 * called. Errors go through Report, which shows a box or, in mcpMode, leaves coded text in
 * lastError.
 */
#include "generate/formgenerate.h"

#include "ui_formgenerate.h"

#include "generate/midwarelines.h"
#include "generate/sourcecleanup.h"

#include "app/mainwindow.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/prompt.h"
#include "project/configrules.h"

#include "customdockwidget.h"
#include "formedit.h"
#include "functool.h"
#include "traymessagedlg.h"

#include <QDebug>
#include <QDesktopServices>
#include <QEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

namespace {
// Entry i belongs to fileBoxes[i] in both ReadSettings and ShowSettings, so the three orders must
// agree. With checkHC and checkUserCode ticked, fileOptions is 1 | 4 = 5.
const int kFileOptionBits[] = {1, 2, 4, 8};
}

FormGenerate::FormGenerate(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_FormGenerate)
{
    // Also connects the on_..._ slots below by widget name, so renaming a widget or slot breaks
    // the link without a compile error.
    ui->setupUi(this);
    ui->groupBoxFileOptions->hide();
    // Once the user picks a known IDE, the unknown one a file named is gone from the list.
    connect(ui->comboIDE, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // Excludes -1 (no selection) and the appended unknown entry, whose index equals the number
        // of known IDEs.
        if (index >= 0 && index < ConfigRules::KnownIdes().size())
            DropUnknownIde();
    });
}

// Relies on the known IDEs filling the front of the list: trimming from the end then removes only
// what ShowSettings appended.
void FormGenerate::DropUnknownIde()
{
    while (ui->comboIDE->count() > ConfigRules::KnownIdes().size())
        ui->comboIDE->removeItem(ui->comboIDE->count() - 1);
}

FormGenerate::~FormGenerate()
{
    delete ui;
}

void FormGenerate::ClearForm()
{
    ui->editProjName->clear();
    ui->editProjDir->clear();
    ui->editMCU->clear();
    ui->comboIDE->setCurrentIndex(0);
    // Called outright because setting index 0 emits no signal when it was already current.
    DropUnknownIde();
}

void FormGenerate::ReadSettings(GenSettings &out) const
{
    out.projName = ui->editProjName->text();
    QString dir = ui->editProjDir->text();
    // Works on a local copy, so the edit box keeps the text as typed.
    FuncTool::AdjustPath(dir);
    out.projDir = dir;
    out.ide = ui->comboIDE->currentText();
    out.mcu = ui->editMCU->text();
    out.copyLib = ui->checkCopyLib->isChecked();
    out.copyProj = ui->checkCopyProj->isChecked();
    out.genExample = ui->checkExample->isChecked();
    out.genPlatform = ui->checkPlatform->isChecked();
    const QCheckBox *fileBoxes[] = {ui->checkHC, ui->checkBak, ui->checkUserCode, ui->checkDel};
    out.fileOptions = 0;
    for (int i = 0; i < 4; ++i) {
        if (fileBoxes[i]->isChecked())
            out.fileOptions |= kFileOptionBits[i];
    }
    // Comes last, once the fields above are filled.
    out.Normalize();
}

void FormGenerate::ShowSettings(const GenSettings &in)
{
    ui->editProjName->setText(in.projName);
    ui->editProjDir->setText(in.projDir);
    // The match is case-sensitive and gives -1 when nothing fits. An empty name then adds no entry
    // and leaves the selection as it was.
    int ide = ui->comboIDE->findText(in.ide);
    if (ide < 0 && !in.ide.isEmpty()) {
        // An IDE the generator does not know stays in view, so that saving keeps it and the run
        // refuses it until the user picks one.
        DropUnknownIde();
        ui->comboIDE->addItem(in.ide);
        ide = ui->comboIDE->count() - 1;
        ui->comboIDE->setItemData(ide, ConfigRules::CheckIde(in.ide).Text(), Qt::ToolTipRole);
    }
    // Selecting a known IDE fires the constructor's handler, which drops a leftover unknown one;
    // the entry just appended lies past its range and survives.
    if (ide >= 0)
        ui->comboIDE->setCurrentIndex(ide);
    ui->editMCU->setText(in.mcu);
    ui->checkCopyLib->setChecked(in.copyLib);
    ui->checkCopyProj->setChecked(in.copyProj);
    ui->checkExample->setChecked(in.genExample);
    ui->checkPlatform->setChecked(in.genPlatform);
    QCheckBox *fileBoxes[] = {ui->checkHC, ui->checkBak, ui->checkUserCode, ui->checkDel};
    for (int i = 0; i < 4; ++i)
        fileBoxes[i]->setChecked((in.fileOptions & kFileOptionBits[i]) != 0);
}

void FormGenerate::SetMcuText(const QString &text)
{
    ui->editMCU->setText(text);
}

void FormGenerate::SyncPlatformCheck()
{
    ui->checkPlatform->setChecked(IsPlatformEnabled());
}

void FormGenerate::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The page lives for the whole run, so it follows a switch of the interface language.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

// Greys the three boxes out but keeps their ticks, which ReadSettings still reads.
void FormGenerate::on_checkPlatform_stateChanged(int)
{
    const bool platform = ui->checkPlatform->isChecked();
    ui->checkCopyLib->setEnabled(!platform);
    ui->checkCopyProj->setEnabled(!platform);
    ui->checkExample->setEnabled(!platform);
}

void FormGenerate::on_btnBrowse_clicked()
{
    const QString dir = Prompt::Current().ExistingDirectory(this, tr("选择工程存放目录"),
                                                            ui->editProjDir->text());
    // An empty result means the dialog was cancelled; the old directory stays.
    if (!dir.isEmpty())
        ui->editProjDir->setText(dir);
}

// Makes a relative path absolute against the working directory first, since a file URL needs a
// full path.
QUrl FormGenerate::DirectoryUrl(const QString &dir)
{
    return QUrl::fromLocalFile(QFileInfo(dir).absoluteFilePath());
}

void FormGenerate::on_btnOpen_clicked()
{
    ReadSettings(settings);
    if (settings.projName.isEmpty()) {
        Prompt::Warning(this, tr("提示"), tr("工程名称为空!"));
        return;
    }
    if (QFileInfo::exists(settings.projDir))
        QDesktopServices::openUrl(DirectoryUrl(settings.projDir));
    else
        Prompt::Warning(this, tr("提示"), tr("工程目录不存在，请先生成工程代码!"));
}

void FormGenerate::on_btnEdit_clicked()
{
    if (!g_mainWindow || !g_mainWindow->GetFormEdit())
        return;
    // Yields null when the editor's parent is not a dock, and the click then does nothing.
    if (QDockWidget *dock = qobject_cast<QDockWidget *>(g_mainWindow->GetFormEdit()->parentWidget()))
        dock->raise();
}

bool FormGenerate::IsRtosEnabled() const
{
    return snapshot.IsMidwareEnabled(QStringLiteral("RTOS"));
}

// Waits before updating, and also when there is no dialog. index counts from 0 while the bar shows
// index + 1.
void FormGenerate::ProgressStep(QProgressDialog *dialog, int index, const QString &label, int delay)
{
    FuncTool::DoDelay(delay);
    if (!dialog)
        return;
    dialog->setLabelText(label);
    dialog->setValue(index + 1);
}

// Zero for a null or hidden window; Generate takes that as the sign to create no dialog at all.
int FormGenerate::ProgressWait(const QWidget *window)
{
    return window && window->isVisible() ? 120 : 0;
}

EmitContext FormGenerate::Context() const
{
    return EmitContext::Of(g_mainWindow ? g_mainWindow->GetFormGPIO() : nullptr, snapshot, settings);
}

QString FormGenerate::CompletionNotice() const
{
    QString text = settings.ide + tr("代码生成已完成: ") + settings.projDir;
    for (const GenerationReport::DroppedCode &dropped : report.droppedCode) {
        // Passing the three texts in one arg call fills them in a single pass, so a %1 inside a
        // file name is not replaced.
        text += QLatin1Char('\n')
                + tr("用户代码块 %1 (%2) 已不再生成，原文件已备份为: %3")
                      .arg(dropped.blocks.join(QStringLiteral(", ")), dropped.file, dropped.backup);
    }
    for (const auto &replaced : report.replacedCopies) {
        text += QLatin1Char('\n')
                + tr("文件 %1 与模板不同，已被替换，原文件已备份为: %2").arg(replaced.first, replaced.second);
    }
    return text;
}

void FormGenerate::Report(const GenError &error)
{
    if (mcpMode) {
        lastError = error.Coded();
        return;
    }
    if (error.critical)
        Prompt::Critical(g_mainWindow, tr("错误"), error.BoxText());
    else
        Prompt::Warning(this, tr("提示"), error.BoxText());
}

void FormGenerate::on_btnGenerate_clicked()
{
    // The run lets the event loop paint its progress; a second start meanwhile is refused.
    if (running) {
        // Only an mcpMode caller is told; a second click on the page is ignored silently.
        if (mcpMode)
            lastError = GenerationRun::Busy().Coded();
        return;
    }
    // Stays set through each early return of Generate, since it is reset here in the caller.
    running = true;
    Generate();
    running = false;
}

void FormGenerate::Generate()
{
    // Emptied first, so that text found after the run belongs to this run.
    lastError.clear();
    report = GenerationReport();
    if (g_mainWindow) {
        g_mainWindow->SaveProj(QString());
        if (FormEdit *edit = g_mainWindow->GetFormEdit())
            edit->CloseAllEditors();
    }
    ReadSettings(settings);
    snapshot.Collect();

    GenError error = GenerationRun::CheckNameAndDir(settings);
    if (!error.IsSet() && !snapshot.mcu)
        error = GenerationRun::NoMcu();
    if (error.IsSet()) {
        Report(error);
        ui->btnGenerate->setEnabled(true);
        return;
    }
    // Stops a run whose RTOS is enabled but has no tasks, before any directory is created.
    if (IsRtosEnabled() && g_mainWindow && g_mainWindow->GetFormGPIO()) {
        FormMidware *rtos = g_mainWindow->GetFormGPIO()->FindMidware(QStringLiteral("RTOS"));
        if (rtos && MidwareLines::Tasks(Context().pages).isEmpty()) {
            Report(GenerationRun::RtosTasksEmpty());
            return;
        }
    }
    // A file edited by hand or saved by an older build can hold what the editors refuse.
    error = GenerationRun::CheckConfiguration(settings, snapshot);
    if (error.IsSet()) {
        Report(error);
        return;
    }
    for (const QString &warning : GenerationRun::ConfigurationWarnings(snapshot))
        qWarning().noquote() << QStringLiteral("Generation: %1").arg(warning);
    // An existing directory needs consent: force skips the check, mcpMode refuses, and otherwise
    // the user is asked.
    if (QFileInfo::exists(settings.projDir) && !force) {
        if (mcpMode) {
            Report(GenerationRun::TargetDirExists(settings.projDir));
            return;
        }
        if (Prompt::Question(this, tr("提示"), tr("文件夹已存在，是否继续生成？"))
            != QMessageBox::Yes)
            return;
    }
    // Consent holds for one run; the next needs it anew.
    force = false;
    // Each return from here on has to enable the button again.
    ui->btnGenerate->setEnabled(false);

    error = GenerationRun::CreateSourceDirs(settings.projDir);
    if (error.IsSet()) {
        Report(error);
        ui->btnGenerate->setEnabled(true);
        return;
    }
    // Reads the target directory before WriteProject, which receives the same stores, writes into
    // it.
    GenerationRun::LoadUserCode(stores, settings.projDir);
    GenerationRun::SetFlags(snapshot);

    // Without a window on screen (headless) nobody would see the dialog: the run neither shows
    // it nor waits for it to paint.
    const int wait = ProgressWait(g_mainWindow);
    std::unique_ptr<QProgressDialog> progress;
    if (wait > 0) {
        progress = std::make_unique<QProgressDialog>(tr("正在生成代码工程..."), tr("取消"), 0,
                                                     GenerationRun::ProgressMaximum(settings), g_mainWindow);
        progress->setMinimumWidth(500);
        progress->setWindowModality(Qt::WindowModal);
        // A null button removes the cancel option.
        progress->setCancelButton(nullptr);
        progress->show();
    }

    ProjectFileUpdater updater;
    error = GenerationRun::WriteProject(stores, updater, settings, snapshot, Context(),
                                        [&progress, wait](int value, const QString &label) {
                                            // ProgressStep adds 1 again, so a reported value of 3
                                            // goes in as 2 and shows as 3.
                                            ProgressStep(progress.get(), value - 1, GenerationRun::Translated(label), wait);
                                        },
                                        report, backupFiles);
    if (error.IsSet()) {
        Report(error);
        ui->btnGenerate->setEnabled(true);
        return;
    }
    TrayMessageDlg::showTip(tr("提示"), CompletionNotice(), 5, true);
    // A refused second start while this run painted its progress must not leave its text here.
    lastError.clear();
    ui->btnGenerate->setEnabled(true);
}
