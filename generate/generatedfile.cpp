#include "generate/generatedfile.h"

#include "generate/sourcecleanup.h"
#include "project/filereader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace GeneratedFile {

namespace {

// The file a path names, through symbolic links, as the project file's save resolves them.
QFileInfo Resolved(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.absoluteDir(), info.symLinkTarget());
    return info;
}

bool IsSource(const QString &path)
{
    return path.endsWith(QLatin1String(".c"), Qt::CaseInsensitive)
           || path.endsWith(QLatin1String(".h"), Qt::CaseInsensitive);
}

void Failure(QString *error, const QString &path, const QString &reason)
{
    if (error)
        *error = QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(path), reason);
}

// A new file beside target that nobody else holds, opened for writing.
bool OpenBeside(const QFileInfo &target, QFile &file)
{
    const QString stem = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".tmp-");
    for (int attempt = 0; attempt < 16; ++attempt) {
        file.setFileName(stem + QString::number(QRandomGenerator::global()->generate(), 36));
        // Unbuffered, so that a write the system takes only in part reports its reason.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (QFileInfo::exists(file.fileName()))
            continue;
        return false;
    }
    return false;
}

} // namespace

QString Refusal(const QString &path)
{
    const QFileInfo target = Resolved(path);
    if (target.exists() && !target.isFile())
        return target.isDir() ? QStringLiteral("it is a directory") : QStringLiteral("not a regular file");
    if (target.exists() && !target.isWritable())
        return QStringLiteral("the file is read-only");
    // A file is replaced by one made beside it, so its folder must take a new file.
    return FolderRefusal(target.absolutePath());
}

QString FolderRefusal(const QString &dir)
{
    // A missing folder is made in the nearest one that exists.
    QFileInfo folder(dir);
    while (!folder.exists() && !folder.isSymLink() && !folder.isRoot())
        folder.setFile(folder.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (!folder.isWritable() || !folder.isExecutable())
        return QStringLiteral("the folder %1 takes no new file").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    return QString();
}

QByteArray FinalForm(const QString &path, const QByteArray &bytes)
{
    QByteArray clean;
    if (IsSource(path) && SourceCleanup::CleanSource(bytes, &clean))
        return clean;
    return bytes;
}

bool Holds(const QString &path, const QByteArray &bytes)
{
    // Only a regular file is read, and without waiting: a pipe, a device or a kernel file at the
    // path would block or never end. No further than the bytes: a longer file differs anyway.
    const FileReadResult read = ReadFileBounded(path, bytes.size());
    return read.Ok() && read.bytes == bytes;
}

Outcome Write(const QString &path, const QByteArray &given, QString *error)
{
    const QByteArray bytes = FinalForm(path, given);
    const QFileInfo target = Resolved(path);
    const QString where = target.absoluteFilePath();
    if (Holds(where, bytes))
        return Outcome::Unchanged;
    const QString refusal = Refusal(where);
    if (!refusal.isEmpty()) {
        Failure(error, where, refusal);
        return Outcome::Failed;
    }
    const QString dir = target.absolutePath();
    if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir)) {
        Failure(error, where, QStringLiteral("cannot create its directory"));
        return Outcome::Failed;
    }

    QFile temporary;
    if (!OpenBeside(target, temporary)) {
        Failure(error, where, QStringLiteral("no file can be created in %1: %2")
                                  .arg(QDir::toNativeSeparators(dir), temporary.errorString()));
        return Outcome::Failed;
    }
    const auto abandon = [&](const QString &reason) {
        temporary.close();
        temporary.remove();
        Failure(error, where, reason);
        return Outcome::Failed;
    };
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = temporary.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return abandon(temporary.errorString());
        done += written;
    }
    temporary.close();
    if (temporary.error() != QFileDevice::NoError)
        return abandon(temporary.errorString());
    // A replaced file keeps its permissions; a new one has those any new file of the user gets.
    if (target.exists())
        QFile::setPermissions(temporary.fileName(), QFile::permissions(where));
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(where).constData()) != 0)
        return abandon(QString::fromLocal8Bit(std::strerror(errno)));
    return Outcome::Written;
}

} // namespace GeneratedFile
