#include "mcp/textcodec.h"

#include <QTextCodec>

namespace {

bool IsUtf8RoundTrip(const QByteArray &bytes)
{
    // A byte-order mark does not survive the round trip; it does not make the text any less UTF-8.
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    return QString::fromUtf8(body).toUtf8() == body;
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
        return QString::fromUtf8(bytes);
    return codec->toUnicode(bytes);
}
