/*
 * Translates the settings of other pages and the user labels of pins into defineValues, a map from
 * define key to C text, with defineComments for trailing remarks. Peripheral settings arrive
 * through PeriphParam() and pins through PinRecords(), both from the owning pin page.
 * CollectValues() empties both maps before it fills in the peripheral part, so the methods that
 * map currents, voltages, ADC reads and PWM ports must run after it. The break-fail groups bypass
 * the maps and are returned as a list.
 */
#include "formmidwareplat.h"

#include "lowertree.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/mainclock.h"
#include "pages/framework/pagevalues.h"
#include "pages/framework/pinpageof.h"
#include "pages/framework/pinpageof.h"

#include <QRegularExpression>

namespace {

// The ids for which WritePeriphUse() stores a flag, whether chosen or not. The list is built once,
// on the first call.
const QStringList &UseIds()
{
    static const QStringList ids{
        QStringLiteral("HAL_OPA_0"),   QStringLiteral("HAL_OPA_1"),     QStringLiteral("HAL_OPA_2"),
        QStringLiteral("HAL_OPA_3"),   QStringLiteral("HAL_OPA_4"),     QStringLiteral("HAL_OPA_5"),
        QStringLiteral("HAL_DAC_0"),   QStringLiteral("HAL_DAC_1"),     QStringLiteral("HAL_MCPWM_0"),
        QStringLiteral("HAL_MCPWM_0_1"), QStringLiteral("HAL_MCPWM_1"), QStringLiteral("HAL_MCPWM_1_1"),
    };
    return ids;
}

const QString HalPrefix = QStringLiteral("HAL_");

QString WithoutHal(const QString &id)
{
    // "HAL_OPA_0" becomes "OPA_0"; an id without the prefix is returned whole.
    return id.startsWith(HalPrefix) ? id.mid(HalPrefix.size()) : id;
}

bool IsOneOf(const QString &series, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (series == QLatin1String(name))
            return true;
    }
    return false;
}

} // namespace

// Each name serves twice: joined to the motor it is looked up among the pins' user labels, and it
// becomes part of the define's name. Changing a spelling here loses the labels already set on pins
// and renames the defines.
const QStringList FormMidwarePlat::CurrentSignals{QStringLiteral("CURRETN_A"), QStringLiteral("CURRETN_B"),
                                                  QStringLiteral("CURRETN_C"), QStringLiteral("BUS_CURRETN")};
const QStringList FormMidwarePlat::VoltageSignals{QStringLiteral("BUS_VOL"), QStringLiteral("VSP"), QStringLiteral("BEMF_A"),
                                                  QStringLiteral("BEMF_B"), QStringLiteral("BEMF_C")};
const QStringList FormMidwarePlat::PwmSignals{QStringLiteral("EVB_MCWPM_U"), QStringLiteral("EVB_MCWPM_V"),
                                              QStringLiteral("EVB_MCWPM_W")};

FormMidwarePlat::FormMidwarePlat(QWidget *parent)
    : FormMidwareCommon(parent)
{
    // motorCount already has its in-class value here, so the page starts with four empty slots.
    motorPeriphs.resize(motorCount);
}

FormMidwarePlat::~FormMidwarePlat() = default;

void FormMidwarePlat::InitGPIOTree(QTreeWidget *tree)
{
    KeepEmptyLowerTree(this, tree);
}

QString FormMidwarePlat::InitFuncName() const
{
    return QString();
}

QString FormMidwarePlat::InitFuncHead() const
{
    return QString();
}

QString FormMidwarePlat::ExampleFuncName() const
{
    return QString();
}

QString FormMidwarePlat::ExampleFuncHead() const
{
    return QString();
}

// ---- Sources -----------------------------------------------------------------------------

FormGPIO *FormMidwarePlat::PinPage() const
{
    return PinPageOf(this);
}

QList<GpioConfig> FormMidwarePlat::PinRecords() const
{
    QList<GpioConfig> records;
    if (FormGPIO *pins = PinPage())
        pins->GetPinRecords(records);
    return records;
}

