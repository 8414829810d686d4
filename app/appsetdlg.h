#pragma once

// Interface settings: the application font and the theme colour.

#include <QDialog>

class Ui_AppsetDlg;

class AppsetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit AppsetDlg(QWidget *parent = nullptr);
    ~AppsetDlg() override;

    Ui_AppsetDlg *Form() const { return ui; }

private slots:
    void on_btnFont_clicked();
    void on_btnSkin_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    Ui_AppsetDlg *ui = nullptr;
};
