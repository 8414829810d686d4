#pragma once

// Copies template and driver trees into a generated project, keeps rolling backups of the files a
// run replaces, and knows the middleware source groups the generator itself puts into IDE
// projects. The Keil, IAR and makefile merges are members too (in files of their own).

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

class QDomDocument;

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

    static bool CopyDir(const QString &source, const QString &target);
    static void CopyFile(const QString &source, const QString &target, bool overwrite);

    static QString BareLowerName(const QString &path);
    static void AddKnownNames(QSet<QString> &names, const QStringList &paths);
    static void SeggerRttGroup(QString &name, QStringList &files);
    static void KfifoGroup(QString &name, QStringList &files);
    static void FreeRtosCoreGroup(QString &name, QStringList &files);
    static void FreeRtosPortableGroup(QString &name, QStringList &files, const QString &compilerFolder, int core);
    static void ExampleGroup(QString &name, QStringList &files);
    static QSet<QString> KnownGeneratedNames();

    static bool LoadXml(const QString &path, QDomDocument &document);
};
