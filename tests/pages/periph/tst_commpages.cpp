// The communication and other peripheral pages' init, example and interrupt example lines, the
// interrupt-enable block they share, and which class the factory makes for each kind.

#include "periphpagefixture.h"

#include "pwtest.h"

using namespace PeriphPageFixture;

// Checks the code text generated by the communication pages and the remaining simple ones, and
// that the factory picks the right page class. Each table row names a series and an instance; the
// slot builds a new page from them and compares generated lines, names or the class with the row.
// The init slots share one check that writes parameters and pins first. The examples and
// interruptHandlers slots change the peripheral model before the page is built, which shows which
// model fields the text follows. The interrupt-enable block has its edge cases in the UART table,
// and the other tables check its place after the pins.
class TestCommPages : public QObject
{
    Q_OBJECT

private slots:
    void canInit_data();
    void canInit() { CheckInit(); }
    void uartInit_data();
    void uartInit() { CheckInit(); }
    void i2cInit_data();
    void i2cInit() { CheckInit(); }
    void spiInit_data();
    void spiInit() { CheckInit(); }
    void qepInit_data();
    void qepInit() { CheckInit(); }
    void otherInit_data();
    void otherInit() { CheckInit(); }
    void examples_data();
    void examples();
    void irqExamples_data();
    void irqExamples();
    void interruptHandlers_data();
    void interruptHandlers();
    void factoryClasses_data();
    void factoryClasses();

private:
    // Passes false, so no "platform" column is fetched and the lines are generated with the
    // platform flag off. The init tables of this class must call AddInitColumns(false) to match;
    // otherwise the values streamed into a row would not fit its columns.
    static void CheckInit() { CheckInitRow(false); }
};

void TestCommPages::canInit_data()
{
    AddInitColumns(false);
    // The filter call is the same text in every row, whatever the parameters are. It comes after
    // the rate and delay calls and before the blank that opens the pin block.
    const QString filter = "HAL_CAN_IDx_Filter(HAL_CAN_0, HAL_CAN_AE_0, 0x00, 0x1FFFFFFF, HAL_CAN_IDEFilter_All);";
    // The blank after the filter stays even when no pin follows, unlike on the UART page, where it
    // appears with the first pin.
    QTest::newRow("no fast rate, no delay compensation")
        << "zqv3m73x" << "HAL_CAN_0" << QStringList{} << QStringList{}
        << QStringList{"HAL_CAN_Enable(HAL_CAN_0);", "HAL_CAN_SetBaud(HAL_CAN_0, 500);", filter, ""};
    // Two spellings of an empty value: "fbaud=" leaves an empty text after the sign, while NULL is
    // the stored form. Both must suppress their call, so SetFastBaud and SetTDC are missing. The
    // receive pin alone then gives one pin line.
    QTest::newRow("empty fast rate and offset count as off")
        << "zqv3m73x" << "HAL_CAN_0" << QStringList{"fbaud=", "sspoff=NULL"} << QStringList{"CAN0_RX=P3_1"}
        << QStringList{"HAL_CAN_Enable(HAL_CAN_0);", "HAL_CAN_SetBaud(HAL_CAN_0, 500);", filter, "",
                       "HAL_CAN_SetGpioRx(HAL_CAN_0, HAL_GPIO_P3_1);"};
    // Shows the full order: rates, delay compensation, filter, pins, interrupts. The receive pin
    // is assigned first but written second. priority=0 is a valid priority and is passed on as 0;
    // it does not switch the block off the way ie=0 does.
    QTest::newRow("everything, pins transmit first")
        << "zqv3m73x" << "HAL_CAN_0"
        << QStringList{"baud=1000", "fbaud=2000", "sspoff=5", "ie=CAN_IrqRxDone | CAN_IrqBusOff", "priority=0"}
        << QStringList{"CAN0_RX=P3_1", "CAN0_TX=P3_0"}
        << QStringList{"HAL_CAN_Enable(HAL_CAN_0);",
                       "HAL_CAN_SetBaud(HAL_CAN_0, 1000);",
                       "HAL_CAN_SetFastBaud(HAL_CAN_0, 2000);",
                       "HAL_CAN_SetTDC(HAL_CAN_0, 5);",
                       filter,
                       "",
                       "HAL_CAN_SetGpioTx(HAL_CAN_0, HAL_GPIO_P3_0);",
                       "HAL_CAN_SetGpioRx(HAL_CAN_0, HAL_GPIO_P3_1);",
                       "",
                       "HAL_CAN_IrqRxDoneEnable(HAL_CAN_0);",
                       "HAL_CAN_IrqBusOffEnable(HAL_CAN_0);",
                       "HAL_IRQ_ModuleEnable(HAL_IRQ_CAN0, 0);"};
    // The baud call is not optional the way the fast rate is: an empty value leaves the argument
    // empty and keeps the line. NULL must not reach the generated text.
    QTest::newRow("a rate stored as NULL still gives the call, with an empty argument")
        << "zqv3m73x" << "HAL_CAN_0" << QStringList{"baud=NULL"} << QStringList{}
        << QStringList{"HAL_CAN_Enable(HAL_CAN_0);", "HAL_CAN_SetBaud(HAL_CAN_0, );", filter, ""};
}

