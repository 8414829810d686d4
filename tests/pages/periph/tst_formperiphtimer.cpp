// The timer page over the fixture chip database: frequency, period, threshold and prescaler,
// loading, init lines per work mode and the PWM dialog.

#include "periphpagetest.h"

#include "pages/framework/genflags.h"
#include "pages/framework/timpwmsetdlg.h"

#include "modalanswer.h"
#include "pwtest.h"

#include <QLineEdit>
#include <QPushButton>

using namespace PeriphTest;

// Drives the timer page through string lists: edits such as "th=48000" go in, and values such as
// "freq=1000" or a list of init lines are expected back. Slots ending in _data fill the rows for
// the slot of the same name, and QtTest runs init and cleanup around each row. The arithmetic
// under test is clock / frequency = th x 2^div, with the period in microseconds. Clock and
// platform flag are globals, so a row must not inherit them from the one before.
class TestFormPeriphTimer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // A failing QCOMPARE leaves the test function at once, so the flag that lines() sets is
    // cleared here, where QtTest gets to it even after a failed row.
    void cleanup() { g_platformEnabled = false; }
    void factoryMakesThePage();
    void derived_data();
    void derived();
    void load_data();
    void load();
    void lines_data();
    void lines();
    void pwmEditor_data();
    void pwmEditor();
};

// Rows without an @clock edit are worked out for 96 MHz, so changing this number changes their
// expected thresholds, for example 96000000 / 16000 = 6000.
void TestFormPeriphTimer::init()
{
    g_mcuMainClock = 96000000;
    g_platformEnabled = false;
}