QString FormMidwarePlat::PeriphParam(const QString &page, const QString &param) const
{
    FormGPIO *pins = PinPage();
    // A page without a pin page reads every parameter as "0", and PinRecords() gives an empty
    // list, so the mapping still runs through.
    return pins ? pins->GetPeriphParam(page, param) : QStringLiteral("0");
}

QString FormMidwarePlat::SeriesName() const
{
    return mcu && mcu->series ? mcu->series->name : QString();
}

bool FormMidwarePlat::IsDualMotorSeries() const
{
    return mcu && IsOneOf(SeriesName(), {"zqv3m38x", "zqv3m73x"});
}

QStringList FormMidwarePlat::Motors() const
{
    // The signal defines cover these motors only, while the peripheral flags run over all
    // motorCount slots.
    QStringList motors{QStringLiteral("M0")};
    if (IsDualMotorSeries())
        motors << QStringLiteral("M1");
    return motors;
}

// ---- Peripheral values -------------------------------------------------------------------

void FormMidwarePlat::CollectMotorPeriphs()
{
    motorPeriphs.resize(motorCount);
    for (int i = 0; i < motorCount; ++i) {
        QStringList &slot = motorPeriphs[i];
        // Cleared before the checks below, so a slot that the current series does not declare ends
        // up empty instead of keeping the ids of a former chip.
        slot.clear();
        if (!mcu || !mcu->series)
            continue;
        const ParamModel param = mcu->series->FindMidwareParam(midware.midwareType, QStringLiteral("m%1_periphs").arg(i));
        if (!param.Valid())
            continue;
        for (const ValueModel &option : param.optionalValues)
            slot << WithoutHal(option.value);
    }
}

void FormMidwarePlat::CollectValues()
{
    defineValues.clear();
    defineComments.clear();
    for (int i = 0; i < motorCount; ++i)
        WritePeriphUse(QStringLiteral("M%1").arg(i));
    // The division drops any part of a megahertz: 96000000 becomes "96LL". The LL suffix makes C
    // compute products with the constant in at least 64 bits.
    defineValues.insert(QStringLiteral("MCLK"), QString::number(g_mcuMainClock / 1000000) + QStringLiteral("LL"));
    // The instances from here on are mapped whatever the series has; the header build picks the
    // ones to print from the motors' options.
    for (int n = 0; n < 6; ++n)
        MapOpaGain(QStringLiteral("OPA_%1").arg(n));
    MapDacVoltage(QStringLiteral("DAC_0"));
    MapDacVoltage(QStringLiteral("DAC_1"));
    for (const char *mcpwm : {"MCPWM_0", "MCPWM_0_1", "MCPWM_1", "MCPWM_1_1"})
        MapMcpwmTiming(QLatin1String(mcpwm));
}