void TestCommPages::uartInit_data()
{
    AddInitColumns(false);
    // The four calls every row here starts with, as no row changes rate, mode or polarity. There
    // is no blank at the end, because on this page the blank belongs to the block that follows.
    const QStringList head{"HAL_UART_Enable(HAL_UART_1);", "HAL_UART_SetBaud(HAL_UART_1, 115200);",
                           "HAL_UART_SetMode(HAL_UART_1, HAL_UART_MODE_LSB_1STOP_NONE);",
                           "HAL_UART_SetPolarity(HAL_UART_1, HAL_UART_POL_RXP_TXP);"};
    // Closes the interrupt block of each row that sets priority=3 and names at least one source.
    const QStringList module{"HAL_IRQ_ModuleEnable(HAL_IRQ_UART1, 3);"};
    QTest::newRow("no pin: no blank after the polarity") << "zqv3m41x" << "HAL_UART_1" << QStringList{} << QStringList{} << head;
    QTest::newRow("one pin: the blank and that pin only")
        << "zqv3m41x" << "HAL_UART_1" << QStringList{} << QStringList{"UART1_RXD=P1_2"}
        << head + QStringList{"", "HAL_UART_SetGpioRx(HAL_UART_1, HAL_GPIO_P1_2);"};
    // Pins and interrupts are separate blocks, each opened by its own blank. The receive pin is
    // assigned first, yet the transmit line comes first.
    QTest::newRow("both pins and one interrupt source")
        << "zqv3m41x" << "HAL_UART_1" << QStringList{"ie=UART_IrqRxDone", "priority=3"}
        << QStringList{"UART1_RXD=P1_2", "UART1_TXD=P1_1"}
        << head
               + QStringList{"", "HAL_UART_SetGpioTx(HAL_UART_1, HAL_GPIO_P1_1);", "HAL_UART_SetGpioRx(HAL_UART_1, HAL_GPIO_P1_2);",
                             "", "HAL_UART_IrqRxDoneEnable(HAL_UART_1);"}
               + module;
    // The ie text has blanks at both ends and around the separator. They must be trimmed, or they
    // would end up inside the names: " UART_IrqRxDone " has to give HAL_UART_IrqRxDoneEnable.
    // Sources keep the order in which they are stored.
    QTest::newRow("interrupt block opens with a blank even without pins")
        << "zqv3m41x" << "HAL_UART_1" << QStringList{"ie= UART_IrqRxDone | UART_IrqTxDone ", "priority=3"} << QStringList{}
        << head + QStringList{"", "HAL_UART_IrqRxDoneEnable(HAL_UART_1);", "HAL_UART_IrqTxDoneEnable(HAL_UART_1);"} + module;
    // Splitting "UART_IrqRxDone|" gives two parts, the second empty. Without the skip, that part
    // would produce an enable call with no source name in it.
    QTest::newRow("ie with a trailing empty part skips it (guards the empty-part mend)")
        << "zqv3m41x" << "HAL_UART_1" << QStringList{"ie=UART_IrqRxDone|", "priority=3"} << QStringList{}
        << head + QStringList{"", "HAL_UART_IrqRxDoneEnable(HAL_UART_1);"} + module;
    // The text is not empty, but both of its parts are. The decision to write the block therefore
    // has to rest on the parts that remain; testing the text alone would leave a blank and a
    // module call with no source enabled.
    QTest::newRow("ie of empty parts only writes no block (guards the empty-part mend)")
        << "zqv3m41x" << "HAL_UART_1" << QStringList{"ie=|", "priority=3"} << QStringList{} << head;
    // 0 is the stored form of "no interrupt source". It must not be taken for a source name.
    QTest::newRow("ie 0 writes no block") << "zqv3m41x" << "HAL_UART_1" << QStringList{"ie=0"} << QStringList{} << head;
    // The source alone decides whether the block is written. A missing priority keeps the module
    // call and leaves its second argument empty, in the same way as the empty CAN rate.
    QTest::newRow("empty priority gives an empty argument")
        << "zqv3m41x" << "HAL_UART_1" << QStringList{"ie=UART_IrqRxDone", "priority=NULL"} << QStringList{}
        << head + QStringList{"", "HAL_UART_IrqRxDoneEnable(HAL_UART_1);", "HAL_IRQ_ModuleEnable(HAL_IRQ_UART1, );"};
}

