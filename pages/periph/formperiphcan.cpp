/*
 * Turns the CAN page's parameters and pins into initialisation code, a transmit example and the
 * body of an interrupt example. The methods return lines of C text, so the HAL calls in them run
 * in the generated firmware and not here. Initialisation depends on the page's values; the
 * interrupt body is a fixed template in which only the instance name varies.
 */
#include "formperiphcan.h"

#include "pages/framework/pagevalues.h"

FormPeriphCan::FormPeriphCan(QWidget *parent)
    : FormPeriphIrqExample(parent)
{
}

QStringList FormPeriphCan::GenInitCode()
{
    const QString fastBaud = GetParamValue(QStringLiteral("fbaud"));
    const QString sampleOffset = GetParamValue(QStringLiteral("sspoff"));
    QStringList lines;
    AppendInstanceCall(lines, QStringLiteral("HAL_CAN_Enable"));
    AppendInstanceCall(lines, QStringLiteral("HAL_CAN_SetBaud"), {GetParamValue(QStringLiteral("baud"))});
    // The fast rate and the compensation offset are tested separately, so either call can appear
    // in the output without the other.
    if (IsNonZero(fastBaud))
        AppendInstanceCall(lines, QStringLiteral("HAL_CAN_SetFastBaud"), {fastBaud});
    if (IsNonZero(sampleOffset))
        AppendInstanceCall(lines, QStringLiteral("HAL_CAN_SetTDC"), {sampleOffset});
    // The filter arguments are literals, so no page parameter changes them. 0x1FFFFFFF has 29 one
    // bits, the width of an extended CAN identifier.
    AppendInstanceCall(lines, QStringLiteral("HAL_CAN_IDx_Filter"),
                       {QStringLiteral("HAL_CAN_AE_0"), QStringLiteral("0x00"), QStringLiteral("0x1FFFFFFF"),
                        QStringLiteral("HAL_CAN_IDEFilter_All")});
    AppendBlankLine(lines);
    AppendGPIOCall(lines, QStringLiteral("HAL_CAN_SetGpioTx"), GetModuleGPIO(QStringLiteral("_TX")));
    AppendGPIOCall(lines, QStringLiteral("HAL_CAN_SetGpioRx"), GetModuleGPIO(QStringLiteral("_RX")));
    AppendIrqEnable(lines);
    return lines;
}

// Transmits on the first controller whatever this page's instance is.
QStringList FormPeriphCan::GenExampleCode()
{
    // The generated loop waits until the controller has stopped sending before it hands over the
    // next frame. Its bound of 5 and the data length of 8 must match the dimensions of msgs.
    return {
        QStringLiteral("    static u8 msgs[5][8] = {"),
        QStringLiteral("        {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, },"),
        QStringLiteral("        {0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, },"),
        QStringLiteral("        {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, },"),
        QStringLiteral("        {0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, },"),
        QStringLiteral("        {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, },"),
        QStringLiteral("    };"),
        QStringLiteral("    "),
        QStringLiteral("    for (int i = 0; i < 5; i++)"),
        QStringLiteral("    {"),
        QStringLiteral("        while (HAL_CAN_Txing(HAL_CAN_0))"),
        QStringLiteral("        {"),
        QStringLiteral("        }"),
        QStringLiteral("        HAL_CAN_TxData(HAL_CAN_0, i, HAL_CAN_FRAME_IDE0_RTR0, msgs[i], 8);"),
        QStringLiteral("    }"),
    };
}

// The receive flag is tested once, then the inner while keeps reading until HAL_CAN_RxData returns
// zero, so several frames waiting behind one interrupt are all taken. The clear call stands
// outside the if and therefore runs also when the receive flag was not set.
QStringList FormPeriphCan::IrqExampleBody()
{
    const QString &can = periph.name;
    return {
        QStringLiteral("    if (HAL_CAN_IrqRxDoneFlg(%1))").arg(can),
        QStringLiteral("    {"),
        QStringLiteral("        while (HAL_CAN_RxData(%1))").arg(can),
        QStringLiteral("        {"),
        QStringLiteral("            u32 id = HAL_CAN_RxDataID(%1);").arg(can),
        QStringLiteral("            u8 ide = HAL_CAN_RxDataIde(%1);").arg(can),
        QStringLiteral("            u8 rtr = HAL_CAN_RxDataRtr(%1);").arg(can),
        QStringLiteral("            u8 len = HAL_CAN_RxDataLen(%1);").arg(can),
        QStringLiteral("            u8 buf[8] = {0};"),
        QStringLiteral("            HAL_CAN_RxDataBuf(%1, buf);").arg(can),
        QStringLiteral("            "),
        QStringLiteral("            // todo, handle buf"),
        QStringLiteral("        }"),
        QStringLiteral("    }"),
        QStringLiteral("    HAL_CAN_IrqAllClear(%1);").arg(can),
    };
}
