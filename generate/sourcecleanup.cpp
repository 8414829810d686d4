#include "generate/sourcecleanup.h"

#include "generate/generatedfile.h"
#include "project/filereader.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

#include <cstring>

namespace SourceCleanup {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// Most sources are plain ASCII, which needs no decoding to be known as UTF-8.
bool IsPlainAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (uchar(c) >= 0x80)
            return false;
    }
    return true;
}

// Only a lossless round trip counts as UTF-8 (a GBK driver file would not survive it).
bool IsUtf8(const QByteArray &bytes)
{
    if (IsPlainAscii(bytes))
        return true;
    const QByteArray again = QString::fromUtf8(bytes.constData(), bytes.size()).toUtf8();
    return again == bytes || (bytes.startsWith(kBom) && again == bytes.mid(kBom.size()));
}

} // namespace

bool CleanSource(const QByteArray &bytes, QByteArray *out)
{
    if (!IsUtf8(bytes))
        return false;
    // Blanks, tabs, CR and LF are single bytes that never occur inside a UTF-8 sequence, so the
    // lines are cleaned as bytes. Decoding drops one byte-order mark and the clean-up a second.
    const char *p = bytes.constData();
    const int n = bytes.size();
    int start = 0;
    for (int i = 0; i < 2 && n - start >= kBom.size() && std::memcmp(p + start, kBom.constData(), 3) == 0; ++i)
        start += kBom.size();
    QByteArray clean;
    clean.reserve(n + n / 32 + 2);
    int heldEmpty = 0; // empty lines count only when a line with text follows
    for (;;) {
        const char *newline = static_cast<const char *>(std::memchr(p + start, '\n', size_t(n - start)));
        const int end = newline ? int(newline - p) : n;
        int stop = end;
        while (stop > start && p[stop - 1] == '\r')
            --stop;
        while (stop > start && (p[stop - 1] == ' ' || p[stop - 1] == '\t'))
            --stop;
        if (stop == start) {
            ++heldEmpty;
        } else {
            for (; heldEmpty > 0; --heldEmpty)
                clean += "\r\n";
            clean.append(p + start, stop - start);
            clean += "\r\n";
        }
        if (!newline)
            break;
        start = end + 1;
    }
    // A clean file shares the caller's bytes.
    *out = clean == bytes ? bytes : clean;
    return true;
}

bool NormalizeTree(const QString &dir, QString *error, const QSet<QString> &clean)
{
    if (dir.isEmpty())
        return true;
    QDirIterator it(dir, {QStringLiteral("*.h"), QStringLiteral("*.c")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/.backup/")) || (!clean.isEmpty() && clean.contains(QDir::cleanPath(path))))
            continue;
        // A link named like a source may lead to a file whose read never ends.
        const FileReadResult read = ReadFileBounded(path, MaxTextFileBytes);
        if (!read.Ok())
            continue;
        const QByteArray &bytes = read.bytes;
        QByteArray clean;
        if (!CleanSource(bytes, &clean) || clean == bytes)
            continue;
        if (GeneratedFile::Write(path, clean, error) == GeneratedFile::Outcome::Failed)
            return false;
    }
    return true;
}

namespace {

const char kEditorConfig[] = "root = true\n"
                             "\n"
                             "[*]\n"
                             "charset = utf-8\n"
                             "end_of_line = crlf\n"
                             "insert_final_newline = true\n"
                             "trim_trailing_whitespace = true\n";

const char kReadme[] = "# 编码与格式说明（由 Pinwright 自动生成）\n"
                       "\n"
                       "- 生成/复制的 .h/.c 源码文件均为 **UTF-8 无 BOM**，行尾统一 **CRLF**，文件末尾保留单个换行。\n"
                       "- `zqv3mxx_periph_driver/` 下部分驱动库文件可能为 GBK 编码，编辑时请勿转码，建议保持只读。\n"
                       "- 用户代码只能写在 `/* USER CODE BEGIN <块名> */` 与 `/* USER CODE END <块名> */` 之间，\n"
                       "  重新生成时该区域内容会被原样保留，区域外代码会被覆盖。\n"
                       "- 可用块名见各生成文件内的 USER CODE 标记（如 Includes / Periphs / GPIOs / Midwares / 0 / 1 / 2 / 3 等）。\n"
                       "- AI 注入用户代码请优先使用 MCP 工具 `inject-user-code`（幂等、自动备份、无需手工文本替换）。\n";

// An existing file is never changed; it counts as written when it holds the stated text.
bool WriteIfMissing(const QString &path, const QByteArray &bytes, QStringList *written, QString *error)
{
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        if (written && GeneratedFile::Holds(path, bytes))
            *written << QFileInfo(path).fileName();
        return true;
    }
    if (GeneratedFile::Write(path, bytes, error) == GeneratedFile::Outcome::Failed)
        return false;
    if (written)
        *written << QFileInfo(path).fileName();
    return true;
}

} // namespace

bool WriteEncodingFiles(const QString &dir, QStringList *written, QString *error)
{
    if (dir.isEmpty())
        return true;
    if (!QDir().mkpath(dir)) {
        qWarning().noquote() << QStringLiteral("S9: 工程目录不存在，跳过编码声明文件生成：") + dir;
        return true;
    }
    const QDir root(dir);
    return WriteIfMissing(root.filePath(QStringLiteral(".editorconfig")), QByteArray(kEditorConfig), written, error)
           && WriteIfMissing(root.filePath(QStringLiteral("README_ENCODING.md")), QByteArray(kReadme), written, error);
}

} // namespace SourceCleanup
