/*
 * Writes the watchdog's init lines, the enable call before the reset time in milliseconds, and a
 * single feed call as the example.
 */
#include "formperiphiwdg.h"

FormPeriphIwdg::FormPeriphIwdg(QWidget *parent)
    : FormPeriphNoIrq(parent)
{
}

QStringList FormPeriphIwdg::GenInitCode()
{
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_IWDG_Enable"));
    AppendInstanceCall(lines, QStringLiteral("HAL_IWDG_SetResetTimemS"), {GetParamValue(QStringLiteral("reset_ms"))});
    return lines;
}

QStringList FormPeriphIwdg::GenExampleCode()
{
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_IWDG_Feed"));
    return lines;
}
