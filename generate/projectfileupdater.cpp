/*
 * Copies source files and trees into a target folder, replaces project files, and builds the lists
 * of middleware files for IDE projects. A replacement first compares bytes, then backs up the
 * former file, and writes only once that backup exists. The copy functions are static and report
 * through an optional CopyLog, while ReplaceProjectFile records its backups and first error in the
 * object. The group functions serve both GroupsToAdd, which picks by enabled middleware, and
 * KnownGeneratedNames, which gathers the names whatever is enabled.
 */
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
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

namespace {

// A backup path that no earlier backup of this second holds: "_2", "_3", ... after the stamp.
// "_" sorts after ".", so name order stays time order.
QString FreeBackupPath(const QString &backupDir, const QString &fileName)
{
    // The folder and the name are joined as plain text, so backupDir must already end with a
    // separator.
    const QString stem = backupDir + fileName + QLatin1Char('.')
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString path = stem + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral("_%1.bak").arg(n);
    return path;
}

// Deletes from the front of the sorted names, where the oldest stamps stand, until keep are left:
// with keep 10 and 11 backups, one goes. Hidden files are listed too, because the backup of a dot
// file is itself a dot file.
void Prune(const QString &backupDir, const QString &fileName, int keep)
{
    QDir dir(backupDir);
    QStringList names = dir.entryList({fileName + QStringLiteral(".*.bak")}, QDir::Files | QDir::Hidden);
    std::sort(names.begin(), names.end());
    while (names.size() > keep)
        dir.remove(names.takeFirst());
}

// The newest time-stamped backup of a file name, or empty: backups of other names that match the
// pattern (a hand-made "name.manual.bak") are not the newest however they sort.
QString NewestBackup(const QString &backupDir, const QString &fileName)
{
    static const QRegularExpression stamp(QStringLiteral("^\\d{8}-\\d{6}(_\\d+)?$"));
    QStringList names = QDir(backupDir).entryList({fileName + QStringLiteral(".*.bak")}, QDir::Files | QDir::Hidden);
    std::sort(names.begin(), names.end());
    // Walks back from the last name in sort order, so the first one with a proper stamp is the
    // newest.
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        // Cuts out the text between "name." and ".bak"; the 5 is the dot after the name plus the
        // four characters of ".bak". For main.c and a 15-character stamp the whole name has 26
        // characters, so this takes 26 - 6 - 5 = 15 from position 7. A backup of another file
        // called main.c.old leaves "old." before the stamp and fails the anchored pattern.
        const QString middle = it->mid(fileName.size() + 1, it->size() - fileName.size() - 5);
        if (stamp.match(middle).hasMatch())
            return backupDir + *it;
    }
    return QString();
}

// Both values go into a single arg call, so a path that itself contains "%2" is not expanded.
QString Named(const QString &path, const QString &reason)
{
    return QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

// A file that cannot be read gives an empty path without a message; callers that need a reason add
// their own.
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
    // A backup of bytes the newest backup already holds would only push an older version out.
    const QString newest = NewestBackup(backupDir, fileName);
    // Only the newest backup is compared, so contents that go from A to B and back to A make three
    // backups. Returning here also skips the pruning.
    if (!newest.isEmpty() && GeneratedFile::Holds(newest, bytes))
        return newest;
    if (!QDir().mkpath(backupDir))
        return QString();
    const QString target = FreeBackupPath(backupDir, fileName);
    QString error;
    if (!WriteProjectFile(target, bytes, &error)) {
        qWarning().noquote() << error;
        return QString();
    }
    // Pruning comes after the successful write, so a failed backup never costs an older one.
    Prune(backupDir, fileName, keep);
    return target;
}

// For out/MDK/app.uvprojx this gives out/.backup/: absoluteDir is the folder that holds the file,
// and cdUp moves to that folder's parent.
QString ProjectFileUpdater::ProjectBackupDir(const QString &path)
{
    QDir parent = QFileInfo(path).absoluteDir();
    if (!parent.cdUp())
        return QString();
    return parent.absolutePath() + QStringLiteral("/.backup/");
}

// Returns nothing: a missing file, a missing parent folder or a failed backup shows only in that
// backups did not grow.
void ProjectFileUpdater::BackupProjectFile(const QString &path)
{
    const QString dir = ProjectBackupDir(path);
    if (!QFileInfo(path).isFile() || dir.isEmpty())
        return;
    const QString backup = BackupFile(path, dir, 10);
    // The path is added even when an existing backup was reused, because ReplaceProjectFile takes
    // the growth of this list as proof of success.
    if (!backup.isEmpty())
        backups << backup;
}

