#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QtPlugin>

#include <atomic>
#include <memory>

// Shared between the server and the handler for one tool call. The server may cancel a call
// while it is still queued; once the handler has started it, cancellation no longer applies.
class RizArevCancellationState
{
public:
    // False when the call was cancelled before it started: the tool must not run.
    bool TryStartExecution();
    // Called once the tool has returned.
    void FinishExecution();

    // Server side: true when the call had not started yet and is now cancelled.
    bool RequestCancel();
    bool IsCancelled() const;
    bool IsFinished() const;

private:
    enum State { Pending, Running, Cancelled, Finished };
    std::atomic<int> m_state{Pending};
};

using RizArevCancellationHandle = std::shared_ptr<RizArevCancellationState>;

// Receives the tool calls of an McpServer.
class IToolHandler
{
public:
    virtual ~IToolHandler();

    // Called once per tool call on the thread that owns the server, one call at a time. Must post
    // exactly one response through McpServer::PostToolResult before it returns. `cancellation`
    // may be empty.
    virtual void OnToolCall(const QJsonValue &id, const QString &tool, const QJsonObject &args, bool cacheMiss,
                            const RizArevCancellationHandle &cancellation) = 0;

    // Runs the tool and returns its response without posting it.
    virtual QJsonObject ExecuteTool(const QJsonValue &id, const QString &tool, const QJsonObject &args,
                                    bool cacheMiss) = 0;
};

#define IToolHandler_iid "org.pinwright.IToolHandler"
Q_DECLARE_INTERFACE(IToolHandler, IToolHandler_iid)

class McpConnection;

// MCP (JSON-RPC 2.0) server on the loopback interface, for the user who runs it alone. One port
// speaks both newline-delimited JSON and Streamable HTTP on /mcp, chosen per connection from its
// first bytes. Tool calls are queued and handed to the handler one at a time.
class McpServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit McpServer(QObject *parent = nullptr);
    ~McpServer() override;

    void SetServiceName(const QString &name);
    // `context` bounds the handler's lifetime when given: once it is destroyed, calls are no
    // longer delivered. May be null.
    void SetToolHandler(IToolHandler *handler, QObject *context);
    // Tool definitions, announced to clients exactly as given.
    void InitTools(const QJsonArray &tools);

    // Listens on 127.0.0.1:port (0 picks a free port). True only when listening afterwards.
    bool Start(int port);
    // Closes the listener and every connection; harmless when not listening.
    void Stop();

    // The response of the call in flight; sent to the connection that made it, with its id.
    void PostToolResult(const QJsonObject &response);

protected:
    // Only the user who runs the server may connect: a connection of anyone else, or of a peer
    // whose user cannot be told, is closed before a byte of it is read.
    void incomingConnection(qintptr socketDescriptor) override;

private:
    friend class McpConnection;

    void AcceptPending();
    void ScheduleDispatch(int delayMs = 0);
    void ContinueDispatch();
    void DispatchNext();
    void DropConnection(McpConnection *connection);

    struct Private;
    std::unique_ptr<Private> d;
};
