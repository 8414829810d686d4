/*
 * Checks the settings of a generation run and carries the run out, handing back a GenError that is
 * unset when a step got through. WriteProject is the path through it: the template and every
 * target are checked first, then come the IDE project files, the copied trees, the generated
 * sources and the clean-up, and the first error ends the run. Two things must be ready before it:
 * SetFlags has filled the global middleware flags that Writes reads, and LoadUserCode has filled
 * the stores the emitters take. Directory settings are joined to names without a separator, so
 * they have to end in a slash. The report collects what the steps did along the way.
 */
#include "generate/generationrun.h"

#include "generate/generatedfile.h"
#include "generate/sourcecleanup.h"
#include "pages/framework/genflags.h"
#include "project/configcheck.h"

#include "chipmodel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace GeneratedProjectLayout {

QString RelativePath(int file)
{
    // Indexed by the file constants of GeneratedProjectLayout, so the order here must follow
    // theirs; the user code stores use the same index.
    static const char *const paths[FileCount] = {
        "Include/hardware_init.h", "Source/hardware_init.c", "Include/example.h",
        "Source/example.c",        "SEGGER_RTT/rtt_debug.h", "FreeRTOS/include/FreeRTOSConfig.h",
        "ZQVconfig_interface.h",   "Source/interrupt.c",     "Source/main.c"};
    // An index outside the table, such as the -1 of a step without a file, gives an empty string.
    return file >= 0 && file < FileCount ? QString::fromLatin1(paths[file]) : QString();
}

} // namespace GeneratedProjectLayout

GenError GenError::Make(const char *code, const QString &text, bool critical)
{
    GenError error;
    error.code = QString::fromLatin1(code);
    error.text = text;
    error.critical = critical;
    return error;
}

// Keeps the text twice: filled in, and as the untranslated source with its %1 beside the argument.
// BoxText needs the second form, since a translation can be looked up only while the argument is
// not yet in the text.
GenError GenError::WithArgument(const char *code, const char *source, const QString &argument, bool critical)
{
    GenError error = Make(code, QString::fromUtf8(source).arg(argument), critical);
    error.source = QString::fromUtf8(source);
    error.argument = argument;
    return error;
}

GenError GenError::Failure(const char *code, const char *source, const QString &argument)
{
    return WithArgument(code, source, argument, true);
}

QString GenError::BoxText() const
{
    // A text without argument is its own source.
    if (source.isEmpty())
        return GenerationRun::Translated(text);
    // Translate first, fill in after: the lookup key is the text that still has its %1.
    return GenerationRun::Translated(source).arg(argument);
}

