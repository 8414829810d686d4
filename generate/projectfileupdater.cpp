#include "generate/projectfileupdater.h"

#include "generate/generatedfile.h"
#include "project/filereader.h"
#include "project/projectfile.h"
#include "project/records.h"

#include "chipmodel.h"
#include "project/tables.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace {

const QStringList &ProtectedNames()
{
    static const QStringList names{QStringLiteral("interrupt.c")};
    return names;
}

// A backup path that no earlier backup of this second holds: "_2", "_3", ... after the stamp.
// "_" sorts after ".", so name order stays time order.
QString FreeBackupPath(const QString &backupDir, const QString &fileName)
{
    const QString stem = backupDir + fileName + QLatin1Char('.')
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString path = stem + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("_%1.bak").arg(n);
    return path;
}

void Prune(const QString &backupDir, const QString &fileName, int keep)
{
    QDir dir(backupDir);
    QStringList names = dir.entryList({fileName + QStringLiteral(".*.bak")}, QDir::Files | QDir::Hidden);
    std::sort(names.begin(), names.end());
    while (names.size() > keep)
        dir.remove(names.takeFirst());
}

} // namespace

QString ProjectFileUpdater::BackupFile(const QString &path, const QString &backupDir, int keep)
{
    const FileReadResult read = ReadFileBounded(path, MaxTextFileBytes);
    if (!read.Ok())
        return QString();
    return BackupData(QFileInfo(path).fileName(), read.bytes, backupDir, keep);
}

QString ProjectFileUpdater::BackupData(const QString &fileName, const QByteArray &bytes, const QString &backupDir,
                                       int keep)
{
    if (!QDir().mkpath(backupDir))
        return QString();
    const QString target = FreeBackupPath(backupDir, fileName);
    QString error;
    if (!WriteProjectFile(target, bytes, &error)) {
        qWarning().noquote() << error;
        return QString();
    }
    Prune(backupDir, fileName, keep);
    return target;
}

void ProjectFileUpdater::BackupProjectFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    QDir parent = info.absoluteDir();
    if (!parent.cdUp())
        return;
    const QString backup = BackupFile(path, parent.absolutePath() + QStringLiteral("/.backup/"), 10);
    if (!backup.isEmpty())
        backups << backup;
}

