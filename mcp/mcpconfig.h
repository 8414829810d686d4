#pragma once

// The program's side of the MCP tool server: the server object and its tool handler at once.
// The handlers are spread over files by tool group; mcp/tooldispatch.cpp says which is where.

#include "mcp/toolcatalog.h"
#include "mcp/tooltext.h"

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
    // One tool: the call's id and arguments in, exactly one response out.
    using ToolHandler = QJsonObject (McpConfig::*)(const QJsonValue &id, const QJsonObject &args);

    explicit McpConfig(QObject *parent = nullptr);
    ~McpConfig() override;

    void OnToolCall(const QJsonValue &id, const QString &tool, const QJsonObject &args, bool cacheMiss,
                    const RizArevCancellationHandle &cancellation) override;
    QJsonObject ExecuteTool(const QJsonValue &id, const QString &tool, const QJsonObject &args,
                            bool cacheMiss) override;

    QJsonObject MakeErrorResponse(const QJsonValue &id, int code, const QString &message);
    QJsonObject MakeTextResult(const QJsonValue &id, const QString &text);

    // Project and window tools (mcp/tools_project.cpp).
    QJsonObject HandleLoadProject(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleCloseProject(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleSaveProject(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleNewProject(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleShowWindow(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleApplyConfig(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleClearConfig(const QJsonValue &id, const QJsonObject &args);
    // "shutdown": optional save, then closes the main window 200 ms after the response.
    QJsonObject HandleShutdown(const QJsonValue &id, const QJsonObject &args);

    // Patch validation (mcp/configpatch.cpp).
    QJsonObject HandleValidateConfig(const QJsonValue &id, const QJsonObject &args);

    // Generate-code tool (mcp/tools_generate.cpp).
    QJsonObject HandleGenerateCode(const QJsonValue &id, const QJsonObject &args);

    // User-code block tools, "inject-user-code" and "list-blocks" (mcp/tools_usercode.cpp).
    QJsonObject HandleInjectUserCode(const QJsonValue &id, const QJsonObject &args);

    // Project inspection and export tools (mcp/tools_query.cpp).
    QJsonObject HandleGetCapabilities(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleGetStatus(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleGetProjectConfig(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleGetConfigObject(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleGetGpioConfig(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleExportDiagnostics(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleExportConfigSummary(const QJsonValue &id, const QJsonObject &args);

    // Chip database and pinmux tools (mcp/tools_chipdb.cpp).
    QJsonObject HandleListMcuSeries(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleListMcus(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleListSeriesPeriphs(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleGetSeriesPeriph(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleListSeriesMidwares(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleGetSeriesMidware(const QJsonValue &id, const QJsonObject &args);
    QJsonObject HandleGetPinmuxTable(const QJsonValue &id, const QJsonObject &args);
    // HAL API summary (mcp/tools_halapi.cpp).
    QJsonObject HandleGetHalApiSummary(const QJsonValue &id, const QJsonObject &args);
    // Configuration schema (mcp/tools_schema.cpp).
    QJsonObject HandleGetConfigSchema(const QJsonValue &id, const QJsonObject &args);
};

// Switches the editor library's silent mode off; the way out of every tool run.
void ClearEditorSilentMode();

// One-line result text of the end-of-call log line.
QString SummarizeToolResult(const QJsonObject &response);

// What a log line carries of a text a client chose: tool names and messages that echo them are
// cut, with the full length noted, so one call cannot fill the log.
constexpr int kToolNameLogLimit = 256;
constexpr int kLogTextLimit = 2048;
QString TruncateForLog(const QString &text, int limit);
