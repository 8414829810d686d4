#pragma once

// The MCP settings dialog: enable flag, listening port and the server state at opening time.
// It stores nothing and touches no server; the main window's MCP action does both.

#include <QDialog>

class Ui_MCPSetDlg;

class MCPSetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit MCPSetDlg(QWidget *parent = nullptr);
    ~MCPSetDlg() override;

    void SetState(bool enabled, int port, bool running);
    bool IsMcpEnabled() const;
    int Port() const;

    Ui_MCPSetDlg *Form() const { return ui; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    Ui_MCPSetDlg *ui = nullptr;
};
