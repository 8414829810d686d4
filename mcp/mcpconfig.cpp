#include "mcp/mcpconfig.h"

#include "app/mainwindow.h"
#include "edittool.h"
#include "razaruz.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTimer>

namespace {

const QString kTruncated = QStringLiteral("...(truncated, len=%1)");

QString Truncate(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    return text.left(limit) + kTruncated.arg(text.size());
}

// Keeps the editor quiet for exactly one tool, whichever way the tool returns.
struct SilentModeScope
{
    SilentModeScope() { EditTool::SetSilentMode(true); }
    ~SilentModeScope() { EditTool::SetSilentMode(false); }
    SilentModeScope(const SilentModeScope &) = delete;
    SilentModeScope &operator=(const SilentModeScope &) = delete;
};

QJsonObject ResponseFor(const QJsonValue &id, const QString &member, const QJsonObject &body)
{
    QJsonObject response;
    response.insert(QStringLiteral("jsonrpc"), QStringLiteral("2.0"));
    response.insert(QStringLiteral("id"), id);
    response.insert(member, body);
    return response;
}

} // namespace

QJsonArray BuildToolCatalog()
{
    return QJsonArray();
}

QString JsonObjectToText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString JsonArrayToText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString SummarizeToolResult(const QJsonObject &response)
{
    if (response.contains(QLatin1String("error"))) {
        const QJsonObject error = response.value(QLatin1String("error")).toObject();
        return QStringLiteral("error code=%1 message=%2")
            .arg(error.value(QLatin1String("code")).toInt())
            .arg(error.value(QLatin1String("message")).toString());
    }
    const QJsonArray content =
        response.value(QLatin1String("result")).toObject().value(QLatin1String("content")).toArray();
    if (content.isEmpty())
        return QStringLiteral("ok");
    const QString text = content.first().toObject().value(QLatin1String("text")).toString();
    return QStringLiteral("ok text=%1").arg(Truncate(text, 512));
}

McpConfig::McpConfig(QObject *parent)
    : McpServer(parent)
{
    SetServiceName(QStringLiteral("pinwright"));
    SetToolHandler(this, nullptr);
    InitTools(BuildToolCatalog());
}

McpConfig::~McpConfig() = default;

void McpConfig::OnToolCall(const QJsonValue &id, const QString &tool, const QJsonObject &args, bool cacheMiss,
                           const RizArevCancellationHandle &cancellation)
{
    if (cacheMiss) {
        PostToolResult(MakeErrorResponse(id, -32047, QStringLiteral("MCP_RECONCILIATION_CACHE_MISS")));
        return;
    }
    if (cancellation && !cancellation->TryStartExecution()) {
        PostToolResult(MakeErrorResponse(id, -32049, QStringLiteral("MCP_TOOL_CALL_CANCELLED")));
        return;
    }

    QElapsedTimer timer;
    timer.start();
    const QString argText = Truncate(JsonObjectToText(args), 2048);
    RazAruz::Instance()->AddLog(RazAruz::Info, QStringLiteral("MCP call begin tool=%1 args=%2").arg(tool, argText));

    const QJsonObject response = ExecuteTool(id, tool, args, false);
    if (cancellation)
        cancellation->FinishExecution();

    RazAruz::Instance()->AddLog(RazAruz::Info, QStringLiteral("MCP call end tool=%1 elapsed=%2ms result=%3")
                                                   .arg(tool)
                                                   .arg(timer.elapsed())
                                                   .arg(SummarizeToolResult(response)));
    PostToolResult(response);
}

QJsonObject McpConfig::ExecuteTool(const QJsonValue &id, const QString &tool, const QJsonObject &args,
                                   bool cacheMiss)
{
    Q_UNUSED(args);
    if (cacheMiss)
        return MakeErrorResponse(id, -32047, QStringLiteral("MCP_RECONCILIATION_CACHE_MISS"));

    SilentModeScope silent;
    // The tools arrive with the MCP tools' catalogue; until then every name is unknown.
    qWarning("MCP tool unknown tool=%s", tool.toLocal8Bit().constData());
    return MakeErrorResponse(id, -32601, QStringLiteral("Unknown tool: %1").arg(tool));
}

QJsonObject McpConfig::MakeErrorResponse(const QJsonValue &id, int code, const QString &message)
{
    qWarning("MCP tool error code=%d msg=%s", code, message.toLocal8Bit().constData());
    QJsonObject error;
    error.insert(QStringLiteral("code"), code);
    error.insert(QStringLiteral("message"), message);
    return ResponseFor(id, QStringLiteral("error"), error);
}

QJsonObject McpConfig::MakeTextResult(const QJsonValue &id, const QString &text)
{
    QJsonObject item;
    item.insert(QStringLiteral("type"), QStringLiteral("text"));
    item.insert(QStringLiteral("text"), text);
    QJsonObject result;
    result.insert(QStringLiteral("content"), QJsonArray{item});
    return ResponseFor(id, QStringLiteral("result"), result);
}

QJsonObject McpConfig::HandleShutdown(const QJsonValue &id, const QJsonObject &args)
{
    const bool save = args.contains(QLatin1String("save")) ? args.value(QLatin1String("save")).toBool() : true;
    qInfo("MCP shutdown requested save=%d", save ? 1 : 0);

    bool saved = true;
    bool saveSkipped = false;
    QString saveError;
    if (!save) {
        saved = false;
        saveSkipped = true;
    } else if (g_mainWindow && g_mainWindow->GetCurrentMcu()) {
        saved = g_mainWindow->SaveProj(QString());
        if (!saved) {
            saveError = g_mainWindow->saveError;
            qWarning("MCP shutdown save failed: %s", saveError.toLocal8Bit().constData());
        }
    }

    QJsonObject result;
    result.insert(QStringLiteral("success"), true);
    result.insert(QStringLiteral("message"), QStringLiteral("Shutting down"));
    result.insert(QStringLiteral("saved"), saved);
    result.insert(QStringLiteral("saveSkipped"), saveSkipped);
    result.insert(QStringLiteral("saveError"), saveError);

    if (g_mainWindow) {
        MainWindow *window = g_mainWindow;
        window->quitRequested = true;
        window->skipSaveOnClose = !save;
        // The response is posted before the window closes.
        QTimer::singleShot(200, window, [window] { window->close(); });
    }
    return MakeTextResult(id, JsonObjectToText(result));
}
