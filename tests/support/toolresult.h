#pragma once

// The text of a tool call's answer, as a client reads it.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The result text of a response (compact JSON); "" for an error answer.
inline QString ResultText(const QJsonObject &response)
{
    return response.value(QLatin1String("result"))
        .toObject()
        .value(QLatin1String("content"))
        .toArray()
        .at(0)
        .toObject()
        .value(QLatin1String("text"))
        .toString();
}
