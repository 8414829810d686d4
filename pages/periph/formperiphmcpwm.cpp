/*
 * Keeps the timing values of a motor PWM page consistent and turns them into init code. The
 * frequency leads: editing it yields period, threshold and prescaler, while an edited threshold is
 * first turned back into a frequency. Both directions use the global main clock and pass the
 * factor 2 to the count helpers. Two pages that share a prescaler are calculated together, so an
 * edit on one also writes to the other. Code generation only reads the rows, so they must be up to
 * date before it runs.
 */
#include "formperiphmcpwm.h"

#include "clockrules.h"
#include "pagedialog.h"
#include "pairlookup.h"
#include "recordload.h"

#include "pages/framework/adcpwmsetdlg.h"
#include "pages/framework/genflags.h"
#include "pages/framework/mainclock.h"
#include "pages/framework/mcpwmsetdlg.h"
#include "project/translator.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// An empty row would leave a hole in the argument list of the generated call, so "0" takes its
// place.
QString OrZero(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

FormPeriphMcpwm::FormPeriphMcpwm(QWidget *parent)
    : FormPeriphCommon(parent)
{
}

QString FormPeriphMcpwm::SeriesName() const
{
    return (mcu && mcu->series) ? mcu->series->name : QString();
}

void FormPeriphMcpwm::SetParamValues(const PageConfig &record)
{
    if (!treeParam)
        return;
    // Silences the tree's own signals until the method returns, so that filling the rows does not
    // count as editing them. The rows are reported explicitly below instead.
    const QSignalBlocker blocker(treeParam);
    LoadStoredValues(*this, record);
    const QString storedTh = FindParamValue(record, QStringLiteral("th"));
    // Older projects stored a threshold but no frequency.
    const bool thresholdOnly = FindParamValue(record, QStringLiteral("freq")).isEmpty() && !storedTh.isEmpty();
    // A reported "th" would be handled like an edited one and overwrite the loaded frequency with
    // one calculated back from it.
    QSet<QString> skip;
    for (const QString &name : DerivedParams())
        skip.insert(name);
    // The empty frequency must not be reported either: recalculating from it would replace the
    // stored threshold's results before the frequency is rebuilt.
    if (thresholdOnly)
        skip.insert(QStringLiteral("freq"));
    ReportRowsExcept(*this, skip);
    if (thresholdOnly) {
        const quint32 th = ReadUnsigned(storedTh);
        // A threshold of 0 gives no frequency, so the row stays as loaded.
        if (th != 0) {
            // Uses the prescaler just loaded, so this must follow LoadStoredValues. Only frequency
            // and period are written; the stored threshold and prescaler remain.
            const quint32 freq = FreqOfThreshold(g_mcuMainClock, th, Div(), 2);
            SetFreq(freq);
            SetPeriod(PeriodUs(freq));
        }
    }
}

void FormPeriphMcpwm::RecalcDerived()
{
    RecalcFromFreq();
}

// Reacts to "freq" and "th" alone. An edited threshold keeps the current prescaler and changes
// frequency and period on this page; the paired page is not recalculated on this path.
void FormPeriphMcpwm::OnParamChanged(const ParamModel &param, const QString &value)
{
    if (param.name == QLatin1String("freq")) {
        RecalcFromFreq();
    } else if (param.name == QLatin1String("th")) {
        const quint32 th = ReadUnsigned(value);
        // The zero test keeps a threshold of 0 out of the conversion; the frequency then becomes 0
        // as well.
        const quint32 freq = th != 0 ? FreqOfThreshold(g_mcuMainClock, th, Div(), 2) : 0;
        SetFreq(freq);
        SetPeriod(PeriodUs(freq));
    }
}

// Looks for the pair first and falls back to this page alone. Each page's period comes from its
// own frequency, but the prescaler is common to both.
void FormPeriphMcpwm::RecalcFromFreq()
{
    const qint64 clock = g_mcuMainClock;
    // The instances B and B_1 count from one prescaler.
    const QString base = periph.index.left(1);
    // Both "B" and "B_1" shorten to "B", so either page finds the same two. The test against this
    // page matters for an index such as "C_2": it also shortens to "C" but is neither of the two,
    // and must be calculated alone.
    FormPeriph *first = FindSiblingPage(*this, base);
    FormPeriph *second = FindSiblingPage(*this, base + QStringLiteral("_1"));
    if (first && second && (first == this || second == this)) {
        const quint32 freqA = first->Freq();
        const quint32 freqB = second->Freq();
        quint32 thA = 0, thB = 0, div = 0;
        // One call takes both counts and returns two thresholds with a single prescaler.
        // Calculating the pages one by one could give them different prescalers.
        CalcPairClockDiv(CountOfFreq(clock, freqA, 2), CountOfFreq(clock, freqB, 2), thA, thB, div);
        // Both pages are written whichever one was edited, because a new common prescaler also
        // changes the threshold of the page whose frequency stayed the same.
        first->SetPeriod(PeriodUs(freqA));
        first->SetThreshold(thA);
        first->SetDiv(div);
        second->SetPeriod(PeriodUs(freqB));
        second->SetThreshold(thB);
        second->SetDiv(div);
        return;
    }
    const quint32 freq = Freq();
    quint32 th = 0, div = 0;
    CalcClockDiv(CountOfFreq(clock, freq, 2), th, div);
    SetPeriod(PeriodUs(freq));
    SetThreshold(th);
    SetDiv(div);
}

ParamModel FormPeriphMcpwm::CurveParam(const QString &name) const
{
    return mcu ? mcu->FindParam(periph.periphType, name) : ParamModel();
}

// Returns false for a kind it does not handle and leaves the output untouched; otherwise the
// result is that of the dialog run.
bool FormPeriphMcpwm::EditSpecialParam(const QString &kind, const ParamModel &param, const QString &value,
                                       QString &output)
{
    if (kind == QLatin1String("MCPWMCURVE"))
        return EditCurve(param, value, output);
    if (kind == QLatin1String("MCPWMADC"))
        return EditAdcTrigger(param, value, output);
    return false;
}

// Sets up the dialog from three sources: the edited parameter's own state choices, the polarity
// and swap choices of the chip database, and the page's dead times and frequency. A choice list
// the database lacks is not filled. The answer changes the edited row through the output and four
// other rows directly.
bool FormPeriphMcpwm::EditCurve(const ParamModel &param, const QString &value, QString &output)
{
    auto *dialog = new MCPWMSetDlg(this);
    dialog->SetChannel(param.name);
    dialog->FillStateCombo(param.optionalValues);
    const ParamModel polarity = CurveParam(QStringLiteral("polarity"));
    if (polarity.Valid())
        dialog->FillPolarityCombo(polarity.optionalValues);
    const ParamModel swap = CurveParam(QStringLiteral("swap"));
    if (swap.Valid())
        dialog->FillSwapCombo(swap.optionalValues);
    // toInt gives 0 for an empty or unreadable row, so missing dead times open as 0.
    dialog->SetDeadTimes(GetParamValue(QStringLiteral("p_dead")).toInt(), GetParamValue(QStringLiteral("n_dead")).toInt());
    dialog->SetValues(DialogInt(Freq()), value);
    return ExecPageDialog(this, dialog, [&](MCPWMSetDlg &answered) {
        const McpwmCurveResult result = answered.Result();
        SetParamValue(QStringLiteral("freq"), QString::number(result.freq));
        // Written but left out of the report below: a reported threshold would be turned back into
        // a frequency and replace the one chosen in the dialog.
        SetParamValue(QStringLiteral("th"), QString::number(result.th));
        SetParamValue(QStringLiteral("p_dead"), QString::number(result.pDead));
        SetParamValue(QStringLiteral("n_dead"), QString::number(result.nDead));
        // What the dialog wrote counts as typed in: threshold, prescaler and period follow the
        // new frequency on this page and its pair, as after an edit of "freq".
        ReportRowsNamed(*this, {QStringLiteral("freq"), QStringLiteral("p_dead"), QStringLiteral("n_dead")});
        output = result.CurveText();
    });
}

bool FormPeriphMcpwm::EditAdcTrigger(const ParamModel &param, const QString &value, QString &output)
{
    auto *dialog = new ADCPWMSetDlg(this);
    dialog->SetTitleSuffix(param.name);
    dialog->SetParams(DialogInt(Freq()), value);
    return ExecPageDialog(this, dialog, [&](ADCPWMSetDlg &answered) { output = answered.GetResult(); });
}

// Turns a stored curve into readable text, with the state described by the parameter itself and
// polarity and swap by their own database entries. Other kinds of row, and values that do not
// parse, get an empty tip.
QString FormPeriphMcpwm::SpecialParamTip(const ParamModel &param, const QString &value) const
{
    QString state, polarity, swap;
    int t0 = 0, t1 = 0;
    if (param.showType != QLatin1String("MCPWMCURVE") || !ParseCurveValue(value, state, polarity, swap, t0, t1))
        return QString();
    QString polarityDesc, swapDesc;
    const QString stateDesc = TranslateText(param.ValueDesc(state));
    const ParamModel polarityParam = CurveParam(QStringLiteral("polarity"));
    if (polarityParam.Valid())
        polarityDesc = TranslateText(polarityParam.ValueDesc(polarity));
    const ParamModel swapParam = CurveParam(QStringLiteral("swap"));
    if (swapParam.Valid())
        swapDesc = TranslateText(swapParam.ValueDesc(swap));
    // The five texts go in with one arg call, so a "%1" inside a translated description is not
    // taken for a placeholder. A missing description leaves its field empty but keeps the commas;
    // times of 100 and 500 end the tip with "100, 500".
    return QStringLiteral("%1, %2, %3, %4, %5").arg(stateDesc, polarityDesc, swapDesc, QString::number(t0), QString::number(t1));
}

// The platform flag decides where the values come from: configuration macros for frequency, dead
// times and trigger points, or the page's rows. It also drops the update mode, remap and start
// calls. The remaining calls are built from the page in both cases.
QStringList FormPeriphMcpwm::GenInitCode()
{
    const bool platform = g_platformEnabled;
    const QString series = SeriesName();
    // The instance index is part of each macro name: for "B_1" the frequency becomes
    // "ZQVCFG_MCPWM_B_1_Freq".
    const QString macro = QStringLiteral("ZQVCFG_MCPWM_%1_").arg(periph.index);
    int adc0 = 0, adc1 = 0;
    // Without the platform layer, a pair that does not parse sets both trigger points to "0",
    // which suppresses the trigger call further down.
    const bool adcRead = !platform && ParsePair(GetParamValue(QStringLiteral("t_adc")), adc0, adc1);
    const QString freq = platform ? macro + QStringLiteral("Freq") : GetParamValue(QStringLiteral("freq"));
    const QString pDead = platform ? macro + QStringLiteral("PDead") : OrZero(GetParamValue(QStringLiteral("p_dead")));
    const QString nDead = platform ? macro + QStringLiteral("NDead") : OrZero(GetParamValue(QStringLiteral("n_dead")));
    const QString t0 = platform ? macro + QStringLiteral("TMR0") : QString::number(adcRead ? adc0 : 0);
    const QString t1 = platform ? macro + QStringLiteral("TMR1") : QString::number(adcRead ? adc1 : 0);

    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_Enable"));
    AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_SetFreq"), {freq});
    if (!platform) {
        // The call appears only when the settings differ from T0 with interval 0. An empty mode
        // with interval "2" still needs it, and is written as HAL_MCPWM_UPDATE_T0, 2.
        const QString mode = GetParamValue(QStringLiteral("update_mode"));
        const QString interval = OrZero(GetParamValue(QStringLiteral("update_intv")));
        if ((!mode.isEmpty() && mode != QLatin1String("HAL_MCPWM_UPDATE_T0")) || interval != QLatin1String("0"))
            AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_SetUpdateMode"),
                               {mode.isEmpty() ? QStringLiteral("HAL_MCPWM_UPDATE_T0") : mode, interval});
    }
    AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_SetDefaultState"), {GetParamValue(QStringLiteral("def_state"))});
    AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_SetDead"), {pDead, nDead});
    // Remapping needs a known series other than the two named here, so without an MCU the call is
    // left out even if the row holds a value.
    const QString remap = GetParamValue(QStringLiteral("remap"));
    if (!platform && !series.isEmpty() && series != QLatin1String("zqv3m84x") && series != QLatin1String("zqv3m73x")
        && IsNonZero(remap))
        AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_SetRemap"), {remap});

    for (int i = 0; i <= 9; ++i) {
        QString state, polarity, swap;
        int from = 0, to = 0;
        // A channel whose curve does not parse is skipped whole, including its blank line, so
        // unused channels leave no gap in the text.
        if (!ParseCurveValue(GetParamValue(QStringLiteral("out_ch%1").arg(i)), state, polarity, swap, from, to))
            continue;
        const QString port = QStringLiteral("HAL_MCPWM_PORT_%1").arg(i);
        AppendBlankLine(lines);
        AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_SetOutState"), {port, state});
        AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_SetDrivePolarityPort"), {port, polarity});
        AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_SetSwapPort"), {port, swap});
        AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_SetPwm"), {port, QString::number(from), QString::number(to)});
    }
    AppendBlankLine(lines);

    // These series have two fail lines, which the eight selections share.
    const bool twoFailLines = series == QLatin1String("zqv3m73x") || series == QLatin1String("zqv3m41x");
    for (int i = 0; i <= 7; ++i) {
        const QString selection = GetParamValue(QStringLiteral("fail%1_sel").arg(i));
        if (IsValidSel(selection))
            AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_SetFailSignal"),
                               {QStringLiteral("HAL_MCPWM_FAIL_%1").arg(twoFailLines ? i % 2 : i), selection});
    }
    const QString failFilter = GetParamValue(QStringLiteral("fail_filter"));
    if (IsNonZero(failFilter))
        AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_SetFailFilter"), {failFilter});
    AppendBlankLine(lines);
    // Both points must pass, so a pair of 0 and 500 gives no trigger call. With the platform layer
    // the test sees macro names, not the values behind them.
    if (IsNonZero(t0) && IsNonZero(t1))
        AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_SetAdcTrig"), {t0, t1});
    AppendBlankLine(lines);

    for (int i = 0; i <= 9; ++i) {
        AppendGPIOCall(lines, QStringLiteral("HAL_MCPWM_SetGpioOut"), GetModuleGPIO(QStringLiteral("_CH%1P").arg(i)));
        AppendGPIOCall(lines, QStringLiteral("HAL_MCPWM_SetGpioOut"), GetModuleGPIO(QStringLiteral("_CH%1N").arg(i)));
    }
    AppendGPIOCall(lines, QStringLiteral("HAL_MCPWM_SetGpioFail"), GetModuleGPIO(QStringLiteral("_BKIN0")));
    AppendGPIOCall(lines, QStringLiteral("HAL_MCPWM_SetGpioFail"), GetModuleGPIO(QStringLiteral("_BKIN1")));
    AppendIrqEnable(lines);
    AppendBlankLine(lines);
    // Anything but the exact text "ENABLE", an empty row included, writes the disable call, so the
    // generated code states the output's condition either way.
    AppendInstanceCall(lines, GetParamValue(QStringLiteral("out_en")) == QLatin1String("ENABLE")
                                  ? QStringLiteral("HAL_MCPWM_SetOutputEnable")
                                  : QStringLiteral("HAL_MCPWM_SetOutputDisable"));
    // Counting starts last, once frequency, channels, fail inputs and pins are set up.
    if (!platform)
        AppendInstanceCall(lines, QStringLiteral("HAL_MCPWM_StartCounting"));
    return lines;
}

QStringList FormPeriphMcpwm::DerivedParams() const
{
    // Threshold, prescaler and period follow the frequency; of them only an edited threshold
    // is turned back into a frequency.
    return {QStringLiteral("th")};
}

QStringList FormPeriphMcpwm::UserLabelChoices() const
{
    // The first three labels are offered for any chip. Two series add a second set after a "---"
    // entry; with an unknown series the list stays at three.
    QStringList choices{QStringLiteral("M0_EVB_MCWPM_U"), QStringLiteral("M0_EVB_MCWPM_V"), QStringLiteral("M0_EVB_MCWPM_W")};
    const QString series = SeriesName();
    // The platform's signal mapping finds the phase pins by exactly these texts, "MCWPM" included.
    if (series == QLatin1String("zqv3m38x") || series == QLatin1String("zqv3m73x"))
        choices << QStringLiteral("---") << QStringLiteral("M1_EVB_MCWPM_U") << QStringLiteral("M1_EVB_MCWPM_V")
                << QStringLiteral("M1_EVB_MCWPM_W");
    return choices;
}
