/*
 * Turns JSON values into compact text and reads tool arguments leniently, so the callers need no
 * type checks of their own. The argument readers lean on Qt's typed accessors, which fall back to
 * a default on a missing or mistyped member; only whole numbers need extra tests. The functions
 * keep no state and can be called in any order.
 */
#include "mcp/tooltext.h"

#include "project/configrules.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

QString JsonObjectToText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString JsonArrayToText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// For 115200 the array prints as "[115200]", 8 bytes, and mid(1, 6) leaves "115200".
QString JsonValueToText(const QJsonValue &value)
{
    // A document holds no bare scalar: write it inside an array and take the brackets off.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

QString TextArg(const QJsonObject &args, const char *key)
{
    return args.value(QLatin1String(key)).toString();
}

bool FlagArg(const QJsonObject &args, const char *key, bool defaultValue)
{
    return args.value(QLatin1String(key)).toBool(defaultValue);
}

int IntArg(const QJsonObject &args, const char *key, int defaultValue)
{
    const QJsonValue value = args.value(QLatin1String(key));
    if (!value.isDouble())
        return defaultValue;
    const double number = value.toDouble();
    // 3.0 passes as 3, while 2.5 gives the default.
    if (!std::isfinite(number) || std::floor(number) != number)
        return defaultValue;
    const double low = std::numeric_limits<int>::min();
    const double high = std::numeric_limits<int>::max();
    // The clamp comes before the cast, because converting a double outside the int range is
    // undefined behaviour.
    return int(number < low ? low : number > high ? high : number);
}

// The first match wins and the case counts. *found is written only on a match, so after false it
// still holds what the caller put there.
bool FindNamedObject(const QJsonArray &array, const QString &name, QJsonObject *found)
{
    for (const QJsonValue &element : array) {
        const QJsonObject object = element.toObject();
        // Comparing as QJsonValue compares the type too: a "name" that is missing or a number
        // never matches.
        if (element.isObject() && object.value(QLatin1String("name")) == QJsonValue(name)) {
            *found = object;
            return true;
        }
    }
    return false;
}

void AddDiagnostic(QJsonArray &list, const QString &level, const QString &path, const QString &code,
                   const QString &message)
{
    list.append(QJsonObject{{QStringLiteral("level"), level},
                            {QStringLiteral("path"), path},
                            {QStringLiteral("code"), code},
                            {QStringLiteral("message"), message}});
}

QString PathArgumentError(const QString &argument, const QString &path)
{
    const ConfigRules::Refusal refusal = ConfigRules::CheckPathText(path);
    // The two-argument arg() fills both places in one pass, so a "%2" inside the argument's name
    // is not replaced.
    return refusal ? QStringLiteral("Invalid %1: %2").arg(argument, refusal.English()) : QString();
}
