/*
 * Carries hand-written code from the previous version of a generated file into the next.
 * LoadBlocks cuts the old text into named blocks, WriteBlock and BlockLines hand them out by name
 * or make an empty one, and each request is noted in m_asked. KeepDroppedBlocks compares the two
 * and backs up the old file if filled blocks were left out, so it has to run after the last
 * request and before the file is replaced.
 */
#include "generate/usercode.h"

#include "generate/projectfileupdater.h"
#include "platform/editorkit/edittool.h"
#include "project/filereader.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

namespace {

// In this pattern "/*" is any run of slashes, so the comment opener is optional; what must
// stand is single blanks around the keywords and the name, then "*/".
const QRegularExpression &StartPattern()
{
    static const QRegularExpression re(QStringLiteral("/* USER CODE BEGIN (\\S+) [*]/"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression &EndPattern()
{
    static const QRegularExpression re(QStringLiteral("/* USER CODE END (\\S+) [*]/"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

bool Match(const QRegularExpression &re, const QString &line, QString *name)
{
    // Every marker holds the keywords with one blank between them: most lines need no match.
    if (!line.contains(QLatin1String("USER CODE"), Qt::CaseInsensitive))
        return false;
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return false;
    // Null is allowed for callers that need only yes or no; without a match name stays untouched.
    if (name)
        *name = m.captured(1);
    return true;
}

} // namespace

namespace UserCodeMarkers {

// The result has to match StartPattern at the next load, so a name must be non-empty and without
// blanks.
QString Start(const QString &name)
{
    return QStringLiteral("/* USER CODE BEGIN %1 */").arg(name);
}

QString End(const QString &name)
{
    return QStringLiteral("/* USER CODE END %1 */").arg(name);
}

bool IsStart(const QString &line, QString *name)
{
    return Match(StartPattern(), line, name);
}

bool IsEnd(const QString &line, QString *name)
{
    return Match(EndPattern(), line, name);
}

} // namespace UserCodeMarkers

// Appends to lines and so expects a fresh block. Indent 4 gives the two markers with four blanks
// before them and a line of four blanks between.
void UserCodeBlock::MakeDefault()
{
    const QString pad(indent, QLatin1Char(' '));
    lines << pad + UserCodeMarkers::Start(name) << pad << pad + UserCodeMarkers::End(name);
}

void UserCodeBlock::WriteTo(QIODevice *device) const
{
    if (!device)
        return;
    for (const QString &line : lines) {
        device->write(line.toUtf8());
        // Loaded lines already end in a line feed, default ones do not; the test keeps the former
        // from being doubled.
        if (!line.endsWith(QLatin1Char('\n')))
            device->write("\n");
    }
}

QStringList UserCodeBlock::LinesWithoutEol() const
{
    QStringList out;
    out.reserve(lines.size());
    for (QString line : lines) {
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        out << line;
    }
    return out;
}

bool UserCodeBlock::HasContent() const
{
    // Index 0 is the start marker and, in a terminated block, the last line is the end marker;
    // neither counts. A default block has three lines, so only its blank middle one is looked at
    // and the answer is false.
    const int last = terminated ? lines.size() - 1 : lines.size();
    for (int i = 1; i < last; ++i) {
        if (!lines.at(i).trimmed().isEmpty())
            return true;
    }
    return false;
}

void UserCodeFile::LoadBlocks()
{
    if (m_path.isEmpty())
        return;
    m_blocks.clear();
    m_previous.clear();
    m_asked.clear();
    m_droppedBackup.clear();

    // The previous version may be anything by now: a FIFO or a device must not stop the run.
    FileReadResult read = ReadFileBounded(m_path, MaxTextFileBytes);
    if (!read.Ok()) {
        if (read.failure != FileReadFailure::Missing)
            qWarning().noquote() << QStringLiteral("USER CODE of %1 not read: %2").arg(m_path, FileReadFailureText(read));
        return;
    }
    // The raw bytes are kept so that a backup is the old file exactly, not a re-encoded copy.
    m_previous = std::move(read.bytes);

    QString text = EditTool::decodeData(m_previous, EditTool::detectEncoding(m_previous));
    if (text.isEmpty() && !m_previous.isEmpty())
        text = QString::fromUtf8(m_previous.constData(), m_previous.size());

    // Splitting removes just the line feed, which is put back below; a carriage return stays in
    // the piece, so CRLF survives.
    const QStringList pieces = text.split(QLatin1Char('\n'));
    bool open = false;
    for (const QString &piece : pieces) {
        const QString line = piece + QLatin1Char('\n');
        if (!open) {
            QString name;
            if (UserCodeMarkers::IsStart(line, &name)) {
                UserCodeBlock block;
                block.name = name;
                block.lines << line;
                m_blocks << block;
                open = true;
            }
            continue;
        }
        // Inside a block a further start marker is plain content, and an end marker of any name
        // closes the block.
        m_blocks.last().lines << line;
        if (UserCodeMarkers::IsEnd(line))
            open = false;
    }
    if (open) {
        m_blocks.last().terminated = false;
        qWarning().noquote() << QStringLiteral("USER CODE block %1 in %2 has no end marker; it keeps the rest of the file")
                                    .arg(m_blocks.last().name, m_path);
    }
}

// With duplicate names the first block wins. The pointer leads into m_blocks and must not be used
// after another LoadBlocks.
const UserCodeBlock *UserCodeFile::FindBlock(const QString &name) const
{
    for (const UserCodeBlock &block : m_blocks) {
        if (block.name == name)
            return &block;
    }
    return nullptr;
}

// The name is noted whether or not a block exists. A kept block retains its own indent; the
// argument shapes only a new one.
void UserCodeFile::WriteBlock(const QString &name, QIODevice *device, int indent)
{
    m_asked.insert(name);
    if (const UserCodeBlock *kept = FindBlock(name)) {
        kept->WriteTo(device);
        return;
    }
    UserCodeBlock fresh;
    fresh.name = name;
    fresh.indent = indent;
    fresh.MakeDefault();
    fresh.WriteTo(device);
}

QStringList UserCodeFile::BlockLines(const QString &name, int indent)
{
    m_asked.insert(name);
    if (const UserCodeBlock *kept = FindBlock(name))
        return kept->LinesWithoutEol();
    UserCodeBlock fresh;
    fresh.name = name;
    fresh.indent = indent;
    fresh.MakeDefault();
    return fresh.LinesWithoutEol();
}

QStringList UserCodeFile::DroppedBlocks() const
{
    QStringList dropped;
    QSet<QString> seen;
    for (const UserCodeBlock &block : m_blocks) {
        // Since FindBlock returns the first of a name, later ones are never written. If Main0
        // occurs twice, both filled, and was asked for, the second is still reported.
        const bool first = !seen.contains(block.name);
        seen.insert(block.name);
        if (block.HasContent() && (!first || !m_asked.contains(block.name)))
            dropped << block.name;
    }
    return dropped;
}

bool UserCodeFile::KeepDroppedBlocks(QString *error)
{
    m_droppedBackup.clear();
    const QStringList dropped = DroppedBlocks();
    if (dropped.isEmpty())
        return true;
    const QFileInfo info(m_path);
    m_droppedBackup = ProjectFileUpdater::BackupData(info.fileName(), m_previous,
                                                     info.absolutePath() + QStringLiteral("/.backup/"), 10);
    // An empty path means the backup failed; returning false makes the caller stop before the old
    // file is replaced.
    if (m_droppedBackup.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 (the user code of blocks %2 it would drop cannot be backed up)")
                         .arg(QDir::toNativeSeparators(m_path), dropped.join(QStringLiteral(", ")));
        return false;
    }
    qInfo().noquote() << QStringLiteral("%1: user code of blocks %2 is no longer written; the previous file is kept as %3")
                             .arg(m_path, dropped.join(QStringLiteral(", ")), m_droppedBackup);
    return true;
}
