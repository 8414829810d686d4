#pragma once

// Runs one tool of the main window's own MCP handler, as the server would, and gives back
// either the result object that the text carries or {"error": {"code", "message"}}.

#include "app/mainwindow.h"
#include "mcp/mcpconfig.h"

#include "toolresult.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// Through the given handler; the overload below through the main window's own.
inline QJsonObject CallTool(McpConfig *server, const QString &tool, const QJsonObject &args = QJsonObject())
{
    const QJsonObject response = server->ExecuteTool(QJsonValue(1), tool, args, false);
    if (response.contains(QLatin1String("error")))
        return QJsonObject{{QStringLiteral("error"), response.value(QLatin1String("error"))}};
    return QJsonDocument::fromJson(ResultText(response).toUtf8()).object();
}

inline QJsonObject CallTool(const QString &tool, const QJsonObject &args = QJsonObject())
{
    return CallTool(g_mainWindow->mcpServer.get(), tool, args);
}

// The result text as the client reads it; "" for an error answer.
inline QString CallToolText(const QString &tool, const QJsonObject &args = QJsonObject())
{
    return ResultText(g_mainWindow->mcpServer->ExecuteTool(QJsonValue(1), tool, args, false));
}

// A result whose text is a JSON array.
inline QJsonArray CallToolArray(const QString &tool, const QJsonObject &args = QJsonObject())
{
    return QJsonDocument::fromJson(CallToolText(tool, args).toUtf8()).array();
}

// "code message" of an error answer; "" for a result.
inline QString ToolError(const QJsonObject &answer)
{
    if (!answer.contains(QLatin1String("error")))
        return QString();
    const QJsonObject error = answer.value(QLatin1String("error")).toObject();
    return QStringLiteral("%1 %2").arg(error.value(QLatin1String("code")).toInt()).arg(error.value(QLatin1String("message")).toString());
}

// The "name" members of an array of objects, in order.
inline QStringList NamesOf(const QJsonArray &array)
{
    QStringList names;
    for (const QJsonValue &entry : array)
        names << entry.toObject().value(QLatin1String("name")).toString();
    return names;
}

// The first object of the array with that "name"; empty when none.
inline QJsonObject EntryNamed(const QJsonArray &array, const QString &name)
{
    for (const QJsonValue &entry : array) {
        if (entry.toObject().value(QLatin1String("name")).toString() == name)
            return entry.toObject();
    }
    return QJsonObject();
}
