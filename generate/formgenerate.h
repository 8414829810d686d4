#pragma once

// The code-generation page: the form of the generation settings, and the generation run that
// its button starts (the run's steps are the engine's, generate/generationrun.h).

#include "generate/generationrun.h"
#include "project/records.h"

#include <QString>
#include <QUrl>
#include <QStringList>
#include <QWidget>

class QProgressDialog;
class Ui_FormGenerate;

class FormGenerate : public QWidget
{
    Q_OBJECT

public:
    explicit FormGenerate(QWidget *parent = nullptr);
    ~FormGenerate() override;

    // Empties the name, directory and MCU fields and selects "keil_v5"; check boxes stay.
    void ClearForm();
    void ReadSettings(GenSettings &out) const;
    // An IDE that is none of the list's is shown as an extra entry, read back as it is.
    void ShowSettings(const GenSettings &in);
    void SetMcuText(const QString &text);
    // Keeps the platform box in step with the pin page's PLATFORM middleware page.
    void SyncPlatformCheck();

    Ui_FormGenerate *Form() const { return ui; }

    bool force = false;
    bool mcpMode = false;
    QString lastError;
    QStringList backupFiles;

    // What the last run that got through did besides its files (dropped user code, replaced copies).
    GenerationReport report;

    bool IsRtosEnabled() const;
    // Waits delay ms, then shows the step in the dialog, if the run has one.
    static void ProgressStep(QProgressDialog *dialog, int index, const QString &label, int delay);
    // Milliseconds each step waits for the progress dialog over this window to paint; 0, and no
    // dialog, when the window is not shown.
    static int ProgressWait(const QWidget *window);
    // The URL "Open directory" hands the desktop.
    static QUrl DirectoryUrl(const QString &dir);

public slots:
    void on_btnGenerate_clicked();
    void on_btnBrowse_clicked();
    void on_btnOpen_clicked();
    void on_btnEdit_clicked();
    void on_checkPlatform_stateChanged(int state);

protected:
    void changeEvent(QEvent *event) override;

private:
    // Takes out of the IDE list the entry ShowSettings added for an IDE it does not know.
    void DropUnknownIde();
    void Report(const GenError &error);
    // The tray notice of a finished run: where, and what of the user's it kept in backups.
    QString CompletionNotice() const;
    void Generate();
    EmitContext Context() const;

    Ui_FormGenerate *ui = nullptr;
    UserCodeStores stores;
    GenSettings settings;
    ProjectSnapshot snapshot;
    bool running = false;
};
