/*
 * Writes the amplifier's init lines and offers the motor current labels for its pins. The gain is
 * either a row of the page or a cast configuration macro, and both forms feed the same call.
 */
#include "formperiphopa.h"

#include "motorlabels.h"

#include "pages/framework/genflags.h"

FormPeriphOpa::FormPeriphOpa(QWidget *parent)
    : FormPeriphNoIrq(parent)
{
}

QStringList FormPeriphOpa::GenInitCode()
{
    // With the platform layer the gain is its configuration macro (defined in its header).
    const QString gain = g_platformEnabled ? QStringLiteral("(HAL_OPA_GAIN_x)ZQVCFG_OPA_%1_mode").arg(periph.index)
                                           : GetParamValue(QStringLiteral("gain"));
    // Only the exact text "ENABLE" routes the output to a pin; an empty row selects the disable
    // call.
    const bool toPin = GetParamValue(QStringLiteral("out_en")) == QLatin1String("ENABLE");
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_OPA_Enable"));
    AppendInstanceCall(lines, QStringLiteral("HAL_OPA_SetGain"), {gain});
    AppendBlankLine(lines);
    AppendInstanceCall(lines, toPin ? QStringLiteral("HAL_OPA_Out2GpioEnable") : QStringLiteral("HAL_OPA_Out2GpioDisable"));
    AppendGPIOCalls(lines, QStringLiteral("HAL_OPA_SetGpioIn"),
                    {QStringLiteral("_IP"), QStringLiteral("_IP_B"), QStringLiteral("_IN"), QStringLiteral("_IN_B")});
    // Does not depend on toPin: the pin chosen for "_OUT" is passed on even when the output
    // routing is disabled.
    AppendGPIOCall(lines, QStringLiteral("HAL_OPA_SetGpioOut"), GetModuleGPIO(QStringLiteral("_OUT")));
    return lines;
}

QStringList FormPeriphOpa::UserLabelChoices() const
{
    return MotorLabelChoices({QStringLiteral("CURRETN_A"), QStringLiteral("CURRETN_B"), QStringLiteral("CURRETN_C"),
                              QStringLiteral("BUS_CURRETN")},
                             mcu);
}
