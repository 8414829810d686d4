/*
 * Builds the hex text of expected reports, which DapEmulator::Reports() turns into bytes, and
 * gives tests a macro that brings a probe to its connected start state.
 */
#pragma once

#include "dapemulator.h"
#include "hidprobe.h"

#include <QStringList>
#include <QtTest>

// Reports as the probe writes them, for comparing with DapEmulator::Writes().
namespace ProbeReports {

inline QString TarWrite(quint32 address)
{
    return "05 00 01 05 " + DapEmulator::Le32Hex(address);
}

inline QString WordRead(quint32 address)
{
    return "05 00 02 05 " + DapEmulator::Le32Hex(address) + " 0F";
}

// Two transfers share the report: 05 sets TAR and 0D writes DRW, so the word needs no address
// report before it.
inline QString WordWrite(quint32 address, quint32 value)
{
    return "05 00 02 05 " + DapEmulator::Le32Hex(address) + " 0D " + DapEmulator::Le32Hex(value);
}

inline QString BlockRead(int words)
{
    // Only the low count byte varies, so 15 words give "06 00 0F 00 0F". No address is sent: TAR
    // must already be set.
    return QStringLiteral("06 00 %1 00 0F").arg(words, 2, 16, QLatin1Char('0'));
}

// The tabled recovery reports, which also end the connect sequence.
inline const QStringList &Recover()
{
    // The order matters: SELECT F0 opens the bank for the 0B read, and the last write restores
    // bank 0, which later TAR and DRW transfers rely on.
    static const QStringList reports = {
        "05 00 01 02",
        "05 00 01 08 00 00 00 00",
        "05 00 01 04 00 00 00 50",
        "05 00 01 06",
        "08 00 1E 00 00 00",
        "05 00 01 01 52 00 00 23",
        "05 00 01 08 F0 00 00 00",
        "05 00 01 0B",
        "05 00 01 08 00 00 00 00",
    };
    return reports;
}

} // namespace ProbeReports

// A fresh emulated adapter, opened and connected, with the connect reports forgotten.
#define PROBE_START_CONNECTED(probe)                                                                                   \
    do {                                                                                                               \
        DapEmulator::Reset();                                                                                          \
        QVERIFY((probe).OpenULink());                                                                                  \
        QVERIFY((probe).Connect(4000000));                                                                             \
        DapEmulator::ClearWrites();                                                                                    \
    } while (false)
