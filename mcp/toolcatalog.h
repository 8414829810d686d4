#pragma once

// The tool catalogue that the server announces to clients: 28 tools, each with its name, its
// English description and a JSON Schema of its arguments.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The whole catalogue, in announcement order.
QJsonArray BuildToolCatalog();
// The tool names alone, in announcement order.
QStringList ToolCatalogNames();
// Appends {"name", "description", "inputSchema"}.
void AddToolDefinition(QJsonArray &catalogue, const QString &name, const QString &description,
                       const QJsonObject &properties, const QJsonArray &required);
// {"type": "object", "properties": ...}, with "required" only when it names something.
QJsonObject MakeInputSchema(const QJsonObject &properties, const QJsonArray &required);
