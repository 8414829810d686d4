/*
 * Runs an MCP tool call and answers it with a JSON-RPC response. OnToolCall turns a cache miss or
 * a cancelled call into an error reply; otherwise it runs ExecuteTool between two log lines and
 * posts what that returns. Both response builders wrap their body through ResponseFor, which
 * echoes the request id. Log text is cut by TruncateForLog, while the response goes out in full.
 */
#include "mcp/mcpconfig.h"

#include "razaruz.h"

#include <QElapsedTimer>

namespace {

const QString kTruncated = QStringLiteral("...(truncated, len=%1)");


QJsonObject ResponseFor(const QJsonValue &id, const QString &member, const QJsonObject &body)
{
    QJsonObject response;
    response.insert(QStringLiteral("jsonrpc"), QStringLiteral("2.0"));
    response.insert(QStringLiteral("id"), id);
    response.insert(member, body);
    return response;
}

} // namespace

// The limit counts QChars of the text itself; the marker comes on top. With limit 512, a text of
// 600 keeps its first 512 and gains "...(truncated, len=600)". arg runs on the marker before the
// join, so a "%1" in the text stays as it is.
QString TruncateForLog(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    return text.left(limit) + kTruncated.arg(text.size());
}

QString SummarizeToolResult(const QJsonObject &response)
{
    if (response.contains(QLatin1String("error"))) {
        const QJsonObject error = response.value(QLatin1String("error")).toObject();
        return QStringLiteral("error code=%1 message=%2")
            .arg(error.value(QLatin1String("code")).toInt())
            .arg(TruncateForLog(error.value(QLatin1String("message")).toString(), kLogTextLimit));
    }
    const QJsonArray content =
        response.value(QLatin1String("result")).toObject().value(QLatin1String("content")).toArray();
    // A missing result or content also reads as an empty array, so it gives a plain "ok".
    if (content.isEmpty())
        return QStringLiteral("ok");
    const QString text = content.first().toObject().value(QLatin1String("text")).toString();
    return QStringLiteral("ok text=%1").arg(TruncateForLog(text, 512));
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
    // Checked before TryStartExecution, so a cache miss leaves the cancellation handle untouched.
    if (cacheMiss) {
        PostToolResult(MakeErrorResponse(id, -32047, QStringLiteral("MCP_RECONCILIATION_CACHE_MISS")));
        return;
    }
    // Without a handle the call simply runs.
    if (cancellation && !cancellation->TryStartExecution()) {
        PostToolResult(MakeErrorResponse(id, -32049, QStringLiteral("MCP_TOOL_CALL_CANCELLED")));
        return;
    }

    QElapsedTimer timer;
    timer.start();
    const QString argText = TruncateForLog(JsonObjectToText(args), kLogTextLimit);
    // A client chooses the name as freely as the arguments: it is cut the same way.
    const QString toolText = TruncateForLog(tool, kToolNameLogLimit);
    RazAruz::Instance()->AddLog(RazAruz::Info, QStringLiteral("MCP call begin tool=%1 args=%2").arg(toolText, argText));

    const QJsonObject response = ExecuteTool(id, tool, args, false);
    // Reached only after TryStartExecution has succeeded; both early returns leave without
    // FinishExecution.
    if (cancellation)
        cancellation->FinishExecution();

    // One multi-argument substitution: a "%1" inside the tool name must not take the next value.
    RazAruz::Instance()->AddLog(RazAruz::Info, QStringLiteral("MCP call end tool=%1 elapsed=%2ms result=%3")
                                                   .arg(toolText, QString::number(timer.elapsed()),
                                                        SummarizeToolResult(response)));
    PostToolResult(response);
}

QJsonObject McpConfig::MakeErrorResponse(const QJsonValue &id, int code, const QString &message)
{
    // Only the logged message is cut; the response below carries it whole.
    qWarning("MCP tool error code=%d msg=%s", code,
             TruncateForLog(message, kLogTextLimit).toLocal8Bit().constData());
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
    // SummarizeToolResult reads the text back from this first item.
    result.insert(QStringLiteral("content"), QJsonArray{item});
    return ResponseFor(id, QStringLiteral("result"), result);
}
