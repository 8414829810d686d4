#include "mcp/textcodec.h"

#include <QTextCodec>

namespace {

// The whole of the bytes: a NUL is a character like any other, not the end of the text.
QString Utf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

bool IsUtf8RoundTrip(const QByteArray &bytes)
{
    // A byte-order mark does not survive the round trip; it does not make the text any less UTF-8.
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    return Utf8(body).toUtf8() == body;
}

} // namespace

QTextCodec *DetectCodec(const QByteArray &bytes, QString *name)
{
    QString chosen = QStringLiteral("UTF-8");
    if (!IsUtf8RoundTrip(bytes) && QTextCodec::codecForName("GBK"))
        chosen = QStringLiteral("GBK");
    if (name)
        *name = chosen;
    return QTextCodec::codecForName(chosen.toLatin1());
}

QString DecodeText(const QByteArray &bytes)
{
    QString name;
    QTextCodec *codec = DetectCodec(bytes, &name);
    if (name == QLatin1String("UTF-8"))
        return Utf8(bytes);
    return codec->toUnicode(bytes);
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
