#pragma once

// The steps of one generation run, from the checks to the clean-up, as the generate page runs
// them; kept free of widgets so tests and benchmarks run them as they are.

#include "generate/projectfileupdater.h"
#include "generate/sourceemitter.h"
#include "generate/usercode.h"
#include "project/records.h"

#include <QString>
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
    bool critical = false; // shown as an error rather than a notice

    bool IsSet() const { return !code.isEmpty(); }
    QString Coded() const { return code + QStringLiteral(": ") + text; }

    static GenError Make(const char *code, const QString &text, bool critical = false);
};

namespace GenerationRun {

// A name that becomes file names and the makefile's PROJECT_NAME.
bool IsValidProjectName(const QString &name);
// The file-system root or the user's home: the clean-up would rewrite every source below it.
bool IsUnsafeProjectDir(const QString &dir);

// Name and directory, in the order they are reported.
GenError CheckNameAndDir(const GenSettings &settings);
GenError NoMcu();
GenError RtosTasksEmpty();
GenError TargetDirExists(const QString &projDir);
GenError Busy();

// "Include/" and "Source/" under the project directory.
GenError CreateSourceDirs(const QString &projDir);
void LoadUserCode(UserCodeStores &stores, const QString &projDir);
void SetFlags(const ProjectSnapshot &snapshot);
int ProgressMaximum(const GenSettings &settings);

// The IDE template copy and merge; TEMPLATE_NOT_FOUND when the template lacks the IDE's folder.
GenError IdeStep(ProjectFileUpdater &updater, const GenSettings &settings, const ProjectSnapshot &snapshot);
void CopyTrees(const GenSettings &settings, const ProjectSnapshot &snapshot);

// One visible step of the source writing: its progress value and label.
using Progress = std::function<void(int value, const QString &label)>;
void WriteSources(UserCodeStores &stores, const EmitContext &context, const GenSettings &settings,
                  const Progress &progress);
void CleanUp(const QString &projDir);

} // namespace GenerationRun