namespace GenerationRun {

QString Translated(const QString &source)
{
    // Qt hands back the source text itself when no translation is installed for it.
    return QCoreApplication::translate("GenerationRun", source.toUtf8().constData());
}

// Tests the path both as spelled and with links resolved, so a link that leads to the home
// directory is caught as well as "home/x/..", which cleans to home itself.
bool IsUnsafeProjectDir(const QString &dir)
{
    const QFileInfo info(dir);
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    // canonicalFilePath is empty for a path that does not exist, so the cleaned path stands in for
    // a folder still to be made.
    const QString canonical = info.exists() ? info.canonicalFilePath() : path;
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString canonicalHome = QFileInfo(home).canonicalFilePath();
    for (const QString &candidate : {path, canonical}) {
        // The home directory may itself be reached through a link, hence the second comparison; an
        // empty canonical home means it could not be resolved and must not take part.
        if (QDir(candidate).isRoot() || candidate == home || (!canonicalHome.isEmpty() && candidate == canonicalHome))
            return true;
    }
    return false;
}

// Empty fields are answered before the rules for a name, and the directory is judged last, so the
// user hears of one problem at a time.
GenError CheckNameAndDir(const GenSettings &settings)
{
    if (settings.projName.isEmpty())
        return GenError::Make("PROJ_NAME_EMPTY", QStringLiteral("请输入工程名称!"));
    if (settings.projDir.isEmpty())
        return GenError::Make("PROJ_DIR_EMPTY", QStringLiteral("请选择工程存放路径!"));
    if (const ConfigRules::Refusal refusal = ConfigRules::CheckProjectName(settings.projName)) {
        GenError error = GenError::Make(
            "PROJ_NAME_INVALID", QStringLiteral("%1 \"%2\": %3")
                                     .arg(ConfigRules::Refusal(ConfigRules::Refusal::ProjectNameField).Text(),
                                          settings.projName, refusal.Text()));
        // The box text above is in the interface language; MCP callers get this English one with
        // the same name and reason.
        error.mcpText = QStringLiteral("project name \"%1\": %2").arg(settings.projName, refusal.English());
        return error;
    }
    if (IsUnsafeProjectDir(settings.projDir))
        return GenError::WithArgument("PROJ_DIR_UNSAFE", "工程目录不能是根目录或用户主目录: %1", settings.projDir);
    return GenError();
}

namespace {

// A refusal that lists what it refuses under a heading: in the interface language for the box,
// in English for MCP callers.
GenError Listing(const char *code, ConfigRules::Refusal::Id heading, const QStringList &lines, const QStringList &english)
{
    // The heading is itself a refusal text, which gives it both languages from one id.
    const ConfigRules::Refusal title(heading);
    // A box wraps long lines: a mark at the head of each says where one value starts.
    QStringList marked;
    for (const QString &line : lines)
        marked << QStringLiteral("• ") + line;
    GenError error = GenError::Make(code, (QStringList{title.Text()} + marked).join(QLatin1Char('\n')));
    error.mcpText = (QStringList{title.English()} + english).join(QLatin1Char('\n'));
    return error;
}

} // namespace

// Collects all findings of one kind into one error. Pin conflicts are looked for only once the
// settings have no finding, so the two kinds never mix in a list.
GenError CheckConfiguration(const GenSettings &settings, const ProjectSnapshot &snapshot)
{
    QStringList lines;
    QStringList english;
    for (const ConfigFinding &finding :
         ConfigRules::CheckConfiguration(settings, snapshot.periphs, snapshot.midwares, snapshot.mcu)) {
        lines << finding.Text();
        english << finding.English();
    }
    if (!lines.isEmpty())
        return Listing("INVALID_CONFIG", ConfigRules::Refusal::InvalidConfigHeading, lines, english);
    // Both lists are still empty here, because any finding has returned above, and can be filled
    // again.
    for (const PinConflict &conflict : ConfigRules::FindPinConflicts(snapshot.gpios, snapshot.mcu)) {
        lines << conflict.Reason().Text();
        english << conflict.Reason().English();
    }
    if (!lines.isEmpty())
        return Listing("PIN_CONFLICT", ConfigRules::Refusal::PinConflictHeading, lines, english);
    return GenError();
}

// Clashes of interrupt priorities are returned as English lines instead of an error, so they do
// not stop a run by themselves.
QStringList ConfigurationWarnings(const ProjectSnapshot &snapshot)
{
    QStringList warnings;
    for (const IrqPriorityClash &clash : ConfigRules::IrqPriorityClashes(snapshot.periphs, snapshot.mcu))
        warnings << clash.Reason().English();
    return warnings;
}

GenError NoMcu()
{
    return GenError::Make("NO_MCU", QStringLiteral("请先选择MCU!"));
}

GenError RtosTasksEmpty()
{
    return GenError::Make("RTOS_TASKS_EMPTY", QStringLiteral("RTOS已启用但任务列表为空，请先创建任务!"));
}

GenError TargetDirExists(const QString &projDir)
{
    return GenError::WithArgument("TARGET_DIR_EXISTS", "目标目录已存在: %1；如需覆盖请传 force=true", projDir);
}

GenError Busy()
{
    return GenError::Make("GENERATION_BUSY", QStringLiteral("代码生成正在进行中!"));
}

// Makes the two folders with any missing parents, and names the cause when that fails. Folders
// that exist are left as they are.
GenError CreateSourceDirs(const QString &projDir)
{
    for (const char *sub : {"Include/", "Source/"}) {
        const QString path = projDir + QLatin1String(sub);
        if (QFileInfo(path).isDir())
            continue;
        // The second test looks at the disk again, so success means that a directory is really
        // there.
        if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
            // The nearest existing ancestor tells why.
            QFileInfo up(QDir::cleanPath(path));
            // Climbs until something exists. At the root a path is its own parent, which ends the
            // loop. For /a/b/Include with only /a present it stops at /a, and the rights of /a
            // give the reason; a plain file named Include stops it at once with "not a directory".
            while (!up.exists() && up.absoluteFilePath() != up.absolutePath())
                up = QFileInfo(up.absolutePath());
            const QString reason = !up.isDir()        ? QStringLiteral("not a directory")
                                   : !up.isWritable() ? QStringLiteral("permission denied")
                                                      : QStringLiteral("cannot create directory");
            return GenError::Failure("PROJ_DIR_CREATE_FAILED", "无法创建工程目录: %1",
                                     QStringLiteral("%1 (%2)").arg(path, reason));
        }
    }
    return GenError();
}