void TestCommPages::i2cInit_data()
{
    AddInitColumns(false);
    // The bus reset is written with or without pins. With no pin lines, the blank before them and
    // the blank after them must not both appear.
    QTest::newRow("no pins: one blank before the bus reset")
        << "zqv3m41x" << "HAL_I2C_0" << QStringList{} << QStringList{}
        << QStringList{"HAL_I2C_Enable(HAL_I2C_0);", "HAL_I2C_SetBaud(HAL_I2C_0, 100000);", "", "HAL_I2C_BusReset(HAL_I2C_0);"};
    // The clock line precedes the data line although the data pin is assigned first. The reset
    // comes after both pins, and the interrupt block follows it with a blank of its own: ten lines
    // in all.
    QTest::newRow("pins between two blanks, then the interrupt block")
        << "zqv3m41x" << "HAL_I2C_0" << QStringList{"baud=400000", "ie=I2C_IrqDone", "priority=1"}
        << QStringList{"I2C0_SDA=P0_12", "I2C0_SCL=P0_11"}
        << QStringList{"HAL_I2C_Enable(HAL_I2C_0);",
                       "HAL_I2C_SetBaud(HAL_I2C_0, 400000);",
                       "",
                       "HAL_I2C_SetGpioScl(HAL_I2C_0, HAL_GPIO_P0_11);",
                       "HAL_I2C_SetGpioSda(HAL_I2C_0, HAL_GPIO_P0_12);",
                       "",
                       "HAL_I2C_BusReset(HAL_I2C_0);",
                       "",
                       "HAL_I2C_IrqDoneEnable(HAL_I2C_0);",
                       "HAL_IRQ_ModuleEnable(HAL_IRQ_I2C0, 1);"};
}

void TestCommPages::spiInit_data()
{
    AddInitColumns(false);
    // The list ends with the blank because this page writes it even when no pin is assigned; the
    // first row expects exactly these four entries.
    const QStringList head{"HAL_SPI_Enable(HAL_SPI_0);", "HAL_SPI_SetBaud(HAL_SPI_0, 1000000);",
                           "HAL_SPI_SetMode(HAL_SPI_0, HAL_SPI_MODE_MASTER_MSB_CPOL0_CPHA0);", ""};
    QTest::newRow("no pins") << "zqv3m41x" << "HAL_SPI_0" << QStringList{} << QStringList{} << head;
    // The pins are assigned in exact reverse. Each has a call of its own, so a mix-up of function
    // and pin would show up as well as a wrong order.
    QTest::newRow("pins in the order DI, DO, CLK, CS")
        << "zqv3m41x" << "HAL_SPI_0" << QStringList{}
        << QStringList{"SPI0_CS=P1_3", "SPI0_CLK=P1_2", "SPI0_DO=P1_1", "SPI0_DI=P1_0"}
        << head
               + QStringList{"HAL_SPI_SetGpioDi(HAL_SPI_0, HAL_GPIO_P1_0);", "HAL_SPI_SetGpioDo(HAL_SPI_0, HAL_GPIO_P1_1);",
                             "HAL_SPI_SetGpioClk(HAL_SPI_0, HAL_GPIO_P1_2);", "HAL_SPI_SetGpioCs(HAL_SPI_0, HAL_GPIO_P1_3);"};
}

