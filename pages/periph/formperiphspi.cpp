/*
 * Writes the SPI instance's init lines and a transfer example. Rate and mode come from the page's
 * rows and precede the four pin calls; the interrupt lines close the body. The example sends and
 * receives eight bytes in one call.
 */
#include "formperiphspi.h"

FormPeriphSpi::FormPeriphSpi(QWidget *parent)
    : FormPeriphCommon(parent)
{
}

QStringList FormPeriphSpi::GenInitCode()
{
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_SPI_Enable"));
    AppendInstanceCall(lines, QStringLiteral("HAL_SPI_SetBaud"), {GetParamValue(QStringLiteral("baud"))});
    AppendInstanceCall(lines, QStringLiteral("HAL_SPI_SetMode"), {GetParamValue(QStringLiteral("mode"))});
    AppendBlankLine(lines);
    AppendGPIOCall(lines, QStringLiteral("HAL_SPI_SetGpioDi"), GetModuleGPIO(QStringLiteral("DI")));
    AppendGPIOCall(lines, QStringLiteral("HAL_SPI_SetGpioDo"), GetModuleGPIO(QStringLiteral("DO")));
    AppendGPIOCall(lines, QStringLiteral("HAL_SPI_SetGpioClk"), GetModuleGPIO(QStringLiteral("CLK")));
    AppendGPIOCall(lines, QStringLiteral("HAL_SPI_SetGpioCs"), GetModuleGPIO(QStringLiteral("CS")));
    AppendIrqEnable(lines);
    return lines;
}

QStringList FormPeriphSpi::GenExampleCode()
{
    // Both arrays are static, so they outlive the example function and the received bytes stay
    // readable after it returns. The length "8" passed below repeats their size; change all three
    // together.
    QStringList lines{
        QStringLiteral("    static uint8_t spi_tx_data[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};"),
        QStringLiteral("    static uint8_t spi_rx_data[8] = {0};"),
    };
    // The driver takes the receive buffer first.
    AppendInstanceCall(lines, QStringLiteral("HAL_SPI_RxTxData"),
                       {QStringLiteral("spi_rx_data"), QStringLiteral("spi_tx_data"), QStringLiteral("8")});
    return lines;
}
