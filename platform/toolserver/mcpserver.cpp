/*
 * Accepts loopback connections from the server's own user, answers MCP requests and runs tool
 * calls one at a time. HandleMessage answers simple requests at once, while HandleToolCall puts a
 * call in the queue and schedules DispatchNext. That moves the front call to inFlight, hands it to
 * the handler and expects PostToolResult before the handler returns. The queue, inFlight and the
 * connection list must agree, so Stop and DropConnection detach calls from connections that go
 * away. The code takes no locks: apart from the atomic cancellation state, it belongs on the
 * server's thread.
 */
#include "mcpserver.h"

#include "mcppeer.h"
#include "mcpserver_p.h"
#include "razaruz.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>
#include <QWidget>

#include <algorithm>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int kModalRetryMs = 50;
constexpr int kMaxSessions = 256;
// Bounds the set of refused peers kept for logging; past it new peers are still refused, but
// without a log line.
constexpr int kMaxRefusedPeersLogged = 1024;

void LogWarning(const QString &text)
{
    RazAruz::Instance()->AddLog(RazAruz::Warning, text);
}

// A client names its tool as it likes; a log line takes the start of a long name.
QString ToolNameForLog(const QString &tool)
{
    constexpr int kLimit = 256;
    if (tool.size() <= kLimit)
        return tool;
    return tool.left(kLimit) + QStringLiteral("...(truncated, len=%1)").arg(tool.size());
}

// A tool call must not run inside a dialog's event loop, e.g. a generation's progress dialog.
bool ModalWidgetActive()
{
    // Without a QApplication there are no widgets, and widget state may be read only on the
    // application's thread; both cases count as no dialog.
    const auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return false;
    return QApplication::activeModalWidget() != nullptr;
}

QString IdText(const QJsonValue &id)
{
    // With 17 significant digits a double keeps its exact value, and an id such as 12345678 is not
    // shortened to 1.23457e+07.
    return id.isString() ? id.toString() : QString::number(id.toDouble(), 'g', 17);
}

} // namespace

bool RizArevCancellationState::TryStartExecution()
{
    // Both this and RequestCancel move the state away from Pending by compare-and-exchange, so
    // only one of them can win, even from different threads.
    int expected = Pending;
    return m_state.compare_exchange_strong(expected, Running);
}

void RizArevCancellationState::FinishExecution()
{
    // Stores without looking at the old state, so call it only after TryStartExecution returned
    // true; otherwise it would overwrite Cancelled.
    m_state.store(Finished);
}

bool RizArevCancellationState::RequestCancel()
{
    // Fails for a call that is running, finished or already cancelled, and leaves its state as it
    // was.
    int expected = Pending;
    return m_state.compare_exchange_strong(expected, Cancelled);
}

bool RizArevCancellationState::IsCancelled() const
{
    return m_state.load() == Cancelled;
}

bool RizArevCancellationState::IsFinished() const
{
    return m_state.load() == Finished;
}

IToolHandler::~IToolHandler() = default;

McpServer::McpServer(QObject *parent) : QTcpServer(parent), d(new Private(this))
{
    connect(this, &QTcpServer::newConnection, this, &McpServer::AcceptPending);
    d->retryTimer.setSingleShot(true);
    connect(&d->retryTimer, &QTimer::timeout, this, &McpServer::DispatchNext);
    d->dispatchTimer.setSingleShot(true);
    connect(&d->dispatchTimer, &QTimer::timeout, this, &McpServer::DispatchNext);
}

McpServer::~McpServer()
{
    // Runs while d still exists, since closing connections and cancelling calls both need it.
    Stop();
}

void McpServer::SetServiceName(const QString &name)
{
    d->serviceName = name;
}

void McpServer::SetToolHandler(IToolHandler *handler, QObject *context)
{
    d->handler = handler;
    d->context = context;
    // Remembers that a context was given, so that Handler can tell a destroyed context from one
    // that was never set.
    d->hasContext = context != nullptr;
}

void McpServer::InitTools(const QJsonArray &tools)
{
    d->tools = tools;
    // Encoded once here, so that each tools/list request only splices the text into its answer.
    d->toolsResult = McpProtocol::Encode(QJsonObject{{QStringLiteral("tools"), tools}});
}

