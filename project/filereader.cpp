/*
 * Reads a whole file into memory up to a limit and reports a failure as a value in the result. On
 * Windows the path is examined first and then opened through QFile. Elsewhere the file is opened
 * without blocking, the descriptor is examined, and a read loop collects the bytes until the end
 * of the file or the limit. Both variants ask for one byte more than allowed to notice a file that
 * is too large.
 */
#include "project/filereader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Starts from a fresh result, so bytes already read are dropped and a failure carries no partial
// content.
FileReadResult Failed(FileReadFailure failure, const QString &reason = QString())
{
    FileReadResult result;
    result.failure = failure;
    result.reason = reason;
    return result;
}

} // namespace

QString FileReadFailureText(const FileReadResult &result)
{
    // There is no default label, so compilers can warn when a new failure kind has no text here.
    switch (result.failure) {
    case FileReadFailure::None:
        return QString();
    case FileReadFailure::Missing:
        return QStringLiteral("no such file");
    case FileReadFailure::NotRegular:
        return QStringLiteral("not a regular file");
    case FileReadFailure::TooLarge:
        return QStringLiteral("too large");
    case FileReadFailure::Unreadable:
        break;
    }
    return result.reason;
}

#ifdef Q_OS_WIN

namespace {

FileReadResult ReadOpenFile(QFile &file, qint64 maxBytes)
{
    FileReadResult result;
    result.bytes = file.read(maxBytes + 1);
    if (result.bytes.size() > maxBytes)
        return Failed(FileReadFailure::TooLarge);
    return result;
}

} // namespace

// No FIFO or device lives in a Windows folder, and reading a file there does not wait.
FileReadResult ReadFileBounded(const QString &path, qint64 maxBytes)
{
    // Existence is asked before the type, because isFile is also false for a missing path and
    // would report it as not regular.
    const QFileInfo info(path);
    if (path.isEmpty() || path.contains(QChar(0)) || !info.exists())
        return Failed(FileReadFailure::Missing);
    if (!info.isFile())
        return Failed(FileReadFailure::NotRegular);
    // Spares opening a file known to be too large; ReadOpenFile still applies the limit, since the
    // file may grow in between.
    if (info.size() > maxBytes)
        return Failed(FileReadFailure::TooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed(FileReadFailure::Unreadable, file.errorString());
    return ReadOpenFile(file, maxBytes);
}

FileReadResult ReadDescriptorBounded(int descriptor, qint64 maxBytes)
{
    QFile file;
    // DontCloseHandle keeps the caller's descriptor open when the QFile goes out of scope.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return Failed(FileReadFailure::Unreadable, file.errorString());
    return ReadOpenFile(file, maxBytes);
}

#else

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

FileReadResult ReadDescriptorBounded(int descriptor, qint64 maxBytes)
{
    FileReadResult result;
    constexpr qint64 kChunk = 64 * 1024;
    // A read may return less than asked, so only 0 means the end. With a limit of 100, a 100-byte
    // file leaves room for 1 and the next read gives 0; a 101-byte file leaves no room and is too
    // large.
    for (;;) {
        // One byte past the limit tells a file that is too large from one that fills it exactly.
        const qint64 room = maxBytes + 1 - result.bytes.size();
        if (room <= 0)
            return Failed(FileReadFailure::TooLarge);
        const int at = result.bytes.size();
        // Growing in chunks keeps a small file from allocating the whole limit.
        const qint64 want = std::min(room, kChunk);
        result.bytes.resize(at + int(want));
        const ssize_t got = ::read(descriptor, result.bytes.data() + at, size_t(want));
        if (got < 0) {
            // Saved at once, since later calls may overwrite errno.
            const int error = errno;
            result.bytes.resize(at);
            // A signal interrupted the read before any data came; the buffer is back at its old
            // length, so the same read is repeated.
            if (error == EINTR)
                continue;
            // A regular file never says "try again"; a kernel file that would block does.
            return Failed(FileReadFailure::Unreadable, error == EAGAIN || error == EWOULDBLOCK
                                                           ? QStringLiteral("the read would block")
                                                           : SystemReason(error));
        }
        result.bytes.resize(at + int(got));
        if (got == 0)
            return result;
    }
}

FileReadResult ReadFileBounded(const QString &path, qint64 maxBytes)
{
    // The system would take the name only up to a NUL: that would be another file.
    if (path.isEmpty() || path.contains(QChar(0)))
        return Failed(FileReadFailure::Missing);
    const QByteArray name = QFile::encodeName(path);
    int descriptor = -1;
    do {
        // O_NONBLOCK lets the open of a FIFO without a writer return at once, O_NOCTTY keeps a
        // terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of
        // programs started meanwhile.
        descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return Failed(FileReadFailure::Missing);
        return Failed(FileReadFailure::Unreadable, SystemReason(error));
    }

    // The outcome is stored and not returned early, so each path after a successful open reaches
    // the close.
    FileReadResult result;
    struct stat info;
    // The size check is only a shortcut: kernel files may report size 0 and still deliver data, so
    // the read loop counts for itself.
    if (::fstat(descriptor, &info) != 0)
        result = Failed(FileReadFailure::Unreadable, SystemReason(errno));
    else if (!S_ISREG(info.st_mode))
        result = Failed(FileReadFailure::NotRegular);
    else if (info.st_size > maxBytes)
        result = Failed(FileReadFailure::TooLarge);
    else
        result = ReadDescriptorBounded(descriptor, maxBytes);
    ::close(descriptor);
    return result;
}

#endif
