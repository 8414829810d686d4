/*
 * Writes the encoder's init lines, with limit and mode ahead of the pins, and an example that
 * reads the counter into a variable.
 */
#include "formperiphqep.h"

FormPeriphQep::FormPeriphQep(QWidget *parent)
    : FormPeriphCommon(parent)
{
}

QStringList FormPeriphQep::GenInitCode()
{
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_QEP_Enable"));
    AppendInstanceCall(lines, QStringLiteral("HAL_QEP_SetTh"), {GetParamValue(QStringLiteral("th"))});
    AppendInstanceCall(lines, QStringLiteral("HAL_QEP_SetMode"), {GetParamValue(QStringLiteral("mode"))});
    AppendBlankLine(lines);
    AppendGPIOCalls(lines, QStringLiteral("HAL_QEP_SetGpio"),
                    {QStringLiteral("Z"), QStringLiteral("CH0"), QStringLiteral("CH1"), QStringLiteral("CH2"),
                     QStringLiteral("CH3")});
    AppendIrqEnable(lines);
    return lines;
}

QStringList FormPeriphQep::GenExampleCode()
{
    // Named after the index, so that two encoders' examples can share one file.
    const QString counter = QStringLiteral("qep%1Cnt").arg(periph.index);
    // For index "0" the variable is qep0Cnt. Being static, it keeps the last reading between
    // calls, and the cast to void stops compilers from warning that it is set but not used.
    return {
        QStringLiteral("    static uint32_t %1 = 0;").arg(counter),
        QStringLiteral("    %1 = HAL_QEP_ReadCnt(%2);").arg(counter, periph.name),
        QStringLiteral("    (void)%1;").arg(counter),
    };
}
