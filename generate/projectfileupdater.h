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

// What the tree copies of a run did beyond copying: the files that held someone's edit, kept in
// a rolling backup before they were replaced, and the first failure.
struct CopyLog
{
    // Where the replaced files' backups go; empty: a ".backup" folder beside each file.
    QString backupDir;
    // Each replaced file and the backup that holds its former bytes, in the order copied.
    QList<QPair<QString, QString>> replaced;
    // Each target that holds its source's final form now, written or found so, in the order copied.
    QStringList placed;
    // The first failure: the path and the reason.
    QString error;
};

class ProjectFileUpdater
{
public:
    ProjectFileUpdater() = default;

    // Full paths of the backups that hold what this updater replaced, in the order replaced.
    QStringList backups;
    // The template files of the IDE folder that the user had changed, kept before replaced.
    CopyLog copies;
    // Why the last update failed: the path and the reason.
    QString error;

    // Copies the file into backupDir (which ends with a separator) as name + "." + stamp + ".bak"
    // and keeps the newest `keep` backups of that name. When the newest backup already holds the
    // file's bytes, no other is made and that one is the answer. Returns the backup's path, or empty.
    static QString BackupFile(const QString &path, const QString &backupDir, int keep);
    // The same for bytes no longer on disk (a file's previous version).
    static QString BackupData(const QString &fileName, const QByteArray &bytes, const QString &backupDir,
                              int keep);
    // The ".backup" folder for a file of the IDE folder: beside that folder, ending with "/";
    // empty when the folder has no parent.
    static QString ProjectBackupDir(const QString &path);
    void BackupProjectFile(const QString &path);
    // Puts a project file's new bytes in place: nothing when they are there already; otherwise
    // the former file is backed up first, and one that cannot be backed up is not replaced.
    bool ReplaceProjectFile(const QString &path, const QByteArray &bytes);

    // The entries of a directory as the copies and merges see them: files and directories, no
    // hidden ones, sorted by name without regard to letter case; optionally only those matching.
    static QStringList ListEntries(const QString &dir, const QStringList &patterns = QStringList());
    // A copy never replaces an existing file of these names (the user's interrupt handlers).
    static bool IsProtectedName(const QString &fileName);
    // Recursive copy; stops at the first file or folder that fails, with the reason in the log.
    static bool CopyDir(const QString &source, const QString &target, CopyLog *log = nullptr);
    // Copies one file under the overwrite rule, in its final form (GeneratedFile). A target whose
    // bytes differ from what it gets is backed up first and listed in the log.
    static bool CopyFile(const QString &source, const QString &target, bool overwrite, CopyLog *log = nullptr);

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

    // A template or source file read whole (without blocking on whatever stands at the path); on
    // failure error gets the path and the reason.
    static bool ReadSource(const QString &path, QByteArray *bytes, QString *error);
    static bool LoadXml(const QString &path, QDomDocument &document);
    // A template's document, read and parsed; on failure error says why.
    static bool LoadTemplateXml(const QString &path, QDomDocument &document, QString *error);
    // A whole document with an indent of 4 in the encoding its declaration names.
    static QByteArray XmlBytes(const QDomDocument &document);
    static bool SaveXml(const QString &path, const QDomDocument &document);
    // A name that can stand as a file name and an XML value: not empty, no separator or control
    // character, not "." or "..".
    static bool IsPlainFileName(const QString &name);

    // Keil uVision. The document forms merge in memory; the project file is written once.
    bool UpdateKeilProject(const QString &templateDir, const QString &outputDir, const GenSettings &settings,
                           const ProjectSnapshot &project);
    static QList<KeilFileEntry> CollectKeilUserEntries(const QString &path);
    static bool UpdateUvprojx(QDomDocument &document, const GenSettings &settings, const ProjectSnapshot &project);
    static bool RestoreKeilUserEntries(QDomDocument &document, const QList<KeilFileEntry> &entries);
    static void SetKeilOutputName(QDomElement target, const QString &name);
    static void MergeKeilIncludePath(QDomElement target, const QStringList &directories);
    static void AddKeilGroup(QDomElement groups, const QString &name, const QStringList &files);
    static void NewKeilFile(QDomElement files, const QString &path);

    // IAR Embedded Workbench.
    bool UpdateIarProject(const QString &templateDir, const QString &outputDir, const GenSettings &settings,
                          const ProjectSnapshot &project);
    static QList<IarFileEntry> CollectIarUserEntries(const QString &path);
    static bool RestoreIarUserEntries(QDomDocument &document, const QList<IarFileEntry> &entries);
    static bool UpdateEwp(QDomDocument &document, const GenSettings &settings, const ProjectSnapshot &project);
    static bool UpdateEwt(QDomDocument &document, const GenSettings &settings, const ProjectSnapshot &project);
    static bool UpdateEww(QDomDocument &document, const GenSettings &settings, const ProjectSnapshot &project);
    static bool SetIarOption(QDomElement settings, const QString &name, const QString &value);
    static bool MergeIarOptionStates(QDomElement settings, const QString &name, const QStringList &values);
    static bool AddIarGroupFiles(QDomElement project, const QString &group, const QStringList &files);

    // Makefile.
    bool UpdateMakefileProject(const QString &templateDir, const QString &outputDir, const GenSettings &settings,
                               const ProjectSnapshot &project);
    // The template makefile's lines with the project's name, middleware sources and includes.
    static QByteArray MergeMakefile(const QByteArray &templateBytes, const GenSettings &settings,
                                    const ProjectSnapshot &project);
    // The words of a makefile's C_SOURCES and C_INCLUDES values, each assignment to them and its
    // continued lines included: what a regeneration may keep or drop.
    static QStringList MakefileEntries(const QByteArray &bytes);

private:
    bool Fail(const QString &reason);
};
