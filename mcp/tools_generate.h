#pragma once

// Fingerprints of the IDE project files a generation run rewrites: what "generate-code" compares
// before and after the run to tell a client which entries the merge kept, dropped or added.

#include <QJsonArray>
#include <QString>
#include <QStringList>

struct ProjectFileFingerprint
{
    QString path;
    bool readable = false;
    QString sha256;     // lower-case hex; empty when not readable
    QString lineEnding; // "CRLF", "LF", "mixed" or "NONE"; empty when not readable
    // "FileName|FilePath" of each Keil file, the name of each IAR file, in document order, the
    // words of a makefile's C_SOURCES and C_INCLUDES; empty for other files and for Keil and IAR
    // files that are not well-formed XML.
    QStringList entries;
};

ProjectFileFingerprint FingerprintProjectFile(const QString &path);
QStringList ReadProjectFileEntries(const QString &path);
// The entries not in exclude (duplicates kept), as {"fileName", "filePath"} where the entry has a
// "|" after at least one character, else as {"name"}.
QJsonArray EntriesToJson(const QStringList &exclude, const QStringList &entries);
