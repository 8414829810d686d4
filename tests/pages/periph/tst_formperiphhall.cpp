// The Hall page over the fixture chip database: threshold, prescaler and filter conversions,
// loading and init lines.

#include "periphpagetest.h"

#include "pages/framework/genflags.h"

#include "pwtest.h"

using namespace PeriphTest;

// Each case works on a page of its own for HAL_HALL_0, without a pin page around it. The data rows
// hold small edit scripts: plain entries act like user edits, entries with "!" only set a value
// up, and entries with "@" change the clock or trigger a reload or recalculation.
class TestFormPeriphHall : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Runs after a failed row too, so a flag set by lines() cannot leak into the next case.
    void cleanup() { g_platformEnabled = false; }
    void derived_data();
    void derived();
    void load_data();
    void load();
    void lines_data();
    void lines();
};

void TestFormPeriphHall::init()
{
    // The clock is a global that rows may change with "@clock", so it is put back before each row.
    g_mcuMainClock = 96000000;
    g_platformEnabled = false;
}

void TestFormPeriphHall::derived_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("expected");

    // 255 cycles at 96 per microsecond are 2.66 us, shown as 2. Converting that 2 back would give
    // 192, so the page must not derive the cycles from the microseconds when it is built.
    QTest::newRow("built from the database: its filter cycles stay (once 255 came back as 192)")
        << QStringList{} << QStringList{"freq=10", "th=9600000", "filter_mclk=255", "filter_us=2"};
    QTest::newRow("a language reload converts nothing back (once 255 became 192)")
        << QStringList{"@reload"} << QStringList{"freq=10", "th=9600000", "filter_mclk=255", "filter_us=2"};
    // The threshold is clock / frequency: 96,000,000 / 10 = 9,600,000, which fits without a
    // prescaler.
    QTest::newRow("10 Hz at 96 MHz") << QStringList{"freq=10"} << QStringList{"th=9600000", "div=0"};
    // 96,000,000 counts are too many. Each prescaler step halves them, and 24,000,000 after two
    // steps is still too large, so the third gives 12,000,000.
    QTest::newRow("1 Hz needs three prescaler steps") << QStringList{"freq=1"} << QStringList{"th=12000000", "div=3"};
    QTest::newRow("frequency 0 gives 0") << QStringList{"freq=0"} << QStringList{"th=0", "div=0"};
    QTest::newRow("threshold gives the frequency") << QStringList{"th=9600000"} << QStringList{"freq=10", "th=9600000"};
    // The other direction multiplies the prescaler back in: 96,000,000 / (12,000,000 x 8) = 1.
    QTest::newRow("threshold behind the prescaler") << QStringList{"!div=3", "th=12000000"} << QStringList{"freq=1"};
    QTest::newRow("threshold 0 gives frequency 0") << QStringList{"th=0"} << QStringList{"freq=0"};
    // 2 x 2^31 is 2^32, which would wrap to 0 in 32 bits. In 64 bits the quotient is a fraction
    // below 1 and gives 0.
    QTest::newRow("th x 2^div formed in 64 bits, no division by 0 (fault)")
        << QStringList{"!div=31", "th=2"} << QStringList{"freq=0"};
    // The exponent is limited to 31 for the calculation: 5,000,000,000 / 2^31 = 2.33, cut to 2.
    QTest::newRow("prescaler exponent 40 shifts by 31 (fault)")
        << QStringList{"@clock=5000000000", "!div=40", "th=1"} << QStringList{"freq=2"};
    QTest::newRow("2 us filter is 192 cycles") << QStringList{"filter_us=2"} << QStringList{"filter_mclk=192"};
    // 100 / 96 is cut to 1 us.
    QTest::newRow("100 cycles filter is 1 us") << QStringList{"filter_mclk=100"} << QStringList{"filter_us=1"};
    QTest::newRow("filter of 0 cycles is 0 us") << QStringList{"filter_mclk=0"} << QStringList{"filter_us=0"};
    QTest::newRow("cycles at clock 0 give 0 us, no division by 0 (fault)")
        << QStringList{"@clock=0", "filter_mclk=100"} << QStringList{"filter_us=0"};
    QTest::newRow("microseconds at clock 0 give 0 cycles") << QStringList{"@clock=0", "filter_us=2"}
                                                          << QStringList{"filter_mclk=0"};
    // 4,294,967,295 / 96 = 44,739,242.6. The intermediate product with 1,000,000 is far beyond 32
    // bits.
    QTest::newRow("cycles x 1,000,000 formed in 64 bits (fault)")
        << QStringList{"filter_mclk=4294967295"} << QStringList{"filter_us=44739242"};
    // The true result would be 96 times the input, so it is capped at the largest 32-bit value
    // instead of wrapping.
    QTest::newRow("cycles of many microseconds saturate to 32 bits (fault)")
        << QStringList{"filter_us=4294967295"} << QStringList{"filter_mclk=4294967295"};
    // On a clock change the frequency and the filter cycles are the fixed values; the threshold
    // and the microseconds follow them. 48,000,000 / 10 = 4,800,000 and 240 / 48 = 5.
    QTest::newRow("clock change recalculates threshold and filter")
        << QStringList{"!freq=10", "!filter_mclk=240", "@clock=48000000", "@recalc"}
        << QStringList{"th=4800000", "div=0", "filter_us=5", "filter_mclk=240"};
    QTest::newRow("negative filter cycles give 0 us on a clock change")
        << QStringList{"!filter_mclk=-5", "@recalc"} << QStringList{"filter_us=0"};
    QTest::newRow("clock 0 recalculates to 0") << QStringList{"@clock=0", "@recalc"}
                                               << QStringList{"th=0", "div=0", "filter_us=0"};
}

