#pragma once

// Copies template and driver trees into a generated project, keeps rolling backups of the files a
// run replaces, and knows the middleware source groups the generator itself puts into IDE
// projects. The Keil, IAR and makefile merges are members too (in files of their own).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

class QDomDocument;
class QDomElement;
struct GenSettings;
struct ProjectSnapshot;

// The middlewares the IDE merges add, as the project enables them, and the MCU's core code.
struct MergeMiddlewares
{
    bool rtt = false;
    bool kfifo = false;
    bool rtos = false;
    int core = 0;

    static MergeMiddlewares Of(const ProjectSnapshot &project);
};

// A file entry of the user's Keil project, kept across a regeneration.
struct KeilFileEntry
{
    QString group;
    QString FileName;
    QString FileType;
    QString FilePath;
};

// A file entry of the user's IAR project: its innermost group and its path text.
struct IarFileEntry
{
    QString group;
    QString file;
};

class ProjectFileUpdater
{
public:
    ProjectFileUpdater() = default;

    // Full paths of the backups this updater wrote, in the order written.
    QStringList backups;

    // Copies the file into backupDir (which ends with a separator) as name + "." + stamp + ".bak"
    // and keeps the newest `keep` backups of that name. Returns the backup's path, or empty.
    static QString BackupFile(const QString &path, const QString &backupDir, int keep);
    // The same naming and pruning for bytes no longer on disk (a file's previous version).
    static QString BackupData(const QString &fileName, const QByteArray &bytes, const QString &backupDir,
                              int keep);
    void BackupProjectFile(const QString &path);

    // The entries of a directory as the copies and merges see them: files and directories, no
    // hidden ones, sorted by name without regard to letter case; optionally only those matching.
    static QStringList ListEntries(const QString &dir, const QStringList &patterns = QStringList());
    static bool CopyDir(const QString &source, const QString &target);
    static void CopyFile(const QString &source, const QString &target, bool overwrite);

    // The part after the last "\\" or "/".
    static QString BareName(const QString &path);
    static QString BareLowerName(const QString &path);
    static void AddKnownNames(QSet<QString> &names, const QStringList &paths);
    static void SeggerRttGroup(QString &name, QStringList &files);
    static void KfifoGroup(QString &name, QStringList &files);
    static void FreeRtosCoreGroup(QString &name, QStringList &files);
    static void FreeRtosPortableGroup(QString &name, QStringList &files, const QString &compilerFolder, int core);
    static void ExampleGroup(QString &name, QStringList &files);
    static QSet<QString> KnownGeneratedNames();
    // The managed groups an IDE update appends, in order: RTT, KFIFO, the two FreeRTOS groups for
    // the compiler folder, then the example group when examples are generated.
    static QList<QPair<QString, QStringList>> GroupsToAdd(const MergeMiddlewares &on, bool example,
                                                          const QString &compilerFolder);

    static bool LoadXml(const QString &path, QDomDocument &document);
    // Writes a whole document with an indent of 4 in the encoding its declaration names.
    static bool SaveXml(const QString &path, const QDomDocument &document);
    // A name that can stand as a file name and an XML value: not empty, no separator or control
    // character, not "." or "..".
    static bool IsPlainFileName(const QString &name);

    // Keil uVision.
    bool UpdateKeilProject(const QString &templateDir, const QString &outputDir, const GenSettings &settings,
                           const ProjectSnapshot &project);
    static QList<KeilFileEntry> CollectKeilUserEntries(const QString &path);
    static bool UpdateUvprojx(const QString &path, const GenSettings &settings, const ProjectSnapshot &project);
    static bool RestoreKeilUserEntries(const QString &path, const QList<KeilFileEntry> &entries);
    static void SetKeilOutputName(QDomElement target, const QString &name);
    static void MergeKeilIncludePath(QDomElement target, const QStringList &directories);
    static void AddKeilGroup(QDomElement groups, const QString &name, const QStringList &files);
    static void NewKeilFile(QDomElement files, const QString &path);

    // IAR Embedded Workbench.
    bool UpdateIarProject(const QString &templateDir, const QString &outputDir, const GenSettings &settings,
                          const ProjectSnapshot &project);
    static QList<IarFileEntry> CollectIarUserEntries(const QString &path);
    static bool RestoreIarUserEntries(const QString &path, const QList<IarFileEntry> &entries);
    static bool UpdateEwp(const QString &path, const GenSettings &settings, const ProjectSnapshot &project);
    static bool UpdateEwt(const QString &path, const GenSettings &settings, const ProjectSnapshot &project);
    static bool UpdateEww(const QString &path, const GenSettings &settings, const ProjectSnapshot &project);
    static bool SetIarOption(QDomElement settings, const QString &name, const QString &value);
    static bool MergeIarOptionStates(QDomElement settings, const QString &name, const QStringList &values);
    static bool AddIarGroupFiles(QDomElement project, const QString &group, const QStringList &files);

    // Makefile.
    bool UpdateMakefileProject(const QString &templateDir, const QString &outputDir, const GenSettings &settings,
                               const ProjectSnapshot &project);
    static bool UpdateMakefile(const QString &path, const GenSettings &settings, const ProjectSnapshot &project);
};