void TestFormPeriphTimer::factoryMakesThePage()
{
    auto page = Page(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_TIMER_0"));
    QVERIFY(page);
    // Reading the class name through the meta-object shows which class the factory really built,
    // without including the header of the concrete page.
    QCOMPARE(page->metaObject()->className(), "FormPeriphTimer");
    QCOMPARE(page->IrqFuncHead(), QStringLiteral("void TIMER0_IRQHandler(void)"));
}

void TestFormPeriphTimer::derived_data()
{
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("expected");

    const QString t0 = QStringLiteral("HAL_TIMER_0"); // 16-bit counter
    const QString t1 = QStringLiteral("HAL_TIMER_1"); // 32-bit counter
    // 48 counts per microsecond x 1000 = 48000, which fits a 16-bit counter, so no prescaler step
    // is needed.
    QTest::newRow("period 1000 at 48 MHz") << t0 << QStringList{"@clock=48000000", "period=1000"}
                                           << QStringList{"freq=1000", "th=48000", "div=0"};
    // The period is 1000000 / 16000 = 62.5, so this row also holds the page to keeping fractions
    // of a microsecond.
    QTest::newRow("16 kHz at 96 MHz") << t0 << QStringList{"freq=16000"} << QStringList{"period=62.5", "th=6000", "div=0"};
    // 96000000 / 100 = 960000 counts. Halving gives 480000, 240000 and 120000, all above 65535;
    // the fourth halving gives 60000, hence div=4.
    QTest::newRow("100 Hz needs four prescaler steps") << t0 << QStringList{"freq=100"}
                                                       << QStringList{"period=10000", "th=60000", "div=4"};
    QTest::newRow("threshold gives frequency and period") << t0 << QStringList{"@clock=48000000", "th=48000"}
                                                          << QStringList{"freq=1000", "period=1000", "th=48000"};
    QTest::newRow("threshold 0 gives frequency 0 and period 0") << t0 << QStringList{"th=0"}
                                                                << QStringList{"freq=0", "period=0"};
    QTest::newRow("period 0 writes 0") << t0 << QStringList{"period=0"} << QStringList{"freq=0", "th=0", "div=0"};
    QTest::newRow("negative period writes 0") << t0 << QStringList{"period=-5"} << QStringList{"freq=0", "th=0", "div=0"};
    QTest::newRow("frequency 0 writes 0") << t0 << QStringList{"freq=0"} << QStringList{"period=0", "th=0", "div=0"};
    // 48 x 0.001 = 0.048 counts, which truncates to 0. The frequency then has no divisor, and the
    // row expects 0 for it.
    QTest::newRow("period of count 0 gives frequency 0, no division by 0 (fault)")
        << t0 << QStringList{"@clock=48000000", "period=0.001"} << QStringList{"freq=0", "th=0", "div=0"};
    // 48 x 100000000 = 4800000000 counts, more than 32 bits hold, so the threshold stops at
    // 4294967295. 48000000 divided by that is about 0.01, a whole-number frequency of 0.
    QTest::newRow("period count clamped to 32 bits before conversion (fault)")
        << t1 << QStringList{"@clock=48000000", "period=100000000"} << QStringList{"freq=0", "th=4294967295", "div=0"};
    // 2 x 2^31 = 4294967296, which would wrap to 0 in 32 bits and become the divisor. In 64 bits
    // the quotient is about 0.02, so frequency and period are both 0.
    QTest::newRow("th x 2^div formed in 64 bits, no division by 0 (fault)")
        << t0 << QStringList{"!div=31", "th=2"} << QStringList{"freq=0", "period=0"};
    // With the shift held at 31, 5000000000 / 2147483648 is about 2.3, cut to 2, and the period is
    // 1000000 / 2 = 500000. A shift by 40 would give frequency 0 instead.
    QTest::newRow("prescaler exponent 40 shifts by 31 (fault)")
        << t0 << QStringList{"@clock=5000000000", "!div=40", "th=1"} << QStringList{"freq=2", "period=500000"};
    // The result tells the two clocks apart: 1000 Hz at 96 MHz needs 96000 counts, which would be
    // th=48000 with div=1, while 48 MHz gives div=0.
    QTest::newRow("clock change recalculates") << t0 << QStringList{"!freq=1000", "@clock=48000000", "@recalc"}
                                               << QStringList{"period=1000", "th=48000", "div=0"};
    // The period follows from the frequency alone, 1000000 / 1000, so it survives a clock of 0;
    // only the threshold depends on the clock.
    QTest::newRow("clock 0 keeps the period") << t0 << QStringList{"!freq=1000", "@clock=0", "@recalc"}
                                              << QStringList{"period=1000", "th=0", "div=0"};
}

void TestFormPeriphTimer::derived()
{
    QFETCH(QString, instance);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, expected);
    CheckEdits(QStringLiteral("zqv3m41x"), instance, edits, expected);
}

// The rows fix which stored value wins at 48 MHz: the frequency first, then the period, then the
// threshold. What the winner does not recompute must stay as stored.
void TestFormPeriphTimer::load_data()
{
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("frequency recomputes the stored values") << QStringList{"freq=1000", "th=5", "period=3"}
                                                            << QStringList{"period=1000", "th=48000", "div=0"};
    // The frequency is filled in from the period, 1000000 / 1000, yet th=5 and div=2 stay although
    // they do not match it.
    QTest::newRow("period without frequency") << QStringList{"period=1000", "th=5", "div=2"}
                                              << QStringList{"freq=1000", "period=1000", "th=5", "div=2"};
    // 12000 x 2^2 = 48000 counts, and 48000000 / 48000 = 1000 Hz, so the prescaler has to be part
    // of the sum.
    QTest::newRow("threshold without frequency or period") << QStringList{"th=12000", "div=2"}
                                                           << QStringList{"freq=1000", "th=12000", "div=2"};
    // The frequency stays at 10000, the value the init lines show for an unedited page. Had the
    // threshold been used, it would be 48000000 / 12000 = 4000.
    QTest::newRow("period 0 writes nothing, whatever the threshold") << QStringList{"period=0", "th=12000"}
                                                                     << QStringList{"freq=10000", "th=12000"};
    QTest::newRow("stored period of count 0 gives frequency 0 (fault)") << QStringList{"period=0.001"}
                                                                        << QStringList{"freq=0", "period=0.001"};
}

