#pragma once

// The program's one main window: loads the chip database, hosts the four docked pages, keeps
// the open project's identity (path and current MCU), the recent-project list, the window
// title and the interface language, and relays the main-clock event to the pin page.

#include "project/records.h"

#include "editconfig.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QTranslator>

#include <memory>

class CustomDockWidget;
class FormEdit;
class FormGenerate;
class FormGPIO;
class FormHome;
class MCUModel;
class McpConfig;
class QAction;
class SeriesModel;
class Ui_MainWindow;

// The comparison key of an MCU name: trimmed, upper case, without trailing parenthesised
// groups and without a final "-" suffix of one or two characters.
QString NormalizeMcuName(const QString &name);

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int MaxRecentFiles = 99;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Accessors
    FormGPIO *GetFormGPIO() const { return formGPIO; }
    FormGenerate *GetFormGenerate() const { return formGenerate; }
    FormEdit *GetFormEdit() const { return formEdit; }
    FormHome *GetFormHome() const { return formHome; }
    MCUModel *GetCurrentMcu() const { return curMcu; }
    const QList<SeriesModel *> &GetSerieses() const { return serieses; }
    QString CurrentSeriesName() const;
    SeriesModel *FindSeries(const QString &name) const;
    MCUModel *FindMcuByName(const QString &name) const;
    MCUModel *FindMcu(const QString &seriesName, const QString &mcuName) const;
    Ui_MainWindow *Form() const { return ui; }
    CustomDockWidget *Dock(int index) const;
    const QAction *RecentAction(int index) const { return recentFileActs[index]; }

    // Project flows
    void CloseProject();
    bool OpenProj(const QString &path);
    QString SaveProjAs();
    void NewProj(const QString &seriesName, const QString &mcuName);
    bool SelectMcu(const QString &seriesName, const QString &mcuName);
    void AddRecentProject();
    void UpdateWindowTitle();
    void TogglePinOnTop();
    void SetLanguage(int language);
    void InitPages(const QString &projPath);
    void StartMcpServer();

    // Project file (reader and writer)
    bool LoadProj(const QString &path);
    bool SaveProj(const QString &path);
    // The bytes SaveProj would write now; empty with the reason in error when it could not write.
    QByteArray ProjectBytes(QString *error = nullptr) const;
    // Whether the open project holds what its file does not: what Save would write differs from
    // the file's bytes (or there is no file). Nothing to lose without a project.
    bool HasUnsavedChanges() const;
    // Before Close, Open, New or a recent project replaces the open one: asks whether to save
    // changes. False (Cancel, or a save that failed and said why) leaves everything as it was.
    // MCP calls and the headless program are never asked.
    bool MaySetProjectAside();
    // The Save action: saves to the project's path, or asks for one; failures end in a box.
    bool SaveFromMenu();
    // Save and Save As need an MCU; a project without one cannot be read back.
    void UpdateSaveActions();

    // Members in declaration order; the pages, flows, generator and MCP tools use them directly.
    EditConfig editConfig;
    Ui_MainWindow *ui = nullptr;
    FormHome *formHome = nullptr;
    FormGPIO *formGPIO = nullptr;
    FormGenerate *formGenerate = nullptr;
    FormEdit *formEdit = nullptr;
    QAction *recentFileActs[MaxRecentFiles] = {};
    QString projPath;
    bool quitRequested = false;
    bool skipSaveOnClose = false;
    QString saveError;
    QString loadError;
    QTranslator translator;
    int language = 0;
    QList<SeriesModel *> serieses;
    MCUModel *curMcu = nullptr;
    // Made before the form, without parent; the MCP server and its tool handler.
    std::unique_ptr<McpConfig> mcpServer;
    int mcpPort = 0;
    bool headless = false;
    bool noRecent = false;

protected:
    bool event(QEvent *event) override;
    void customEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

public slots:
    void actionTriggered(QAction *pAction);
    void openRecentFile();
    void updateRecentFileActions();
    void dockVisibilityChanged(bool visible);
    void homePageOpenProj(QString projPath);
    void selected2NewProj(QString seriesName, QString mcuName);

private:
    CustomDockWidget *CreateDockPage(int index);
    // The selected MCU in the status bar ("none" for an empty name), kept to be shown again after
    // status tips and in the other language.
    void ShowMcuStatus(const QString &mcuName);
    // While the code editing page is shown, its own keys for saving and finding are its.
    void LeaveKeysToEditor(bool leave);
    void SetBuildActionsEnabled(bool enabled);

    CustomDockWidget *docks[4] = {};
    bool pinnedOnTop = false;
    QString mcuStatus;
    QString statusMcuName;
    QHash<QAction *, QKeySequence> keysLeftToEditor;
    bool editorKeysLeft = false;
};

// The one main window; set by main right after construction, never cleared.
extern MainWindow *g_mainWindow;
