#pragma once

// Reads a file that a client, a project or a previous run names. Such a path may lead anywhere:
// to a FIFO, a device or a kernel file whose read() waits for ever, and every read here runs on
// the GUI thread. So the file is opened without blocking, the open descriptor (not the path,
// which may change in between) must be a regular file, and no more is read than the caller can
// use.

#include <QByteArray>
#include <QString>

enum class FileReadFailure {
    None,
    Missing,    // nothing at the path (or a path through a non-directory)
    NotRegular, // a folder, FIFO, socket or device
    TooLarge,   // more than the caller's limit
    Unreadable, // cannot be opened or read, or a read would block; `reason` says why
};

struct FileReadResult
{
    FileReadFailure failure = FileReadFailure::None;
    QByteArray bytes; // the whole file when failure is None, else empty
    QString reason;   // the system's reason for Unreadable

    bool Ok() const { return failure == FileReadFailure::None; }
};

// The largest generated source or IDE project file the program reads back; far above any real one.
constexpr qint64 MaxTextFileBytes = 64 * 1024 * 1024;

// The whole file at path, at most maxBytes of it.
FileReadResult ReadFileBounded(const QString &path, qint64 maxBytes);

// Why a read failed, for a log line: "not a regular file", "too large", or the system's reason.
QString FileReadFailureText(const FileReadResult &result);

// The reading part of ReadFileBounded on a descriptor already open and checked, for tests that
// show what a read that would block gives; the descriptor stays open.
FileReadResult ReadDescriptorBounded(int descriptor, qint64 maxBytes);
