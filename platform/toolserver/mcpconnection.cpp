/*
 * Serves one accepted TCP socket whose client speaks either JSON lines or HTTP; the first bytes
 * decide which. Input gathers in m_buffer, Process() settles the framing once and hands each
 * complete message to the server's HandleMessage, and the answer comes back at once or later
 * through SendEncoded. Output passes through Deliver, and Flush pushes it out at the end of a
 * Process turn. Three flags steer the flow: m_closed ends all work, m_closing means a last HTTP
 * response is leaving, and m_awaitingResponse holds further HTTP requests back until the queued
 * one is answered.
 */
#include "mcpserver_p.h"

#include <QTcpSocket>

int McpConnection::s_undecidedTimeoutMs = 10000;
int McpConnection::s_httpIdleTimeoutMs = 30000;
// Compared with the bytes already waiting before a new reply is added, so the last accepted reply
// may take the total past it.
qint64 McpConnection::s_maxUnreadBytes = 4 * McpProtocol::MaxMessageBytes;

// The "c:" key names this connection to HandleMessage for line clients. HTTP requests use "s:"
// plus their session id instead, so the two kinds of key cannot collide.
McpConnection::McpConnection(McpServer *server, QTcpSocket *socket, quint64 serial)
    : QObject(server), m_server(server), m_socket(socket), m_lineKey("c:" + QByteArray::number(serial))
{
    socket->setParent(this);
    // Replies are small and latency matters more than packet count.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, &McpConnection::OnReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &McpConnection::Close);
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, this, &McpConnection::Close);
    // Runs until ChooseFraming recognises the client, so a peer that connects and stays silent is
    // dropped after 10000 ms by default.
    m_idleTimer.start(s_undecidedTimeoutMs);
    // Bytes that arrived before the signal was connected raise no readyRead of their own.
    QMetaObject::invokeMethod(this, &McpConnection::OnReadyRead, Qt::QueuedConnection);
}

int McpConnection::QueuedCalls(const McpServer *server)
{
    return int(server->d->queue.size());
}

McpConnection::~McpConnection()
{
    // The socket is a child and is destroyed only after this body, by the QObject destructor.
    // Cutting its signals first keeps a late disconnected from calling Close on a half-destroyed
    // object.
    m_socket->disconnect(this);
}

// May run deep inside ProcessLines or ProcessHttp. Deletion is therefore deferred with
// deleteLater, and the callers up the stack still read m_closed to stop. A second call does
// nothing.
void McpConnection::Close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_idleTimer.stop();
    // abort() below emits disconnected, which must not lead back in here.
    m_socket->disconnect(this);
    // What was answered before the close still goes out, as far as the system takes it.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->flush();
    m_socket->abort();
    m_server->DropConnection(this);
    deleteLater();
}

void McpConnection::OnReadyRead()
{
    // While the last response is leaving, new input is not even read; nothing would answer it.
    if (m_closed || m_closing)
        return;
    m_buffer += m_socket->readAll();
    // Requests pipelined behind a held one are kept, but not without bound.
    if (m_awaitingResponse && m_buffer.size() > McpProtocol::MaxMessageBytes + McpProtocol::MaxHeaderBytes) {
        Close();
        return;
    }
    Process();
}

// Entered from OnReadyRead and, through the event loop, from SendEncoded, so the state is checked
// again here: the connection may have closed in between.
void McpConnection::Process()
{
    if (m_closed || m_closing)
        return;
    if (m_framing == Undecided && !ChooseFraming())
        return;
    if (m_framing == Lines)
        ProcessLines();
    else
        ProcessHttp();
    // Everything answered from what was read leaves in one write.
    Flush();
}

// Looks at the buffer without consuming it, as the chosen parser needs the same bytes. False means
// either that more bytes are needed or that the connection has just been closed.
bool McpConnection::ChooseFraming()
{
    if (m_buffer.isEmpty())
        return false;
    const char first = m_buffer.at(0);
    // No leading blanks are skipped: a client that starts with a space matches neither framing and
    // is closed.
    if (first == '{' || first == '[') {
        m_framing = Lines;
        m_idleTimer.stop(); // a line client stays connected like a stdio pipe
        return true;
    }
    // Eight bytes are enough for the longest known methods with their space, such as "OPTIONS ".
    switch (MatchHttpMethodPrefix(m_buffer.left(8))) {
    case HttpPrefix::Yes:
        m_framing = Http;
        RestartIdleTimer();
        return true;
    case HttpPrefix::Maybe:
        // The timer from the constructor keeps running, so a method sent letter by letter cannot
        // stretch the wait.
        return false;
    case HttpPrefix::No:
        break;
    }
    Close();
    return false;
}

