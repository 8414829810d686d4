#pragma once

// The user's code between "USER CODE BEGIN/END" marker lines of a generated file: read from the
// previous version before a run, handed back block by block while the new version is written.

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QIODevice;

namespace UserCodeMarkers {
// The marker lines the emitters write.
QString Start(const QString &name);
QString End(const QString &name);
// Whether a line holds a marker anywhere in it; the captured name keeps the line's letter case.
bool IsStart(const QString &line, QString *name = nullptr);
bool IsEnd(const QString &line, QString *name = nullptr);
}

class UserCodeBlock
{
public:
    QString name;
    int indent = 0;
    // From the start-marker line to the end-marker line. Lines read from a file end in "\n"
    // (keeping any "\r" before it); lines of a new block have no line end.
    QStringList lines;
    // False for a block read from a file that ended before its end marker.
    bool terminated = true;

    void MakeDefault();
    void WriteTo(QIODevice *device) const;
    QStringList LinesWithoutEol() const;
    // Whether anything but blanks stands between the markers.
    bool HasContent() const;
};

class UserCodeFile
{
public:
    UserCodeFile() = default;
    UserCodeFile(const UserCodeFile &) = delete;
    UserCodeFile &operator=(const UserCodeFile &) = delete;

    void SetPath(const QString &path) { m_path = path; }
    QString FilePath() const { return m_path; }
    void LoadBlocks();

    const UserCodeBlock *FindBlock(const QString &name) const;
    void WriteBlock(const QString &name, QIODevice *device, int indent);
    QStringList BlockLines(const QString &name, int indent);

    const QList<UserCodeBlock> &Blocks() const { return m_blocks; }
    // The previous file's bytes as LoadBlocks read them (empty when there was none).
    const QByteArray &PreviousBytes() const { return m_previous; }

    // Blocks with user code that the writing since LoadBlocks has not carried over: names no
    // longer asked for, and every block after the first of one name.
    QStringList DroppedBlocks() const;
    // Called before the new file replaces the old one: when user code would be lost, copies the
    // previous file's bytes into the ".backup" folder beside the file (DroppedBackup). False, with
    // the path and the reason in error, when that copy cannot be made: the old file must stay.
    bool KeepDroppedBlocks(QString *error = nullptr);
    // The backup that holds the dropped blocks; empty when none were dropped.
    QString DroppedBackup() const { return m_droppedBackup; }

private:
    QString m_path;
    QList<UserCodeBlock> m_blocks;
    QByteArray m_previous;
    QSet<QString> m_asked;
    QString m_droppedBackup;
};
