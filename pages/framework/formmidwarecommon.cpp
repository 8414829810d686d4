/*
 * Builds the form middleware pages share and hands its two trees to the base class once SetupTrees
 * runs.
 */
#include "formmidwarecommon.h"

#include "ui_formmidwarecommon.h"

FormMidwareCommon::FormMidwareCommon(QWidget *parent)
    : FormMidware(parent)
    , ui(new Ui_FormMidwareCommon)
{
    ui->setupUi(this);
}

FormMidwareCommon::~FormMidwareCommon()
{
    delete ui;
}

void FormMidwareCommon::SetupTrees()
{
    InitParamTree(ui->treeParam);
    InitGPIOTree(ui->treeGPIO);
}
