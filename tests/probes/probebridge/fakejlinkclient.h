#pragma once

// Reaches the control entries of the test driver that ProbeBridge loaded: the same path gives
// the same loaded module, so this sees the driver's own state.

#include "fakejlink.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

class FakeJLinkClient
{
public:
    bool Attach(const QString &loadedPath)
    {
        lib.setFileName(loadedPath);
        if (!lib.load())
            return false;
#define PW_FAKE_RESOLVE(name) name = reinterpret_cast<decltype(&::FakeJLink_##name)>(lib.resolve("FakeJLink_" #name));
        PW_FAKE_RESOLVE(Reset)
        PW_FAKE_RESOLVE(Log)
        PW_FAKE_RESOLVE(ClearLog)
        PW_FAKE_RESOLVE(SetResult)
        PW_FAKE_RESOLVE(SetThrow)
        PW_FAKE_RESOLVE(SetVersions)
        PW_FAKE_RESOLVE(SetIdCode)
        PW_FAKE_RESOLVE(Poke)
        PW_FAKE_RESOLVE(Peek)
        PW_FAKE_RESOLVE(AddRttChannel)
        PW_FAKE_RESOLVE(SetRttToHost)
        PW_FAKE_RESOLVE(RttFromHost)
#undef PW_FAKE_RESOLVE
        return Reset && Log && ClearLog && SetResult && SetThrow && SetVersions && SetIdCode && Poke && Peek &&
               AddRttChannel && SetRttToHost && RttFromHost;
    }

    // The driver calls since the last ClearLog, one per entry.
    QStringList Calls() const { return QString::fromUtf8(Log()).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    decltype(&::FakeJLink_Reset) Reset = nullptr;
    decltype(&::FakeJLink_Log) Log = nullptr;
    decltype(&::FakeJLink_ClearLog) ClearLog = nullptr;
    decltype(&::FakeJLink_SetResult) SetResult = nullptr;
    decltype(&::FakeJLink_SetThrow) SetThrow = nullptr;
    decltype(&::FakeJLink_SetVersions) SetVersions = nullptr;
    decltype(&::FakeJLink_SetIdCode) SetIdCode = nullptr;
    decltype(&::FakeJLink_Poke) Poke = nullptr;
    decltype(&::FakeJLink_Peek) Peek = nullptr;
    decltype(&::FakeJLink_AddRttChannel) AddRttChannel = nullptr;
    decltype(&::FakeJLink_SetRttToHost) SetRttToHost = nullptr;
    decltype(&::FakeJLink_RttFromHost) RttFromHost = nullptr;

private:
    QLibrary lib;
};
