#pragma once

// The one form every C source and header of a generated project ends in (UTF-8 without BOM,
// CRLF, no trailing blanks or empty lines, one final line end) and the two files that tell
// editors and readers about it.

#include <QByteArray>
#include <QString>

namespace SourceCleanup {
// The cleaned bytes of one file into out; false when the file is not UTF-8 and stays as it is.
bool CleanSource(const QByteArray &bytes, QByteArray *out);
// Rewrites every *.h and *.c below dir whose cleaned bytes differ; ".backup" folders and hidden
// entries are left alone.
void NormalizeTree(const QString &dir);
// ".editorconfig" and "README_ENCODING.md" in dir, each only where missing.
void WriteEncodingFiles(const QString &dir);
}
