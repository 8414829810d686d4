/*
 * Builds a complete little chip in memory, so the page tests need no chip data from disk. The
 * helpers return plain models by value, and the Chip constructor strings them together: parameters
 * first, then their middleware copies, the MCU with its GPIOs, and at last the peripheral and the
 * middleware. The MCU and the series hold plain pointers to each other inside one Chip, so a Chip
 * must stay where it was built and outlive the pages that got its MCU; a copy would still point
 * into the first one.
 */
#pragma once

// A small hand-built chip series for the page tests: one UART-like instance with parameters
// that exercise every tree rule, a few GPIOs, and one middleware.

#include "chipmodel.h"

#include <QStringList>

namespace PageFixture {

inline ValueModel Option(const QString &value, const QString &desc, const QStringList &restrictTo = {})
{
    ValueModel option;
    option.value = value;
    option.desc = desc;
    option.restrictTo = restrictTo;
    return option;
}

// Every parameter starts as a UART one with a description made from its name, so "baud" gets
// "baud说明", which the tree tests expect in column 1.
inline ParamModel Param(const QString &name, const QString &showType, const QString &defaultValue,
                        const QList<ValueModel> &options = {})
{
    ParamModel param;
    param.periphType = QStringLiteral("UART");
    param.name = name;
    param.desc = name + QStringLiteral("说明");
    param.showType = showType;
    param.defaultValue = defaultValue;
    param.optionalValues = options;
    return param;
}

inline GPIOModel Gpio(const QString &name, const QStringList &functions, int group, int pad)
{
    GPIOModel gpio;
    gpio.name = name;
    gpio.type = QStringLiteral("IO");
    gpio.group = group;
    gpio.pad = pad;
    for (const QString &function : functions) {
        AFModel af;
        af.name = function;
        gpio.afs.append(af);
    }
    return gpio;
}

struct Chip
{
    SeriesModel series;
    MCUModel mcu;
    PeriphModel uart;
    MidwareModel midware;

    Chip()
    {
        series.name = QStringLiteral("zqv3m41x");
        QList<ParamModel> &p = series.params;
        // The third option carries a restriction of its own, to HAL_UART_1, while the fixture's
        // instance is HAL_UART_0.
        p << Param(QStringLiteral("baud"), QStringLiteral("COMBO_NOEDIT"), QStringLiteral("115200"),
                   {Option(QStringLiteral("9600"), QStringLiteral("慢")), Option(QStringLiteral("115200"), QStringLiteral("快")),
                    Option(QStringLiteral("921600"), QStringLiteral("极快"), {QStringLiteral("HAL_UART_1")})});
        p << Param(QStringLiteral("parity"), QStringLiteral("COMBO_EDIT"), QStringLiteral("NONE"),
                   {Option(QStringLiteral("NONE"), QStringLiteral("无")), Option(QStringLiteral("ODD"), QStringLiteral("奇"))});
        // Free text: its default is a text and no number.
        p << Param(QStringLiteral("name"), QStringLiteral("LINEEDIT"), QStringLiteral("uart0"));
        p << Param(QStringLiteral("ie"), QStringLiteral("MULTICHECK"), QStringLiteral("0"),
                   {Option(QStringLiteral("UART_RX"), QStringLiteral("接收, 中断")), Option(QStringLiteral("UART_TX"), QStringLiteral("发送"))});
        p << Param(QStringLiteral("priority"), QStringLiteral("LINEEDIT"), QStringLiteral("2"));
        p << Param(QStringLiteral("fixed"), QStringLiteral("LINEEDIT"), QStringLiteral("8"));
        // The flags are set through last(), so each of these lines must directly follow the
        // parameter it is meant for.
        p.last().readonly = 1;
        p << Param(QStringLiteral("secret"), QStringLiteral("LINEEDIT"), QStringLiteral("1"));
        p.last().hidden = 1;
        p << Param(QStringLiteral("only1"), QStringLiteral("LINEEDIT"), QStringLiteral("1"));
        p.last().restrictTo = QStringList{QStringLiteral("HAL_UART_1")};
        p << Param(QStringLiteral("only0"), QStringLiteral("LINEEDIT"), QStringLiteral("0"));
        p.last().restrictTo = QStringList{QStringLiteral("HAL_UART_0")};

        // The loop variable is a copy: clearing its type leaves series.params as it was. Hidden,
        // readonly and restrictTo travel along, which lets a test see that middleware pages ignore
        // them.
        for (ParamModel param : qAsConst(p)) {
            param.periphType.clear();
            param.midwareType = QStringLiteral("TRACE");
            series.midwareParams << param;
        }

        mcu.name = QStringLiteral("ZQV3M410F6P7");
        mcu.series = &series;
        // P0_10 comes before P0_2 on purpose of order: the page must list them by number, as
        // "P0_2, P0_10". P0_1 offers no UART function and so must not turn up in the pin tree.
        mcu.gpios << Gpio(QStringLiteral("P0_10"), {QStringLiteral("UART0_TXD")}, 0, 10)
                  << Gpio(QStringLiteral("P0_2"), {QStringLiteral("UART0_TXD"), QStringLiteral("UART0_RXD")}, 0, 2)
                  << Gpio(QStringLiteral("P1_0"), {QStringLiteral("UART0_RXD")}, 1, 0)
                  << Gpio(QStringLiteral("P0_1"), {QStringLiteral("GPIO_Input")}, 0, 1);
        series.mcus << &mcu;

        uart.name = QStringLiteral("HAL_UART_0");
        uart.desc = QStringLiteral("UART0");
        uart.periphType = QStringLiteral("UART");
        uart.index = QStringLiteral("0");
        // "NULL" is an unused slot that gets no row, and no GPIO offers UART0_CTS, so its row has
        // an empty list of pins.
        uart.pins = QStringList{QStringLiteral("UART0_TXD"), QStringLiteral("NULL"), QStringLiteral("UART0_RXD"),
                                QStringLiteral("UART0_CTS")};
        uart.irqFunction = QStringLiteral("UART0_IRQHandler");
        uart.irqModule = QStringLiteral("HAL_IRQ_UART0");
        series.periphs << uart;

        midware.name = QStringLiteral("RTT");
        midware.desc = QStringLiteral("实时传输");
        // A type without a page class of its own, so the factory makes the common page.
        midware.midwareType = QStringLiteral("TRACE");
        series.midwares << midware;
    }
};

} // namespace PageFixture