// Reads the blocks of all the layout's files, even those this run will not write. It has to come
// before WriteSources, which replaces the files the blocks are read from.
void LoadUserCode(UserCodeStores &stores, const QString &projDir)
{
    for (int i = 0; i < GeneratedProjectLayout::FileCount; ++i) {
        stores[i].SetPath(projDir + GeneratedProjectLayout::RelativePath(i));
        stores[i].LoadBlocks();
    }
}

// Copies the middleware choice into globals. Writes, ProgressMaximum and WriteSources read these,
// while CopiedTrees asks the snapshot directly, so both must describe the same snapshot or files
// and folders would disagree.
void SetFlags(const ProjectSnapshot &snapshot)
{
    g_rttEnabled = snapshot.IsMidwareEnabled(QStringLiteral("RTT"));
    g_kfifoEnabled = snapshot.IsMidwareEnabled(QStringLiteral("KFIFO"));
    g_rtosEnabled = snapshot.IsMidwareEnabled(QStringLiteral("RTOS"));
    g_platformEnabled = snapshot.IsMidwareEnabled(QStringLiteral("PLATFORM"));
}

int ProgressMaximum(const GenSettings &settings)
{
    // The count must match the steps of WriteSources, which start at 3. The four files written in
    // each run end at 6; with the example and RTT on, the maximum is 6 + 2 + 1 = 9 and seven steps
    // count 3 to 9.
    return 6 + (settings.genExample ? 2 : 0) + int(g_rttEnabled) + int(g_kfifoEnabled) + int(g_rtosEnabled)
           + int(g_platformEnabled);
}

// Decides for both CheckTargets and WriteSources whether a file belongs to the run, so what is
// checked is what gets written.
bool Writes(int file, const GenSettings &settings)
{
    using namespace GeneratedProjectLayout;
    switch (file) {
    case ExampleHeader:
    case ExampleSource:
        return settings.genExample;
    case RttDebugHeader:
        return g_rttEnabled;
    case RtosConfigHeader:
        return g_rtosEnabled;
    case InterfaceHeader:
        return g_platformEnabled;
    default:
        // The hardware, interrupt and main files have no switch; an index outside the layout is no
        // file at all.
        return file >= 0 && file < FileCount;
    }
}

