#pragma once

#include "mcphttp.h"
#include "mcpprotocol.h"
#include "mcpserver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <deque>

class QTcpSocket;

// One client connection; its framing is fixed by its first bytes.
class McpConnection : public QObject
{
    Q_OBJECT

public:
    McpConnection(McpServer *server, QTcpSocket *socket, quint64 serial);
    ~McpConnection() override;

    // Sends the answer to this connection's request (a line, or the held HTTP response).
    void SendResponse(const QJsonObject &response);
    void SendEncoded(const QByteArray &response);
    // Writes what this turn of the event loop queued, in one write.
    void Flush();
    // Idempotent; the object deletes itself later.
    void Close();
    bool IsClosed() const { return m_closed; }

    // For tests and diagnostics: calls waiting behind the one in flight.
    static int QueuedCalls(const McpServer *server);

    // Tests shorten these.
    static int s_undecidedTimeoutMs;
    static int s_httpIdleTimeoutMs;
    // Replies a peer has left unread before its connection is closed, in either framing.
    static qint64 s_maxUnreadBytes;

private:
    enum Framing { Undecided, Lines, Http };

    void OnReadyRead();
    void Process();
    bool ChooseFraming();
    void ProcessLines();
    void ProcessHttp();
    void HandleHttpRequest(const HttpRequest &request);
    void HandleHttpPost(const HttpRequest &request);
    void WriteHttp(int status, const QByteArray &body = QByteArray(),
                   QList<QPair<QByteArray, QByteArray>> headers = {});
    void WriteHttpJson(int status, const QByteArray &message, const QByteArray &sessionId = QByteArray());
    // Queues bytes unless the peer has left too much unread, in which case the connection
    // closes; what is queued in one turn of the event loop is written at its end.
    bool Deliver(const QByteArray &bytes);
    void RestartIdleTimer();

    McpServer *m_server;
    QTcpSocket *m_socket;
    QByteArray m_lineKey;
    Framing m_framing = Undecided;
    QByteArray m_buffer;
    int m_scanned = 0;
    HttpRequestReader m_reader;
    bool m_awaitingResponse = false;
    bool m_closeAfterResponse = false;
    bool m_closing = false; // a final response is being written
    bool m_closed = false;
    bool m_unflushed = false;
    QTimer m_idleTimer;
};

struct McpQueuedCall
{
    QPointer<McpConnection> connection;
    QByteArray sessionKey;
    QJsonValue id;
    QString tool;
    QJsonObject args;
    RizArevCancellationHandle cancellation;
    bool posted = false;
};

struct McpServer::Private
{
    struct Outcome
    {
        enum Kind { Reply, NoReply, Queued };
        Kind kind = NoReply;
        QJsonObject reply;
        // The reply as bytes instead, when it is made from a text kept ready.
        QByteArray encoded;

        QByteArray Bytes() const { return encoded.isEmpty() ? McpProtocol::Encode(reply) : encoded; }
    };

    explicit Private(McpServer *server) : q(server) {}

    // Answers lifecycle requests at once and queues tool calls.
    Outcome HandleMessage(McpConnection *from, const QByteArray &sessionKey, const McpProtocol::Message &message);
    Outcome HandleToolCall(McpConnection *from, const QByteArray &sessionKey, const McpProtocol::Message &message);
    // Cancels the queued calls of a session: the one with `requestId`, or all when it is undefined.
    void CancelQueued(const QByteArray &sessionKey, const QJsonValue &requestId);
    QJsonObject InitializeResult(const QJsonValue &params) const;
    IToolHandler *Handler() const;

    QByteArray CreateSession();
    bool HasSession(const QByteArray &id) const { return sessions.contains(id); }
    void EndSession(const QByteArray &id);

    McpServer *q;
    QString serviceName;
    IToolHandler *handler = nullptr;
    QPointer<QObject> context;
    bool hasContext = false;
    QJsonArray tools;
    // The result of tools/list, encoded once.
    QByteArray toolsResult;

    QList<McpConnection *> connections;
    quint64 nextSerial = 1;
    std::deque<McpQueuedCall> queue;
    std::unique_ptr<McpQueuedCall> inFlight;
    QTimer dispatchTimer;
    bool dispatchPosted = false;
    QTimer retryTimer;

    QSet<QByteArray> sessions;
    std::deque<QByteArray> sessionOrder;

    // Refused peers already named in the log, so that one that keeps trying fills no log.
    QSet<QString> refusedPeers;
};
