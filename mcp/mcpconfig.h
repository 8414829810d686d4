#pragma once

// The program's side of the MCP tool server: the server object and its tool handler at once.

#include "mcpserver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class McpConfig : public McpServer, public IToolHandler
{
    Q_OBJECT
    Q_INTERFACES(IToolHandler)

public:
    explicit McpConfig(QObject *parent = nullptr);
    ~McpConfig() override;

    void OnToolCall(const QJsonValue &id, const QString &tool, const QJsonObject &args, bool cacheMiss,
                    const RizArevCancellationHandle &cancellation) override;
    QJsonObject ExecuteTool(const QJsonValue &id, const QString &tool, const QJsonObject &args,
                            bool cacheMiss) override;

    QJsonObject MakeErrorResponse(const QJsonValue &id, int code, const QString &message);
    QJsonObject MakeTextResult(const QJsonValue &id, const QString &text);

    // "shutdown": optional save, then closes the main window 200 ms after the response.
    QJsonObject HandleShutdown(const QJsonValue &id, const QJsonObject &args);
};

// The tools announced to clients.
QJsonArray BuildToolCatalog();

// One-line result text of the end-of-call log line.
QString SummarizeToolResult(const QJsonObject &response);
QString JsonObjectToText(const QJsonObject &object);
QString JsonArrayToText(const QJsonArray &array);
