/*
 * Builds the ADC initialisation text from the page's parameter values and assigned pins, and
 * answers which sequence slot samples a given temperature sensor. The generator and the lookup
 * share one pair of naming helpers, so slot i is read from samp_seq<i> and named
 * HAL_ADC_SAMP_SEQUENCE_<i> in both.
 */
#include "formperiphadc.h"

#include "motorlabels.h"

namespace {

QString SequenceParam(int position)
{
    return QStringLiteral("samp_seq%1").arg(position);
}

QString SequenceMacro(int position)
{
    return QStringLiteral("HAL_ADC_SAMP_SEQUENCE_%1").arg(position);
}

} // namespace

FormPeriphAdc::FormPeriphAdc(QWidget *parent)
    : FormPeriphCommon(parent)
{
}

QStringList FormPeriphAdc::GenInitCode()
{
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_ADC_Enable"));
    AppendInstanceCall(lines, QStringLiteral("HAL_ADC_SetTriggerSignal"), {GetParamValue(QStringLiteral("adc_trig"))});
    AppendInstanceCall(lines, QStringLiteral("HAL_ADC_SetReference"), {GetParamValue(QStringLiteral("adc_ref"))});
    AppendInstanceCall(lines, QStringLiteral("HAL_ADC_SetSamplingQuantity"),
                       {GetParamValue(QStringLiteral("samp_num1")), GetParamValue(QStringLiteral("samp_num2"))});
    AppendBlankLine(lines);
    // An empty slot gives no call, and the others keep their own index: with only positions 0 and
    // 3 set, the macros end in 0 and 3, not in 0 and 1.
    for (int i = 0; i < SequenceLength; ++i) {
        const QString channel = GetParamValue(SequenceParam(i));
        if (!channel.isEmpty())
            AppendInstanceCall(lines, QStringLiteral("HAL_ADC_SetSamplingChannel"), {SequenceMacro(i), channel});
    }
    AppendBlankLine(lines);
    for (int i = 0; i < SequenceLength; ++i)
        AppendGPIOCall(lines, QStringLiteral("HAL_ADC_SetGpioIn"), GetModuleGPIO(QStringLiteral("_CH%1").arg(i)));
    AppendGPIOCalls(lines, QStringLiteral("HAL_ADC_SetGpioTriggerOut"),
                    {QStringLiteral("_TRIGGER"), QStringLiteral("_TRIGGER0"), QStringLiteral("_TRIGGER1"),
                     QStringLiteral("_TRIGGER2"), QStringLiteral("_TRIGGER3")});
    AppendIrqEnable(lines);
    return lines;
}

QStringList FormPeriphAdc::UserLabelChoices() const
{
    return MotorLabelChoices({QStringLiteral("BUS_VOL"), QStringLiteral("VSP"), QStringLiteral("BEMF_A"),
                              QStringLiteral("BEMF_B"), QStringLiteral("BEMF_C")},
                             mcu);
}

// Compares the whole channel text, so tmpIndex "1" matches HAL_ADC_CHANNEL_TMP1 but not
// HAL_ADC_CHANNEL_TMP10. The scan runs upward and stops at the first match, which is why a sensor
// sampled twice reports its lower slot.
bool FormPeriphAdc::FindTmpSequence(const QString &tmpIndex, QString &adcName, QString &sequence) const
{
    const QString sensor = QStringLiteral("HAL_ADC_CHANNEL_TMP") + tmpIndex;
    for (int i = 0; i < SequenceLength; ++i) {
        if (GetParamValue(SequenceParam(i)) == sensor) {
            adcName = periph.name;
            sequence = SequenceMacro(i);
            return true;
        }
    }
    return false;
}