QStringList ProjectFileUpdater::ListEntries(const QString &dir, const QStringList &patterns)
{
    return QDir(dir).entryList(patterns, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

bool ProjectFileUpdater::CopyDir(const QString &source, const QString &target)
{
    const QDir from(source);
    if (!from.exists())
        return false;
    if (!QDir().mkpath(target))
        return false;
    const QDir to(target);
    for (const QString &name : ListEntries(source)) {
        const QFileInfo entry(from.filePath(name));
        const QString out = to.filePath(name);
        if (entry.isDir()) {
            if (!CopyDir(entry.absoluteFilePath(), out))
                return false;
        } else {
            CopyFile(entry.absoluteFilePath(), out, true);
        }
    }
    return true;
}

void ProjectFileUpdater::CopyFile(const QString &source, const QString &target, bool overwrite)
{
    const bool exists = QFileInfo::exists(target);
    if (ProtectedNames().contains(QFileInfo(source).fileName()))
        overwrite = false;
    if (exists && !overwrite)
        return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return;
    // The same bytes are not written again: the file keeps its time stamp, so a regeneration
    // does not make the user's build recompile the whole driver.
    QString error;
    if (GeneratedFile::Write(target, in.readAll(), &error) == GeneratedFile::Outcome::Failed)
        qWarning().noquote() << QStringLiteral("Copy of %1 failed: %2").arg(source, error);
}

QString ProjectFileUpdater::BareName(const QString &path)
{
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString ProjectFileUpdater::BareLowerName(const QString &path)
{
    return BareName(path).toLower();
}

void ProjectFileUpdater::AddKnownNames(QSet<QString> &names, const QStringList &paths)
{
    for (const QString &path : paths)
        names.insert(BareLowerName(path));
}

void ProjectFileUpdater::SeggerRttGroup(QString &name, QStringList &files)
{
    name = QStringLiteral("SEGGER_RTT");
    files = QStringList{QStringLiteral("..\\SEGGER_RTT\\rtt_debug.h"), QStringLiteral("..\\SEGGER_RTT\\SEGGER_RTT.c"),
                        QStringLiteral("..\\SEGGER_RTT\\SEGGER_RTT.h"), QStringLiteral("..\\SEGGER_RTT\\SEGGER_RTT_Conf.h"),
                        QStringLiteral("..\\SEGGER_RTT\\SEGGER_RTT_printf.c")};
}

void ProjectFileUpdater::KfifoGroup(QString &name, QStringList &files)
{
    name = QStringLiteral("KFIFO");
    files = QStringList{QStringLiteral("..\\kfifo\\kfifo.h"), QStringLiteral("..\\kfifo\\kfifo.c")};
}

void ProjectFileUpdater::FreeRtosCoreGroup(QString &name, QStringList &files)
{
    name = QStringLiteral("FreeRTOS_CORE");
    files = QStringList{QStringLiteral("..\\FreeRTOS\\croutine.c"), QStringLiteral("..\\FreeRTOS\\event_groups.c"),
                        QStringLiteral("..\\FreeRTOS\\list.c"),     QStringLiteral("..\\FreeRTOS\\queue.c"),
                        QStringLiteral("..\\FreeRTOS\\tasks.c"),    QStringLiteral("..\\FreeRTOS\\timers.c"),
                        QStringLiteral("..\\FreeRTOS\\include\\FreeRTOSConfig.h")};
}

void ProjectFileUpdater::FreeRtosPortableGroup(QString &name, QStringList &files, const QString &compilerFolder,
                                               int core)
{
    name = QStringLiteral("FreeRTOS_PORTABLE");
    files = QStringList{QStringLiteral("..\\FreeRTOS\\portable\\MemMang\\heap_4.c")};
    const QString arch = core == 1 ? QStringLiteral("ARM_CM0") : core == 2 ? QStringLiteral("ARM_CM4F") : QString();
    if (arch.isEmpty())
        return;
    const QString dir = QStringLiteral("..\\FreeRTOS\\portable\\%1\\%2\\").arg(compilerFolder, arch);
    files << dir + QStringLiteral("port.c");
    if (compilerFolder == QLatin1String("IAR"))
        files << dir + QStringLiteral("portasm.s");
}

void ProjectFileUpdater::ExampleGroup(QString &name, QStringList &files)
{
    name = QStringLiteral("EXAMPLE");
    files = QStringList{QStringLiteral("..\\Include\\example.h"), QStringLiteral("..\\Source\\example.c")};
}

MergeMiddlewares MergeMiddlewares::Of(const ProjectSnapshot &project)
{
    MergeMiddlewares on;
    on.rtt = project.IsMidwareEnabled(QStringLiteral("RTT"));
    on.kfifo = project.IsMidwareEnabled(QStringLiteral("KFIFO"));
    on.rtos = project.IsMidwareEnabled(QStringLiteral("RTOS"));
    on.core = project.mcu ? project.mcu->GetArmCore() : 0;
    return on;
}

QList<QPair<QString, QStringList>> ProjectFileUpdater::GroupsToAdd(const MergeMiddlewares &on, bool example,
                                                                   const QString &compilerFolder)
{
    QList<QPair<QString, QStringList>> groups;
    QString name;
    QStringList files;
    if (on.rtt) {
        SeggerRttGroup(name, files);
        groups.append({name, files});
    }
    if (on.kfifo) {
        KfifoGroup(name, files);
        groups.append({name, files});
    }
    if (on.rtos) {
        FreeRtosCoreGroup(name, files);
        groups.append({name, files});
        FreeRtosPortableGroup(name, files, compilerFolder, on.core);
        groups.append({name, files});
    }
    if (example) {
        ExampleGroup(name, files);
        groups.append({name, files});
    }
    return groups;
}

QSet<QString> ProjectFileUpdater::KnownGeneratedNames()
{
    QSet<QString> names;
    QString group;
    QStringList files;
    SeggerRttGroup(group, files);
    AddKnownNames(names, files);
    KfifoGroup(group, files);
    AddKnownNames(names, files);
    FreeRtosCoreGroup(group, files);
    AddKnownNames(names, files);
    for (int core : {1, 2}) {
        for (const QString &folder : {QStringLiteral("RVDS"), QStringLiteral("IAR")}) {
            FreeRtosPortableGroup(group, files, folder, core);
            AddKnownNames(names, files);
        }
    }
    ExampleGroup(group, files);
    AddKnownNames(names, files);
    return names;
}

bool ProjectFileUpdater::LoadXml(const QString &path, QDomDocument &document)
{
    const FileReadResult read = ReadFileBounded(path, MaxTextFileBytes);
    if (!read.Ok()) {
        if (read.failure != FileReadFailure::Missing)
            qWarning().noquote() << QStringLiteral("Cannot read %1: %2").arg(path, FileReadFailureText(read));
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(read.bytes, false, &message, &line, &column)) {
        qWarning().noquote() << QStringLiteral("解析xml文件失败, err=%1 line=%2 column=%3")
                                    .arg(message, QString::number(line), QString::number(column));
        return false;
    }
    return true;
}

bool ProjectFileUpdater::SaveXml(const QString &path, const QDomDocument &document)
{
    QByteArray bytes;
    {
        QTextStream stream(&bytes);
        document.save(stream, 4, QDomNode::EncodingFromDocument);
    }
    QString error;
    if (GeneratedFile::Write(path, bytes, &error) == GeneratedFile::Outcome::Failed) {
        qWarning().noquote() << QStringLiteral("Cannot write file: %1").arg(error);
        return false;
    }
    return true;
}

bool ProjectFileUpdater::IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