void FormMidwarePlat::WritePeriphUse(const QString &motor)
{
    // Motor "M0" reads the parameter "m0_periphs". A value of "HAL_OPA_0 | HAL_DAC_0" loses its
    // blanks and splits into two ids, so M0_USE_OPA_0 and M0_USE_DAC_0 become "1" and the other
    // flags "0". Whole ids are compared, so choosing HAL_MCPWM_0_1 does not set the flag of
    // HAL_MCPWM_0.
    QString chosen = GetParamValue(motor.toLower() + QStringLiteral("_periphs"));
    chosen.remove(QLatin1Char(' '));
    const QStringList parts = chosen.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &id : UseIds()) {
        defineValues.insert(motor + QStringLiteral("_USE_") + WithoutHal(id),
                            parts.contains(id) ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

void FormMidwarePlat::MapOpaGain(const QString &opa)
{
    const QString gain = PeriphParam(HalPrefix + opa, QStringLiteral("gain"));
    const QString key = opa + QStringLiteral("_mode");
    int index = -1;
    // Without a series, or when the gain is not among its options, the index stays -1 and the gain
    // text itself becomes the value.
    if (mcu && mcu->series) {
        const ParamModel param = mcu->series->FindParam(QStringLiteral("OPA"), QStringLiteral("gain"));
        index = param.Valid() ? param.ValueIndex(gain) : -1;
    }
    // The OPA page casts the value to its gain type, so the index counts the series' options.
    defineValues.insert(key, index >= 0 ? QString::number(index) : gain);
    // The index alone does not tell the gain, so its text goes along as a remark, except when it
    // is empty or "0".
    if (!gain.isEmpty() && gain != QLatin1String("0"))
        defineComments.insert(key, gain);
}

void FormMidwarePlat::MapDacVoltage(const QString &dac)
{
    defineValues.insert(dac + QStringLiteral("_VoltagemV"), PeriphParam(HalPrefix + dac, QStringLiteral("init_mv")));
}

void FormMidwarePlat::MapMcpwmTiming(const QString &mcpwm)
{
    const QString page = HalPrefix + mcpwm;
    defineValues.insert(mcpwm + QStringLiteral("_Freq"), PeriphParam(page, QStringLiteral("freq")));
    defineValues.insert(mcpwm + QStringLiteral("_Period"), PeriphParam(page, QStringLiteral("th")));
    defineValues.insert(mcpwm + QStringLiteral("_PDead"), PeriphParam(page, QStringLiteral("p_dead")));
    defineValues.insert(mcpwm + QStringLiteral("_NDead"), PeriphParam(page, QStringLiteral("n_dead")));
    // Without two sampling counts the header derives them from its own period define.
    QString tmr0 = QStringLiteral("40-ZQVCFG_%1_Period").arg(mcpwm);
    QString tmr1 = QStringLiteral("ZQVCFG_%1_Period-1").arg(mcpwm);
    // "40,2000" gives TMR0 = 40 and TMR1 = 2000. An empty text or a single value such as "0"
    // splits into one part, and the expressions above stay. They name the define that
    // WriteDefine() prints for this instance's "_Period" key, so that key and these texts must
    // change together.
    const QStringList counts = PeriphParam(page, QStringLiteral("t_adc")).split(QLatin1Char(','));
    if (counts.size() == 2) {
        tmr0 = counts.at(0);
        tmr1 = counts.at(1);
    }
    defineValues.insert(mcpwm + QStringLiteral("_TMR0"), tmr0);
    defineValues.insert(mcpwm + QStringLiteral("_TMR1"), tmr1);
}

// ---- Motor signals -----------------------------------------------------------------------

void FormMidwarePlat::MapLabelledPins(const QString &afPrefix, const QString &pattern, int group,
                                      const QStringList &signalNames, const QString &keySuffix, const QString &valueFormat)
{
    // The first pass collects a number per label, the second looks up each motor and signal. With
    // the voltage pattern, a pin with function "ADC0_CH5" and label "M0_BEMF_A" stores 5 under
    // that label, and M0_BEMF_A_CHANNEL becomes HAL_ADC_CHANNEL_5.
    const QRegularExpression function(pattern);
    QMap<QString, int> numbers;
    for (const GpioConfig &pin : PinRecords()) {
        if (!pin.af.startsWith(afPrefix) || pin.userLabel.isEmpty())
            continue;
        const QRegularExpressionMatch match = function.match(pin.af);
        if (match.hasMatch())
            numbers.insert(pin.userLabel, match.captured(group).toInt());
    }
    // Every motor and signal gets an entry, so a label that no pin carries shows up as "NULL".
    for (const QString &motor : Motors()) {
        for (const QString &signal : signalNames) {
            const QString label = motor + QLatin1Char('_') + signal;
            const auto found = numbers.constFind(label);
            defineValues.insert(label + keySuffix,
                                found == numbers.constEnd() ? QStringLiteral("NULL") : valueFormat.arg(*found));
        }
    }
}

void FormMidwarePlat::MapCurrentChannels()
{
    // Only the op-amp's number is captured, so its input and output pins lead to the same channel:
    // "OPA1_IP" and "OPA1_OUT" both give HAL_ADC_CHANNEL_OPA1.
    MapLabelledPins(QStringLiteral("OPA"), QStringLiteral("^OPA(\\d+)(_IP|_IN|_IP_B|_IN_B|_OUT|_OUT_B)"), 1,
                    CurrentSignals, QStringLiteral("_CHANNEL"), QStringLiteral("HAL_ADC_CHANNEL_OPA%1"));
}

void FormMidwarePlat::MapVoltageChannels()
{
    // The converter's number is matched but not captured; the value names the channel alone.
    // MapAdcSequences() is where the converter counts.
    MapLabelledPins(QStringLiteral("ADC"), QStringLiteral("^ADC\\d*_CH(\\d+)$"), 1, VoltageSignals,
                    QStringLiteral("_CHANNEL"), QStringLiteral("HAL_ADC_CHANNEL_%1"));
}

void FormMidwarePlat::MapPwmPorts()
{
    // Group 2 is the channel, and the P and N pins of a channel give the same port: "MCPWM0_CH1P"
    // becomes HAL_MCPWM_PORT_1. The suffix is empty, so the key is the label itself.
    MapLabelledPins(QStringLiteral("MCPWM"), QStringLiteral("^MCPWM(\\d*)_CH(\\d+)[PN]$"), 2, PwmSignals, QString(),
                    QStringLiteral("HAL_MCPWM_PORT_%1"));
}

void FormMidwarePlat::MapAdcSequences()
{
    // Label -> "<adc>,HAL_ADC_CHANNEL_<n>".
    const QRegularExpression function(QStringLiteral("^ADC(\\d*)_CH(\\d+)$"));
    QMap<QString, QString> channels;
    for (const GpioConfig &pin : PinRecords()) {
        if (!pin.af.startsWith(QLatin1String("ADC")) || pin.userLabel.isEmpty())
            continue;
        const QRegularExpressionMatch match = function.match(pin.af);
        if (!match.hasMatch())
            continue;
        // A function without a converter number, such as "ADC_CH3", counts as converter 0.
        const int adc = match.captured(1).isEmpty() ? 0 : match.captured(1).toInt();
        channels.insert(pin.userLabel, QStringLiteral("%1,HAL_ADC_CHANNEL_%2").arg(QString::number(adc), match.captured(2)));
    }

    // "<adc>,<channel>" -> "<register prefix>,<slot>"; a channel sampled twice keeps the later slot.
    const bool sharedPrefix = !mcu || IsOneOf(SeriesName(), {"zqv3m41x", "zqv3m17x"});
    QMap<QString, QString> sequences;
    for (int n = 0; n < 4; ++n) {
        const QString page = QStringLiteral("HAL_ADC_%1").arg(n);
        // The register names carry the converter's number, except on the series with a shared
        // prefix or when no chip is set.
        const QString prefix = sharedPrefix ? QStringLiteral("ADC_") : QStringLiteral("ADC%1_").arg(n);
        for (int s = 0; s < 20; ++s) {
            const QString sampled = PeriphParam(page, QStringLiteral("samp_seq%1").arg(s));
            // The key has the same form as the values in channels, so a channel entry can be
            // looked up here directly. If samp_seq3 of HAL_ADC_0 is HAL_ADC_CHANNEL_5,
            // "0,HAL_ADC_CHANNEL_5" maps to "ADC0_,3", or to "ADC_,3" with the shared prefix. A
            // "0" makes a key such as "0,0", which no channel text equals.
            if (!sampled.isEmpty())
                sequences.insert(QStringLiteral("%1,%2").arg(QString::number(n), sampled), prefix + QLatin1Char(',') + QString::number(s));
        }
    }

    for (const QString &motor : Motors()) {
        for (const QString &signal : VoltageSignals)
            WriteAdcDataMacros(motor + QLatin1Char('_') + signal, channels, sequences);
    }
}

void FormMidwarePlat::WriteAdcDataMacros(const QString &label, const QMap<QString, QString> &channels,
                                         const QMap<QString, QString> &sequences)
{
    const QString key = QStringLiteral("GET_%1_DATA").arg(label);
    const auto channel = channels.constFind(label);
    // Two lookups in a row, label to channel and channel to slot. An unknown label goes straight
    // to the end iterator, since channel must not be dereferenced then, and one test below covers
    // both misses.
    const auto sequence = channel == channels.constEnd() ? sequences.constEnd() : sequences.constFind(*channel);
    if (sequence == sequences.constEnd()) {
        defineValues.insert(key, QStringLiteral("NULL"));
        return;
    }
    const int comma = sequence->indexOf(QLatin1Char(','));
    const QString prefix = sequence->left(comma);
    const int slot = sequence->mid(comma + 1).toInt();
    const QRegularExpressionMatch number = QRegularExpression(QStringLiteral("HAL_ADC_CHANNEL_(\\d+)")).match(*channel);
    const int ch = number.hasMatch() ? number.captured(1).toInt() : -1;
    // Channels 4 to 7 of that series deliver offset data.
    QString expression = SeriesName() == QLatin1String("zqv3m26x") && ch >= 4 && ch <= 7
                             ? QStringLiteral("((int16_t)(HAL_REG_READ(%1DAT%2) + 0x5555))")
                             : QStringLiteral("((int16_t)HAL_REG_READ(%1DAT%2))");
    // Prefix "ADC0_" and slot 3 give the register ADC0_DAT3. The number is the slot in the
    // sampling sequence, not the channel, which appears only in the remark added below.
    expression = expression.arg(prefix, QString::number(slot));
    if (ch >= 0)
        expression += QStringLiteral("  /* ADC CH%1 */").arg(ch);
    defineValues.insert(key, expression);
}

// ---- Break-fail groups -------------------------------------------------------------------

QList<FormMidwarePlat::BreakFailGroup> FormMidwarePlat::MapBreakFailIrqs() const
{
    struct Group
    {
        const char *name;
        QStringList instances;
    };
    QList<Group> groups;
    // With no chip the name is empty and the last branch applies: one group, EPWM0, on
    // HAL_MCPWM_0.
    const QString series = mcu ? SeriesName() : QString();
    if (series == QLatin1String("zqv3m38x")) {
        groups = {{"EPWM0", {QStringLiteral("HAL_MCPWM_0")}}, {"EPWM1", {QStringLiteral("HAL_MCPWM_0_1")}}};
    } else if (series == QLatin1String("zqv3m73x")) {
        groups = {{"EPWM0", {QStringLiteral("HAL_MCPWM_0"), QStringLiteral("HAL_MCPWM_0_1")}},
                  {"EPWM1", {QStringLiteral("HAL_MCPWM_1"), QStringLiteral("HAL_MCPWM_1_1")}}};
    } else {
        groups = {{"EPWM0", {QStringLiteral("HAL_MCPWM_0")}}};
    }

    QList<BreakFailGroup> result;
    for (const Group &group : qAsConst(groups)) {
        BreakFailGroup found{QLatin1String(group.name), 0};
        bool done = false;
        for (const QString &instance : group.instances) {
            // The first fail input with a selection decides, going through the instances in order
            // and through inputs 0 to 3 of each. Setting done ends this loop by its condition and
            // the outer one by the break.
            for (int f = 0; f < 4 && !done; ++f) {
                const QString sel = PeriphParam(instance, QStringLiteral("fail%1_sel").arg(f));
                if (IsValidSel(sel) && sel != QLatin1String("0")) {
                    // Inputs 2 and 3 fold onto 0 and 1: if only fail3_sel is set, the index is 3 %
                    // 2 = 1.
                    found.failIndex = f % 2;
                    done = true;
                }
            }
            if (done)
                break;
        }
        // A group without any selected input is still reported, with index 0, so its defines are
        // written all the same.
        result << found;
    }
    return result;
}
