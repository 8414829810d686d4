#pragma once

// The small part of HTTP/1.1 that MCP's Streamable HTTP transport needs: reading requests with a
// Content-Length or chunked body off a connection's buffer, and writing responses.

#include <QByteArray>
#include <QList>
#include <QPair>

struct HttpRequest
{
    QByteArray method;
    QByteArray target;
    QByteArray version;
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case
    QByteArray body;

    bool HasHeader(const QByteArray &name) const;
    QByteArray Header(const QByteArray &name) const;
    QByteArray Path() const;
    bool KeepAlive() const;
};

class HttpRequestReader
{
public:
    enum Status { NeedMore, Ready, Bad, TooLarge };

    // Consumes what it reads from `buffer`. After Ready, Take() hands over the request.
    Status Read(QByteArray &buffer);
    // True once per request whose head asked for "100-continue" before its body arrived.
    bool TakeContinueRequest();
    HttpRequest Take();

private:
    Status ReadHead(QByteArray &buffer);
    Status ReadChunks(QByteArray &buffer);

    enum Phase { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };
    Phase m_phase = Head;
    HttpRequest m_request;
    qint64 m_remaining = 0;
    bool m_wantsContinue = false;
};

QByteArray HttpResponse(int status, const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &body);
// True when the request is a method token this server recognises at the start of a connection.
enum class HttpPrefix { No, Maybe, Yes };
HttpPrefix MatchHttpMethodPrefix(const QByteArray &start);
