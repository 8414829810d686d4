#pragma once

// Small text and JSON helpers that every MCP tool shares.

#include "project/configrules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The number tests of the value rules, which the tools share.
using ConfigRules::IsIntegerText;
using ConfigRules::IsNumberText;

// Compact JSON (no blanks, no line breaks); object keys come out in ascending order.
QString JsonObjectToText(const QJsonObject &object);
QString JsonArrayToText(const QJsonArray &array);
// Any value as compact JSON, scalars included ("115200", "true", "null", "\"x\"").
QString JsonValueToText(const QJsonValue &value);

// Tool arguments by name, with no type check of their own: a member that is missing or of
// another JSON type reads as the default.
// A JSON string, else the empty text.
QString TextArg(const QJsonObject &args, const char *key);
// A JSON boolean, else the default.
bool FlagArg(const QJsonObject &args, const char *key, bool defaultValue = false);
// A whole JSON number, held to the 32-bit range (so 1e12 reads as the largest int), else the
// default. Callers that add it to something do so in 64 bits.
int IntArg(const QJsonObject &args, const char *key, int defaultValue);

// The refusal of a path argument holding NUL or another C0 control character, naming the
// argument ("Invalid path: holds the control character U+0000 (character 7)"); "" when it
// holds none.
QString PathArgumentError(const QString &argument, const QString &path);

// The first object of the array whose "name" member is exactly that name, into *found.
bool FindNamedObject(const QJsonArray &array, const QString &name, QJsonObject *found);

// Appends one soft finding {"level", "path", "code", "message"} to a tool's list; no checks.
void AddDiagnostic(QJsonArray &list, const QString &level, const QString &path, const QString &code,
                   const QString &message);