namespace {

enum class Ide { Keil, Makefile, Iar, None };

// The IDE by the start of its name, letter case significant, first match wins.
Ide IdeOf(const QString &ide)
{
    if (ide.startsWith(QLatin1String("keil")))
        return Ide::Keil;
    if (ide.startsWith(QLatin1String("gcc")))
        return Ide::Makefile;
    if (ide.startsWith(QLatin1String("iar")))
        return Ide::Iar;
    // No known IDE: IdeStep then still asks for a template folder of that name and makes the
    // output folder, but has no project files to update.
    return Ide::None;
}

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString IdeTemplateDir(const GenSettings &settings, const ProjectSnapshot &snapshot)
{
    // The whole IDE name is the folder name, so "keil_v5" takes its template from the folder
    // keil_v5, although IdeOf looks at the first letters alone.
    return snapshot.mcu->GetTemplateDirPath() + settings.ide + QLatin1Char('/');
}

// The trees the run copies into the project, in the order it copies them.
QList<QPair<QString, QString>> CopiedTrees(const GenSettings &settings, const ProjectSnapshot &snapshot)
{
    const QString templates = snapshot.mcu->GetTemplateDirPath();
    const QString middlewares = snapshot.mcu->GetMiddlewaresDirPath();
    const QString &dir = settings.projDir;
    QList<QPair<QString, QString>> trees;
    if (settings.copyLib) {
        const QString driver = snapshot.mcu->GetPeriphDriverName();
        trees.append({templates + driver + QLatin1Char('/'), dir + driver + QLatin1Char('/')});
    }
    if (snapshot.IsMidwareEnabled(QStringLiteral("RTT")))
        trees.append({middlewares + QStringLiteral("SEGGER_RTT/"), dir + QStringLiteral("SEGGER_RTT")});
    if (snapshot.IsMidwareEnabled(QStringLiteral("KFIFO")))
        trees.append({middlewares + QStringLiteral("kfifo/"), dir + QStringLiteral("kfifo")});
    if (snapshot.IsMidwareEnabled(QStringLiteral("RTOS")))
        trees.append({middlewares + QStringLiteral("FreeRTOS/"), dir + QStringLiteral("FreeRTOS")});
    // Include and Source are copied whatever the settings say, and come last.
    trees.append({templates + QStringLiteral("Include/"), dir + QStringLiteral("Include")});
    trees.append({templates + QStringLiteral("Source/"), dir + QStringLiteral("Source")});
    return trees;
}

// One file a run may put in place.
struct Target
{
    QString path;
    QString source; // where a copy takes its bytes; empty for a file the run makes
    // A file that is already there is left alone, so its being read-only is no obstacle.
    bool onlyIfMissing = false;
};

// The files a copy of one tree may put in place, as CopyDir walks it.
void AddTree(QList<Target> &targets, const QString &from, const QString &to, const QString &skip = QString())
{
    const QDir source(from);
    const QDir target(to);
    for (const QString &name : ProjectFileUpdater::ListEntries(from)) {
        // The name is skipped at the top level only, since the recursive call does not pass it on:
        // a makefile in a subfolder is still listed.
        if (name == skip)
            continue;
        const QFileInfo entry(source.filePath(name));
        if (entry.isDir())
            AddTree(targets, entry.absoluteFilePath(), target.filePath(name));
        else
            targets.append({target.filePath(name), entry.absoluteFilePath(), ProjectFileUpdater::IsProtectedName(name)});
    }
}

// Lists what the updater's step for this IDE may put in place, without writing anything. It has to
// be kept in step with ProjectFileUpdater, or CheckTargets would miss a file.
QList<Target> IdeTargets(const GenSettings &settings, const ProjectSnapshot &snapshot)
{
    QList<Target> targets;
    if (!settings.copyProj)
        return targets;
    const QString from = IdeTemplateDir(settings, snapshot);
    const QString out = settings.projDir + settings.ide + QLatin1Char('/');
    const QString name = settings.projName;
    switch (IdeOf(settings.ide)) {
    case Ide::Keil:
        // These two are copied when missing and otherwise kept.
        for (const char *kept : {"JLinkSettings.ini", "project_clean.bat"})
            targets.append({out + QLatin1String(kept), from + QLatin1String(kept), true});
        targets.append({out + name + QStringLiteral(".uvoptx"), QString()});
        targets.append({out + name + QStringLiteral(".uvprojx"), QString()});
        break;
    case Ide::Iar:
        // Assembler files keep their names; the others take the project's name and a lower-case
        // suffix. With the project name "app", a template's demo.ewp becomes app.ewp.
        for (const QString &entry : ProjectFileUpdater::ListEntries(from, {QStringLiteral("*.ewp"), QStringLiteral("*.ewt"),
                                                                           QStringLiteral("*.eww"), QStringLiteral("*.s")})) {
            const QString suffix = QFileInfo(entry).suffix().toLower();
            if (suffix == QLatin1String("s"))
                targets.append({out + entry, from + entry});
            else
                targets.append({out + name + QLatin1Char('.') + suffix, QString()});
        }
        break;
    case Ide::Makefile:
        // The top makefile is left out of the copied files because the run makes it; the entry
        // after this one lists it without a source, so an existing one counts for the backup.
        AddTree(targets, from, out, QStringLiteral("makefile"));
        targets.append({out + QStringLiteral("makefile"), QString()});
        break;
    case Ide::None:
        break;
    }
    return targets;
}

GenError TemplateNotFound()
{
    return GenError::Make("TEMPLATE_NOT_FOUND", QStringLiteral("工程模板未找到，请检查程序依赖文件是否完整!"), true);
}

bool Exists(const QString &path)
{
    // exists() follows a link and is false when its target is gone; the second test makes such a
    // dangling link count as present.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A copy's target that already holds what it would get needs no writing.
bool HoldsSource(const Target &target)
{
    // Compares with the final form, because a copied C source is cleaned on its way and may differ
    // from the template's bytes. A source that cannot be read counts as not held.
    QByteArray bytes;
    QString error;
    return ProjectFileUpdater::ReadSource(target.source, &bytes, &error)
           && GeneratedFile::Holds(target.path, GeneratedFile::FinalForm(target.path, bytes));
}

} // namespace

// Gathers all missing parts into one message, except for a missing IDE folder, which is answered
// at once. It writes nothing.
GenError CheckTemplate(const GenSettings &settings, const ProjectSnapshot &snapshot)
{
    QStringList missing;
    const auto need = [&missing](bool present, const QString &path) {
        if (!present)
            missing << Native(path);
    };
    if (settings.copyProj) {
        const QString ide = IdeTemplateDir(settings, snapshot);
        if (!QFileInfo(ide).isDir())
            return TemplateNotFound();
        switch (IdeOf(settings.ide)) {
        case Ide::Keil:
            // Any one project file will do, whatever its name.
            need(!ProjectFileUpdater::ListEntries(ide, {QStringLiteral("*.uvprojx")}).isEmpty(), ide + QStringLiteral("*.uvprojx"));
            break;
        case Ide::Iar:
            need(!ProjectFileUpdater::ListEntries(ide, {QStringLiteral("*.ewp")}).isEmpty(), ide + QStringLiteral("*.ewp"));
            break;
        case Ide::Makefile:
            need(QFileInfo(ide + QStringLiteral("makefile")).isFile(), ide + QStringLiteral("makefile"));
            break;
        case Ide::None:
            break;
        }
    }
    // The trees are needed even when no IDE project is asked for.
    for (const auto &tree : CopiedTrees(settings, snapshot))
        need(QFileInfo(tree.first).isDir(), tree.first);
    if (!missing.isEmpty())
        return GenError::Failure("TEMPLATE_INCOMPLETE", "工程模板不完整，缺少: %1", missing.join(QStringLiteral(", ")));
    return GenError();
}

// Goes through all the files the run may touch before the first is written, so that a foreseeable
// refusal does not leave a half-made project. The first obstacle found is returned.
GenError CheckTargets(const GenSettings &settings, const ProjectSnapshot &snapshot)
{
    using namespace GeneratedProjectLayout;
    QList<Target> targets = IdeTargets(settings, snapshot);
    bool backups = false;
    // This has to run while the list holds the IDE's files alone: the generated sources added
    // below also have no source and would be taken for files to back up.
    for (const Target &target : targets)
        backups = backups || (target.source.isEmpty() && QFileInfo(target.path).isFile());
    for (const auto &tree : CopiedTrees(settings, snapshot))
        AddTree(targets, tree.first, tree.second);
    for (int file = 0; file < FileCount; ++file) {
        if (Writes(file, settings))
            targets.append({settings.projDir + RelativePath(file), QString()});
    }
    // The clean-up's own two files, checked here like the rest.
    for (const char *info : {".editorconfig", "README_ENCODING.md"})
        targets.append({settings.projDir + QLatin1String(info), QString(), true});

    const auto refuse = [](const QString &path, const QString &reason) {
        return GenError::Failure("TARGET_NOT_WRITABLE", "目标文件或目录不可写: %1",
                                 QStringLiteral("%1 (%2)").arg(Native(path), reason));
    };
    // A generated file the run cannot read would be replaced without the user code it holds.
    for (int file = 0; file < FileCount; ++file) {
        const QFileInfo previous(settings.projDir + RelativePath(file));
        if (Writes(file, settings) && previous.isFile() && !previous.isReadable())
            return GenError::Failure("TARGET_NOT_READABLE", "无法读取已有文件中的用户代码: %1",
                                     QStringLiteral("%1 (permission denied)").arg(Native(previous.filePath())));
    }
    // The IDE project files the run replaces are backed up first.
    if (backups) {
        // The folder may not exist yet; FolderRefusal then judges the nearest one that does.
        const QString dir = settings.projDir + QStringLiteral(".backup/");
        const QString reason = GeneratedFile::FolderRefusal(dir);
        if (!reason.isEmpty())
            return refuse(dir, reason);
    }
    for (const Target &target : targets) {
        if (target.onlyIfMissing && Exists(target.path))
            continue;
        const QString reason = GeneratedFile::Refusal(target.path);
        // A copy that cannot be written is still fine when the target already holds its bytes, as
        // Write leaves such a file untouched. A read-only driver header from an earlier run
        // therefore passes as long as the template's is the same.
        if (reason.isEmpty() || (!target.source.isEmpty() && Exists(target.path) && HoldsSource(target)))
            continue;
        return refuse(target.path, reason);
    }
    return GenError();
}

// Merges the settings into the project files of the chosen IDE through the updater, which keeps
// the backups and the copy log that are read afterwards.
GenError IdeStep(ProjectFileUpdater &updater, const GenSettings &settings, const ProjectSnapshot &snapshot,
                 GenerationReport &report)
{
    if (!settings.copyProj)
        return GenError();
    const QString templateDir = IdeTemplateDir(settings, snapshot);
    if (!QFileInfo(templateDir).isDir())
        return TemplateNotFound();
    const QString outputDir = settings.projDir + settings.ide + QLatin1Char('/');
    QDir().mkpath(outputDir);
    bool ok = true;
    switch (IdeOf(settings.ide)) {
    case Ide::Keil:
        ok = updater.UpdateKeilProject(templateDir, outputDir, settings, snapshot);
        break;
    case Ide::Makefile:
        ok = updater.UpdateMakefileProject(templateDir, outputDir, settings, snapshot);
        break;
    case Ide::Iar:
        ok = updater.UpdateIarProject(templateDir, outputDir, settings, snapshot);
        break;
    case Ide::None:
        break;
    }
    // Taken over before the result is looked at, so copies replaced by a failed update are
    // reported too.
    report.replacedCopies += updater.copies.replaced;
    if (!ok) {
        // Without a reason from the updater, the output folder is named so that the message is
        // never left without a place.
        const QString reason = updater.error.isEmpty() ? Native(outputDir) : updater.error;
        return GenError::Failure("IDE_MERGE_FAILED", "工程文件未能更新: %1", reason);
    }
    return GenError();
}

GenError CopyTrees(const GenSettings &settings, const ProjectSnapshot &snapshot, GenerationReport &report,
                   QSet<QString> *placed)
{
    // One log serves all trees, so it is handed over once, on either way out; calling note after
    // each tree would report the earlier replacements again.
    CopyLog log;
    const auto note = [&] {
        report.replacedCopies += log.replaced;
        if (placed) {
            // The paths are cleaned here and in CleanUp alike, since the set compares plain
            // strings: "a//b" and "a/b" would otherwise be two files.
            for (const QString &path : qAsConst(log.placed))
                placed->insert(QDir::cleanPath(path));
        }
    };
    for (const auto &tree : CopiedTrees(settings, snapshot)) {
        if (!ProjectFileUpdater::CopyDir(tree.first, tree.second, &log)) {
            note();
            return GenError::Failure("COPY_FAILED", "复制文件失败: %1", log.error);
        }
    }
    note();
    return GenError();
}

// Runs the table from top to bottom, leaving out the steps that are off. A failed write ends the
// run at that file; those written before it stay in place and in the report.
GenError WriteSources(UserCodeStores &stores, const EmitContext &context, const GenSettings &settings,
                      const Progress &progress, GenerationReport &report)
{
    using namespace GeneratedProjectLayout;
    using Emitter = SourceEmitter::Outcome (*)(UserCodeFile &, const EmitContext &, QString *);
    struct Step
    {
        bool on;
        const char *label;
        int file;
        Emitter write;
    };
    // The KFIFO step only moves the dialog: kfifo.h comes with the middleware's folder. The labels
    // are the run's Chinese texts; the page that shows them translates them.
    const auto on = [&settings](int file) { return Writes(file, settings); };
    const Step steps[] = {
        {on(HardwareInitHeader), "正在生成hardware_init.h文件...", HardwareInitHeader, &SourceEmitter::HardwareInitHeader},
        {on(HardwareInitSource), "正在生成正在生成hardware_init.c文件...", HardwareInitSource,
         &SourceEmitter::HardwareInitSource},
        {on(ExampleHeader), "正在生成example.h文件...", ExampleHeader, &SourceEmitter::ExampleHeader},
        {on(ExampleSource), "正在生成example.c文件...", ExampleSource, &SourceEmitter::ExampleSource},
        {on(RttDebugHeader), "正在生成rtt_debug.h文件...", RttDebugHeader, &SourceEmitter::RttDebugHeader},
        {g_kfifoEnabled, "正在生成kfifo.h文件...", -1, nullptr},
        {on(RtosConfigHeader), "正在生成FreeRTOSConfig.h文件...", RtosConfigHeader, &SourceEmitter::RtosConfigHeader},
        {on(InterfaceHeader), "正在生成platform_config.h文件...", InterfaceHeader, &SourceEmitter::InterfaceHeader},
        {on(InterruptSource), "正在生成interrupt.c文件...", InterruptSource, &SourceEmitter::InterruptSource},
        {on(MainSource), "正在生成main.c文件...", MainSource, &SourceEmitter::MainSource},
    };
    // WriteProject has already shown 2. The counter moves only for steps that are on, so the first
    // shows 3 and the bar has no gaps.
    int value = 2;
    for (const Step &step : steps) {
        if (!step.on)
            continue;
        progress(++value, QString::fromUtf8(step.label));
        // Must stand before the store is taken: the KFIFO step has the file index -1, which is no
        // valid index into the stores.
        if (!step.write)
            continue;
        UserCodeFile &store = stores[step.file];
        QString error;
        if (step.write(store, context, &error) == SourceEmitter::Outcome::Failed)
            return GenError::Failure("GEN_WRITE_FAILED", "无法写入生成文件: %1", error);
        report.files << RelativePath(step.file);
        // User code that found no place in the new file is reported together with the backup that
        // holds it.
        if (!store.DroppedBackup().isEmpty())
            report.droppedCode.append({RelativePath(step.file), store.DroppedBlocks(), store.DroppedBackup()});
    }
    return GenError();
}

// The set is taken by value, so adding the generated files here does not change the caller's.
GenError CleanUp(const QString &projDir, GenerationReport &report, QSet<QString> placed)
{
    // The report holds paths relative to the project, while the set holds whole ones.
    for (const QString &file : qAsConst(report.files))
        placed.insert(QDir::cleanPath(projDir + file));
    QString error;
    // The encoding files are written only after the tree has been normalized without an error.
    if (!SourceCleanup::NormalizeTree(projDir, &error, placed)
        || !SourceCleanup::WriteEncodingFiles(projDir, &report.files, &error))
        return GenError::Failure("GEN_WRITE_FAILED", "无法写入生成文件: %1", error);
    return GenError();
}

// Needs a snapshot with an MCU, whose template paths are used from the first check on. The name,
// directory and configuration checks are not repeated here, so the caller makes them beforehand.
GenError WriteProject(UserCodeStores &stores, ProjectFileUpdater &updater, const GenSettings &settings,
                      const ProjectSnapshot &snapshot, const EmitContext &context, const Progress &progress,
                      GenerationReport &report, QStringList &backupFiles)
{
    GenError error = CheckTemplate(settings, snapshot);
    if (!error.IsSet())
        error = CheckTargets(settings, snapshot);
    if (error.IsSet())
        return error;
    // Shown only after both checks have passed; from here on files are changed, and a later error
    // does not undo the steps before it.
    progress(2, QStringLiteral("正在准备工程文件..."));
    error = IdeStep(updater, settings, snapshot, report);
    if (error.IsSet())
        return error;
    backupFiles = updater.backups;
    // Files put in place in their final form need no second look from the clean-up.
    QSet<QString> placed;
    // The trees go before the sources: where a template's Source folder has a file of the same
    // path as a generated one, the generated one is written last and stays.
    error = CopyTrees(settings, snapshot, report, &placed);
    if (!error.IsSet())
        error = WriteSources(stores, context, settings, progress, report);
    if (!error.IsSet())
        error = CleanUp(settings.projDir, report, placed);
    return error;
}

} // namespace GenerationRun
