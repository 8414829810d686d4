/*
 * Keeps two pairs of Hall values in step through the main clock: frequency with threshold, and
 * filter cycles with filter microseconds. OnParamChanged recomputes the partner of whichever side
 * was edited, while RecalcDerived treats frequency and cycles as the leading values. Loading a
 * record stores its values first and then rebuilds a missing frequency or cycle count from its
 * partner. The generated code uses the threshold and the cycles.
 */
#include "formperiphhall.h"

#include "clockrules.h"
#include "recordload.h"

#include "pages/framework/mainclock.h"

#include <QSignalBlocker>
#include <QTreeWidget>

FormPeriphHall::FormPeriphHall(QWidget *parent)
    : FormPeriphCommon(parent)
{
}

// At 96 MHz, 1000 Hz needs 96,000,000 / 1000 = 96000 counts, which CalcClockDiv splits into
// threshold and prescaler. Both are written together, since a threshold means a frequency only
// with its prescaler.
void FormPeriphHall::WriteThresholdOf(quint32 freq)
{
    quint32 th = 0, div = 0;
    CalcClockDiv(CountOfFreq(g_mcuMainClock, freq, 1), th, div);
    SetThreshold(th);
    SetDiv(div);
}

void FormPeriphHall::SetParamValues(const PageConfig &record)
{
    if (!treeParam)
        return;
    const QSignalBlocker blocker(treeParam);
    LoadStoredValues(*this, record);
    const QString storedTh = FindParamValue(record, QStringLiteral("th"));
    const QString storedUs = FindParamValue(record, QStringLiteral("filter_us"));
    // A record may hold just one side of a pair. These tests look at the record and not at the
    // page, which can show a value the record never had.
    const bool filterUsOnly = FindParamValue(record, QStringLiteral("filter_mclk")).isEmpty() && !storedUs.isEmpty();
    const bool thresholdOnly = FindParamValue(record, QStringLiteral("freq")).isEmpty() && !storedTh.isEmpty();
    QSet<QString> skip{QStringLiteral("div")};
    for (const QString &name : DerivedParams())
        skip.insert(name);
    if (filterUsOnly)
        skip.insert(QStringLiteral("filter_mclk"));
    // Reporting freq makes OnParamChanged rewrite the threshold, which would replace the stored th
    // before the frequency is worked out from it.
    if (thresholdOnly)
        skip.insert(QStringLiteral("freq"));
    ReportRowsExcept(*this, skip);
    if (thresholdOnly) {
        const quint32 th = ReadUnsigned(storedTh);
        // At 96 MHz, th 6000 with exponent 4 gives 96,000,000 / (6000 * 16) = 1000 Hz. A th of 0
        // leaves the frequency alone.
        if (th != 0)
            SetFreq(FreqOfThreshold(g_mcuMainClock, th, Div(), 1));
    }
    if (filterUsOnly) {
        const quint32 us = ReadUnsigned(storedUs);
        if (us != 0)
            SetParamValue(QStringLiteral("filter_mclk"), QString::number(FilterCyclesOfUs(g_mcuMainClock, us)));
    }
}

void FormPeriphHall::RecalcDerived()
{
    WriteThresholdOf(Freq());
    const qint64 cycles = GetParamValue(QStringLiteral("filter_mclk")).toLongLong();
    // Cycles are parsed in 64 bits, so a number too large for 32 bits saturates; negative or
    // unreadable text gives 0. At 96 MHz, 960 cycles are 10 microseconds.
    const quint32 us = cycles > 0 ? FilterUsOfCycles(g_mcuMainClock, SaturateU32(cycles)) : 0;
    SetParamValue(QStringLiteral("filter_us"), QString::number(us));
}

void FormPeriphHall::OnParamChanged(const ParamModel &param, const QString &value)
{
    const qint64 clock = g_mcuMainClock;
    if (param.name == QLatin1String("freq")) {
        WriteThresholdOf(ReadUnsigned(value));
    } else if (param.name == QLatin1String("th")) {
        const quint32 th = ReadUnsigned(value);
        SetFreq(th != 0 ? FreqOfThreshold(clock, th, Div(), 1) : 0);
    } else if (param.name == QLatin1String("filter_mclk")) {
        SetParamValue(QStringLiteral("filter_us"), QString::number(FilterUsOfCycles(clock, ReadUnsigned(value))));
    } else if (param.name == QLatin1String("filter_us")) {
        SetParamValue(QStringLiteral("filter_mclk"), QString::number(FilterCyclesOfUs(clock, ReadUnsigned(value))));
    }
}

QStringList FormPeriphHall::DerivedParams() const
{
    // The threshold follows the frequency, the filter in microseconds the filter in cycles.
    return {QStringLiteral("th"), QStringLiteral("filter_us")};
}

QStringList FormPeriphHall::GenInitCode()
{
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_HALL_Enable"));
    AppendInstanceCall(lines, QStringLiteral("HAL_HALL_SetTh"), {GetParamValue(QStringLiteral("th"))});
    AppendInstanceCall(lines, QStringLiteral("HAL_HALL_SetFilter"), {GetParamValue(QStringLiteral("filter_mclk"))});
    if (GetParamValue(QStringLiteral("filter75")) == QLatin1String("1"))
        AppendInstanceCall(lines, QStringLiteral("HAL_HALL_SetFilter75"), {QStringLiteral("1")});
    AppendBlankLine(lines);
    AppendGPIOCall(lines, QStringLiteral("HAL_HALL_SetGpio"), GetModuleGPIO(QStringLiteral("_IN0")));
    AppendGPIOCall(lines, QStringLiteral("HAL_HALL_SetGpio"), GetModuleGPIO(QStringLiteral("_IN1")));
    AppendGPIOCall(lines, QStringLiteral("HAL_HALL_SetGpio"), GetModuleGPIO(QStringLiteral("_IN2")));
    AppendIrqEnable(lines);
    AppendBlankLine(lines);
    // Counting starts last, after threshold, filter, pins and interrupt have been set up.
    AppendInstanceCall(lines, QStringLiteral("HAL_HALL_StartCounting"));
    return lines;
}
