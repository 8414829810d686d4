#pragma once

// How a generation run puts a file in place: generated sources, copies of the template, driver
// and middleware trees, IDE project files and makefiles all go through here.
//
// A file is replaced whole (written beside its place and renamed over it, so nobody ever reads a
// torn file) but not synced: the run can always make it again, and a sync per file is most of a
// run's time. Bytes that are already there are not written at all, so the file keeps its time
// stamp and the user's build has nothing to redo. The project file itself keeps its durable save
// (WriteProjectFile).

#include <QByteArray>
#include <QString>

namespace GeneratedFile {

enum class Outcome {
    Failed,
    Unchanged, // the file already held these bytes; it was not touched
    Written,
};

// The bytes a run leaves in a file of this name: C sources and headers (*.c, *.h) in the clean
// form of the source clean-up (UTF-8 ones only), everything else as given.
QByteArray FinalForm(const QString &path, const QByteArray &bytes);

// True when a regular file at path holds exactly these bytes.
bool Holds(const QString &path, const QByteArray &bytes);

// Why nothing can be put at path (through a symbolic link, at its target), or empty when a file
// can be made or replaced there: anything but a regular file at the path, a read-only file, or a
// folder (the nearest one that exists) that takes no new file. Write refuses for the same reasons.
QString Refusal(const QString &path);
// Why no new file can be made in dir (or, when it does not exist, in the nearest folder that does).
QString FolderRefusal(const QString &dir);

// The final form of bytes put at path (through a symbolic link, at its target), creating missing
// directories. An existing file that is not writable is refused, as is anything but a regular file.
// On failure the former file is left byte for byte and error gets the path and the reason.
Outcome Write(const QString &path, const QByteArray &bytes, QString *error);

} // namespace GeneratedFile