// Here start is the first byte not yet consumed and m_scanned is where the search for a newline
// resumes, so a long line arriving in pieces is not searched from its beginning each time. For
// {"a":1}\r\n{"b the newline is at 8, the line is the first 7 bytes and start becomes 9. The next
// search finds nothing and sets m_scanned to 12; after the trim the buffer holds {"b and m_scanned
// is 3.
void McpConnection::ProcessLines()
{
    int start = 0;
    while (!m_closed) {
        const int newline = m_buffer.indexOf('\n', m_scanned);
        if (newline < 0) {
            m_scanned = m_buffer.size();
            // A "\r" at the end may belong to the line ending still on its way.
            const int pending = m_buffer.size() - start - (m_buffer.endsWith('\r') ? 1 : 0);
            if (pending > McpProtocol::MaxMessageBytes)
                Close();
            break;
        }
        int end = newline;
        if (end > start && m_buffer.at(end - 1) == '\r')
            --end;
        if (end - start > McpProtocol::MaxMessageBytes) {
            Close();
            break;
        }
        const QByteArray line = m_buffer.mid(start, end - start);
        start = newline + 1;
        m_scanned = start;
        // Blank lines between messages get no error reply.
        if (line.trimmed().isEmpty())
            continue;

        const McpProtocol::Message message = McpProtocol::ParseMessage(line);
        // A bad message costs only an error reply, because the newline still marks where the next
        // one begins.
        if (message.kind == McpProtocol::Message::Malformed || message.kind == McpProtocol::Message::Invalid) {
            SendResponse(McpProtocol::MakeMessageError(message));
            continue;
        }
        // Outcomes other than Reply write nothing here. HandleMessage or a send may also close the
        // connection, which is why the loop tests m_closed on every pass.
        const auto outcome = m_server->d->HandleMessage(this, m_lineKey, message);
        if (outcome.kind == McpServer::Private::Outcome::Reply)
            SendEncoded(outcome.Bytes());
    }
    if (!m_closed) {
        m_buffer.remove(0, start);
        // Both offsets count from the buffer's front, so m_scanned moves back by what was removed.
        m_scanned -= start;
    }
}

void McpConnection::SendResponse(const QJsonObject &response)
{
    SendEncoded(McpProtocol::Encode(response));
}

// Also the entry for replies that finish later. One that arrives after the close, or over HTTP
// with no request held, is dropped.
void McpConnection::SendEncoded(const QByteArray &response)
{
    if (m_closed || m_closing)
        return;
    if (m_framing == Lines) {
        Deliver(response + '\n');
        return;
    }
    if (!m_awaitingResponse)
        return;
    // Cleared before writing, since RestartIdleTimer does nothing while a response is awaited.
    // Pipelined requests are then picked up by a queued Process call instead of recursion from
    // here.
    m_awaitingResponse = false;
    WriteHttpJson(200, response);
    // Requests pipelined behind the held one wait in the buffer.
    if (!m_closing && !m_buffer.isEmpty())
        QMetaObject::invokeMethod(this, &McpConnection::Process, Qt::QueuedConnection);
}

void McpConnection::ProcessHttp()
{
    // One request at a time: a queued request stops the loop, so responses leave in the order of
    // their requests.
    while (!m_closed && !m_closing && !m_awaitingResponse) {
        const HttpRequestReader::Status status = m_reader.Read(m_buffer);
        if (status == HttpRequestReader::NeedMore) {
            if (m_reader.TakeContinueRequest() && !Deliver("HTTP/1.1 100 Continue\r\n\r\n"))
                return;
            // Each read that leaves a request incomplete restarts the timer, so a slow body may
            // continue as long as bytes keep coming.
            RestartIdleTimer();
            return;
        }
        if (status == HttpRequestReader::TooLarge) {
            Close();
            return;
        }
        if (status == HttpRequestReader::Bad) {
            // After a bad request the start of the next one is unknown, so the connection cannot
            // be reused. The flag must be set before WriteHttp, which reads it.
            m_closeAfterResponse = true;
            WriteHttp(400, "Bad Request");
            return;
        }
        HandleHttpRequest(m_reader.Take());
    }
}

void McpConnection::HandleHttpRequest(const HttpRequest &request)
{
    // Each answer restarts the timer through WriteHttp. A queued call leaves it stopped, so a long
    // call is not cut off by the idle limit.
    m_idleTimer.stop();
    m_closeAfterResponse = !request.KeepAlive();

    // A web page the user visits must not reach this server through DNS rebinding.
    if (!McpProtocol::IsLoopbackHost(request.Header("host"), m_server->serverPort())) {
        WriteHttp(403, "Forbidden: Host must be this loopback server");
        return;
    }
    // A request without Origin passes, as clients other than browsers usually send none.
    if (request.HasHeader("origin") && !McpProtocol::IsLoopbackOrigin(request.Header("origin"))) {
        WriteHttp(403, "Forbidden: Origin must be a loopback origin");
        return;
    }
    if (request.Path() != "/mcp") {
        WriteHttp(404, "Not Found");
        return;
    }
    if (request.method != "POST" && request.method != "DELETE") {
        // A response to HEAD carries no body.
        WriteHttp(405, request.method == "HEAD" ? QByteArray() : QByteArray("Method Not Allowed"),
                  {{"Allow", "POST, DELETE"}});
        return;
    }
    // A missing version header is accepted; one that is present must name a supported version.
    if (request.HasHeader("mcp-protocol-version")
        && !McpProtocol::SupportedVersions().contains(QString::fromLatin1(request.Header("mcp-protocol-version")))) {
        WriteHttp(400, "Bad Request: unsupported MCP-Protocol-Version");
        return;
    }
    if (request.method == "DELETE") {
        const QByteArray session = request.Header("mcp-session-id");
        if (session.isEmpty()) {
            WriteHttp(400, "Bad Request: missing Mcp-Session-Id");
        } else if (!m_server->d->HasSession(session)) {
            WriteHttp(404, "Not Found: unknown session");
        } else {
            m_server->d->EndSession(session);
            WriteHttp(200);
        }
        return;
    }
    HandleHttpPost(request);
}

