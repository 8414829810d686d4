/*
 * Runs the settings dialog: font and skin are handled by the skindlg class on pinwright.ini, while
 * OK and Cancel only end the dialog with their result and touch neither.
 */
#include "appsetdlg.h"

#include "ui_appsetdlg.h"

#include "app/mainwindow.h"
#include "pages/framework/formgpio.h"

#include "skindlg.h"

AppsetDlg::AppsetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_AppsetDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("设置"));
}

AppsetDlg::~AppsetDlg()
{
    delete ui;
}

void AppsetDlg::on_btnFont_clicked()
{
    // No result is looked at, so the pin fonts are refreshed whatever the user did there.
    skindlg::SelectFont(QStringLiteral("pinwright.ini"), nullptr);
    // The pin labels carry their own fonts.
    if (g_mainWindow && g_mainWindow->GetFormGPIO())
        g_mainWindow->GetFormGPIO()->RefreshPinFonts();
}

void AppsetDlg::on_btnSkin_clicked()
{
    skindlg dialog(this);
    dialog.SetIniFile(QStringLiteral("pinwright.ini"));
    dialog.exec();
}

void AppsetDlg::on_btnOK_clicked()
{
    accept();
}

void AppsetDlg::on_btnCancel_clicked()
{
    reject();
}
