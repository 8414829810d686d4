// The user-code block tools: "inject-user-code" appends code to one USER CODE block of a file on
// disk or replaces the block's body, "list-blocks" (the same handler, always in list mode) lists
// the blocks. They work on any file named by an absolute path and need no loaded project.

#include "mcp/tools_usercode.h"

#include "mcp/mcpconfig.h"
#include "mcp/textcodec.h"

#include "generate/projectfileupdater.h"
#include "generate/usercode.h"
#include "project/filereader.h"
#include "project/projectfile.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <QVector>

#include <algorithm>

namespace {

// The transport carries no message above 16 MiB, so no file it could never hand back is read.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;


// Unicode white space, as the scanner's own rule has it; the keywords in any letter case.
const QRegularExpression &ScannedStart()
{
    static const QRegularExpression re(QStringLiteral("/\\*\\s*USER CODE BEGIN\\s+(\\S+)\\s*\\*/"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression &ScannedEnd()
{
    static const QRegularExpression re(QStringLiteral("/\\*\\s*USER CODE END\\s+(\\S+)\\s*\\*/"),
                                       QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

bool Scanned(const QRegularExpression &re, const QString &line, QString *name)
{
    // Every marker holds the keywords with one blank between them: most lines need no match.
    if (!line.contains(QLatin1String("USER CODE"), Qt::CaseInsensitive))
        return false;
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch())
        return false;
    if (name)
        *name = m.captured(1);
    return true;
}

// A refusal of the call: the code and message of its error answer (code 0: none).
struct Refusal
{
    int code = 0;
    QString message;
};

// The texts of the refusals of a file argument ("file" or "codePath").
struct FileArgumentTexts
{
    QString relative;
    QString missing;
    QString notRegular;
    QString tooLarge;
    QString unreadable;
};

const FileArgumentTexts &FileTexts()
{
    static const FileArgumentTexts texts{
        QStringLiteral("Invalid file: must be an absolute path (received: %1)"),
        QStringLiteral("File not found: %1 (file must be an absolute path; verify it exists)"),
        QStringLiteral("Invalid file: not a regular file: %1"),
        QStringLiteral("Invalid file: larger than 16 MiB: %1"),
        QStringLiteral("Cannot open file: %1"),
    };
    return texts;
}

const FileArgumentTexts &CodePathTexts()
{
    static const FileArgumentTexts texts{
        QStringLiteral("Invalid codePath: must be an absolute path (received: %1)"),
        QStringLiteral("codePath file not found: %1"),
        QStringLiteral("Invalid codePath: not a regular file: %1"),
        QStringLiteral("Invalid codePath: larger than 16 MiB: %1"),
        QStringLiteral("Cannot open codePath file: %1"),
    };
    return texts;
}

// Reads a file a client named. A folder, a FIFO or a device is refused without waiting on it,
// and so is a file too large to answer about.
Refusal ReadArgumentFile(const QString &path, const QString &received, const FileArgumentTexts &texts,
                         QByteArray *bytes)
{
    if (QDir::isRelativePath(path))
        return {-32602, texts.relative.arg(received)};
    FileReadResult read = ReadFileBounded(path, kMaxFileBytes);
    switch (read.failure) {
    case FileReadFailure::None:
        *bytes = std::move(read.bytes);
        return {};
    case FileReadFailure::Missing:
        return {-32602, texts.missing.arg(path)};
    case FileReadFailure::NotRegular:
        return {-32602, texts.notRegular.arg(path)};
    case FileReadFailure::TooLarge:
        return {-32602, texts.tooLarge.arg(path)};
    case FileReadFailure::Unreadable:
        break;
    }
    qWarning().noquote() << QStringLiteral("Cannot read %1: %2").arg(path, read.reason);
    return {-32000, texts.unreadable.arg(path)};
}

QString WithoutByteOrderMark(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The file's lines: split at "\n", trailing "\r"s off, the empty piece after a final "\n" dropped.
QStringList FileLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The lines to inject: trailing "\r"s, then blanks and tabs off each; white-space lines off both
// ends; the key line last.
QStringList CodeLines(const QString &code, const QString &keyLine)
{
    QStringList lines = code.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        while (line.endsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char('\t')))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (!keyLine.isEmpty())
        lines << keyLine;
    return lines;
}

// 1-based number of the first line that this scanner or the generator's block store would take
// for a marker; 0 when none does. Injected markers would end the block early or open a new one.
int FirstMarkerLine(const QStringList &lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (Scanned(ScannedStart(), line, nullptr) || Scanned(ScannedEnd(), line, nullptr)
            || UserCodeMarkers::IsStart(line) || UserCodeMarkers::IsEnd(line))
            return i + 1;
    }
    return 0;
}

// Where the lines of `run`, each trimmed, first stand in lines[from, to) as a whole, each trimmed
// too; -1 when nowhere. One pass over both (Knuth-Morris-Pratt on lines), so a block of near
// matches costs no more than any other.
int FindLineRun(const QStringList &lines, int from, int to, const QStringList &run)
{
    const int n = run.size();
    if (n == 0 || to - from < n)
        return -1;
    // Views, not copies: the lines stay where they are for the whole search.
    QVector<QStringView> pattern;
    pattern.reserve(n);
    for (const QString &line : run)
        pattern << QStringView(line).trimmed();
    // fallback[k]: the length of the longest proper prefix of pattern[0..k] that is also its suffix.
    QVector<int> fallback(n, 0);
    for (int k = 1, length = 0; k < n; ++k) {
        while (length > 0 && pattern.at(k) != pattern.at(length))
            length = fallback.at(length - 1);
        if (pattern.at(k) == pattern.at(length))
            ++length;
        fallback[k] = length;
    }
    int matched = 0;
    for (int i = from; i < to; ++i) {
        const QStringView line = QStringView(lines.at(i)).trimmed();
        while (matched > 0 && line != pattern.at(matched))
            matched = fallback.at(matched - 1);
        if (line == pattern.at(matched))
            ++matched;
        if (matched == n)
            return i - n + 1;
    }
    return -1;
}

QJsonObject Range(int begin, int end)
{
    return QJsonObject{{QStringLiteral("beginLine"), begin}, {QStringLiteral("endLine"), end}};
}

QJsonObject ListResult(const QString &path, const QString &encoding, const QList<UserCodeBlockSpan> &spans)
{
    QJsonArray blocks;
    for (const UserCodeBlockSpan &span : spans) {
        blocks.append(QJsonObject{{QStringLiteral("name"), span.name},
                                  {QStringLiteral("beginLine"), span.beginLine},
                                  {QStringLiteral("endLine"), span.endLine}});
    }
    return QJsonObject{{QStringLiteral("file"), path},
                       {QStringLiteral("encoding"), encoding},
                       {QStringLiteral("blocks"), blocks}};
}

QJsonObject SkippedResult(const QString &mode, const QString &encoding, const QString &reason)
{
    return QJsonObject{{QStringLiteral("applied"), false}, {QStringLiteral("skipped"), true},
                       {QStringLiteral("changed"), false}, {QStringLiteral("mode"), mode},
                       {QStringLiteral("encoding"), encoding}, {QStringLiteral("reason"), reason}};
}

// The change as text: a replaced body as its old lines against the new, any other edit as the
// new lines with one unchanged line of context on each side.
QString DiffText(const QStringList &oldLines, const QStringList &newLines, const QStringList &codeLines, int begin,
                 int end, int p, int removed)
{
    QString diff;
    const auto add = [&diff](const char *prefix, const QString &line) {
        diff += QLatin1String(prefix) + line + QLatin1Char('\n');
    };
    if (removed > 0) {
        add("  ", oldLines.at(begin - 1));
        for (int i = begin; i < end - 1; ++i)
            add("- ", oldLines.at(i));
        for (const QString &line : codeLines)
            add("+ ", line);
        add("  ", oldLines.at(end - 1));
        return diff;
    }
    const int n = codeLines.size();
    for (int i = std::max(p - 1, 0); i <= std::min(int(newLines.size()) - 1, p + n); ++i)
        add(i >= p && i < p + n ? "+ " : "  ", newLines.at(i));
    return diff;
}

} // namespace

QList<UserCodeBlockSpan> ParseUserCodeBlocks(const QStringList &lines)
{
    QList<UserCodeBlockSpan> spans;
    UserCodeBlockSpan open;
    bool isOpen = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (!isOpen) {
            if (Scanned(ScannedStart(), lines.at(i), &name)) {
                open = UserCodeBlockSpan{name, i + 1, 0};
                isOpen = true;
            }
        } else if (Scanned(ScannedEnd(), lines.at(i), &name) && name == open.name) {
            open.endLine = i + 1;
            spans << open;
            isOpen = false;
        }
    }
    return spans;
}

QJsonObject McpConfig::HandleInjectUserCode(const QJsonValue &id, const QJsonObject &args)
{
    const QString fileReceived = args.value(QLatin1String("file")).toString();
    QString path = fileReceived;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return MakeErrorResponse(id, -32602, QStringLiteral("Missing required parameter: file"));
    const QString pathError = PathArgumentError(QStringLiteral("file"), path);
    if (!pathError.isEmpty())
        return MakeErrorResponse(id, -32602, pathError);
    QByteArray bytes;
    Refusal refusal = ReadArgumentFile(path, fileReceived, FileTexts(), &bytes);
    if (refusal.code)
        return MakeErrorResponse(id, refusal.code, refusal.message);

    const DecodedText decoded = DecodeWhole(bytes);
    const QString &encoding = decoded.encoding;
    const QString text = WithoutByteOrderMark(decoded.text);

    const QString mode = args.value(QLatin1String("mode")).toString().trimmed().toLower();
    if (!mode.isEmpty() && mode != QLatin1String("append") && mode != QLatin1String("replace")
        && mode != QLatin1String("list"))
        return MakeErrorResponse(id, -32602, QStringLiteral("Invalid mode: %1; allowed: append, replace, list").arg(mode));
    const bool replace = mode == QLatin1String("replace");
    const QString modeName = replace ? QStringLiteral("replace") : QStringLiteral("append");

    const QStringList lines = FileLines(text);
    const QList<UserCodeBlockSpan> spans = ParseUserCodeBlocks(lines);
    if (mode == QLatin1String("list"))
        return MakeTextResult(id, JsonObjectToText(ListResult(path, encoding, spans)));

    const QString block = args.value(QLatin1String("block")).toString();
    if (block.isEmpty())
        return MakeErrorResponse(id, -32602, QStringLiteral("Missing required parameter: block (or mode=list)"));

    QString code = args.value(QLatin1String("code")).toString();
    const QString codePathReceived = args.value(QLatin1String("codePath")).toString();
    if (!code.isEmpty() && !codePathReceived.isEmpty())
        return MakeErrorResponse(id, -32602, QStringLiteral("Provide either code or codePath, not both"));
    QString codeSource = QStringLiteral("code");
    if (code.isEmpty() && !codePathReceived.isEmpty()) {
        const QString codePathError = PathArgumentError(QStringLiteral("codePath"), codePathReceived);
        if (!codePathError.isEmpty())
            return MakeErrorResponse(id, -32602, codePathError);
        QString codePath = codePathReceived;
        codePath.replace(QLatin1Char('\\'), QLatin1Char('/'));
        QByteArray codeBytes;
        refusal = ReadArgumentFile(codePath, codePathReceived, CodePathTexts(), &codeBytes);
        if (refusal.code)
            return MakeErrorResponse(id, refusal.code, refusal.message);
        // Bytes that are neither UTF-8 nor GBK would go in as replacement characters.
        const DecodedText codeText = DecodeWhole(codeBytes);
        if (!codeText.lossless)
            return MakeErrorResponse(id, -32602, QStringLiteral("codePath file does not decode losslessly: %1").arg(codePath));
        code = codeText.text;
        codeSource = QStringLiteral("codePath");
    }
    if (code.isEmpty())
        return MakeErrorResponse(id, -32602, QStringLiteral("Missing required parameter: code (or codePath)"));

    const QString positionReceived = args.value(QLatin1String("position")).toString();
    const QString position = positionReceived.isEmpty() ? QStringLiteral("end") : positionReceived;
    if (position != QLatin1String("begin") && position != QLatin1String("end"))
        return MakeErrorResponse(id, -32602,
                                 QStringLiteral("Invalid position: %1 (expected begin|end)").arg(positionReceived));

    // The key becomes a "//" comment line: a line break would put the rest of it into the code,
    // a final backslash would continue the comment over the end-marker line.
    const QString key = args.value(QLatin1String("idempotentKey")).toString().trimmed();
    if (key.contains(QLatin1Char('\n')) || key.contains(QLatin1Char('\r')) || key.endsWith(QLatin1Char('\\')))
        return MakeErrorResponse(id, -32602,
                                 QStringLiteral("Invalid idempotentKey: must be one line and must not end in a backslash"));
    const QString keyLine = key.isEmpty() ? QString() : QStringLiteral("// idempotentKey=") + key;
    const QStringList codeLines = CodeLines(code, keyLine);
    const int markerLine = FirstMarkerLine(codeLines);
    if (markerLine > 0)
        return MakeErrorResponse(id, -32602,
                                 QStringLiteral("code must not contain USER CODE markers (line %1)").arg(markerLine));

    const auto found = std::find_if(spans.cbegin(), spans.cend(),
                                    [&block](const UserCodeBlockSpan &span) { return span.name == block; });
    if (found == spans.cend()) {
        QStringList names;
        for (const UserCodeBlockSpan &span : spans)
            names << span.name;
        return MakeErrorResponse(id, -32602,
                                 QStringLiteral("USER CODE block not found: %1; available blocks: %2 (mode=list)")
                                     .arg(block, names.join(QStringLiteral(", "))));
    }
    const int begin = found->beginLine;
    const int end = found->endLine;

    if (!keyLine.isEmpty()) {
        for (int line = begin; line <= end; ++line) {
            if (lines.at(line - 1).trimmed() == keyLine) {
                QJsonObject result = SkippedResult(
                    modeName, encoding, QStringLiteral("idempotentKey=%1 already present in block %2").arg(key, block));
                result.insert(QStringLiteral("hitRange"), Range(line, line));
                result.insert(QStringLiteral("blockRange"), Range(begin, end));
                return MakeTextResult(id, JsonObjectToText(result));
            }
        }
    }

    const int n = codeLines.size();
    if (n == 0)
        return MakeErrorResponse(id, -32602, QStringLiteral("code has no non-blank lines to inject"));

    if (!replace) {
        // The body is lines begin + 1 .. end - 1, which sit at begin .. end - 2 in the list.
        const int at = FindLineRun(lines, begin, end - 1, codeLines);
        if (at >= 0) {
            const int s = at + 1;
            QJsonObject result = SkippedResult(
                modeName, encoding,
                QStringLiteral("identical text already exists in block %1 (lines %2-%3)").arg(block).arg(s).arg(s + n - 1));
            result.insert(QStringLiteral("hitRange"), Range(s, s + n - 1));
            result.insert(QStringLiteral("blockRange"), Range(begin, end));
            return MakeTextResult(id, JsonObjectToText(result));
        }
    }

    // Positions in the list count from 0, line numbers from 1.
    int p = 0;
    int removed = 0;
    if (replace) {
        p = begin;
        removed = end - begin - 1;
    } else {
        p = position == QLatin1String("begin") ? begin : end - 1;
    }
    // Put together in one pass: inserting line by line moves the rest of the file each time.
    QStringList newLines;
    newLines.reserve(lines.size() - removed + n);
    newLines.append(lines.mid(0, p));
    newLines.append(codeLines);
    newLines.append(lines.mid(p + removed));

    if (newLines == lines) {
        QJsonObject result = SkippedResult(modeName, encoding,
                                           QStringLiteral("block %1 content already identical (replace mode)").arg(block));
        result.insert(QStringLiteral("blockRange"), Range(begin, end));
        return MakeTextResult(id, JsonObjectToText(result));
    }
    const QString diff = DiffText(lines, newLines, codeLines, begin, end, p, removed);

    // Writing the text back would destroy what the replacement characters stand for.
    if (!decoded.lossless)
        return MakeErrorResponse(id, -32000,
                                 QStringLiteral("ENCODING_MISMATCH: file %1 does not decode losslessly as %2; file left "
                                                "unchanged")
                                     .arg(path, encoding));
    const QString newText = newLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // What the answer shows must be what the file then holds: a character the encoding would
    // turn into "?" (a lone surrogate in UTF-8) is refused, or every repeat would inject it again.
    QByteArray encoded;
    if (!EncodesExactly(encoding, newText, &encoded)) {
        return MakeErrorResponse(id, -32000,
                                 QStringLiteral("ENCODING_MISMATCH: file %1 is %2-encoded but the code to inject contains "
                                                "characters not representable in %2; file left unchanged")
                                     .arg(path, encoding));
    }

    QString backupDir = QFileInfo(path).absolutePath();
    backupDir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    backupDir += QStringLiteral("/.backup/");
    // The bytes just read, not a second read of the path, which may lead elsewhere by now.
    const QString backupFile = ProjectFileUpdater::BackupData(QFileInfo(path).fileName(), bytes, backupDir, 10);

    // Written beside the file and renamed over it: a failed write leaves the old file whole.
    QString writeError;
    if (!WriteProjectFile(path, encoded, &writeError)) {
        qWarning().noquote() << writeError;
        return MakeErrorResponse(id, -32000, QStringLiteral("Failed to write file: %1").arg(path));
    }

    const QJsonObject result{{QStringLiteral("applied"), true},
                             {QStringLiteral("skipped"), false},
                             {QStringLiteral("changed"), true},
                             {QStringLiteral("mode"), modeName},
                             {QStringLiteral("codeSource"), codeSource},
                             {QStringLiteral("encoding"), encoding},
                             {QStringLiteral("diff"), diff},
                             {QStringLiteral("backupFile"), backupFile},
                             {QStringLiteral("backupDir"), backupDir},
                             {QStringLiteral("writtenRange"), Range(p + 1, p + n)},
                             {QStringLiteral("blockRange"), Range(begin, end - removed + n)}};
    return MakeTextResult(id, JsonObjectToText(result));
}
