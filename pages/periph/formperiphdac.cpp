/*
 * Generates the DAC's initialisation and an example that ramps the output. Whether the start
 * voltage is a macro name or the page's own value depends on a global flag read at generation
 * time.
 */
#include "formperiphdac.h"

#include "pages/framework/genflags.h"

FormPeriphDac::FormPeriphDac(QWidget *parent)
    : FormPeriphNoIrq(parent)
{
}

QStringList FormPeriphDac::GenInitCode()
{
    // With the platform layer the voltage is its configuration macro (defined in its header).
    const QString voltage = g_platformEnabled ? QStringLiteral("ZQVCFG_DAC_%1_VoltagemV").arg(periph.index)
                                              : GetParamValue(QStringLiteral("init_mv"));
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_DAC_Enable"));
    // Any value other than ENABLE, an empty one included, takes the disable branch, and the pin
    // call is then left out even if a pin is assigned.
    if (GetParamValue(QStringLiteral("out_en")) == QLatin1String("ENABLE")) {
        AppendInstanceCall(lines, QStringLiteral("HAL_DAC_Out2GpioEnable"));
        AppendGPIOCall(lines, QStringLiteral("HAL_DAC_SetGpioOut"), GetModuleGPIO(QStringLiteral("_OUT")));
    } else {
        AppendInstanceCall(lines, QStringLiteral("HAL_DAC_Out2GpioDisable"));
    }
    AppendBlankLine(lines);
    AppendInstanceCall(lines, QStringLiteral("HAL_DAC_SetOutVoltagemV"), {voltage});
    return lines;
}

QStringList FormPeriphDac::GenExampleCode()
{
    // t is static, so the ramp goes on from one run to the next: 100, 200 and so on to 2000; the
    // next step, 2100, becomes 0 before it is output.
    QStringList lines{
        QStringLiteral("    static uint16_t t;"),
        QStringLiteral("    t += 100;"),
        QStringLiteral("    if (t >= 2048)"),
        QStringLiteral("    {"),
        QStringLiteral("        t = 0;"),
        QStringLiteral("    }"),
    };
    AppendInstanceCall(lines, QStringLiteral("HAL_DAC_SetOutVal"), {QStringLiteral("t")});
    return lines;
}
