#include "mcp/textcodec.h"

#include <QTextCodec>

namespace {

// The whole of the bytes: a NUL is a character like any other, not the end of the text.
QString Utf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

} // namespace

DecodedText DecodeWhole(const QByteArray &bytes)
{
    DecodedText decoded;
    decoded.text = Utf8(bytes);
    // The decoder drops a UTF-8 byte-order mark; it does not make the text any less UTF-8.
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    decoded.lossless = decoded.text.toUtf8() == body;
    QTextCodec *gbk = decoded.lossless ? nullptr : QTextCodec::codecForName("GBK");
    if (!gbk) {
        decoded.encoding = QStringLiteral("UTF-8");
        return decoded;
    }
    decoded.encoding = QStringLiteral("GBK");
    decoded.text = gbk->toUnicode(bytes);
    // Bytes that are neither UTF-8 nor GBK decode to replacement characters.
    decoded.lossless = gbk->fromUnicode(decoded.text) == bytes;
    return decoded;
}

QTextCodec *DetectCodec(const QByteArray &bytes, QString *name)
{
    const QString chosen = DecodeWhole(bytes).encoding;
    if (name)
        *name = chosen;
    return QTextCodec::codecForName(chosen.toLatin1());
}

QString DecodeText(const QByteArray &bytes)
{
    return DecodeWhole(bytes).text;
}

bool EncodesExactly(const QString &encoding, const QString &text, QByteArray *bytes)
{
    QByteArray encoded;
    QString back;
    if (encoding == QLatin1String("UTF-8")) {
        encoded = text.toUtf8();
        back = Utf8(encoded);
    } else {
        QTextCodec *codec = QTextCodec::codecForName(encoding.toLatin1());
        if (!codec)
            return false;
        encoded = codec->fromUnicode(text);
        back = codec->toUnicode(encoded);
    }
    if (back != text)
        return false;
    *bytes = encoded;
    return true;
}
