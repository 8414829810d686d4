// Dispatch of a tool call by its name.
//
// Where the tools live (one file per group; each adds its rows' handlers and nothing here but
// the handler in its row):
//   mcp/tools_project.cpp   load-project, close-project, save-project, new-project, show-window,
//                           apply-config, clear-config, shutdown
//   mcp/configpatch.*       the configuration patch, its applier and its validation; validate-config
//   mcp/tools_generate.cpp  generate-code and the project-file fingerprints
//   mcp/tools_usercode.cpp  inject-user-code and list-blocks (one handler), the block scanner
//   mcp/tools_query.cpp   get-capabilities, get-status, get-project-config, get-config-object,
//                           get-gpio-config, export-diagnostics, export-config-summary
//   mcp/tools_chipdb.cpp    list-mcu-series, list-mcus, list-series-periphs, get-series-periph,
//                           list-series-midwares, get-series-midware, get-pinmux-table
//   mcp/tools_halapi.cpp    get-hal-api-summary and its header scanner
//   mcp/tools_schema.cpp    get-config-schema
// Shared by them: mcp/tooltext.* (number checks, JSON text, diagnostics), mcp/configviews.*
// (the JSON views of the project), mcp/paramdesc.* (parameter descriptors and value checks),
// mcp/namecandidates.* (series and MCU name suggestions), mcp/textcodec.* (UTF-8 or GBK).
// The announced catalogue is mcp/toolcatalog.cpp; every name there has a row here.

#include "mcp/mcpconfig.h"

#include "edittool.h"

namespace {

struct DispatchRow
{
    const char *name;
    // Null until the tool is written: the name is known but answers NOT_IMPLEMENTED.
    McpConfig::ToolHandler handler;
    // "list-blocks" is the block tool in its read-only mode, whatever mode the client sent.
    bool forceListMode;
};

// Searched in this order, by exact, case-sensitive name.
const DispatchRow kDispatch[] = {
    {"load-project", &McpConfig::HandleLoadProject, false},
    {"close-project", &McpConfig::HandleCloseProject, false},
    {"save-project", &McpConfig::HandleSaveProject, false},
    {"new-project", &McpConfig::HandleNewProject, false},
    {"generate-code", &McpConfig::HandleGenerateCode, false},
    {"inject-user-code", &McpConfig::HandleInjectUserCode, false},
    {"list-blocks", &McpConfig::HandleInjectUserCode, true},
    {"get-hal-api-summary", &McpConfig::HandleGetHalApiSummary, false},
    {"get-capabilities", &McpConfig::HandleGetCapabilities, false},
    {"get-status", &McpConfig::HandleGetStatus, false},
    {"show-window", &McpConfig::HandleShowWindow, false},
    {"list-mcu-series", &McpConfig::HandleListMcuSeries, false},
    {"list-mcus", &McpConfig::HandleListMcus, false},
    {"get-project-config", &McpConfig::HandleGetProjectConfig, false},
    {"get-config-object", &McpConfig::HandleGetConfigObject, false},
    {"get-config-schema", &McpConfig::HandleGetConfigSchema, false},
    {"get-pinmux-table", &McpConfig::HandleGetPinmuxTable, false},
    {"list-series-periphs", &McpConfig::HandleListSeriesPeriphs, false},
    {"get-series-periph", &McpConfig::HandleGetSeriesPeriph, false},
    {"list-series-midwares", &McpConfig::HandleListSeriesMidwares, false},
    {"get-series-midware", &McpConfig::HandleGetSeriesMidware, false},
    {"get-gpio-config", &McpConfig::HandleGetGpioConfig, false},
    {"validate-config", &McpConfig::HandleValidateConfig, false},
    {"apply-config", &McpConfig::HandleApplyConfig, false},
    {"clear-config", &McpConfig::HandleClearConfig, false},
    {"export-diagnostics", &McpConfig::HandleExportDiagnostics, false},
    {"export-config-summary", &McpConfig::HandleExportConfigSummary, false},
    {"shutdown", &McpConfig::HandleShutdown, false},
};

const DispatchRow *FindRow(const QString &tool)
{
    for (const DispatchRow &row : kDispatch) {
        if (tool == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

// Keeps the editor quiet for exactly one tool, whichever way the tool leaves.
struct SilentModeScope
{
    SilentModeScope() { EditTool::SetSilentMode(true); }
    ~SilentModeScope() { ClearEditorSilentMode(); }
    SilentModeScope(const SilentModeScope &) = delete;
    SilentModeScope &operator=(const SilentModeScope &) = delete;
};

} // namespace

void ClearEditorSilentMode()
{
    EditTool::SetSilentMode(false);
}

QJsonObject McpConfig::ExecuteTool(const QJsonValue &id, const QString &tool, const QJsonObject &args,
                                   bool cacheMiss)
{
    if (cacheMiss)
        return MakeErrorResponse(id, -32047, QStringLiteral("MCP_RECONCILIATION_CACHE_MISS"));

    SilentModeScope silent;
    const DispatchRow *row = FindRow(tool);
    if (!row) {
        qWarning("MCP tool unknown tool=%s", TruncateForLog(tool, kToolNameLogLimit).toLocal8Bit().constData());
        return MakeErrorResponse(id, -32601, QStringLiteral("Unknown tool: %1").arg(tool));
    }
    if (!row->handler)
        return MakeErrorResponse(id, -32000, QStringLiteral("NOT_IMPLEMENTED: %1").arg(tool));
    if (!row->forceListMode)
        return (this->*row->handler)(id, args);
    QJsonObject listArgs = args;
    listArgs.insert(QStringLiteral("mode"), QStringLiteral("list"));
    return (this->*row->handler)(id, listArgs);
}
