#include "generate/sourcecleanup.h"

#include "generate/generatedfile.h"
#include "project/filereader.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

namespace SourceCleanup {

bool CleanSource(const QByteArray &bytes, QByteArray *out)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    QString text = QString::fromUtf8(bytes.constData(), bytes.size());
    const QByteArray again = text.toUtf8();
    // Only a lossless round trip counts as UTF-8 (a GBK driver file would not survive it).
    if (again != bytes && !(bytes.startsWith(bom) && again == bytes.mid(bom.size())))
        return false;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        int end = line.size();
        while (end > 0 && line.at(end - 1) == QLatin1Char('\r'))
            --end;
        while (end > 0 && (line.at(end - 1) == QLatin1Char(' ') || line.at(end - 1) == QLatin1Char('\t')))
            --end;
        line.truncate(end);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString joined = lines.join(QStringLiteral("\r\n"));
    if (!joined.isEmpty())
        joined += QStringLiteral("\r\n");
    *out = joined.toUtf8();
    return true;
}

bool NormalizeTree(const QString &dir, QString *error)
{
    if (dir.isEmpty())
        return true;
    QDirIterator it(dir, {QStringLiteral("*.h"), QStringLiteral("*.c")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/.backup/")))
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