void TestFormPeriphTimer::load()
{
    QFETCH(QStringList, record);
    QFETCH(QStringList, expected);
    CheckLoad(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_TIMER_0"), 48000000, record, expected);
}

void TestFormPeriphTimer::lines_data()
{
    QTest::addColumn<bool>("platform");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("pins");
    QTest::addColumn<QStringList>("expected");

    // Listed with the break input first and channel 0 last, so the order CH0, CH1, BKIN in the
    // expected lines has to come from the page and not from the assignments.
    const QStringList pins{"TIMER0_BKIN=P0_9", "TIMER0_CH1=P0_8", "TIMER0_CH0=P0_7"};
    QTest::newRow("count mode") << false << QStringList{} << QStringList{}
                                << Lines({"HAL_TIMER_Enable(HAL_TIMER_0);", "HAL_TIMER_SetFreq(HAL_TIMER_0, 10000);",
                                          "HAL_TIMER_SetWorkMode(HAL_TIMER_0, HAL_TIMER_MODE_COUNT);", "",
                                          "HAL_TIMER_StartCounting(HAL_TIMER_0);"});
    // Count mode has no use for channels: neither chn0=100 nor the two channel pins may leave a
    // line.
    QTest::newRow("count mode writes only the break input") << false << QStringList{"!chn0=100"} << pins
                                                            << Lines({"HAL_TIMER_Enable(HAL_TIMER_0);",
                                                                      "HAL_TIMER_SetFreq(HAL_TIMER_0, 10000);",
                                                                      "HAL_TIMER_SetWorkMode(HAL_TIMER_0, HAL_TIMER_MODE_COUNT);",
                                                                      "HAL_TIMER_SetGpioIn(HAL_TIMER_0, HAL_GPIO_P0_9);", "",
                                                                      "HAL_TIMER_StartCounting(HAL_TIMER_0);"});
    const QStringList pwm{"!chn0=100", "!chn1=200", "!ie=TIMER_IrqOverflow", "!priority=2"};
    QTest::newRow("PWM output") << false << QStringList(pwm) << QStringList{"HAL_TIMER_MODE_PWMOUT"} + pins
                                << Lines({"HAL_TIMER_Enable(HAL_TIMER_0);", "HAL_TIMER_SetFreq(HAL_TIMER_0, 10000);",
                                          "HAL_TIMER_SetWorkMode(HAL_TIMER_0, HAL_TIMER_MODE_PWMOUT);",
                                          "HAL_TIMER_SetPwm(HAL_TIMER_0, 100, 200);", "",
                                          "HAL_TIMER_SetGpioOut(HAL_TIMER_0, HAL_GPIO_P0_7);",
                                          "HAL_TIMER_SetGpioOut(HAL_TIMER_0, HAL_GPIO_P0_8);",
                                          "HAL_TIMER_SetGpioIn(HAL_TIMER_0, HAL_GPIO_P0_9);", "",
                                          "HAL_TIMER_IrqOverflowEnable(HAL_TIMER_0);",
                                          "HAL_IRQ_ModuleEnable(HAL_IRQ_TIMER0, 2);", "",
                                          "HAL_TIMER_StartCounting(HAL_TIMER_0);"});
    // Same edits and pins as the row above, but both channel pins become inputs, and with the flag
    // set no StartCounting line follows the interrupt block.
    QTest::newRow("PWM input with the PLATFORM flag ends with the interrupt block")
        << true << QStringList(pwm) << QStringList{"HAL_TIMER_MODE_PWMIN"} + pins
        << Lines({"HAL_TIMER_Enable(HAL_TIMER_0);", "HAL_TIMER_SetFreq(HAL_TIMER_0, 10000);",
                  "HAL_TIMER_SetWorkMode(HAL_TIMER_0, HAL_TIMER_MODE_PWMIN);", "HAL_TIMER_SetPwm(HAL_TIMER_0, 100, 200);", "",
                  "HAL_TIMER_SetGpioIn(HAL_TIMER_0, HAL_GPIO_P0_7);", "HAL_TIMER_SetGpioIn(HAL_TIMER_0, HAL_GPIO_P0_8);",
                  "HAL_TIMER_SetGpioIn(HAL_TIMER_0, HAL_GPIO_P0_9);", "", "HAL_TIMER_IrqOverflowEnable(HAL_TIMER_0);",
                  "HAL_IRQ_ModuleEnable(HAL_IRQ_TIMER0, 2);"});
    QTest::newRow("PWM output without pins") << false << QStringList{"!chn0=1", "!chn1=2"}
                                             << QStringList{"HAL_TIMER_MODE_PWMOUT"}
                                             << Lines({"HAL_TIMER_Enable(HAL_TIMER_0);",
                                                       "HAL_TIMER_SetFreq(HAL_TIMER_0, 10000);",
                                                       "HAL_TIMER_SetWorkMode(HAL_TIMER_0, HAL_TIMER_MODE_PWMOUT);",
                                                       "HAL_TIMER_SetPwm(HAL_TIMER_0, 1, 2);", "",
                                                       "HAL_TIMER_StartCounting(HAL_TIMER_0);"});
}

void TestFormPeriphTimer::lines()
{
    QFETCH(bool, platform);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, pins);
    QFETCH(QStringList, expected);
    auto page = Page(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_TIMER_0"));
    QVERIFY(page);
    // The first pins entry without "=" is the work mode.
    if (!pins.isEmpty() && !pins.first().contains(QLatin1Char('=')))
        edits << QStringLiteral("!mode=") + pins.takeFirst();
    // The mode is among these edits, so it is set before the pins are assigned. takeFirst has
    // removed it from pins, which now holds only signal=pin entries.
    Edit(*page, edits);
    AssignPins(*page, pins);
    // Set this late, the flag is still false while the page is built and edited, and true only for
    // the generated lines.
    g_platformEnabled = platform;
    QCOMPARE(page->GenInitCode(), expected);
}

void TestFormPeriphTimer::pwmEditor_data()
{
    AcceptOrCancelRows();
}

void TestFormPeriphTimer::pwmEditor()
{
    QFETCH(bool, accept);
    auto page = Page(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_TIMER_0"));
    QVERIFY(page);
    page->show();
    Edit(*page, {"!th=48000", "!chn0=100"});
    QTreeWidgetItem *row = Row(*page, QStringLiteral("chn0"));
    QString title, maxCount, opened;
    // Has to exist before the click, since a modal dialog holds the clicking call until it is
    // closed. A QVERIFY in here leaves only the lambda; the strings then stay empty and the
    // comparisons below fail. They are copied out because the dialog is not used after its button
    // is clicked.
    PwTest::ModalAnswer answer([&](QWidget *w) {
        auto *dialog = qobject_cast<TimPWMSetDlg *>(w);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        maxCount = dialog->findChild<QLineEdit *>(QStringLiteral("editTh"))->text();
        opened = dialog->Threshold();
        dialog->findChild<QLineEdit *>(QStringLiteral("editT0"))->setText(QStringLiteral("1234"));
        dialog->findChild<QPushButton *>(accept ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"))->click();
    });
    page->treeParamClicked(row, 2);
    QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
    QCOMPARE(title, QStringLiteral("Timer-PWM波形设置-chn0"));
    QCOMPARE(maxCount, QStringLiteral("48000"));
    QCOMPARE(opened, QStringLiteral("100"));
    // Column 2 holds the value. Cancel must drop the 1234 already typed and leave the 100 from
    // before.
    QCOMPARE(row->text(2), accept ? QStringLiteral("1234") : QStringLiteral("100"));
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
PW_TEST_MAIN(TestFormPeriphTimer)
#include "tst_formperiphtimer.moc"