void TestCommPages::qepInit_data()
{
    AddInitColumns(false);
    // Like the SPI head, this one includes the closing blank. The threshold of 65535 is the
    // default; the second row replaces it and spells its lines out.
    const QStringList head{"HAL_QEP_Enable(HAL_QEP_1);", "HAL_QEP_SetTh(HAL_QEP_1, 65535);",
                           "HAL_QEP_SetMode(HAL_QEP_1, HAL_QEP_MODE_QUADRATURE);", ""};
    QTest::newRow("no pins") << "zqv3m73x" << "HAL_QEP_1" << QStringList{} << QStringList{} << head;
    // All three pins go through the same SetGpio call, so position and pin are all that tell them
    // apart. Sorting by function name would put CH0 and CH1 before Z and fail here.
    QTest::newRow("index pin first, then the channels, then the interrupt block")
        << "zqv3m73x" << "HAL_QEP_1" << QStringList{"th=999", "ie=QEP_IrqZ", "priority=2"}
        << QStringList{"QEP1_CH1=P2_3", "QEP1_CH0=P2_2", "QEP1_Z=P2_1"}
        << QStringList{"HAL_QEP_Enable(HAL_QEP_1);",
                       "HAL_QEP_SetTh(HAL_QEP_1, 999);",
                       "HAL_QEP_SetMode(HAL_QEP_1, HAL_QEP_MODE_QUADRATURE);",
                       "",
                       "HAL_QEP_SetGpio(HAL_QEP_1, HAL_GPIO_P2_1);",
                       "HAL_QEP_SetGpio(HAL_QEP_1, HAL_GPIO_P2_2);",
                       "HAL_QEP_SetGpio(HAL_QEP_1, HAL_GPIO_P2_3);",
                       "",
                       "HAL_QEP_IrqZEnable(HAL_QEP_1);",
                       "HAL_IRQ_ModuleEnable(HAL_IRQ_QEP1, 2);"};
}

void TestCommPages::otherInit_data()
{
    AddInitColumns(false);
    // An ie value is supplied on purpose: the page must still stop after two lines, with neither
    // an enable call nor a module call.
    QTest::newRow("IWDG: reset time, never an interrupt block")
        << "zqv3m41x" << "HAL_IWDG_0" << QStringList{"reset_ms=250", "ie=IWDG_Irq"} << QStringList{}
        << QStringList{"HAL_IWDG_Enable(HAL_IWDG_0);", "HAL_IWDG_SetResetTimemS(HAL_IWDG_0, 250);"};
    QTest::newRow("DSP: enable only") << "zqv3m41x" << "HAL_DSP_0" << QStringList{} << QStringList{}
                                      << QStringList{"HAL_DSP_Enable(HAL_DSP_0);"};
    // An empty expected list is a real check, because SameLines also compares the number of lines.
    // A single blank would fail it.
    QTest::newRow("WAKE: nothing") << "zqv3m41x" << "HAL_WAKE_0" << QStringList{} << QStringList{} << QStringList{};
}

