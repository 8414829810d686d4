/*
 * Guesses the encoding of raw bytes and decodes them, and holds the process-wide switch that
 * silences message boxes. Callers pass the name from detectEncoding to decodeData, which reports
 * failure as an empty text.
 */
#include "edittool.h"

#include <QTextCodec>

#include <atomic>

namespace {

// Atomic, so it can be set and read from different threads without a lock.
std::atomic<bool> g_silent{false};

bool StartsWith(const QByteArray &data, const char *bom, int size)
{
    return data.size() >= size && memcmp(data.constData(), bom, size_t(size)) == 0;
}

} // namespace

void EditTool::SetSilentMode(bool silent)
{
    g_silent = silent;
}

bool EditTool::IsSilentMode()
{
    return g_silent;
}

QString EditTool::detectEncoding(const QByteArray &data)
{
    if (StartsWith(data, "\xEF\xBB\xBF", 3))
        return QStringLiteral("UTF-8");
    if (StartsWith(data, "\xFF\xFE", 2))
        return QStringLiteral("UTF-16LE");
    if (StartsWith(data, "\xFE\xFF", 2))
        return QStringLiteral("UTF-16BE");
    QTextCodec::ConverterState state;
    // Plain ASCII passes as UTF-8. The bytes D6 D0 do not, since D0 cannot continue a sequence
    // begun by D6, so they are taken as GBK. A sequence cut off at the end also fails, through
    // remainingChars.
    QTextCodec::codecForName("UTF-8")->toUnicode(data.constData(), data.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return QStringLiteral("UTF-8");
    return QStringLiteral("GBK");
}

QString EditTool::decodeData(const QByteArray &data, const QString &encoding)
{
    QTextCodec *codec = QTextCodec::codecForName(encoding.toLatin1());
    if (!codec || data.isEmpty())
        return QString();
    QByteArray bytes = data;
    const QByteArray name = codec->name().toUpper();
    if (name == "UTF-8" && StartsWith(bytes, "\xEF\xBB\xBF", 3))
        bytes.remove(0, 3);
    else if ((name == "UTF-16LE" && StartsWith(bytes, "\xFF\xFE", 2)) || (name == "UTF-16BE" && StartsWith(bytes, "\xFE\xFF", 2)))
        bytes.remove(0, 2);
    // IgnoreHeader stops the codec from treating a leading mark specially; one still left in the
    // text is removed below.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars != 0 || state.remainingChars != 0)
        return QString();
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
