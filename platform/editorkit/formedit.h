#pragma once

#include "editconfig.h"

#include <QList>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <memory>

class CodeEditor;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextDecoder;
class QTreeWidget;
class QTreeWidgetItem;

// The code editing page: the generated project's file tree beside tabbed C editors, with
// a find bar, an output pane (build output, messages) and a find-all result list.
class FormEdit : public QWidget
{
    Q_OBJECT
public:
    // Numbers of HandleActionTriggered, as the main window's menus send them.
    enum Action {
        Backward = 0,
        Forward = 1,
        Undo = 2,
        Redo = 3,
        Find = 4,
        FindAll = 5,
        ToggleComment = 6,
        EnvSettings = 7,
        Build = 8,
        Rebuild = 9,
        Download = 10,
        Scope = 11,
    };

    explicit FormEdit(QWidget *parent = nullptr);
    ~FormEdit() override;

    // The main window's record; kept (not owned) and edited by the environment settings.
    void InitEditConfig(EditConfig *config);
    EditConfig *GetEditConfig() const { return m_config; }

    // Shows the generated project under projDir (its tree, its IDE for build). Called again
    // for the same project it refreshes the tree and keeps the open editors.
    void CreateProjRoot(const QString &projDir, const QString &projName, const QString &ide);
    // Forgets the project: open editors are saved and closed, the tree is emptied.
    void DeInit();
    // Writes every modified editor; false when one could not be written.
    bool SaveAll();
    // Saves modified editors and closes them all without asking. An editor whose file
    // cannot be written stays open (its edits are not thrown away).
    void CloseAllEditors();
    void HandleActionTriggered(int action);

    // Opens path in an editor (or brings its tab forward), at line when above 0.
    bool OpenFile(const QString &path, int line = 0);
    CodeEditor *CurrentEditor() const;
    QStringList OpenFiles() const;
    QString ProjectDir() const { return m_projDir; }
    QString ProjectName() const { return m_projName; }
    QString Ide() const { return m_ide; }
    bool IsBuilding() const;
    QString OutputText() const;
    // Widgets, for the page's owner and tests.
    QTreeWidget *FileTree() const { return m_tree; }
    QTreeWidget *FindResults() const { return m_results; }
    QLineEdit *FindEdit() const { return m_findEdit; }
    QTabWidget *Editors() const { return m_tabs; }

    static QStringList LinkNames();

signals:
    void startBuild();
    void endBuild();

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Location
    {
        QString path;
        int line = 0;
    };

    void RetranslateUi();
    void PopulateTree();
    void AddDirectory(QTreeWidgetItem *parent, const QString &dir, int depth, int &budget);
    void OnTreeActivated(QTreeWidgetItem *item);
    void OnFileChanged(const QString &path);
    bool CloseTab(int index, bool ask);
    void UpdateTabTitle(CodeEditor *editor);
    CodeEditor *EditorFor(const QString &path) const;
    void JumpTo(const Location &loc);
    void RememberCurrent();
    void GoHistory(int step);
    void ShowFindBar();
    bool FindNext(bool backward = false);
    void FindInProject();
    void ShowEnvSettings();
    void StartBuild(bool rebuild);
    void RunNextBuildStep();
    void BuildFinished(int exitCode, QProcess::ExitStatus status);
    void Notice(const QString &text);
    void AppendOutput(const QString &text);
    QStringList ProjectFiles() const;

    EditConfig *m_config = nullptr;
    QString m_projDir;
    QString m_projName;
    QString m_ide;

    QTreeWidget *m_tree;
    QTabWidget *m_tabs;
    QTabWidget *m_bottom;
    QPlainTextEdit *m_output;
    QTreeWidget *m_results;
    QWidget *m_findBar;
    QLineEdit *m_findEdit;
    QLabel *m_findStatus;
    QLabel *m_findLabel = nullptr;
    QPushButton *m_findNextButton = nullptr;
    QPushButton *m_findPrevButton = nullptr;
    QPushButton *m_findAllButton = nullptr;
    int m_resultCount = -1;

    QList<Location> m_history;
    int m_historyPos = -1;

    QFileSystemWatcher *m_watcher;
    QProcess *m_build = nullptr;
    QList<QStringList> m_buildSteps;
    // Keeps a character split across two reads of the build output whole.
    std::unique_ptr<QTextDecoder> m_buildDecoder;
};
