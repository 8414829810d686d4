#pragma once

// The steps of one generation run, from the checks to the clean-up, as the generate page runs
// them; kept free of widgets so tests and benchmarks run them as they are.

#include "generate/projectfileupdater.h"
#include "generate/sourceemitter.h"
#include "generate/usercode.h"
#include "project/records.h"

#include <QSet>
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

#include <array>
#include <functional>

// The nine generated files under the project directory, in the order of their user-code stores.
namespace GeneratedProjectLayout {
enum File {
    HardwareInitHeader,
    HardwareInitSource,
    ExampleHeader,
    ExampleSource,
    RttDebugHeader,
    RtosConfigHeader,
    InterfaceHeader,
    InterruptSource,
    MainSource,
    FileCount
};
QString RelativePath(int file);
}

using UserCodeStores = std::array<UserCodeFile, GeneratedProjectLayout::FileCount>;

// A refusal of the run: the coded text for MCP callers, the plain text for a message box.
struct GenError
{
    QString code;
    QString text;
    QString mcpText;       // what MCP callers get in place of text, when it differs
    bool critical = false; // shown as an error rather than a notice
    // The text before its argument was put in, for the translator; empty when text is all.
    QString source;
    QString argument;

    bool IsSet() const { return !code.isEmpty(); }
    QString Coded() const { return code + QStringLiteral(": ") + (mcpText.isEmpty() ? text : mcpText); }
    // The text in the interface's language.
    QString BoxText() const;

    static GenError Make(const char *code, const QString &text, bool critical = false);
    // An error whose text has one argument (a path, a reason).
    static GenError WithArgument(const char *code, const char *source, const QString &argument, bool critical = false);
    // The same, shown as an error.
    static GenError Failure(const char *code, const char *source, const QString &argument);
};

// What a run that got through did besides its files: what its answer and notice report.
struct GenerationReport
{
    // The generated and information files this run wrote or found holding what it would
    // write, relative to the project directory, in the order written.
    QStringList files;
    struct DroppedCode
    {
        QString file;
        QStringList blocks;
        QString backup;
    };
    // Files whose new version no longer carries user code of the former one.
    QList<DroppedCode> droppedCode;
    // Files of the copied template, driver and middleware trees that held other bytes than their
    // source (someone's edit), and the backups that keep them.
    QList<QPair<QString, QString>> replacedCopies;
};

namespace GenerationRun {

// A text of the run (a progress label, a refusal) in the interface's language.
QString Translated(const QString &source);

// The file-system root or the user's home: the clean-up would rewrite every source below it.
bool IsUnsafeProjectDir(const QString &dir);

// Name and directory, in the order they are reported; the name by the project-name rule.
GenError CheckNameAndDir(const GenSettings &settings);
// The whole configuration by the rules, before anything is written: INVALID_CONFIG naming every
// page, field, value and reason, else PIN_CONFLICT naming the pins.
GenError CheckConfiguration(const GenSettings &settings, const ProjectSnapshot &snapshot);
// What the run goes on with but says: pages that give one interrupt different priorities.
QStringList ConfigurationWarnings(const ProjectSnapshot &snapshot);
GenError NoMcu();
GenError RtosTasksEmpty();
GenError TargetDirExists(const QString &projDir);
GenError Busy();

// "Include/" and "Source/" under the project directory.
GenError CreateSourceDirs(const QString &projDir);
void LoadUserCode(UserCodeStores &stores, const QString &projDir);
void SetFlags(const ProjectSnapshot &snapshot);
int ProgressMaximum(const GenSettings &settings);
// Whether the run writes that generated file, by the settings and the flags SetFlags set.
bool Writes(int file, const GenSettings &settings);

// Before anything is written: TEMPLATE_NOT_FOUND when the template lacks the IDE's folder,
// TEMPLATE_INCOMPLETE naming every piece the run needs and the template or the middleware
// folder lacks.
GenError CheckTemplate(const GenSettings &settings, const ProjectSnapshot &snapshot);
// Before anything is written: TARGET_NOT_WRITABLE naming the first file the run would replace or
// create that cannot be (a copy whose target already holds its bytes needs no writing).
GenError CheckTargets(const GenSettings &settings, const ProjectSnapshot &snapshot);

// The IDE template copy and merge; IDE_MERGE_FAILED when the project file is not written.
GenError IdeStep(ProjectFileUpdater &updater, const GenSettings &settings, const ProjectSnapshot &snapshot,
                 GenerationReport &report);
// The driver, middleware and template trees; COPY_FAILED at the first file not copied.
// `placed` gets each copied file, as QDir::cleanPath gives it, that now holds its final form.
GenError CopyTrees(const GenSettings &settings, const ProjectSnapshot &snapshot, GenerationReport &report,
                   QSet<QString> *placed = nullptr);

// One visible step of the source writing: its progress value and label.
using Progress = std::function<void(int value, const QString &label)>;
// GEN_WRITE_FAILED at the first file not written.
GenError WriteSources(UserCodeStores &stores, const EmitContext &context, const GenSettings &settings,
                      const Progress &progress, GenerationReport &report);
// The clean-up passes over `placed` and the report's files: the run wrote them in the clean form.
GenError CleanUp(const QString &projDir, GenerationReport &report, QSet<QString> placed = QSet<QString>());

// Everything of a run after its user code is loaded and its flags are set, in this order: the
// template and target checks, the IDE step (then backupFiles gets the updater's backups), the
// copies, the sources and the clean-up. Stops at the first failure and returns it.
GenError WriteProject(UserCodeStores &stores, ProjectFileUpdater &updater, const GenSettings &settings,
                      const ProjectSnapshot &snapshot, const EmitContext &context, const Progress &progress,
                      GenerationReport &report, QStringList &backupFiles);

} // namespace GenerationRun
