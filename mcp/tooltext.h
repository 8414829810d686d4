#pragma once

// Small text and JSON helpers that every MCP tool shares.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Not empty and a whole 32-bit signed number in base 10 (Qt's own conversion decides).
bool IsIntegerText(const QString &text);
// Not empty and a number as Qt's string-to-double conversion reads it.
bool IsNumberText(const QString &text);

// Compact JSON (no blanks, no line breaks); object keys come out in ascending order.
QString JsonObjectToText(const QJsonObject &object);
QString JsonArrayToText(const QJsonArray &array);
// Any value as compact JSON, scalars included ("115200", "true", "null", "\"x\"").
QString JsonValueToText(const QJsonValue &value);

// Appends one soft finding {"level", "path", "code", "message"} to a tool's list; no checks.
void AddDiagnostic(QJsonArray &list, const QString &level, const QString &path, const QString &code,
                   const QString &message);
