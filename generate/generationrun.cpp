#include "generate/generationrun.h"

#include "generate/sourcecleanup.h"
#include "pages/framework/genflags.h"

#include "chipmodel.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace GeneratedProjectLayout {

QString RelativePath(int file)
{
    static const char *const paths[FileCount] = {
        "Include/hardware_init.h", "Source/hardware_init.c", "Include/example.h",
        "Source/example.c",        "SEGGER_RTT/rtt_debug.h", "FreeRTOS/include/FreeRTOSConfig.h",
        "ZQVconfig_interface.h",   "Source/interrupt.c",     "Source/main.c"};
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

namespace GenerationRun {

bool IsValidProjectName(const QString &name)
{
    if (!ProjectFileUpdater::IsPlainFileName(name))
        return false;
    for (const QChar c : name) {
        if (c.isSpace() || QStringLiteral("$#:()").contains(c))
            return false;
    }
    return true;
}

bool IsUnsafeProjectDir(const QString &dir)
{
    const QFileInfo info(dir);
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    const QString canonical = info.exists() ? info.canonicalFilePath() : path;
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString canonicalHome = QFileInfo(home).canonicalFilePath();
    for (const QString &candidate : {path, canonical}) {
        if (QDir(candidate).isRoot() || candidate == home || (!canonicalHome.isEmpty() && candidate == canonicalHome))
            return true;
    }
    return false;
}

GenError CheckNameAndDir(const GenSettings &settings)
{
    if (settings.projName.isEmpty())
        return GenError::Make("PROJ_NAME_EMPTY", QStringLiteral("请输入工程名称!"));
    if (settings.projDir.isEmpty())
        return GenError::Make("PROJ_DIR_EMPTY", QStringLiteral("请选择工程存放路径!"));
    if (!IsValidProjectName(settings.projName))
        return GenError::Make("PROJ_NAME_INVALID", QStringLiteral("工程名称不能包含路径分隔符或特殊字符!"));
    if (IsUnsafeProjectDir(settings.projDir))
        return GenError::Make("PROJ_DIR_UNSAFE",
                              QStringLiteral("工程目录不能是根目录或用户主目录: %1").arg(settings.projDir));
    return GenError();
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
    return GenError::Make("TARGET_DIR_EXISTS",
                          QStringLiteral("目标目录已存在: %1；如需覆盖请传 force=true").arg(projDir));
}

GenError Busy()
{
    return GenError::Make("GENERATION_BUSY", QStringLiteral("代码生成正在进行中!"));
}

GenError CreateSourceDirs(const QString &projDir)
{
    for (const char *sub : {"Include/", "Source/"}) {
        const QString path = projDir + QLatin1String(sub);
        if (QFileInfo(path).isDir())
            continue;
        if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
            // The nearest existing ancestor tells why.
            QFileInfo up(QDir::cleanPath(path));
            while (!up.exists() && up.absoluteFilePath() != up.absolutePath())
                up = QFileInfo(up.absolutePath());
            const QString reason = !up.isDir()        ? QStringLiteral("not a directory")
                                   : !up.isWritable() ? QStringLiteral("permission denied")
                                                      : QStringLiteral("cannot create directory");
            return GenError::Make("PROJ_DIR_CREATE_FAILED",
                                  QStringLiteral("无法创建工程目录: %1 (%2)").arg(path, reason), true);
        }
    }
    return GenError();
}

void LoadUserCode(UserCodeStores &stores, const QString &projDir)
{
    for (int i = 0; i < GeneratedProjectLayout::FileCount; ++i) {
        stores[i].SetPath(projDir + GeneratedProjectLayout::RelativePath(i));
        stores[i].LoadBlocks();
    }
}

void SetFlags(const ProjectSnapshot &snapshot)
{
    g_rttEnabled = snapshot.IsMidwareEnabled(QStringLiteral("RTT"));
    g_kfifoEnabled = snapshot.IsMidwareEnabled(QStringLiteral("KFIFO"));
    g_rtosEnabled = snapshot.IsMidwareEnabled(QStringLiteral("RTOS"));
    g_platformEnabled = snapshot.IsMidwareEnabled(QStringLiteral("PLATFORM"));
}

int ProgressMaximum(const GenSettings &settings)
{
    return 6 + (settings.genExample ? 2 : 0) + int(g_rttEnabled) + int(g_kfifoEnabled) + int(g_rtosEnabled)
           + int(g_platformEnabled);
}

GenError IdeStep(ProjectFileUpdater &updater, const GenSettings &settings, const ProjectSnapshot &snapshot)
{
    if (!settings.copyProj)
        return GenError();
    const QString templateDir = snapshot.mcu->GetTemplateDirPath() + settings.ide + QLatin1Char('/');
    if (!QFileInfo(templateDir).isDir())
        return GenError::Make("TEMPLATE_NOT_FOUND", QStringLiteral("工程模板未找到，请检查程序依赖文件是否完整!"), true);
    const QString outputDir = settings.projDir + settings.ide + QLatin1Char('/');
    QDir().mkpath(outputDir);
    bool ok = true;
    if (settings.ide.startsWith(QLatin1String("keil")))
        ok = updater.UpdateKeilProject(templateDir, outputDir, settings, snapshot);
    else if (settings.ide.startsWith(QLatin1String("gcc")))
        ok = updater.UpdateMakefileProject(templateDir, outputDir, settings, snapshot);
    else if (settings.ide.startsWith(QLatin1String("iar")))
        ok = updater.UpdateIarProject(templateDir, outputDir, settings, snapshot);
    if (!ok)
        qWarning().noquote() << QStringLiteral("The %1 project in %2 was not updated").arg(settings.ide, outputDir);
    return GenError();
}

namespace {

void Copy(const QString &source, const QString &target)
{
    if (!ProjectFileUpdater::CopyDir(source, target))
        qWarning().noquote() << QStringLiteral("Copy of %1 to %2 failed").arg(source, target);
}

} // namespace

void CopyTrees(const GenSettings &settings, const ProjectSnapshot &snapshot)
{
    const QString templates = snapshot.mcu->GetTemplateDirPath();
    const QString middlewares = snapshot.mcu->GetMiddlewaresDirPath();
    const QString &dir = settings.projDir;
    if (settings.copyLib) {
        const QString driver = snapshot.mcu->GetPeriphDriverName();
        Copy(templates + driver + QLatin1Char('/'), dir + driver + QLatin1Char('/'));
    }
    if (g_rttEnabled)
        Copy(middlewares + QStringLiteral("SEGGER_RTT/"), dir + QStringLiteral("SEGGER_RTT"));
    if (g_kfifoEnabled)
        Copy(middlewares + QStringLiteral("kfifo/"), dir + QStringLiteral("kfifo"));
    if (g_rtosEnabled)
        Copy(middlewares + QStringLiteral("FreeRTOS/"), dir + QStringLiteral("FreeRTOS"));
    Copy(templates + QStringLiteral("Include/"), dir + QStringLiteral("Include"));
    Copy(templates + QStringLiteral("Source/"), dir + QStringLiteral("Source"));
}

void WriteSources(UserCodeStores &stores, const EmitContext &context, const GenSettings &settings,
                  const Progress &progress)
{
    using namespace GeneratedProjectLayout;
    progress(3, QStringLiteral("正在生成hardware_init.h文件..."));
    SourceEmitter::HardwareInitHeader(stores[HardwareInitHeader], context);
    progress(4, QStringLiteral("正在生成正在生成hardware_init.c文件..."));
    SourceEmitter::HardwareInitSource(stores[HardwareInitSource], context);
    int k = 4;
    if (settings.genExample) {
        progress(5, QStringLiteral("正在生成example.h文件..."));
        SourceEmitter::ExampleHeader(stores[ExampleHeader], context);
        progress(6, QStringLiteral("正在生成example.c文件..."));
        SourceEmitter::ExampleSource(stores[ExampleSource], context);
        k = 6;
    }
    if (g_rttEnabled) {
        progress(++k, QStringLiteral("正在生成rtt_debug.h文件..."));
        SourceEmitter::RttDebugHeader(stores[RttDebugHeader], context);
    }
    if (g_kfifoEnabled)
        progress(++k, QStringLiteral("正在生成kfifo.h文件..."));
    if (g_rtosEnabled) {
        progress(++k, QStringLiteral("正在生成FreeRTOSConfig.h文件..."));
        SourceEmitter::RtosConfigHeader(stores[RtosConfigHeader], context);
    }
    if (g_platformEnabled) {
        progress(++k, QStringLiteral("正在生成platform_config.h文件..."));
        SourceEmitter::InterfaceHeader(stores[InterfaceHeader], context);
    }
    progress(k + 1, QStringLiteral("正在生成interrupt.c文件..."));
    SourceEmitter::InterruptSource(stores[InterruptSource], context);
    progress(k + 2, QStringLiteral("正在生成main.c文件..."));
    SourceEmitter::MainSource(stores[MainSource], context);
}

void CleanUp(const QString &projDir)
{
    SourceCleanup::NormalizeTree(projDir);
    SourceCleanup::WriteEncodingFiles(projDir);
}

} // namespace GenerationRun