bool McpServer::Start(int port)
{
    // Checked before the cast to quint16, where 65536 would wrap to 0 and pick a free port.
    if (port < 0 || port > 65535) {
        LogWarning(QStringLiteral("MCP server port out of range: %1").arg(port));
        return false;
    }
    // A second start on the same port keeps clients and sessions. Another port, or port 0, stops
    // the server first, which drops them.
    if (isListening()) {
        if (port != 0 && serverPort() == port)
            return true;
        Stop();
    }
    // Loopback only: the tools write files and can end the program.
    if (!listen(QHostAddress::LocalHost, quint16(port))) {
        LogWarning(QStringLiteral("MCP server cannot listen on 127.0.0.1:%1: %2").arg(port).arg(errorString()));
        return false;
    }
    return true;
}

void McpServer::Stop()
{
    if (isListening())
        close();
    // Walks a copy, because DropConnection removes entries from d->connections and may be reached
    // while a connection closes.
    const QList<McpConnection *> connections = d->connections;
    for (McpConnection *connection : connections)
        connection->Close();
    for (McpQueuedCall &call : d->queue)
        call.cancellation->RequestCancel();
    d->queue.clear();
    // The handler may still be running this call, so the entry stays for DispatchNext to finish;
    // without a connection its answer is discarded.
    if (d->inFlight)
        d->inFlight->connection = nullptr;
    d->sessions.clear();
    d->sessionOrder.clear();
    d->retryTimer.stop();
    d->dispatchTimer.stop();
}

void McpServer::PostToolResult(const QJsonObject &response)
{
    // Only one call is in flight, so the response is not matched by id; a second response to the
    // same call is dropped here.
    McpQueuedCall *call = d->inFlight.get();
    if (!call || call->posted) {
        LogWarning(QStringLiteral("MCP response dropped: no tool call awaits it (id=%1)")
                       .arg(IdText(response.value(QLatin1String("id")))));
        return;
    }
    // Set even when the client has gone, so that DispatchNext does not report a missing result.
    call->posted = true;
    // Clients reuse ids across connections, so the call decides where the answer goes.
    if (call->connection && !call->connection->IsClosed())
        call->connection->SendResponse(McpProtocol::NormalizeResponse(response, call->id));
}

void McpServer::incomingConnection(qintptr socketDescriptor)
{
    // Until a QTcpSocket takes the descriptor, nothing else closes it, so a refusal must do so
    // itself.
    const auto closeDescriptor = [socketDescriptor] {
#ifdef Q_OS_WIN
        ::closesocket(SOCKET(socketDescriptor));
#else
        ::close(int(socketDescriptor));
#endif
    };
    const McpPeer::Identity peer = McpPeer::IdentifyPeer(socketDescriptor);
    if (!peer.sameUser) {
        // One log line per user, or per reason when the user is unknown; the question mark keeps
        // reasons apart from user names.
        const QString key = peer.known ? peer.user : QStringLiteral("?") + peer.why;
        if (!d->refusedPeers.contains(key) && d->refusedPeers.size() < kMaxRefusedPeersLogged) {
            d->refusedPeers.insert(key);
            LogWarning(peer.known ? QStringLiteral("MCP connection refused: peer uid %1").arg(peer.user)
                                  : QStringLiteral("MCP connection refused: the peer's user cannot be identified (%1)")
                                        .arg(peer.why));
        }
        closeDescriptor();
        return;
    }
    auto *socket = new QTcpSocket(this); // McpConnection takes it over in AcceptPending
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        LogWarning(QStringLiteral("MCP connection dropped: %1").arg(socket->errorString()));
        delete socket;
        return;
    }
    // Puts the socket in the queue that nextPendingConnection reads; an override of
    // incomingConnection must do this, or AcceptPending never sees it.
    addPendingConnection(socket);
}

void McpServer::AcceptPending()
{
    // Empties the whole queue, since several connections may be waiting by the time the signal is
    // handled.
    while (QTcpSocket *socket = nextPendingConnection()) {
        if (d->connections.size() >= McpProtocol::MaxConnections) {
            LogWarning(QStringLiteral("MCP connection refused: %1 connections open").arg(d->connections.size()));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        d->connections.append(new McpConnection(this, socket, d->nextSerial++));
    }
}

void McpServer::ScheduleDispatch(int delayMs)
{
    // A running retry timer is left alone, so that new calls arriving during a dialog cannot keep
    // pushing the retry back.
    if (delayMs > 0) {
        if (!d->retryTimer.isActive())
            d->retryTimer.start(delayMs);
        return;
    }
    // A zero timer runs at the next turn of the event loop, as a posted call would, without
    // waking the loop through the system.
    if (!d->dispatchTimer.isActive())
        d->dispatchTimer.start(0);
}

void McpServer::ContinueDispatch()
{
    // Calls that queued up meanwhile run in the same pass over posted events, not one per turn.
    if (d->dispatchPosted)
        return;
    d->dispatchPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, because DispatchNext may call ContinueDispatch again, which returns
            // at once while the flag is set.
            d->dispatchPosted = false;
            DispatchNext();
        },
        Qt::QueuedConnection);
}

