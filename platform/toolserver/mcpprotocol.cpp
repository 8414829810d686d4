/*
 * Sorts raw bytes into kinds of JSON-RPC message, builds and encodes the answers, and checks Host
 * and Origin values for loopback names. ParseMessage reads what came in; NormalizeResponse brings
 * a handler's answer into one shape, and Encode turns it into bytes, while EncodeResult splices in
 * a result that is already text. The functions keep no state between calls, so sessions, queues
 * and open ids are the caller's affair.
 */
#include "mcpprotocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>
#include <QUrl>

namespace McpProtocol {

namespace {

// MCP allows strings and integers as ids; null is not an id.
bool IsUsableId(const QJsonValue &id)
{
    return id.isString() || id.isDouble();
}

bool IsLoopbackName(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("127.0.0.1")
        || host == QLatin1String("::1");
}

} // namespace

Message ParseMessage(const QByteArray &bytes)
{
    // The kind starts as Invalid, so an early return below that sets no kind reports an invalid
    // request.
    Message message;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // Qt reads only objects and arrays at the top; a bare scalar is valid JSON but no request.
        const QByteArray trimmed = bytes.trimmed();
        // Wrapped in brackets it must read as exactly one value: "1,2" is no JSON at all.
        const QJsonDocument wrapped = QJsonDocument::fromJson('[' + trimmed + ']');
        // Wrapped, 42 becomes [42] with one element and counts as Invalid; blank input gives an
        // empty array and is Malformed, as is a broken object or array.
        const bool scalar = !trimmed.startsWith('{') && !trimmed.startsWith('[') && wrapped.isArray()
            && wrapped.array().size() == 1;
        message.kind = scalar ? Message::Invalid : Message::Malformed;
        return message;
    }
    if (!document.isObject())
        return message; // batches are not supported

    const QJsonObject object = document.object();
    const bool hasId = object.contains(QLatin1String("id"));
    const QJsonValue id = object.value(QLatin1String("id"));
    // Kept before the other checks, so that the error for an invalid message can still carry the
    // client's id.
    if (IsUsableId(id))
        message.id = id;
    if (object.value(QLatin1String("jsonrpc")) != QJsonValue(QLatin1String("2.0")))
        return message;

    const QJsonValue method = object.value(QLatin1String("method"));
    if (object.contains(QLatin1String("method"))) {
        // An id that is present but unusable, such as null, makes the message Invalid; it is not
        // taken for a notification.
        if (!method.isString() || (hasId && !IsUsableId(id)))
            return message;
        message.kind = hasId ? Message::Request : Message::Notification;
        message.method = method.toString();
        message.params = object.value(QLatin1String("params"));
        return message;
    }
    if (hasId && (object.contains(QLatin1String("result")) || object.contains(QLatin1String("error"))))
        message.kind = Message::Response;
    return message;
}

QJsonObject MakeResult(const QJsonValue &id, const QJsonValue &result)
{
    return QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")}, {QStringLiteral("id"), id},
                       {QStringLiteral("result"), result}};
}

QJsonObject MakeError(const QJsonValue &id, int code, const QString &message)
{
    const QJsonObject error{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
    return QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")}, {QStringLiteral("id"), id},
                       {QStringLiteral("error"), error}};
}

QJsonObject MakeMessageError(const Message &message)
{
    if (message.kind == Message::Malformed)
        return MakeError(QJsonValue::Null, ParseError, QStringLiteral("Parse error"));
    return MakeError(message.id, InvalidRequest, QStringLiteral("Invalid Request"));
}

QJsonObject NormalizeResponse(const QJsonObject &response, const QJsonValue &id)
{
    // Undefined when absent, which differs from null: with a null error next to a result, the
    // answer misses the quick path and is rebuilt below without the error.
    const QJsonValue error = response.value(QLatin1String("error"));
    // Most handlers answer in the one form already: that answer passes as it is.
    if (response.size() == 3 && response.value(QLatin1String("id")) == id
        && response.value(QLatin1String("jsonrpc")) == QJsonValue(QLatin1String("2.0"))
        && (error.isObject() || (error.isUndefined() && response.contains(QLatin1String("result")))))
        return response;
    if (error.isObject())
        return QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")}, {QStringLiteral("id"), id},
                           {QStringLiteral("error"), error}};
    if (response.contains(QLatin1String("result")))
        return MakeResult(id, response.value(QLatin1String("result")));
    return MakeError(id, InternalError, QStringLiteral("Internal error: the tool returned a malformed response"));
}

QByteArray Encode(const QJsonObject &object)
{
    // Compact output holds no line breaks, which newline-delimited clients need to find the end of
    // a message.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray EncodeResult(const QJsonValue &id, const QByteArray &result)
{
    // A document holds no bare value: the id is written inside an array, without its brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{id}).toJson(QJsonDocument::Compact);
    // The members in the order Encode writes them, by name.
    return "{\"id\":" + wrapped.mid(1, wrapped.size() - 2) + ",\"jsonrpc\":\"2.0\",\"result\":" + result + '}';
}

QStringList SupportedVersions()
{
    // Newest first: LatestVersion takes the first entry.
    return {QStringLiteral("2025-11-25"), QStringLiteral("2025-06-18"), QStringLiteral("2025-03-26"),
            QStringLiteral("2024-11-05")};
}

QString LatestVersion()
{
    return SupportedVersions().constFirst();
}

QString NegotiateVersion(const QJsonValue &requested)
{
    // Anything but a string matches no supported version and so gets the latest one.
    const QString version = requested.toString();
    return SupportedVersions().contains(version) ? version : LatestVersion();
}

bool IsLoopbackHost(const QByteArray &host, quint16 port)
{
    // The last colon splits off the port, so [::1]:8080 gives [::1] and 8080. The port is compared
    // as text: a missing port or 08080 is refused.
    const int colon = host.lastIndexOf(':');
    if (colon <= 0 || host.mid(colon + 1) != QByteArray::number(port))
        return false;
    QString name = QString::fromLatin1(host.left(colon));
    // Only a bracketed name may hold colons: ::1:8080 without brackets is refused.
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    else if (name.contains(QLatin1Char(':')))
        return false;
    return IsLoopbackName(name);
}

bool IsLoopbackOrigin(const QByteArray &origin)
{
    const QUrl url(QString::fromLatin1(origin), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    // An origin is scheme, host and port alone, so even a lone slash after the port is refused.
    if (!url.userInfo().isEmpty() || !url.path().isEmpty() || url.hasQuery() || url.hasFragment())
        return false;
    return IsLoopbackName(url.host());
}

QByteArray NewSessionId()
{
    quint32 words[4];
    // Four words of 32 bits from the system's generator give 128 random bits, written as 32 hex
    // digits.
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
}

} // namespace McpProtocol