void TestCommPages::examples_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("instance");
    // An empty text in "renamed" or "index" keeps the database's value. The expected lines of this
    // table contain their full indentation, since nested code needs more than the four blanks
    // PeriphTest::Lines would add.
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QStringList>("expected");

    // The model is renamed to HAL_CAN_1 with index 1, and the lines must still say HAL_CAN_0: this
    // example is fixed text that does not follow the page's instance. The line between the table
    // and the loop consists of four blanks and is compared as such; an empty line would not match.
    QTest::newRow("CAN, any instance sends on HAL_CAN_0")
        << "zqv3m73x" << "HAL_CAN_0" << "HAL_CAN_1" << "1"
        << QStringList{"    static u8 msgs[5][8] = {",
                       "        {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, },",
                       "        {0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, },",
                       "        {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, },",
                       "        {0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, },",
                       "        {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, },",
                       "    };",
                       "    ",
                       "    for (int i = 0; i < 5; i++)",
                       "    {",
                       "        while (HAL_CAN_Txing(HAL_CAN_0))",
                       "        {",
                       "        }",
                       "        HAL_CAN_TxData(HAL_CAN_0, i, HAL_CAN_FRAME_IDE0_RTR0, msgs[i], 8);",
                       "    }"};
    QTest::newRow("UART") << "zqv3m41x" << "HAL_UART_1" << QString() << QString()
                          << QStringList{"    uint8_t uart_data[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};",
                                         "    HAL_UART_TxData(HAL_UART_1, uart_data, 8);"};
    // The instance name appears once, in the local i2c_x, and the loop uses that variable. The
    // separating lines are truly empty here, unlike the one in the CAN example. Each of the four
    // rows is sent as three bytes, followed by a delay.
    QTest::newRow("I2C") << "zqv3m41x" << "HAL_I2C_0" << QString() << QString()
                         << QStringList{"    HAL_I2C_x i2c_x = HAL_I2C_0;",
                                        "    uint8_t addr = 0xA0;",
                                        "",
                                        "    u8 data[4][3] = {",
                                        "        {0x05, 0x00, 0x00},",
                                        "        {0x0B, 0x00, 0x0C},",
                                        "        {0x16, 0x00, 0x17},",
                                        "        {0x21, 0x00, 0x22},",
                                        "    };",
                                        "",
                                        "    for (int i = 0; i < 4; i++)",
                                        "    {",
                                        "        HAL_I2C_TxData(i2c_x, addr, data[i], 3);",
                                        "        SoftDelaymS(50);",
                                        "    }"};
    // The transmit buffer is declared first but passed second. Both arguments are byte arrays of
    // the same size, so the C compiler would not notice if the generator swapped them.
    QTest::newRow("SPI: receive buffer before transmit buffer")
        << "zqv3m41x" << "HAL_SPI_0" << QString() << QString()
        << QStringList{"    static uint8_t spi_tx_data[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};",
                       "    static uint8_t spi_rx_data[8] = {0};", "    HAL_SPI_RxTxData(HAL_SPI_0, spi_rx_data, spi_tx_data, 8);"};
    // Index 7 is set against instance HAL_QEP_1 to separate the two sources: the variable becomes
    // qep7Cnt from the index, while the call keeps the instance name. With matching numbers the
    // test could not tell which one was used.
    QTest::newRow("QEP: the counter is named after the index, not the instance id")
        << "zqv3m73x" << "HAL_QEP_1" << QString() << "7"
        << QStringList{"    static uint32_t qep7Cnt = 0;", "    qep7Cnt = HAL_QEP_ReadCnt(HAL_QEP_1);", "    (void)qep7Cnt;"};
    QTest::newRow("IWDG") << "zqv3m41x" << "HAL_IWDG_0" << QString() << QString() << QStringList{"    HAL_IWDG_Feed(HAL_IWDG_0);"};
    // Both results are cast to void, so the generated example compiles without unused-value
    // warnings.
    QTest::newRow("DSP") << "zqv3m41x" << "HAL_DSP_0" << QString() << QString()
                         << QStringList{"    static int16_t sin_value;", "    static int16_t cos_value;",
                                        "    sin_value = HAL_DSP_Sin(HAL_DSP_0, 90);", "    cos_value = HAL_DSP_Cos(HAL_DSP_0, 90);",
                                        "    (void)sin_value;", "    (void)cos_value;"};
    QTest::newRow("WAKE: none") << "zqv3m41x" << "HAL_WAKE_0" << QString() << QString() << QStringList{};
}