void McpServer::DispatchNext()
{
    // A call's nested event loops come back here; the finished call schedules the next one.
    if (d->inFlight || d->queue.empty())
        return;
    // The queue stays untouched while a dialog is open; the same call is tried again after the
    // retry delay.
    if (ModalWidgetActive()) {
        ScheduleDispatch(kModalRetryMs);
        return;
    }

    // Moved out of the queue before the handler runs, so the running call does not count towards
    // MaxQueuedCalls and Stop cannot clear it.
    d->inFlight.reset(new McpQueuedCall(std::move(d->queue.front())));
    d->queue.pop_front();
    // Copies: the handler may stop or even destroy the server before it returns.
    const QJsonValue id = d->inFlight->id;
    const QString tool = d->inFlight->tool;
    const QJsonObject args = d->inFlight->args;
    const RizArevCancellationHandle cancellation = d->inFlight->cancellation;

    // Becomes null if the handler destroys the server; after that no member may be touched, not
    // even to clear inFlight.
    QPointer<McpServer> self(this);
    IToolHandler *handler = d->Handler();
    if (handler)
        handler->OnToolCall(id, tool, args, false, cancellation);
    if (!self)
        return;

    // The client must get an answer in any case, so a handler that posted nothing, or no handler
    // at all, yields an error here.
    if (!d->inFlight->posted) {
        if (handler) {
            LogWarning(QStringLiteral("MCP tool returned no result tool=%1").arg(ToolNameForLog(tool)));
            PostToolResult(McpProtocol::MakeError(id, McpProtocol::ServerError,
                                                  QStringLiteral("NO_RESPONSE: the tool returned no result")));
        } else {
            PostToolResult(McpProtocol::MakeError(id, McpProtocol::ServerError,
                                                  QStringLiteral("NO_HANDLER: no tool handler is registered")));
        }
    }
    if (McpConnection *connection = d->inFlight->connection)
        connection->Flush();
    // Ends the one-at-a-time guard; until now, a DispatchNext from a nested event loop returned
    // without doing anything.
    d->inFlight.reset();
    // Needed because a timer that fired during the call found inFlight set and did nothing, so the
    // waiting calls would otherwise stay in the queue.
    if (!d->queue.empty())
        ContinueDispatch();
}

void McpServer::DropConnection(McpConnection *connection)
{
    d->connections.removeOne(connection);
    // Afterwards no queued or running call points to this connection, so it can be deleted without
    // PostToolResult reaching a stale pointer.
    for (auto it = d->queue.begin(); it != d->queue.end();) {
        if (it->connection == connection) {
            it->cancellation->RequestCancel();
            it = d->queue.erase(it);
        } else {
            ++it;
        }
    }
    if (d->inFlight && d->inFlight->connection == connection)
        d->inFlight->connection = nullptr;
}

McpServer::Private::Outcome McpServer::Private::HandleMessage(McpConnection *from, const QByteArray &sessionKey,
                                                              const McpProtocol::Message &message)
{
    using McpProtocol::Message;
    Outcome outcome;
    if (message.kind == Message::Notification) {
        if (message.method == QLatin1String("notifications/cancelled")) {
            const QJsonValue requestId = message.params.toObject().value(QLatin1String("requestId"));
            // A missing requestId is undefined, which CancelQueued takes to mean every call of the
            // session, so it must not get through.
            if (requestId.isString() || requestId.isDouble())
                CancelQueued(sessionKey, requestId);
        }
        return outcome;
    }
    if (message.kind != Message::Request)
        return outcome; // responses from the client: this server sends no requests

    // Replies travel as an object in `reply`, except for tools/list, which fills `encoded` with
    // finished text.
    outcome.kind = Outcome::Reply;
    if (message.method == QLatin1String("initialize"))
        outcome.reply = McpProtocol::MakeResult(message.id, InitializeResult(message.params));
    else if (message.method == QLatin1String("ping"))
        outcome.reply = McpProtocol::MakeResult(message.id, QJsonObject());
    else if (message.method == QLatin1String("tools/list"))
        outcome.encoded = McpProtocol::EncodeResult(message.id, toolsResult);
    else if (message.method == QLatin1String("tools/call"))
        outcome = HandleToolCall(from, sessionKey, message);
    else
        outcome.reply = McpProtocol::MakeError(message.id, McpProtocol::MethodNotFound,
                                               QStringLiteral("Method not found: %1").arg(message.method));
    return outcome;
}