// The bytes are set only on success and the error only on failure, so the caller's other value
// stays as it was. Both pointers must be valid.
bool ProjectFileUpdater::ReadSource(const QString &path, QByteArray *bytes, QString *error)
{
    FileReadResult read = ReadFileBounded(path, MaxTextFileBytes);
    if (!read.Ok()) {
        *error = Named(path, FileReadFailureText(read));
        return false;
    }
    *bytes = std::move(read.bytes);
    return true;
}

// Keeps the first reason, since later failures are often its consequences, and returns false so
// that callers can return the call itself.
bool ProjectFileUpdater::Fail(const QString &reason)
{
    if (error.isEmpty())
        error = reason;
    return false;
}

bool ProjectFileUpdater::ReplaceProjectFile(const QString &path, const QByteArray &bytes)
{
    if (GeneratedFile::Holds(path, bytes))
        return true;
    // A path with no file yet has nothing to lose and is written without a backup.
    if (QFileInfo(path).isFile()) {
        const int before = backups.size();
        BackupProjectFile(path);
        if (backups.size() == before)
            return Fail(Named(path, QStringLiteral("its backup could not be written")));
    }
    QString reason;
    if (GeneratedFile::Write(path, bytes, &reason) == GeneratedFile::Outcome::Failed)
        return Fail(reason);
    return true;
}

