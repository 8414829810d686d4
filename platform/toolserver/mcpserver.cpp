#include "mcpserver.h"

#include <QHostAddress>

bool RizArevCancellationState::TryStartExecution()
{
    int expected = Pending;
    return m_state.compare_exchange_strong(expected, Running);
}

void RizArevCancellationState::FinishExecution()
{
    m_state.store(Finished);
}

bool RizArevCancellationState::RequestCancel()
{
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

struct McpServer::Private
{
    QString serviceName;
    IToolHandler *handler = nullptr;
    QPointer<QObject> context;
    QJsonArray tools;
};

McpServer::McpServer(QObject *parent) : QTcpServer(parent), d(new Private) {}

McpServer::~McpServer() = default;

void McpServer::SetServiceName(const QString &name) { d->serviceName = name; }

void McpServer::SetToolHandler(IToolHandler *handler, QObject *context)
{
    d->handler = handler;
    d->context = context;
}

void McpServer::InitTools(const QJsonArray &tools) { d->tools = tools; }

bool McpServer::Start(int port)
{
    if (port < 0 || port > 65535)
        return false;
    if (isListening())
        close();
    return listen(QHostAddress::LocalHost, quint16(port));
}

void McpServer::Stop() { close(); }

void McpServer::PostToolResult(const QJsonObject &) {}

void McpServer::AcceptPending() {}
void McpServer::ScheduleDispatch(int) {}
void McpServer::DispatchNext() {}
void McpServer::DropConnection(McpConnection *) {}
