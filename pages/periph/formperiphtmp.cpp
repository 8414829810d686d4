/*
 * Links the sensor to the ADC slot that samples it and writes code from that link. The refresh
 * stores "adc,sequence" in the "adc_ch" row, and the example splits it again. It must therefore
 * run before the example is generated, or the text follows an outdated link.
 */
#include "formperiphtmp.h"

#include "formperiphadc.h"

#include "pages/framework/formgpio.h"
#include "pages/framework/genflags.h"
#include "pages/framework/pinpageof.h"

FormPeriphTmp::FormPeriphTmp(QWidget *parent)
    : FormPeriphNoIrq(parent)
{
}

QString FormPeriphTmp::NotConfiguredText()
{
    return QStringLiteral("未配置-请在ADC页面选择配置");
}

void FormPeriphTmp::RefreshLinkedParams()
{
    // Starts from the placeholder, so a link that no longer exists is replaced instead of kept.
    QString link = NotConfiguredText();
    if (FormGPIO *pins = PinPageOf(this)) {
        for (FormPeriph *page : pins->FindPeriphs(QStringLiteral("ADC"))) {
            const auto *adc = qobject_cast<const FormPeriphAdc *>(page);
            QString adcName;
            QString sequence;
            // The cast gives null for a page of another class, which is skipped. The first ADC
            // page with a match wins.
            if (adc && adc->FindTmpSequence(periph.index, adcName, sequence)) {
                link = adcName + QLatin1Char(',') + sequence;
                break;
            }
        }
    }
    SetParamValue(QStringLiteral("adc_ch"), link);
}

QStringList FormPeriphTmp::GenInitCode()
{
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_TMP_Enable"));
    return lines;
}

QStringList FormPeriphTmp::GenExampleCode()
{
    const QString link = GetParamValue(QStringLiteral("adc_ch"));
    // The comma tells a link from the placeholder, so the placeholder text must not contain an
    // ASCII comma.
    if (!link.contains(QLatin1Char(',')))
        return {};
    const QString adc = link.section(QLatin1Char(','), 0, 0);
    const QString sequence = link.section(QLatin1Char(','), 1, 1);
    QStringList lines;
    AppendLine(lines, QStringLiteral("    static int32_t tmp_value;"));
    // The assignment is passed as part of the function name, so the generated statement stores the
    // result.
    AppendInstanceCall(lines, QStringLiteral("tmp_value = HAL_TMP_GetTemperature"), {adc, sequence});
    // example.c includes the RTT header, which defines PRINTF, only while RTT is generated.
    if (g_rttEnabled)
        AppendLine(lines, QStringLiteral("    PRINTF(\"get tempreture=%ld\\r\\n\", tmp_value);"));
    else
        AppendLine(lines, QStringLiteral("    (void)tmp_value;"));
    return lines;
}
