// Project and window tools.

#include "mcp/mcpconfig.h"

#include "app/mainwindow.h"

#include <QTimer>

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
