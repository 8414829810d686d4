/*
 * Generates the DSP enable call and a short example that stores a sine and a cosine in static
 * variables.
 */
#include "formperiphdsp.h"

FormPeriphDsp::FormPeriphDsp(QWidget *parent)
    : FormPeriphNoIrq(parent)
{
}

QStringList FormPeriphDsp::GenInitCode()
{
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_DSP_Enable"));
    return lines;
}

QStringList FormPeriphDsp::GenExampleCode()
{
    QStringList lines{QStringLiteral("    static int16_t sin_value;"), QStringLiteral("    static int16_t cos_value;")};
    // The assignment is passed as part of the function name, so the call helper writes the
    // complete statement.
    AppendInstanceCall(lines, QStringLiteral("sin_value = HAL_DSP_Sin"), {QStringLiteral("90")});
    AppendInstanceCall(lines, QStringLiteral("cos_value = HAL_DSP_Cos"), {QStringLiteral("90")});
    // The void casts keep a compiler from warning that the variables are set but not used.
    AppendLine(lines, QStringLiteral("    (void)sin_value;"));
    AppendLine(lines, QStringLiteral("    (void)cos_value;"));
    return lines;
}