// A renamed or re-indexed copy of the database's instance shows what the lines follow.
void TestCommPages::examples()
{
    QFETCH(QString, series);
    QFETCH(QString, instance);
    QFETCH(QString, renamed);
    QFETCH(QString, index);
    QFETCH(QStringList, expected);

    // Build runs this function on its own copy of the model before it creates the page. The page
    // therefore sees the changed name and index from the start, and the loaded database stays as
    // it was for later rows. Capturing by reference is fine because the call ends before Build
    // returns.
    const auto page = Build(series, instance, [&](PeriphModel &model) {
        if (!renamed.isEmpty())
            model.name = renamed;
        if (!index.isEmpty())
            model.index = index;
    });
    QVERIFY(page);
    QVERIFY(SameLines(page->GenExampleCode(), expected));
}

void TestCommPages::irqExamples_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("instance");
    // An empty name means that the page has no interrupt example; head and body must then be empty
    // too.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("CAN reads from its own instance")
        << "zqv3m73x" << "HAL_CAN_0" << "CAN0_irq_example"
        << QStringList{"    if (HAL_CAN_IrqRxDoneFlg(HAL_CAN_0))",
                       "    {",
                       "        while (HAL_CAN_RxData(HAL_CAN_0))",
                       "        {",
                       "            u32 id = HAL_CAN_RxDataID(HAL_CAN_0);",
                       "            u8 ide = HAL_CAN_RxDataIde(HAL_CAN_0);",
                       "            u8 rtr = HAL_CAN_RxDataRtr(HAL_CAN_0);",
                       "            u8 len = HAL_CAN_RxDataLen(HAL_CAN_0);",
                       "            u8 buf[8] = {0};",
                       "            HAL_CAN_RxDataBuf(HAL_CAN_0, buf);",
                       "            ",
                       "            // todo, handle buf",
                       "        }",
                       "    }",
                       "    HAL_CAN_IrqAllClear(HAL_CAN_0);"};
    QTest::newRow("UART") << "zqv3m41x" << "HAL_UART_1" << "UART1_irq_example"
                          << QStringList{"    if (HAL_UART_IrqRxDoneFlg(HAL_UART_1))", "    {",
                                         "        u8 data = HAL_UART_ReadBuffer(HAL_UART_1);", "        ",
                                         "        // todo, handle data", "    }"};
    QTest::newRow("I2C has none") << "zqv3m41x" << "HAL_I2C_0" << QString() << QStringList{};
    QTest::newRow("QEP has none") << "zqv3m41x" << "HAL_QEP_0" << QString() << QStringList{};
}

void TestCommPages::irqExamples()
{
    QFETCH(QString, series);
    QFETCH(QString, instance);
    QFETCH(QString, name);
    QFETCH(QStringList, expected);

    const auto page = Build(series, instance);
    QVERIFY(page);
    QCOMPARE(page->IrqExampleName(), name);
    // The head is built from the name: UART1_irq_example gives "void UART1_irq_example(void)". For
    // a page without an example it has to be empty, not a function head with a gap where the name
    // belongs.
    QCOMPARE(page->IrqExampleHead(), name.isEmpty() ? QString() : QStringLiteral("void %1(void)").arg(name));
    QVERIFY(SameLines(page->IrqExampleBody(), expected));
}

void TestCommPages::interruptHandlers_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("handler");

    QTest::newRow("UART: from the database") << "zqv3m41x" << "HAL_UART_0" << "UART0_IRQHandler";
    QTest::newRow("ADC: from the database") << "zqv3m41x" << "HAL_ADC_0" << "ADC0_IRQHandler";
    QTest::newRow("WAKE: from the database") << "zqv3m41x" << "HAL_WAKE_0" << "WAKE_IRQHandler";
    QTest::newRow("GPIO: from the database") << "zqv3m41x" << "GPIO" << "GPIO_IRQHandler";
    // These pages must report no handler whatever the model says. One instance of each kind is
    // enough.
    const char *none[] = {"HAL_TMP_0", "HAL_OPA_0", "HAL_CMP_1", "HAL_DAC_0", "HAL_IWDG_0", "HAL_DSP_0"};
    // The row title is a temporary, which works because newRow copies the text before the
    // statement ends. The instance is streamed as a C string, and Qt Test converts it for the
    // QString column.
    for (const char *instance : none)
        QTest::newRow(qPrintable(QStringLiteral("%1: none").arg(QLatin1String(instance)))) << "zqv3m41x" << instance << QString();
}

