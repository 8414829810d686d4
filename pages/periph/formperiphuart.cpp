/*
 * Writes the UART's init lines, a transmit example and the body of the function its interrupt
 * handler calls. Rate, mode and polarity are set before the pins, and the interrupt lines come
 * last. The inherited form supplies the name and head that go with the body.
 */
#include "formperiphuart.h"

#include "pages/framework/pagevalues.h"

FormPeriphUart::FormPeriphUart(QWidget *parent)
    : FormPeriphIrqExample(parent)
{
}

QStringList FormPeriphUart::GenInitCode()
{
    // Both pins are read first because the blank line below depends on them: it is left out when
    // neither is assigned.
    const QString tx = GetModuleGPIO(QStringLiteral("_TXD"));
    const QString rx = GetModuleGPIO(QStringLiteral("_RXD"));
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_UART_Enable"));
    AppendInstanceCall(lines, QStringLiteral("HAL_UART_SetBaud"), {GetParamValue(QStringLiteral("baud"))});
    AppendInstanceCall(lines, QStringLiteral("HAL_UART_SetMode"), {GetParamValue(QStringLiteral("mode"))});
    AppendInstanceCall(lines, QStringLiteral("HAL_UART_SetPolarity"), {GetParamValue(QStringLiteral("pol"))});
    if (!AllEmpty({tx, rx}))
        AppendBlankLine(lines);
    AppendGPIOCall(lines, QStringLiteral("HAL_UART_SetGpioTx"), tx);
    AppendGPIOCall(lines, QStringLiteral("HAL_UART_SetGpioRx"), rx);
    AppendIrqEnable(lines);
    return lines;
}

QStringList FormPeriphUart::GenExampleCode()
{
    // The length "8" in the call repeats the array's size, so the two must change together.
    QStringList lines{QStringLiteral("    uint8_t uart_data[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};")};
    AppendInstanceCall(lines, QStringLiteral("HAL_UART_TxData"), {QStringLiteral("uart_data"), QStringLiteral("8")});
    return lines;
}

QStringList FormPeriphUart::IrqExampleBody()
{
    // Tests the receive flag before reading the buffer, so a call for another interrupt cause
    // reads nothing. The instance name is filled into both calls.
    return {
        QStringLiteral("    if (HAL_UART_IrqRxDoneFlg(%1))").arg(periph.name),
        QStringLiteral("    {"),
        QStringLiteral("        u8 data = HAL_UART_ReadBuffer(%1);").arg(periph.name),
        QStringLiteral("        "),
        QStringLiteral("        // todo, handle data"),
        QStringLiteral("    }"),
    };
}
