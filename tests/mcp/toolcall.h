#pragma once

// Runs one tool of the main window's own MCP handler, as the server would, and gives back
// either the result object that the text carries or {"error": {"code", "message"}}.

#include "app/mainwindow.h"
#include "mcp/mcpconfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Through the given handler; the overload below through the main window's own.
inline QJsonObject CallTool(McpConfig *server, const QString &tool, const QJsonObject &args = QJsonObject())
{
    const QJsonObject response = server->ExecuteTool(QJsonValue(1), tool, args, false);
    if (response.contains(QLatin1String("error")))
        return QJsonObject{{QStringLiteral("error"), response.value(QLatin1String("error"))}};
    const QString text = response.value(QLatin1String("result"))
                             .toObject()
                             .value(QLatin1String("content"))
                             .toArray()
                             .at(0)
                             .toObject()
                             .value(QLatin1String("text"))
                             .toString();
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

inline QJsonObject CallTool(const QString &tool, const QJsonObject &args = QJsonObject())
{
    return CallTool(g_mainWindow->mcpServer.get(), tool, args);
}

// "code message" of an error answer; "" for a result.
inline QString ToolError(const QJsonObject &answer)
{
    if (!answer.contains(QLatin1String("error")))
        return QString();
    const QJsonObject error = answer.value(QLatin1String("error")).toObject();
    return QStringLiteral("%1 %2").arg(error.value(QLatin1String("code")).toInt()).arg(error.value(QLatin1String("message")).toString());
}