void TestCommPages::interruptHandlers()
{
    QFETCH(QString, series);
    QFETCH(QString, instance);
    QFETCH(QString, handler);

    // The database names a handler even where the page has none.
    const auto page = Build(series, instance, [](PeriphModel &model) {
        // Fills in a name where the database has none. A page that merely passed irqFunction on
        // would then return Named_IRQHandler and fail, so an empty result proves that the page
        // class itself refuses. Names the database does have are kept for the first four rows.
        if (model.irqFunction.isEmpty())
            model.irqFunction = QStringLiteral("Named_IRQHandler");
    });
    QVERIFY(page);
    QCOMPARE(page->IrqFuncName(), handler);
    // The head has to agree with the name: UART0_IRQHandler gives "void UART0_IRQHandler(void)",
    // and no handler gives an empty text.
    QCOMPARE(page->IrqFuncHead(), handler.isEmpty() ? QString() : QStringLiteral("void %1(void)").arg(handler));
}

void TestCommPages::factoryClasses_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("className");

    // Each entry holds series, instance and expected class. CAN is taken from zqv3m73x, as in the
    // other tables here; the rest come from zqv3m41x. A new page kind needs an entry here to be
    // covered.
    const QList<QStringList> rows{
        {"zqv3m41x", "HAL_ADC_0", "FormPeriphAdc"},   {"zqv3m41x", "HAL_TMP_0", "FormPeriphTmp"},
        {"zqv3m41x", "HAL_OPA_3", "FormPeriphOpa"},   {"zqv3m41x", "HAL_CMP_0", "FormPeriphCmp"},
        {"zqv3m41x", "HAL_DAC_0", "FormPeriphDac"},   {"zqv3m73x", "HAL_CAN_0", "FormPeriphCan"},
        {"zqv3m41x", "HAL_I2C_0", "FormPeriphI2c"},   {"zqv3m41x", "HAL_SPI_0", "FormPeriphSpi"},
        {"zqv3m41x", "HAL_UART_1", "FormPeriphUart"}, {"zqv3m41x", "HAL_QEP_0", "FormPeriphQep"},
        {"zqv3m41x", "HAL_IWDG_0", "FormPeriphIwdg"}, {"zqv3m41x", "HAL_DSP_0", "FormPeriphDsp"},
        {"zqv3m41x", "HAL_WAKE_0", "FormPeriphWake"}, {"zqv3m41x", "GPIO", "FormPeriphGpio"},
    };
    // The instance alone serves as the row title, so it should stay unique within the list;
    // otherwise a failure could not be traced to one entry.
    for (const QStringList &row : rows)
        QTest::newRow(qPrintable(row.at(1))) << row.at(0) << row.at(1) << row.at(2);
}

void TestCommPages::factoryClasses()
{
    QFETCH(QString, series);
    QFETCH(QString, instance);
    QFETCH(QString, className);

    const auto page = Build(series, instance);
    QVERIFY(page);
    // The name comes from the object's own meta-object, so it is the class actually created and
    // not the FormPeriph type of the pointer. A page class without Q_OBJECT would report its base
    // class here and fail.
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
    // Every page class keeps the common form and its parameter rows.
    QVERIFY(page->treeParam);
    QVERIFY(page->treeGPIO);
    // The module name must equal the instance name from the model, for GPIO as well, which has
    // neither prefix nor number.
    QCOMPARE(page->ModuleName(), instance);
}

// The moc output is included below because the test class with Q_OBJECT is defined in this source
// file; without it the meta-object code would be missing when linking.
PW_TEST_MAIN(TestCommPages)
#include "tst_commpages.moc"
