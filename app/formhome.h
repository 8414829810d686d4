#pragma once

// The home page: the recent projects whose files still exist, the MCU selector button, the
// drop target for project files and the tiles of the other tools. It never opens a project
// itself; it asks the main window through sig_openProj.

#include <QList>
#include <QString>
#include <QWidget>

class QTreeWidgetItem;
class QUrl;
class Ui_FormHome;

// The maker's tools download page on the given site ("https://host" or a bare host). Anything
// that is not an http or https address falls back to the built-in site.
QUrl ToolsPageUrl(const QString &site);

struct RecentProjectRecord
{
    QString path;
    QString modified; // "yyyy/MM/dd HH:mm:ss"
};

class FormHome : public QWidget
{
    Q_OBJECT

public:
    explicit FormHome(QWidget *parent = nullptr);
    ~FormHome() override;

    void LoadRecentProjects();
    void RefreshRecentProjects();
    void OpenLatestProject();

    const QList<RecentProjectRecord> &Records() const { return records; }
    Ui_FormHome *Form() const { return ui; }

signals:
    void sig_openProj(QString projPath);

public slots:
    void on_btn_mcuSelector_clicked();
    void proj_DoubleClicked(QTreeWidgetItem *pItem, int column);
    void on_vizmora_down_clicked();
    void on_sparvane_down_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void OpenToolsPage();
    void SetToolTips();

    Ui_FormHome *ui = nullptr;
    QList<RecentProjectRecord> records;
};
