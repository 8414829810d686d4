// Timings of the generated lines over the shipped database: every peripheral page's init,
// example and interrupt example lines on the largest series with every plain pin set to a
// GPIO direction, and the GPIO table refill from those records. Figures only; nothing here
// asserts a time.

#include "pages/framework/formgpio.h"
#include "pages/framework/formperiph.h"

#include "chipmodel.h"
#include "pwtest.h"

class BenchPeriphLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete pins; }
    void allPageLines();
    void gpioTableRefill();

private:
    FormGPIO *pins = nullptr;
    QMap<QString, GpioConfig> records;
};

void BenchPeriphLines::initTestCase()
{
    QList<SeriesModel *> serieses;
    SeriesModel::LoadSerieses(serieses);
    MCUModel *largest = nullptr;
    for (SeriesModel *series : serieses) {
        for (MCUModel *mcu : series->mcus) {
            if (!largest || mcu->gpios.size() > largest->gpios.size())
                largest = mcu;
        }
    }
    QVERIFY(largest);
    pins = new FormGPIO;
    pins->SetMCU(largest);
    const QStringList directions{QStringLiteral("GPIO_Input"), QStringLiteral("GPIO_Output"), QStringLiteral("GPIO_InOut")};
    for (const GPIOModel &gpio : largest->gpios) {
        const QString function = directions.at(records.size() % directions.size());
        if (gpio.GetAFs().contains(function))
            records.insert(gpio.name, GpioConfig{gpio.name, function, QStringLiteral("PUE"), QStringLiteral("DEFAULT_1"),
                                                 QStringLiteral("L_") + gpio.name});
    }
    pins->LoadPins(records);
    qInfo("%s: %d peripheral pages, %d GPIO pins", qPrintable(largest->name), int(pins->GetPeriphForms().size()),
          int(records.size()));
}

void BenchPeriphLines::allPageLines()
{
    int lines = 0;
    QBENCHMARK {
        for (FormPeriph *page : pins->GetPeriphForms())
            lines += page->GenInitCode().size() + page->GenExampleCode().size() + page->IrqExampleBody().size();
    }
    QVERIFY(lines > 0);
}

void BenchPeriphLines::gpioTableRefill()
{
    const QList<FormPeriph *> pages = pins->FindPeriphs(QStringLiteral("GPIO"));
    QVERIFY(!pages.isEmpty());
    QBENCHMARK {
        pages.first()->SyncGPIOs(records);
    }
}

PW_TEST_MAIN(BenchPeriphLines)
#include "bench_periphlines.moc"
