#pragma once

// What the pin page's own files share, and nobody else needs.

#include <QString>

// The empty value of a pin's function, mode and initial level.
inline const QString kNull = QStringLiteral("NULL");

// A pin used as a plain input or output, which no other pin can be in conflict with.
inline bool IsPlainDirection(const QString &af)
{
    return af == QLatin1String("GPIO_Input") || af == QLatin1String("GPIO_Output") || af == QLatin1String("GPIO_InOut");
}
