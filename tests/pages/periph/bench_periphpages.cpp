// Timings of the clock-derived pages over the shipped database: one main-clock change on the
// pin page of the largest series (every page recomputes, the MCPWM pairs twice), and the MCPWM
// init lines with every port configured. Figures only; nothing here asserts a time.

#include "periphpagetest.h"

#include "pages/framework/formgpio.h"

#include "pwtest.h"

class BenchPeriphPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete pins; }
    void clockChange();
    void mcpwmInitLines();

private:
    FormGPIO *pins = nullptr;
    MCUModel *mcu = nullptr;
};

void BenchPeriphPages::initTestCase()
{
    QList<SeriesModel *> serieses;
    SeriesModel::LoadSerieses(serieses);
    SeriesModel *largest = nullptr;
    for (SeriesModel *series : serieses) {
        if (!series->mcus.isEmpty() && (!largest || series->periphs.size() > largest->periphs.size()))
            largest = series;
    }
    QVERIFY(largest);
    mcu = largest->mcus.first();
    pins = new FormGPIO;
    pins->SetMCU(mcu);
    qInfo("series %s: %d peripheral pages", qPrintable(largest->name), int(pins->GetPeriphForms().size()));
}

void BenchPeriphPages::clockChange()
{
    g_mcuMainClock = 96000000;
    QBENCHMARK {
        pins->NotifyClockChanged();
    }
}

void BenchPeriphPages::mcpwmInitLines()
{
    FormPeriph *page = pins->FindPeriphs(QStringLiteral("MCPWM")).value(0);
    QVERIFY(page);
    QStringList edits;
    for (int i = 0; i <= 9; ++i)
        edits << QStringLiteral("!out_ch%1=HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,-10,10").arg(i);
    PeriphTest::Edit(*page, edits);
    QStringList lines;
    QBENCHMARK {
        lines = page->GenInitCode();
    }
    QVERIFY(lines.size() > 40);
}

PW_TEST_MAIN(BenchPeriphPages)
#include "bench_periphpages.moc"