McpServer::Private::Outcome McpServer::Private::HandleToolCall(McpConnection *from, const QByteArray &sessionKey,
                                                               const McpProtocol::Message &message)
{
    Outcome outcome;
    outcome.kind = Outcome::Reply;
    const auto invalid = [&](const QString &text) {
        outcome.reply = McpProtocol::MakeError(message.id, McpProtocol::InvalidParams, text);
        return outcome;
    };
    if (!message.params.isObject())
        return invalid(QStringLiteral("Invalid params: params must be an object"));
    const QJsonObject params = message.params.toObject();
    const QJsonValue name = params.value(QLatin1String("name"));
    if (!name.isString())
        return invalid(QStringLiteral("Invalid params: name must be a string"));
    const QJsonValue args = params.value(QLatin1String("arguments"));
    // Arguments may be left out, which gives the tool an empty object, but an explicit null is an
    // error.
    if (params.contains(QLatin1String("arguments")) && !args.isObject())
        return invalid(QStringLiteral("Invalid params: arguments must be an object"));
    // With 64 calls waiting, the next one is refused at once and is not queued.
    if (queue.size() >= size_t(McpProtocol::MaxQueuedCalls)) {
        outcome.reply = McpProtocol::MakeError(message.id, McpProtocol::ServerError,
                                               QStringLiteral("SERVER_BUSY: too many queued calls"));
        return outcome;
    }

    McpQueuedCall call;
    call.connection = from;
    call.sessionKey = sessionKey;
    call.id = message.id;
    call.tool = name.toString();
    call.args = args.toObject();
    call.cancellation = std::make_shared<RizArevCancellationState>();
    queue.push_back(std::move(call));
    // Only starts a timer, so the handler cannot run before this function has returned Queued to
    // its caller.
    q->ScheduleDispatch();
    outcome.kind = Outcome::Queued;
    return outcome;
}

void McpServer::Private::CancelQueued(const QByteArray &sessionKey, const QJsonValue &requestId)
{
    for (McpQueuedCall &call : queue) {
        // Marks the calls but leaves them in the queue: they still reach the handler, where
        // TryStartExecution returns false. Ids compare with their type, so "1" does not cancel 1.
        if (call.sessionKey == sessionKey && (requestId.isUndefined() || call.id == requestId))
            call.cancellation->RequestCancel();
    }
}

QJsonObject McpServer::Private::InitializeResult(const QJsonValue &params) const
{
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral(TOOLSERVER_FALLBACK_VERSION);
    const QJsonObject tools{{QStringLiteral("listChanged"), false}};
    return QJsonObject{
        {QStringLiteral("protocolVersion"),
         McpProtocol::NegotiateVersion(params.toObject().value(QLatin1String("protocolVersion")))},
        {QStringLiteral("capabilities"), QJsonObject{{QStringLiteral("tools"), tools}}},
        {QStringLiteral("serverInfo"),
         QJsonObject{{QStringLiteral("name"), serviceName}, {QStringLiteral("version"), version}}},
    };
}

IToolHandler *McpServer::Private::Handler() const
{
    // Null once a given context is gone, which DispatchNext answers with NO_HANDLER; without a
    // context the handler must outlive its use here.
    return hasContext && !context ? nullptr : handler;
}

QByteArray McpServer::Private::CreateSession()
{
    const QByteArray id = McpProtocol::NewSessionId();
    sessions.insert(id);
    sessionOrder.push_back(id);
    // The set answers lookups and the deque keeps the age: creating session 257 removes the oldest
    // one.
    while (sessionOrder.size() > size_t(kMaxSessions)) {
        sessions.remove(sessionOrder.front());
        sessionOrder.pop_front();
    }
    return id;
}

void McpServer::Private::EndSession(const QByteArray &id)
{
    sessions.remove(id);
    sessionOrder.erase(std::remove(sessionOrder.begin(), sessionOrder.end(), id), sessionOrder.end());
    // The undefined id selects all queued calls under this session's key; a call already running
    // goes on.
    CancelQueued("s:" + id, QJsonValue(QJsonValue::Undefined));
}