void TestFormPeriphHall::derived()
{
    QFETCH(QStringList, edits);
    QFETCH(QStringList, expected);
    CheckEdits(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_HALL_0"), edits, expected);
}

void TestFormPeriphHall::load_data()
{
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QStringList>("expected");

    // When the record holds a frequency it wins: the stored threshold 5 is dropped and 96,000,000
    // / 1 is split into 12,000,000 with div 3.
    QTest::newRow("frequency recomputes the stored threshold")
        << qint64(96000000) << QStringList{"freq=1", "th=5", "div=0"} << QStringList{"th=12000000", "div=3"};
    // Without a frequency the threshold leads: 96,000,000 / (6,000,000 x 2) = 8, and the stored
    // values stay.
    QTest::newRow("threshold and prescaler without frequency")
        << qint64(96000000) << QStringList{"th=6000000", "div=1"} << QStringList{"freq=8", "th=6000000", "div=1"};
    QTest::newRow("threshold only at clock 0") << qint64(0) << QStringList{"th=5", "div=0"} << QStringList{"freq=0", "th=5"};
    // The limit of 31 applies to the calculation only; the page keeps showing the 40 from the
    // file.
    QTest::newRow("threshold only with exponent 40 in the file (fault)")
        << qint64(5000000000) << QStringList{"th=1", "div=40"} << QStringList{"freq=2", "div=40"};
    QTest::newRow("filter in microseconds only") << qint64(96000000) << QStringList{"filter_us=2"}
                                                << QStringList{"filter_mclk=192", "filter_us=2"};
    // The microseconds are recomputed from the cycles, 100 / 96 = 1, so the stored 7 is lost.
    QTest::newRow("filter cycles win over microseconds") << qint64(96000000) << QStringList{"filter_mclk=100", "filter_us=7"}
                                                        << QStringList{"filter_mclk=100", "filter_us=1"};
    QTest::newRow("filter in microseconds only at clock 0") << qint64(0) << QStringList{"filter_us=2"}
                                                           << QStringList{"filter_mclk=0"};
}

void TestFormPeriphHall::load()
{
    QFETCH(qint64, clock);
    QFETCH(QStringList, record);
    QFETCH(QStringList, expected);
    CheckLoad(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_HALL_0"), clock, record, expected);
}

void TestFormPeriphHall::lines_data()
{
    QTest::addColumn<bool>("platform");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("pins");
    QTest::addColumn<QStringList>("expected");

    // The empty strings are the blank lines between the blocks of generated code. Counting starts
    // last, after all settings.
    const QStringList plain = Lines({"HAL_HALL_Enable(HAL_HALL_0);", "HAL_HALL_SetTh(HAL_HALL_0, 9600000);",
                                     "HAL_HALL_SetFilter(HAL_HALL_0, 255);", "HAL_HALL_SetFilter75(HAL_HALL_0, 1);", "",
                                     "HAL_HALL_StartCounting(HAL_HALL_0);"});
    const QStringList base{"!th=9600000", "!filter_mclk=255", "!filter75=1"};
    QTest::newRow("defaults") << false << base << QStringList{} << plain;
    QTest::newRow("the PLATFORM flag changes nothing") << true << base << QStringList{} << plain;

    // filter75 is 0 here, and a 0 leaves out its SetFilter75 line altogether.
    const QStringList configured{"!th=9600000", "!filter_mclk=255", "!filter75=0", "!ie=HALL_IrqCapture", "!priority=1"};
    const QStringList wired = Lines({"HAL_HALL_Enable(HAL_HALL_0);", "HAL_HALL_SetTh(HAL_HALL_0, 9600000);",
                                     "HAL_HALL_SetFilter(HAL_HALL_0, 255);", "",
                                     "HAL_HALL_SetGpio(HAL_HALL_0, HAL_GPIO_P0_6);",
                                     "HAL_HALL_SetGpio(HAL_HALL_0, HAL_GPIO_P0_8);", "",
                                     "HAL_HALL_IrqCaptureEnable(HAL_HALL_0);", "HAL_IRQ_ModuleEnable(HAL_IRQ_HALL, 1);", "",
                                     "HAL_HALL_StartCounting(HAL_HALL_0);"});
    // IN2 is named first on purpose: the generated lines still put P0_6 before P0_8.
    const QStringList pins{"HALL_IN2=P0_8", "HALL_IN0=P0_6"};
    QTest::newRow("pins and interrupt") << false << configured << pins << wired;
    QTest::newRow("pins and interrupt with the PLATFORM flag") << true << configured << pins << wired;
}

void TestFormPeriphHall::lines()
{
    QFETCH(bool, platform);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, pins);
    QFETCH(QStringList, expected);
    auto page = Page(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_HALL_0"));
    QVERIFY(page);
    Edit(*page, edits);
    AssignPins(*page, pins);
    // The flag is raised only after the edits and pins are in place, so just the code generation
    // runs under it.
    g_platformEnabled = platform;
    QCOMPARE(page->GenInitCode(), expected);
    QCOMPARE(page->IrqFuncName(), QStringLiteral("HALL_IRQHandler"));
}

PW_TEST_MAIN(TestFormPeriphHall)
#include "tst_formperiphhall.moc"
