/*
 * Builds the form's widgets once in the constructor; SetupTrees hands its two trees to the
 * inherited initialisers.
 */
#include "formperiphcommon.h"

#include "ui_formperiphcommon.h"

FormPeriphCommon::FormPeriphCommon(QWidget *parent)
    : FormPeriph(parent)
    , ui(new Ui_FormPeriphCommon)
{
    ui->setupUi(this);
}

FormPeriphCommon::~FormPeriphCommon()
{
    delete ui;
}

void FormPeriphCommon::SetupTrees()
{
    InitParamTree(ui->treeParam);
    InitGPIOTree(ui->treeGPIO);
}