void McpConnection::HandleHttpPost(const HttpRequest &request)
{
    QByteArray mediaType = request.Header("content-type");
    // "application/json; charset=utf-8" is cut at index 16 and then matches.
    const int parameters = mediaType.indexOf(';');
    if (parameters >= 0)
        mediaType.truncate(parameters);
    if (mediaType.trimmed().toLower() != "application/json") {
        WriteHttp(415, "Unsupported Media Type: expected application/json");
        return;
    }

    const McpProtocol::Message message = McpProtocol::ParseMessage(request.body);
    if (message.kind == McpProtocol::Message::Malformed || message.kind == McpProtocol::Message::Invalid) {
        WriteHttpJson(400, McpProtocol::Encode(McpProtocol::MakeMessageError(message)));
        return;
    }
    // Parsing comes before the session check because initialize is the one message allowed without
    // a session.
    const bool initialize = message.kind == McpProtocol::Message::Request && message.method == QLatin1String("initialize");
    const QByteArray session = request.Header("mcp-session-id");
    if (!initialize) {
        if (session.isEmpty()) {
            WriteHttp(400, "Bad Request: missing Mcp-Session-Id");
            return;
        }
        if (!m_server->d->HasSession(session)) {
            WriteHttp(404, "Not Found: unknown session");
            return;
        }
    }

    // The key follows the session, not the socket, so requests of one session share it across
    // connections.
    const auto outcome = m_server->d->HandleMessage(this, "s:" + session, message);
    switch (outcome.kind) {
    case McpServer::Private::Outcome::Reply:
        WriteHttpJson(200, outcome.Bytes(), initialize ? m_server->d->CreateSession() : QByteArray());
        break;
    case McpServer::Private::Outcome::NoReply:
        WriteHttp(202);
        break;
    case McpServer::Private::Outcome::Queued:
        // The HTTP response stays open until SendEncoded delivers the result.
        m_awaitingResponse = true;
        break;
    }
}

void McpConnection::WriteHttpJson(int status, const QByteArray &message, const QByteArray &sessionId)
{
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"}};
    if (!sessionId.isEmpty())
        headers.append(qMakePair(QByteArray("Mcp-Session-Id"), sessionId));
    WriteHttp(status, message, headers);
}

void McpConnection::WriteHttp(int status, const QByteArray &body, QList<QPair<QByteArray, QByteArray>> headers)
{
    // Only the first header is examined, so a caller that sets its own Content-Type must put it
    // first, as WriteHttpJson does.
    if (!body.isEmpty() && (headers.isEmpty() || headers.constFirst().first != "Content-Type"))
        headers.prepend(qMakePair(QByteArray("Content-Type"), QByteArray("text/plain; charset=utf-8")));
    if (m_closeAfterResponse)
        headers.append(qMakePair(QByteArray("Connection"), QByteArray("close")));
    if (!Deliver(HttpResponse(status, headers, body)))
        return;
    if (m_closeAfterResponse) {
        // Set before disconnectFromHost, which may emit disconnected at once. The timer is started
        // directly because RestartIdleTimer refuses while closing.
        m_closing = true;
        m_idleTimer.start(s_httpIdleTimeoutMs); // a peer that never reads must not hold us forever
        m_socket->disconnectFromHost(); // the disconnected signal finishes the close
        return;
    }
    RestartIdleTimer();
}

// False means that Close() has already run and the caller must stop.
bool McpConnection::Deliver(const QByteArray &bytes)
{
    // A client that sends without ever reading must not pile up replies without bound, in
    // either framing.
    if (m_socket->bytesToWrite() > s_maxUnreadBytes) {
        Close();
        return false;
    }
    // Written when the turn that produced it ends (Flush); the socket's own write notifier
    // would send it at the next one.
    m_socket->write(bytes);
    m_unflushed = true;
    return true;
}

void McpConnection::Flush()
{
    if (!m_unflushed || m_closed)
        return;
    m_unflushed = false;
    m_socket->flush();
}

void McpConnection::RestartIdleTimer()
{
    if (m_framing == Http && !m_awaitingResponse && !m_closed && !m_closing)
        m_idleTimer.start(s_httpIdleTimeoutMs);
}
