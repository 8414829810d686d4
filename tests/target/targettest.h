#pragma once

// Where the build put the target objects and their emulator images, and the guard values
// they were built with.

#include <QString>

namespace TargetTest {

inline QString ObjectPath(const QString &object)
{
    return qEnvironmentVariable("PW_TARGET_OBJECTS") + QLatin1Char('/') + object + QStringLiteral(".o");
}

inline QString ImagePath(const QString &object)
{
    return qEnvironmentVariable("PW_TARGET_IMAGES") + QLatin1Char('/') + object + QStringLiteral(".elf");
}

inline quint32 BuildValue(const char *variable)
{
    bool ok = false;
    const quint32 value = qgetenv(variable).toUInt(&ok, 0);
    return ok ? value : 0;
}

} // namespace TargetTest
