// Board labels reach the generated GPIO call lines through the pin page the page lives on.

#include "pages/framework/formgpio.h"
#include "pages/framework/formperiph.h"

#include "chipmodel.h"
#include "pwtest.h"

// Qt Test runs initTestCase once before the test and cleanupTestCase once after it, so the chip
// model and the pin page are built one time and shared through the members.
class TestPageLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void gpioCallCarriesLabel();

private:
    QList<SeriesModel *> serieses;
    MCUModel *mcu = nullptr;
    FormGPIO *pins = nullptr;
};

void TestPageLabels::initTestCase()
{
    // If no series yields the chip, the QVERIFY below fails and Qt Test skips the test function,
    // so the test can use mcu and pins without checking them.
    SeriesModel::LoadSerieses(serieses);
    for (SeriesModel *series : serieses) {
        if (series->name == QLatin1String("zqv3m41x"))
            mcu = series->FindMcu(QStringLiteral("ZQV3M410F6P7"));
    }
    QVERIFY(mcu);
    pins = new FormGPIO;
    pins->SetMCU(mcu);
}

void TestPageLabels::cleanupTestCase()
{
    delete pins;
}

void TestPageLabels::gpioCallCarriesLabel()
{
    FormPeriph *uart = nullptr;
    // The page is found by a pin function it uses, not by its title or its place in the list.
    for (FormPeriph *page : pins->GetPeriphForms()) {
        if (page->periph.pins.contains(QStringLiteral("UART0_TXD")))
            uart = page;
    }
    QVERIFY(uart);
    QString gpio;
    for (const GPIOModel &model : mcu->gpios) {
        // The isEmpty test keeps the first GPIO that offers the function; later ones are passed
        // over.
        if (gpio.isEmpty() && model.GetAFs().contains(QStringLiteral("UART0_TXD")))
            gpio = model.name;
    }
    QVERIFY(!gpio.isEmpty());

    QMap<QString, GpioConfig> records;
    records.insert(gpio, GpioConfig{gpio, QStringLiteral("UART0_TXD"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                                    QStringLiteral("M0_VSP")});
    // The label is given to the pin page only. The UART page is never told about it, so reading it
    // there shows that the page looks it up in its pin page.
    pins->LoadPins(records);
    QCOMPARE(uart->GetGPIOUserLabel(gpio), QStringLiteral("M0_VSP"));
    // An empty name and a name without a record both give an empty label.
    QCOMPARE(uart->GetGPIOUserLabel(QString()), QString());
    QCOMPARE(uart->GetGPIOUserLabel(QStringLiteral("P9_99")), QString());

    QStringList lines;
    // The label becomes a trailing comment on the generated line, two blanks after the semicolon,
    // and the GPIO name gets the prefix HAL_GPIO_.
    uart->AppendGPIOCall(lines, QStringLiteral("HAL_UART_SetTxPin"), gpio);
    QCOMPARE(lines, QStringList{QStringLiteral("    HAL_UART_SetTxPin(%1, HAL_GPIO_%2);  // M0_VSP").arg(uart->periph.name, gpio)});

    // A page outside any pin page has no labels to give.
    FormPeriph *alone = FormPeriph::CreateReadyPage(nullptr, uart->periph, mcu);
    QCOMPARE(alone->GetGPIOUserLabel(gpio), QString());
    delete alone;
}

PW_TEST_MAIN(TestPageLabels)
#include "tst_pagelabels.moc"
