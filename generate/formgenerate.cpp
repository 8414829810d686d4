#include "generate/formgenerate.h"

#include "ui_formgenerate.h"

#include <QEvent>

#include "functool.h"

namespace {
const int kFileOptionBits[] = {1, 2, 4, 8};
}

FormGenerate::FormGenerate(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_FormGenerate)
{
    ui->setupUi(this);
    ui->groupBoxFileOptions->hide();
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
}

void FormGenerate::ReadSettings(GenSettings &out) const
{
    out.projName = ui->editProjName->text();
    QString dir = ui->editProjDir->text();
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
    out.Normalize();
}

void FormGenerate::ShowSettings(const GenSettings &in)
{
    ui->editProjName->setText(in.projName);
    ui->editProjDir->setText(in.projDir);
    const int ide = ui->comboIDE->findText(in.ide);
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