QStringList ProjectFileUpdater::ListEntries(const QString &dir, const QStringList &patterns)
{
    // Without QDir::AllDirs the patterns filter folders as well as files; an empty pattern list
    // filters nothing.
    return QDir(dir).entryList(patterns, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

bool ProjectFileUpdater::IsProtectedName(const QString &fileName)
{
    // The comparison is exact and respects letter case.
    return fileName == QLatin1String("interrupt.c");
}

// Merges the source into the target: files that exist only in the target stay. After a failure,
// what was copied before it remains in place.
bool ProjectFileUpdater::CopyDir(const QString &source, const QString &target, CopyLog *log)
{
    // The log is optional, and the first reason is kept.
    const auto fail = [log](const QString &reason) {
        if (log && log->error.isEmpty())
            log->error = reason;
        return false;
    };
    const QDir from(source);
    if (!from.exists())
        return fail(Named(source, QStringLiteral("no such folder")));
    if (!QDir().mkpath(target))
        return fail(Named(target, QStringLiteral("cannot create the folder")));
    const QDir to(target);
    for (const QString &name : ListEntries(source)) {
        const QFileInfo entry(from.filePath(name));
        const QString out = to.filePath(name);
        if (entry.isDir()) {
            // The nested call has already logged its reason, so it is only passed up.
            if (!CopyDir(entry.absoluteFilePath(), out, log))
                return false;
        } else if (!CopyFile(entry.absoluteFilePath(), out, true, log)) {
            return false;
        }
    }
    return true;
}

// The order matters: the overwrite rule, then the comparison, then the backup, and the write last.
// Every failure before the write leaves the target untouched.
bool ProjectFileUpdater::CopyFile(const QString &source, const QString &target, bool overwrite, CopyLog *log)
{
    const auto fail = [log](const QString &reason) {
        if (log && log->error.isEmpty())
            log->error = reason;
        return false;
    };
    const QFileInfo existing(target);
    // exists() follows a link and is false for one whose destination is gone; the second test
    // still counts such a link as present.
    const bool exists = existing.exists() || existing.isSymLink();
    // Overrides the caller's wish, but a protected file is still created when the target has none.
    if (IsProtectedName(QFileInfo(source).fileName()))
        overwrite = false;
    // A file left alone under this rule counts as success but is not listed in placed.
    if (exists && !overwrite)
        return true;
    QByteArray read;
    QString reason;
    if (!ReadSource(source, &read, &reason))
        return fail(reason);
    // Comparison and write both use the final form. Comparing the raw source would make a file
    // that is converted on copying look edited on each run.
    const QByteArray bytes = GeneratedFile::FinalForm(target, read);
    // The same bytes are not written again: the file keeps its time stamp, so a regeneration
    // does not make the user's build recompile the whole driver.
    if (exists && GeneratedFile::Holds(target, bytes)) {
        if (log)
            log->placed.append(target);
        return true;
    }
    // Other bytes are someone's edit (or an older template): kept before they are replaced.
    if (existing.isFile()) {
        const QString backupDir = log && !log->backupDir.isEmpty()
                                      ? log->backupDir
                                      : existing.absolutePath() + QStringLiteral("/.backup/");
        const QString backup = BackupFile(target, backupDir, 10);
        if (backup.isEmpty())
            return fail(Named(target, QStringLiteral("its backup could not be written")));
        // Logged before the write, so the backup can still be found if the write fails.
        if (log)
            log->replaced.append({target, backup});
    }
    if (GeneratedFile::Write(target, bytes, &reason) == GeneratedFile::Outcome::Failed)
        return fail(reason);
    if (log)
        log->placed.append(target);
    return true;
}

// Looks for both separators because the group paths use backslashes on any host. In
// "..\kfifo\kfifo.c" the last backslash is at 8, so the result starts at 9: "kfifo.c". With no
// separator both searches give -1 and the whole text is returned.
QString ProjectFileUpdater::BareName(const QString &path)
{
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString ProjectFileUpdater::BareLowerName(const QString &path)
{
    return BareName(path).toLower();
}

// Names are stored in lower case without their folder, so a lookup must go through BareLowerName.
void ProjectFileUpdater::AddKnownNames(QSet<QString> &names, const QStringList &paths)
{
    for (const QString &path : paths)
        names.insert(BareLowerName(path));
}

// Like the other group functions, assigns both outputs anew, which lets callers reuse the same two
// variables. The paths are relative to a project file one folder below the output root.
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

// For folder IAR and core 2 the list is heap_4.c plus port.c and portasm.s from
// portable\IAR\ARM_CM4F; for RVDS and core 1 it is heap_4.c plus port.c from
// portable\RVDS\ARM_CM0.
void ProjectFileUpdater::FreeRtosPortableGroup(QString &name, QStringList &files, const QString &compilerFolder,
                                               int core)
{
    name = QStringLiteral("FreeRTOS_PORTABLE");
    files = QStringList{QStringLiteral("..\\FreeRTOS\\portable\\MemMang\\heap_4.c")};
    const QString arch = core == 1 ? QStringLiteral("ARM_CM0") : core == 2 ? QStringLiteral("ARM_CM4F") : QString();
    // Any other core code, including the 0 that stands for no MCU, gets the heap file alone.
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
    // The project may have no MCU; 0 then matches no port folder.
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

// Covers all groups, enabled or not, so that files of a middleware that has since been switched
// off are still recognised as generated.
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
    // Only bare names are kept, so these four combinations add just heap_4.c, port.c and portasm.s
    // to the set.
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
        // A missing file is an expected case and stays silent; other read failures are logged.
        if (read.failure != FileReadFailure::Missing)
            qWarning().noquote() << QStringLiteral("Cannot read %1: %2").arg(path, FileReadFailureText(read));
        return false;
    }
    QString message;
    int line = 0;
    int column = 0;
    // The false turns namespace processing off, so a prefix stays part of the tag name.
    if (!document.setContent(read.bytes, false, &message, &line, &column)) {
        qWarning().noquote() << QStringLiteral("解析xml文件失败, err=%1 line=%2 column=%3")
                                    .arg(message, QString::number(line), QString::number(column));
        return false;
    }
    return true;
}

// Unlike LoadXml, this hands each failure to the caller, a missing file included.
bool ProjectFileUpdater::LoadTemplateXml(const QString &path, QDomDocument &document, QString *error)
{
    QByteArray bytes;
    if (!ReadSource(path, &bytes, error))
        return false;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(bytes, false, &message, &line, &column)) {
        *error = Named(path, QStringLiteral("not well-formed XML, line %1 column %2: %3")
                                 .arg(QString::number(line), QString::number(column), message));
        return false;
    }
    return true;
}

QByteArray ProjectFileUpdater::XmlBytes(const QDomDocument &document)
{
    QByteArray bytes;
    {
        // The inner block destroys the stream, which flushes its buffer into bytes before they are
        // returned.
        QTextStream stream(&bytes);
        document.save(stream, 4, QDomNode::EncodingFromDocument);
    }
    return bytes;
}

// Writes without a backup; ReplaceProjectFile is the path that keeps the former file.
bool ProjectFileUpdater::SaveXml(const QString &path, const QDomDocument &document)
{
    QString error;
    if (GeneratedFile::Write(path, XmlBytes(document), &error) == GeneratedFile::Outcome::Failed) {
        qWarning().noquote() << QStringLiteral("Cannot write file: %1").arg(error);
        return false;
    }
    return true;
}

bool ProjectFileUpdater::IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Both separators are refused on any host, and so are tabs and line breaks; blanks and
    // non-ASCII letters pass. "a b.c" is accepted, "a/b.c" is not.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
