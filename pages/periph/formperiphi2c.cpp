/*
 * Builds the C text for one I2C instance as lists of lines. The init body sets the rate and pins
 * before the bus reset, and the example writes four three-byte records. Values are read from the
 * page at each call, so the text follows its current state.
 */
#include "formperiphi2c.h"

FormPeriphI2c::FormPeriphI2c(QWidget *parent)
    : FormPeriphCommon(parent)
{
}

QStringList FormPeriphI2c::GenInitCode()
{
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_I2C_Enable"));
    AppendInstanceCall(lines, QStringLiteral("HAL_I2C_SetBaud"), {GetParamValue(QStringLiteral("baud"))});
    AppendBlankLine(lines);
    AppendGPIOCall(lines, QStringLiteral("HAL_I2C_SetGpioScl"), GetModuleGPIO(QStringLiteral("SCL")));
    AppendGPIOCall(lines, QStringLiteral("HAL_I2C_SetGpioSda"), GetModuleGPIO(QStringLiteral("SDA")));
    AppendBlankLine(lines);
    // Emitted after both pin calls, so the generated code has SCL and SDA assigned by the time the
    // reset runs.
    AppendInstanceCall(lines, QStringLiteral("HAL_I2C_BusReset"));
    AppendIrqEnable(lines);
    return lines;
}

QStringList FormPeriphI2c::GenExampleCode()
{
    // Only the first line is filled in. The loop bound 4 and the length 3 repeat the dimensions of
    // data, so change them together.
    return {
        QStringLiteral("    HAL_I2C_x i2c_x = %1;").arg(periph.name),
        QStringLiteral("    uint8_t addr = 0xA0;"),
        QString(),
        QStringLiteral("    u8 data[4][3] = {"),
        QStringLiteral("        {0x05, 0x00, 0x00},"),
        QStringLiteral("        {0x0B, 0x00, 0x0C},"),
        QStringLiteral("        {0x16, 0x00, 0x17},"),
        QStringLiteral("        {0x21, 0x00, 0x22},"),
        QStringLiteral("    };"),
        QString(),
        QStringLiteral("    for (int i = 0; i < 4; i++)"),
        QStringLiteral("    {"),
        QStringLiteral("        HAL_I2C_TxData(i2c_x, addr, data[i], 3);"),
        QStringLiteral("        SoftDelaymS(50);"),
        QStringLiteral("    }"),
    };
}
