#pragma once

// Set-up shared by the ProbeBridge tests: the driver copies in candidate folders, the tool
// directories in the settings file and the captured debug lines.

#include "pubactions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace BridgeTest {

inline QStringList &Messages()
{
    static QStringList lines;
    return lines;
}

inline void CaptureMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        Messages() << text;
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    });
}

inline bool HasMessage(const QString &text)
{
    return Messages().contains(text);
}

inline int IndexOfMessageStarting(const QString &prefix)
{
    for (int i = 0; i < Messages().size(); ++i)
        if (Messages().at(i).startsWith(prefix))
            return i;
    return -1;
}

// The driver file under test, as the build placed it.
inline QString FakeDriver(const char *variable = "FAKE_JLINK")
{
    return qEnvironmentVariable(variable);
}

inline bool Place(const QString &source, const QString &target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    return QFile::copy(source, target);
}

inline bool PlaceGarbage(const QString &target)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    return file.open(QIODevice::WriteOnly) && file.write("this is not a shared object\n") > 0;
}

inline void SetToolDirs(const QString &keil, const QString &segger)
{
    CPubActions().WriteString(QStringLiteral("TOOLS"), QStringLiteral("KEIL_DIR"), keil);
    CPubActions().WriteString(QStringLiteral("TOOLS"), QStringLiteral("SEGGER_DIR"), segger);
}

inline QString KeilDriver(const QString &keil)
{
    return keil + QStringLiteral("/ARM/Segger/libjlinkarm.so");
}

inline QString SeggerDriver(const QString &segger)
{
    return segger + QStringLiteral("/libjlinkarm.so");
}

} // namespace BridgeTest
