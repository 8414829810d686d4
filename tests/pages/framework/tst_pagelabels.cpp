// Board labels reach the generated GPIO call lines through the pin page of a running window.

#include "app/mainwindow.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/formperiph.h"

#include "pwtest.h"

class TestPageLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void gpioCallCarriesLabel();

private:
    MainWindow *window = nullptr;
};

void TestPageLabels::initTestCase()
{
    window = new MainWindow(nullptr);
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
    QVERIFY(window->SelectMcu(QStringLiteral("zqv3m41x"), QStringLiteral("ZQV3M410F6P7")));
}

void TestPageLabels::cleanupTestCase()
{
    delete window;
}

void TestPageLabels::gpioCallCarriesLabel()
{
    FormGPIO *pins = window->GetFormGPIO();
    QVERIFY(pins);
    FormPeriph *uart = nullptr;
    for (FormPeriph *page : pins->GetPeriphForms()) {
        if (page->periph.pins.contains(QStringLiteral("UART0_TXD")))
            uart = page;
    }
    QVERIFY(uart);
    QString gpio;
    for (const GPIOModel &model : window->GetCurrentMcu()->gpios) {
        if (gpio.isEmpty() && model.GetAFs().contains(QStringLiteral("UART0_TXD")))
            gpio = model.name;
    }
    QVERIFY(!gpio.isEmpty());

    QMap<QString, GpioConfig> records;
    records.insert(gpio, GpioConfig{gpio, QStringLiteral("UART0_TXD"), QStringLiteral("NULL"), QStringLiteral("NULL"),
                                    QStringLiteral("M0_VSP")});
    pins->LoadPins(records);
    QCOMPARE(uart->GetGPIOUserLabel(gpio), QStringLiteral("M0_VSP"));
    QCOMPARE(uart->GetGPIOUserLabel(QString()), QString());
    QCOMPARE(uart->GetGPIOUserLabel(QStringLiteral("P9_99")), QString());

    QStringList lines;
    uart->AppendGPIOCall(lines, QStringLiteral("HAL_UART_SetTxPin"), gpio);
    QCOMPARE(lines, QStringList{QStringLiteral("    HAL_UART_SetTxPin(%1, HAL_GPIO_%2);  // M0_VSP").arg(uart->periph.name, gpio)});
}

PW_TEST_MAIN(TestPageLabels)
#include "tst_pagelabels.moc"
