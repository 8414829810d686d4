#include "mcp/tooltext.h"

#include <QJsonDocument>

bool IsIntegerText(const QString &text)
{
    bool ok = false;
    text.toInt(&ok, 10);
    return !text.isEmpty() && ok;
}

bool IsNumberText(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return !text.isEmpty() && ok;
}

QString JsonObjectToText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString JsonArrayToText(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString JsonValueToText(const QJsonValue &value)
{
    // A document holds no bare scalar: write it inside an array and take the brackets off.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

void AddDiagnostic(QJsonArray &list, const QString &level, const QString &path, const QString &code,
                   const QString &message)
{
    list.append(QJsonObject{{QStringLiteral("level"), level},
                            {QStringLiteral("path"), path},
                            {QStringLiteral("code"), code},
                            {QStringLiteral("message"), message}});
}
