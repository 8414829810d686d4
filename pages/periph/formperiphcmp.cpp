/*
 * Builds the comparator's initialisation lines in a fixed order: enable, channels and filter, then
 * hysteresis if it is needed, then the pins.
 */
#include "formperiphcmp.h"

#include "pages/framework/pagevalues.h"

FormPeriphCmp::FormPeriphCmp(QWidget *parent)
    : FormPeriphNoIrq(parent)
{
}

QStringList FormPeriphCmp::GenInitCode()
{
    const QStringList inputs{QStringLiteral("_IP0"), QStringLiteral("_IP1"), QStringLiteral("_IP2"), QStringLiteral("_IP3"),
                             QStringLiteral("_IP4"), QStringLiteral("_IP5"), QStringLiteral("_IN")};
    const QStringList output{QStringLiteral("_OUT")};
    const QString hysteresis = GetParamValue(QStringLiteral("hys"));

    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_CMP_Enable"));
    AppendInstanceCall(lines, QStringLiteral("HAL_CMP_SetChannel"),
                       {GetParamValue(QStringLiteral("ch_p")), GetParamValue(QStringLiteral("ch_n"))});
    AppendInstanceCall(lines, QStringLiteral("HAL_CMP_SetDigitalFilter"), {GetParamValue(QStringLiteral("filter"))});
    // 20 mV is the comparator's reset state.
    if (!hysteresis.isEmpty() && hysteresis != QLatin1String("HAL_CMP_HYS_20mV"))
        AppendInstanceCall(lines, QStringLiteral("HAL_CMP_SetHysteresis"), {hysteresis});
    // The blank line sets the pin calls apart from the settings, so it is added only when at least
    // one of the eight pins is assigned. Inputs and output are joined for the test because either
    // group may be the only one with a pin.
    if (!AllEmpty(ModuleGPIOs(inputs + output)))
        AppendBlankLine(lines);
    AppendGPIOCalls(lines, QStringLiteral("HAL_CMP_SetGpioIn"), inputs);
    AppendGPIOCalls(lines, QStringLiteral("HAL_CMP_SetGpioOut"), output);
    return lines;
}
