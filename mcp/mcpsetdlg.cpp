/*
 * Shows the values handed to SetState and gives the edited ones back through IsMcpEnabled and
 * Port, which read the widgets directly.
 */
#include "mcpsetdlg.h"

#include "ui_mcpsetdlg.h"

MCPSetDlg::MCPSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_MCPSetDlg)
{
    // Also connects the two on_btn slots by name, so renaming a slot or its button breaks the link
    // without a compile error.
    ui->setupUi(this);
    setWindowTitle(tr("MCP设置"));
}

MCPSetDlg::~MCPSetDlg()
{
    delete ui;
}

void MCPSetDlg::SetState(bool enabled, int port, bool running)
{
    ui->chkEnable->setChecked(enabled);
    ui->spinPort->setValue(port); // the spin box clamps to 1024..65535
    if (running) {
        ui->lblStatus->setText(tr("已启动"));
        ui->lblStatus->setStyleSheet(QStringLiteral("color: green;"));
    } else {
        ui->lblStatus->setText(tr("未启动"));
        ui->lblStatus->setStyleSheet(QStringLiteral("color: red;"));
    }
}

bool MCPSetDlg::IsMcpEnabled() const
{
    return ui->chkEnable->isChecked();
}

int MCPSetDlg::Port() const
{
    return ui->spinPort->value();
}

void MCPSetDlg::on_btnOK_clicked()
{
    accept();
}

void MCPSetDlg::on_btnCancel_clicked()
{
    reject();
}
