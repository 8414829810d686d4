#pragma once

// JSON-RPC 2.0 and MCP pieces of the tool server that need no socket: message classification,
// response building and the loopback checks of the HTTP transport.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace McpProtocol {

enum ErrorCode {
    ParseError = -32700,
    InvalidRequest = -32600,
    MethodNotFound = -32601,
    InvalidParams = -32602,
    InternalError = -32603,
    ServerError = -32000,
};

// Limits a client cannot exceed without losing its connection.
constexpr qint64 MaxMessageBytes = 16 * 1024 * 1024;
constexpr int MaxHeaderBytes = 16 * 1024;
constexpr int MaxConnections = 64;
constexpr int MaxQueuedCalls = 64;

struct Message
{
    enum Kind { Request, Notification, Response, Invalid, Malformed };
    Kind kind = Invalid;
    QJsonValue id;   // requests, and invalid messages whose id was usable
    QString method;
    QJsonValue params;
};

Message ParseMessage(const QByteArray &bytes);

QJsonObject MakeResult(const QJsonValue &id, const QJsonValue &result);
QJsonObject MakeError(const QJsonValue &id, int code, const QString &message);
// The response for a message that could not be read as a request (id null when unusable).
QJsonObject MakeMessageError(const Message &message);
// Reduces a handler's response to exactly "jsonrpc", "id" and one of "result" and "error",
// with the id of the call it answers.
QJsonObject NormalizeResponse(const QJsonObject &response, const QJsonValue &id);
QByteArray Encode(const QJsonObject &object);
// Encode(MakeResult(id, result)) for a result already encoded.
QByteArray EncodeResult(const QJsonValue &id, const QByteArray &result);

QStringList SupportedVersions();
QString LatestVersion();
// The client's requested version when supported, else the latest.
QString NegotiateVersion(const QJsonValue &requested);

// Host header: a loopback name with the listening port.
bool IsLoopbackHost(const QByteArray &host, quint16 port);
// Origin header: an http(s) origin on a loopback name, any port.
bool IsLoopbackOrigin(const QByteArray &origin);

QByteArray NewSessionId();

} // namespace McpProtocol
