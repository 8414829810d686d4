#pragma once

// The one form every C source and header of a generated project ends in (UTF-8 without BOM,
// CRLF, no trailing blanks or empty lines, one final line end) and the two files that tell
// editors and readers about it.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

namespace SourceCleanup {
// The cleaned bytes of one file into out; false when the file is not UTF-8 and stays as it is.
bool CleanSource(const QByteArray &bytes, QByteArray *out);
// Rewrites every *.h and *.c below dir whose cleaned bytes differ; ".backup" folders and hidden
// entries are left alone, and so are the files in `clean` (paths as QDir::cleanPath gives them)
// that the caller has just put there in this form. Stops at the first file it cannot rewrite:
// false, with the path and the reason in error. A file it cannot read is passed over.
bool NormalizeTree(const QString &dir, QString *error = nullptr, const QSet<QString> &clean = QSet<QString>());
// ".editorconfig" and "README_ENCODING.md" in dir, each only where missing. written gets the
// names of those now holding the stated text (written, or found so); false when one cannot be written.
bool WriteEncodingFiles(const QString &dir, QStringList *written = nullptr, QString *error = nullptr);
}
