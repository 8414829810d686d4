/*
 * Keeps a timer's frequency, period, threshold and prescaler in step and writes its init code. An
 * edit of frequency, period or threshold updates the other values from the global main clock, with
 * 1 as the factor for the count helpers. Loading a record is different: stored values are kept,
 * and only a missing frequency is rebuilt.
 */
#include "formperiphtimer.h"

#include "clockrules.h"
#include "pagedialog.h"
#include "recordload.h"

#include "pages/framework/genflags.h"
#include "pages/framework/mainclock.h"
#include "pages/framework/timpwmsetdlg.h"

#include <QSignalBlocker>
#include <QTreeWidget>

FormPeriphTimer::FormPeriphTimer(QWidget *parent)
    : FormPeriphCommon(parent)
{
}

void FormPeriphTimer::WriteDerivedOf(quint32 freq)
{
    quint32 th = 0, div = 0;
    CalcClockDiv(CountOfFreq(g_mcuMainClock, freq, 1), th, div);
    SetPeriod(PeriodUs(freq));
    SetThreshold(th);
    SetDiv(div);
}

void FormPeriphTimer::SetParamValues(const PageConfig &record)
{
    if (!treeParam)
        return;
    // Keeps the tree's signals quiet until the method returns, so loaded values do not arrive as
    // edits.
    const QSignalBlocker blocker(treeParam);
    LoadStoredValues(*this, record);
    const QString storedFreq = FindParamValue(record, QStringLiteral("freq"));
    const QString storedTh = FindParamValue(record, QStringLiteral("th"));
    const QString storedPeriod = FindParamValue(record, QStringLiteral("period"));
    // Holds only if something is there to rebuild the frequency from; a record with none of the
    // three values is reported as it is.
    const bool freqMissing = storedFreq.isEmpty() && (!storedTh.isEmpty() || !storedPeriod.isEmpty());
    QSet<QString> skip;
    // Period and threshold are not reported, since each would be converted back into a frequency
    // and could shift the stored one by rounding.
    for (const QString &name : DerivedParams())
        skip.insert(name);
    if (freqMissing)
        skip.insert(QStringLiteral("freq"));
    ReportRowsExcept(*this, skip);
    if (!storedFreq.isEmpty())
        return;
    // The frequency is rebuilt from what was stored; period, threshold and prescaler stay as loaded.
    const qint64 clock = g_mcuMainClock;
    // The period takes precedence over the threshold. If a stored period is 0 or unreadable, the
    // threshold is not tried and the frequency stays as loaded.
    if (!storedPeriod.isEmpty()) {
        const float period = storedPeriod.toFloat();
        if (period > 0.0f)
            SetFreq(DivideClock(clock, CountOfPeriod(clock, period)));
    } else if (!storedTh.isEmpty()) {
        // Relies on the prescaler loaded above, as a threshold gives a frequency only together
        // with it.
        const quint32 th = ReadUnsigned(storedTh);
        if (th != 0)
            SetFreq(FreqOfThreshold(clock, th, Div(), 1));
    }
}

void FormPeriphTimer::RecalcDerived()
{
    WriteDerivedOf(Freq());
}

void FormPeriphTimer::OnParamChanged(const ParamModel &param, const QString &value)
{
    const qint64 clock = g_mcuMainClock;
    if (param.name == QLatin1String("freq")) {
        WriteDerivedOf(ReadUnsigned(value));
    } else if (param.name == QLatin1String("period")) {
        const float period = value.toFloat();
        // These zeros are the result for a period that is 0, negative or unreadable: frequency,
        // threshold and prescaler are all cleared.
        quint32 freq = 0, th = 0, div = 0;
        if (period > 0.0f) {
            // Frequency and threshold come from the same count, so they agree with each other. The
            // typed period itself is not rewritten.
            const quint32 count = CountOfPeriod(clock, period);
            freq = DivideClock(clock, count);
            CalcClockDiv(count, th, div);
        }
        SetFreq(freq);
        SetThreshold(th);
        SetDiv(div);
    } else if (param.name == QLatin1String("th")) {
        // The prescaler stays as it is; only frequency and period follow the threshold, and 0
        // clears both.
        const quint32 th = ReadUnsigned(value);
        const quint32 freq = th != 0 ? FreqOfThreshold(clock, th, Div(), 1) : 0;
        SetFreq(freq);
        SetPeriod(PeriodUs(freq));
    }
}

bool FormPeriphTimer::EditSpecialParam(const QString &kind, const ParamModel &param, const QString &value,
                                       QString &output)
{
    // Other kinds are refused before a dialog is created. The current threshold is passed in along
    // with the stored channel value.
    if (kind != QLatin1String("TIMPWMCURVE"))
        return false;
    auto *dialog = new TimPWMSetDlg(this);
    dialog->SetTitle(param.name);
    dialog->SetValues(Polarity(), DialogInt(Threshold()), value);
    return ExecPageDialog(this, dialog, [&](TimPWMSetDlg &answered) { output = answered.Threshold(); });
}

QStringList FormPeriphTimer::DerivedParams() const
{
    // Period and threshold follow the frequency.
    return {QStringLiteral("th"), QStringLiteral("period")};
}

QStringList FormPeriphTimer::GenInitCode()
{
    const QString mode = GetParamValue(QStringLiteral("mode"));
    const bool pwmOut = mode == QLatin1String("HAL_TIMER_MODE_PWMOUT");
    const bool pwmIn = mode == QLatin1String("HAL_TIMER_MODE_PWMIN");

    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_TIMER_Enable"));
    AppendInstanceCall(lines, QStringLiteral("HAL_TIMER_SetFreq"), {GetParamValue(QStringLiteral("freq"))});
    AppendInstanceCall(lines, QStringLiteral("HAL_TIMER_SetWorkMode"), {mode});
    // Channel counts and the CH0 and CH1 pins are written only in the two PWM modes; the mode
    // decides whether the pins are set as outputs or inputs.
    if (pwmOut || pwmIn) {
        AppendInstanceCall(lines, QStringLiteral("HAL_TIMER_SetPwm"),
                           {GetParamValue(QStringLiteral("chn0")), GetParamValue(QStringLiteral("chn1"))});
        const QString function = pwmOut ? QStringLiteral("HAL_TIMER_SetGpioOut") : QStringLiteral("HAL_TIMER_SetGpioIn");
        AppendBlankLine(lines);
        AppendGPIOCall(lines, function, GetModuleGPIO(QStringLiteral("CH0")));
        AppendGPIOCall(lines, function, GetModuleGPIO(QStringLiteral("CH1")));
    }
    // Outside the mode test, so the BKIN pin is handled in other modes too, and as an input even
    // with PWM output.
    AppendGPIOCall(lines, QStringLiteral("HAL_TIMER_SetGpioIn"), GetModuleGPIO(QStringLiteral("BKIN")));
    AppendIrqEnable(lines);
    // With the platform layer the start call is left out; otherwise it comes last, after the
    // interrupt lines.
    if (!g_platformEnabled) {
        AppendBlankLine(lines);
        AppendInstanceCall(lines, QStringLiteral("HAL_TIMER_StartCounting"));
    }
    return lines;
}
