// The MCPWM page over the fixture chip database: clock-derived values, loading, init lines,
// label choices and the two special editors.

#include "periphpagetest.h"

#include "pages/framework/genflags.h"
#include "pages/framework/adcpwmsetdlg.h"
#include "pages/framework/mcpwmsetdlg.h"

#include "modalanswer.h"
#include "pwtest.h"

#include <QLineEdit>
#include <QPushButton>

using namespace PeriphTest;

namespace {

// A complete output curve has five fields: output state, polarity, swap setting and the two
// compare counts.
const QString Pwm = QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,-100,100");

// Needs a dialog with a button whose object name is btnOK. Both editors have one.
void ClickOk(QWidget *dialog)
{
    dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
}

} // namespace

// The tests fall into three groups: values derived from the clock (derived, load), generated code
// (lines, seriesRules), and what the user sees and answers (labels, curveTip and the two editors).
// Each case gets a fresh page from Page(), and the clock and the PLATFORM flag are the global
// state that must be reset between them.
class TestFormPeriphMcpwm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Needed because lines() and seriesRules() switch the flag on, and a failed comparison leaves
    // them early.
    void cleanup() { g_platformEnabled = false; }
    void factoryMakesThePage();
    void derived_data();
    void derived();
    void load_data();
    void load();
    void lines_data();
    void lines();
    void seriesRules_data();
    void seriesRules();
    void labels_data();
    void labels();
    void curveTip();
    void curveEditor_data();
    void curveEditor();
    void adcEditor_data();
    void adcEditor();
};

void TestFormPeriphMcpwm::init()
{
    g_mcuMainClock = 96000000;
    g_platformEnabled = false;
}

void TestFormPeriphMcpwm::factoryMakesThePage()
{
    auto page = Page(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_MCPWM_0"));
    QVERIFY(page);
    // The class name comes from the meta object, so the check sees the real type behind the base
    // pointer the factory returns.
    QCOMPARE(page->metaObject()->className(), "FormPeriphMcpwm");
    // The database's interrupt handler stays.
    QCOMPARE(page->IrqFuncName(), QStringLiteral("MCPWM0_IRQHandler"));
}

void TestFormPeriphMcpwm::derived_data()
{
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("expected");

    // The threshold is clock / (2 x frequency x 2^div): 96,000,000 / 32,000 = 3000. The period is
    // 1,000,000 / 16000 = 62.5 us.
    QTest::newRow("96 MHz and 16 kHz") << qint64(96000000) << QStringList{"freq=16000"}
                                       << QStringList{"th=3000", "div=0", "period=62.5"};
    // 96,000,000 / 2000 = 48000 is too large for the threshold, so one halving gives 24000 with
    // div 1.
    QTest::newRow("1 kHz needs one prescaler step") << qint64(96000000) << QStringList{"freq=1000"}
                                                    << QStringList{"th=24000", "div=1", "period=1000"};
    QTest::newRow("threshold gives frequency and period") << qint64(96000000) << QStringList{"th=3000"}
                                                          << QStringList{"freq=16000", "period=62.5", "th=3000"};
    // Backwards the prescaler counts too: 96,000,000 / (24000 x 2 x 2) = 1000.
    QTest::newRow("threshold behind the prescaler") << qint64(96000000) << QStringList{"!div=1", "th=24000"}
                                                    << QStringList{"freq=1000", "period=1000", "div=1"};
    QTest::newRow("threshold 0 gives frequency 0 and period 0") << qint64(96000000) << QStringList{"th=0"}
                                                                << QStringList{"freq=0", "period=0"};
    // The period depends on the frequency alone, so it stays 62.5 although there is no clock to
    // count.
    QTest::newRow("clock 0 gives threshold 0") << qint64(0) << QStringList{"freq=16000"}
                                               << QStringList{"th=0", "div=0", "period=62.5"};
    QTest::newRow("frequency 0 gives 0, no division by 0 (fault)")
        << qint64(96000000) << QStringList{"freq=0"} << QStringList{"th=0", "div=0", "period=0"};
    // Twice the frequency is 4,294,967,298. Cut to 32 bits it would be 2 and give a huge
    // threshold; in 64 bits the threshold is 0.
    QTest::newRow("2 x frequency formed in 64 bits (fault)")
        << qint64(96000000) << QStringList{"freq=2147483649"} << QStringList{"th=0", "div=0", "period=0"};
    // Twice 2^31 is exactly 2^32, which in 32 bits would be a divisor of 0.
    QTest::newRow("2 x frequency of 2^31 is no division by 0 (fault)")
        << qint64(96000000) << QStringList{"freq=2147483648"} << QStringList{"th=0", "period=0"};
    // 2 x 2^30 x 2 is again 2^32. The 64-bit quotient is below 1, so the frequency is 0, and the
    // period must then be 0 without dividing by it.
    QTest::newRow("th x 2^div x 2 formed in 64 bits, no division by 0 (fault)")
        << qint64(96000000) << QStringList{"!div=30", "th=2"} << QStringList{"freq=0", "period=0"};
    // With the exponent limited to 31 the divisor is 1 x 2^31 x 2 = 4,294,967,296, and
    // 5,000,000,000 divided by it is cut to 1 Hz, a period of 1,000,000 us.
    QTest::newRow("prescaler exponent 40 shifts by 31 (fault)")
        << qint64(5000000000) << QStringList{"!div=40", "th=1"} << QStringList{"freq=1", "period=1000000"};
}

void TestFormPeriphMcpwm::derived()
{
    QFETCH(qint64, clock);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, expected);
    // Overrides the 96 MHz from init() before CheckEdits runs, so the page already works with the
    // row's clock.
    g_mcuMainClock = clock;
    CheckEdits(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_MCPWM_0"), edits, expected);
}

void TestFormPeriphMcpwm::load_data()
{
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<QStringList>("record");
    QTest::addColumn<QStringList>("expected");

    // The frequency outranks the stored pair: 96,000,000 / 16000 = 6000 fits without a prescaler,
    // so both the 5 and the div of 3 are replaced.
    QTest::newRow("frequency recomputes the stored threshold")
        << qint64(96000000) << QStringList{"freq=8000", "th=5", "div=3"} << QStringList{"th=6000", "div=0", "period=125"};
    QTest::newRow("threshold only gives the frequency")
        << qint64(96000000) << QStringList{"th=3000", "div=0"} << QStringList{"freq=16000", "period=62.5", "th=3000"};
    // Here the stored div has to be part of the calculation. Ignoring it would give 2000 Hz
    // instead of 1000.
    QTest::newRow("threshold only behind the stored prescaler")
        << qint64(96000000) << QStringList{"th=24000", "div=1"} << QStringList{"freq=1000", "period=1000", "th=24000", "div=1"};
    QTest::newRow("threshold only with exponent 40 in the file (fault)")
        << qint64(5000000000) << QStringList{"th=1", "div=40"} << QStringList{"freq=1", "th=1"};
    // Without a clock no frequency can be found, but the stored threshold must survive the load.
    QTest::newRow("threshold only with clock 0 (fault)")
        << qint64(0) << QStringList{"th=3000", "div=0"} << QStringList{"freq=0", "period=0", "th=3000"};
}

void TestFormPeriphMcpwm::load()
{
    QFETCH(qint64, clock);
    QFETCH(QStringList, record);
    QFETCH(QStringList, expected);
    CheckLoad(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_MCPWM_0"), clock, record, expected);
}

// The four rows compare the complete output, so blank lines and the order of the blocks count as
// well. The same settings are generated with and without the PLATFORM flag to show which lines the
// flag replaces or drops.
void TestFormPeriphMcpwm::lines_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<bool>("platform");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("pins");
    QTest::addColumn<QStringList>("expected");

    // The frequency and dead times come from the chip database. Without an update mode, remap,
    // outputs or ADC counts, their lines are missing.
    QTest::newRow("defaults") << "zqv3m41x" << false << QStringList{} << QStringList{}
                              << Lines({"HAL_MCPWM_Enable(HAL_MCPWM_0);", "HAL_MCPWM_SetFreq(HAL_MCPWM_0, 16000);",
                                        "HAL_MCPWM_SetDefaultState(HAL_MCPWM_0, HAL_MCPWM_DEFAULT_LOW);",
                                        "HAL_MCPWM_SetDead(HAL_MCPWM_0, 500, 500);", "",
                                        "HAL_MCPWM_SetOutputEnable(HAL_MCPWM_0);", "HAL_MCPWM_StartCounting(HAL_MCPWM_0);"});
    // Under the flag, frequency, dead times and ADC trigger are written as macros, the trigger
    // even though no counts are set. The interval and remap are set here to show that they give no
    // line, and StartCounting is left out.
    QTest::newRow("defaults with the PLATFORM flag")
        << "zqv3m41x" << true << QStringList{"!update_intv=3", "!remap=1"} << QStringList{}
        << Lines({"HAL_MCPWM_Enable(HAL_MCPWM_0);", "HAL_MCPWM_SetFreq(HAL_MCPWM_0, ZQVCFG_MCPWM_0_Freq);",
                  "HAL_MCPWM_SetDefaultState(HAL_MCPWM_0, HAL_MCPWM_DEFAULT_LOW);",
                  "HAL_MCPWM_SetDead(HAL_MCPWM_0, ZQVCFG_MCPWM_0_PDead, ZQVCFG_MCPWM_0_NDead);", "",
                  "HAL_MCPWM_SetAdcTrig(HAL_MCPWM_0, ZQVCFG_MCPWM_0_TMR0, ZQVCFG_MCPWM_0_TMR1);", "",
                  "HAL_MCPWM_SetOutputEnable(HAL_MCPWM_0);"});

    // Covers each optional block once. Ports 0 and 9 leave a gap between the outputs, and the two
    // interrupts joined by " | " must become two separate enable lines followed by one module line
    // with the priority.
    const QStringList configured{"!update_mode=HAL_MCPWM_UPDATE_ZERO", "!update_intv=2", "!remap=1",
                                 "!out_ch0=" + Pwm, "!out_ch9=HAL_MCPWM_OUTPUT_STATE_LOW,HAL_MCPWM_POLARITY_PH_NH,HAL_MCPWM_SWAP_ENABLE,0,7",
                                 "!fail5_sel=HAL_MCPWM_FAIL_SRC_CMP0_HIGH", "!fail_filter=4", "!t_adc=10,20",
                                 "!ie=MCPWM_IrqZero | MCPWM_IrqFail0", "!priority=2", "!out_en=DISABLE"};
    // The channel pins lead to SetGpioOut lines and the brake input to a SetGpioFail line.
    const QStringList pins{"MCPWM_CH0P=P0_4", "MCPWM_CH0N=P0_5", "MCPWM_BKIN0=P1_2"};
    // On this series fail input 5 keeps its number. A disabled output changes SetOutputEnable to
    // SetOutputDisable but the counter is still started.
    QTest::newRow("configured")
        << "zqv3m38x" << false << configured << pins
        << Lines({"HAL_MCPWM_Enable(HAL_MCPWM_0);", "HAL_MCPWM_SetFreq(HAL_MCPWM_0, 16000);",
                  "HAL_MCPWM_SetUpdateMode(HAL_MCPWM_0, HAL_MCPWM_UPDATE_ZERO, 2);",
                  "HAL_MCPWM_SetDefaultState(HAL_MCPWM_0, HAL_MCPWM_DEFAULT_LOW);", "HAL_MCPWM_SetDead(HAL_MCPWM_0, 500, 500);",
                  "HAL_MCPWM_SetRemap(HAL_MCPWM_0, 1);", "",
                  "HAL_MCPWM_SetOutState(HAL_MCPWM_0, HAL_MCPWM_PORT_0, HAL_MCPWM_OUTPUT_STATE_PWM);",
                  "HAL_MCPWM_SetDrivePolarityPort(HAL_MCPWM_0, HAL_MCPWM_PORT_0, HAL_MCPWM_POLARITY_PL_NL);",
                  "HAL_MCPWM_SetSwapPort(HAL_MCPWM_0, HAL_MCPWM_PORT_0, HAL_MCPWM_SWAP_DISABLE);",
                  "HAL_MCPWM_SetPwm(HAL_MCPWM_0, HAL_MCPWM_PORT_0, -100, 100);", "",
                  "HAL_MCPWM_SetOutState(HAL_MCPWM_0, HAL_MCPWM_PORT_9, HAL_MCPWM_OUTPUT_STATE_LOW);",
                  "HAL_MCPWM_SetDrivePolarityPort(HAL_MCPWM_0, HAL_MCPWM_PORT_9, HAL_MCPWM_POLARITY_PH_NH);",
                  "HAL_MCPWM_SetSwapPort(HAL_MCPWM_0, HAL_MCPWM_PORT_9, HAL_MCPWM_SWAP_ENABLE);",
                  "HAL_MCPWM_SetPwm(HAL_MCPWM_0, HAL_MCPWM_PORT_9, 0, 7);", "",
                  "HAL_MCPWM_SetFailSignal(HAL_MCPWM_0, HAL_MCPWM_FAIL_5, HAL_MCPWM_FAIL_SRC_CMP0_HIGH);",
                  "HAL_MCPWM_SetFailFilter(HAL_MCPWM_0, 4);", "", "HAL_MCPWM_SetAdcTrig(HAL_MCPWM_0, 10, 20);", "",
                  "HAL_MCPWM_SetGpioOut(HAL_MCPWM_0, HAL_GPIO_P0_4);", "HAL_MCPWM_SetGpioOut(HAL_MCPWM_0, HAL_GPIO_P0_5);",
                  "HAL_MCPWM_SetGpioFail(HAL_MCPWM_0, HAL_GPIO_P1_2);", "", "HAL_MCPWM_IrqZeroEnable(HAL_MCPWM_0);",
                  "HAL_MCPWM_IrqFail0Enable(HAL_MCPWM_0);", "HAL_IRQ_ModuleEnable(HAL_IRQ_MCPWM0, 2);", "",
                  "HAL_MCPWM_SetOutputDisable(HAL_MCPWM_0);", "HAL_MCPWM_StartCounting(HAL_MCPWM_0);"});
    // Compared with the row above, the update mode, remap and start lines vanish and the ADC
    // counts 10 and 20 give way to macros. Outputs, fail inputs, pins and interrupts are generated
    // just the same.
    QTest::newRow("configured with the PLATFORM flag")
        << "zqv3m38x" << true << configured << pins
        << Lines({"HAL_MCPWM_Enable(HAL_MCPWM_0);", "HAL_MCPWM_SetFreq(HAL_MCPWM_0, ZQVCFG_MCPWM_0_Freq);",
                  "HAL_MCPWM_SetDefaultState(HAL_MCPWM_0, HAL_MCPWM_DEFAULT_LOW);",
                  "HAL_MCPWM_SetDead(HAL_MCPWM_0, ZQVCFG_MCPWM_0_PDead, ZQVCFG_MCPWM_0_NDead);", "",
                  "HAL_MCPWM_SetOutState(HAL_MCPWM_0, HAL_MCPWM_PORT_0, HAL_MCPWM_OUTPUT_STATE_PWM);",
                  "HAL_MCPWM_SetDrivePolarityPort(HAL_MCPWM_0, HAL_MCPWM_PORT_0, HAL_MCPWM_POLARITY_PL_NL);",
                  "HAL_MCPWM_SetSwapPort(HAL_MCPWM_0, HAL_MCPWM_PORT_0, HAL_MCPWM_SWAP_DISABLE);",
                  "HAL_MCPWM_SetPwm(HAL_MCPWM_0, HAL_MCPWM_PORT_0, -100, 100);", "",
                  "HAL_MCPWM_SetOutState(HAL_MCPWM_0, HAL_MCPWM_PORT_9, HAL_MCPWM_OUTPUT_STATE_LOW);",
                  "HAL_MCPWM_SetDrivePolarityPort(HAL_MCPWM_0, HAL_MCPWM_PORT_9, HAL_MCPWM_POLARITY_PH_NH);",
                  "HAL_MCPWM_SetSwapPort(HAL_MCPWM_0, HAL_MCPWM_PORT_9, HAL_MCPWM_SWAP_ENABLE);",
                  "HAL_MCPWM_SetPwm(HAL_MCPWM_0, HAL_MCPWM_PORT_9, 0, 7);", "",
                  "HAL_MCPWM_SetFailSignal(HAL_MCPWM_0, HAL_MCPWM_FAIL_5, HAL_MCPWM_FAIL_SRC_CMP0_HIGH);",
                  "HAL_MCPWM_SetFailFilter(HAL_MCPWM_0, 4);", "",
                  "HAL_MCPWM_SetAdcTrig(HAL_MCPWM_0, ZQVCFG_MCPWM_0_TMR0, ZQVCFG_MCPWM_0_TMR1);", "",
                  "HAL_MCPWM_SetGpioOut(HAL_MCPWM_0, HAL_GPIO_P0_4);", "HAL_MCPWM_SetGpioOut(HAL_MCPWM_0, HAL_GPIO_P0_5);",
                  "HAL_MCPWM_SetGpioFail(HAL_MCPWM_0, HAL_GPIO_P1_2);", "", "HAL_MCPWM_IrqZeroEnable(HAL_MCPWM_0);",
                  "HAL_MCPWM_IrqFail0Enable(HAL_MCPWM_0);", "HAL_IRQ_ModuleEnable(HAL_IRQ_MCPWM0, 2);", "",
                  "HAL_MCPWM_SetOutputDisable(HAL_MCPWM_0);"});
}

void TestFormPeriphMcpwm::lines()
{
    QFETCH(QString, series);
    QFETCH(bool, platform);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, pins);
    QFETCH(QStringList, expected);
    auto page = Page(series, QStringLiteral("HAL_MCPWM_0"));
    QVERIFY(page);
    Edit(*page, edits);
    AssignPins(*page, pins);
    // Set last, so that building and editing the page are not affected and only GenInitCode sees
    // the flag.
    g_platformEnabled = platform;
    QCOMPARE(page->GenInitCode(), expected);
}

// Each row looks at one rule instead of the whole output. An empty "present" or "absent" means
// that this side is not checked.
void TestFormPeriphMcpwm::seriesRules_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("present"); // a line that must appear
    QTest::addColumn<QString>("absent");  // a function that must not appear

    QTest::newRow("remap on zqv3m41x") << "zqv3m41x" << "HAL_MCPWM_0" << QStringList{"!remap=2"}
                                       << "HAL_MCPWM_SetRemap(HAL_MCPWM_0, 2);" << "";
    QTest::newRow("no remap on zqv3m73x") << "zqv3m73x" << "HAL_MCPWM_0" << QStringList{"!remap=2"} << ""
                                          << "HAL_MCPWM_SetRemap";
    QTest::newRow("no remap on zqv3m84x") << "zqv3m84x" << "HAL_MCPWM_0" << QStringList{"!remap=2"} << ""
                                          << "HAL_MCPWM_SetRemap";
    QTest::newRow("remap 0 gives no line") << "zqv3m41x" << "HAL_MCPWM_0" << QStringList{"!remap=0"} << ""
                                           << "HAL_MCPWM_SetRemap";
    // On this series the upper fail inputs are counted from 0 again: 5 becomes FAIL_1, and by the
    // same rule 4 becomes FAIL_0 on zqv3m73x below.
    QTest::newRow("fail 5 is fail 1 on zqv3m41x")
        << "zqv3m41x" << "HAL_MCPWM_0" << QStringList{"!fail5_sel=HAL_MCPWM_FAIL_SRC_BKIN0_LOW"}
        << "HAL_MCPWM_SetFailSignal(HAL_MCPWM_0, HAL_MCPWM_FAIL_1, HAL_MCPWM_FAIL_SRC_BKIN0_LOW);" << "";
    QTest::newRow("fail 4 is fail 0 on zqv3m73x")
        << "zqv3m73x" << "HAL_MCPWM_1" << QStringList{"!fail4_sel=HAL_MCPWM_FAIL_SRC_BKIN0_LOW"}
        << "HAL_MCPWM_SetFailSignal(HAL_MCPWM_1, HAL_MCPWM_FAIL_0, HAL_MCPWM_FAIL_SRC_BKIN0_LOW);" << "";
    QTest::newRow("fail 5 stays 5 on zqv3m38x")
        << "zqv3m38x" << "HAL_MCPWM_0" << QStringList{"!fail5_sel=HAL_MCPWM_FAIL_SRC_BKIN0_LOW"}
        << "HAL_MCPWM_SetFailSignal(HAL_MCPWM_0, HAL_MCPWM_FAIL_5, HAL_MCPWM_FAIL_SRC_BKIN0_LOW);" << "";
    // The mixed-case "Null" shows that the comparison ignores case.
    QTest::newRow("selection null in any case gives no line") << "zqv3m41x" << "HAL_MCPWM_0" << QStringList{"!fail2_sel=Null"}
                                                              << "" << "HAL_MCPWM_SetFailSignal";
    // An interval alone is enough for an update line; the missing mode is filled in with T0.
    QTest::newRow("interval without a mode updates at T0")
        << "zqv3m41x" << "HAL_MCPWM_0" << QStringList{"!update_mode=", "!update_intv=3"}
        << "HAL_MCPWM_SetUpdateMode(HAL_MCPWM_0, HAL_MCPWM_UPDATE_T0, 3);" << "";
    // With T0 it is the interval that decides: if it is empty, the whole line is dropped.
    QTest::newRow("T0 with an empty interval gives no update line")
        << "zqv3m41x" << "HAL_MCPWM_0" << QStringList{"!update_mode=HAL_MCPWM_UPDATE_T0", "!update_intv="} << ""
        << "HAL_MCPWM_SetUpdateMode";
    // The first count is valid, so the 0 in second place is what suppresses the trigger.
    QTest::newRow("second ADC count 0 gives no trigger") << "zqv3m41x" << "HAL_MCPWM_0" << QStringList{"!t_adc=5,0"} << ""
                                                         << "HAL_MCPWM_SetAdcTrig";
    // The value must hold two counts separated by a comma.
    QTest::newRow("unreadable ADC counts give no trigger") << "zqv3m41x" << "HAL_MCPWM_0" << QStringList{"!t_adc=12"} << ""
                                                           << "HAL_MCPWM_SetAdcTrig";
    // A curve needs five fields. One field short, and none of the port's four lines may appear,
    // which is why the port name itself is searched for.
    QTest::newRow("curve with four fields skips its port")
        << "zqv3m41x" << "HAL_MCPWM_0" << QStringList{"!out_ch1=HAL_MCPWM_OUTPUT_STATE_PWM,a,b,1"} << ""
        << "HAL_MCPWM_PORT_1";
    QTest::newRow("empty dead times are 0") << "zqv3m41x" << "HAL_MCPWM_0" << QStringList{"!p_dead=", "!n_dead="}
                                            << "HAL_MCPWM_SetDead(HAL_MCPWM_0, 0, 0);" << "";
    // "!platform" is no parameter but a switch for seriesRules(), which takes it out before the
    // edits are applied. The index with its underscore must go into the macro name whole.
    QTest::newRow("index 0_1 names its macros")
        << "zqv3m41x" << "HAL_MCPWM_0_1" << QStringList{"!platform"} << "HAL_MCPWM_SetFreq(HAL_MCPWM_0_1, ZQVCFG_MCPWM_0_1_Freq);"
        << "HAL_MCPWM_StartCounting";
}

void TestFormPeriphMcpwm::seriesRules()
{
    QFETCH(QString, series);
    QFETCH(QString, instance);
    QFETCH(QStringList, edits);
    QFETCH(QString, present);
    QFETCH(QString, absent);
    auto page = Page(series, instance);
    QVERIFY(page);
    // removeAll returns how many entries it removed, so one call both reads the switch and keeps
    // it away from Edit. Rows without it set the flag to false.
    g_platformEnabled = edits.removeAll(QStringLiteral("!platform")) > 0;
    Edit(*page, edits);
    const QStringList lines = page->GenInitCode();
    // The expected line must match a whole generated line, indentation included.
    if (!present.isEmpty())
        QVERIFY2(lines.contains(L(present)), qPrintable(lines.join(QLatin1Char('\n'))));
    // Searched as a substring of the joined text, so a function name is enough. The guard is
    // needed because every string contains the empty string, and the check would then fail.
    if (!absent.isEmpty())
        QVERIFY2(!lines.join(QLatin1Char('\n')).contains(absent), qPrintable(lines.join(QLatin1Char('\n'))));
}

void TestFormPeriphMcpwm::labels_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<bool>("twoMotors");
    QTest::newRow("zqv3m41x") << "zqv3m41x" << false;
    QTest::newRow("zqv3m38x") << "zqv3m38x" << true;
    QTest::newRow("zqv3m73x") << "zqv3m73x" << true;
    QTest::newRow("zqv3m84x") << "zqv3m84x" << false;
}

void TestFormPeriphMcpwm::labels()
{
    QFETCH(QString, series);
    QFETCH(bool, twoMotors);
    auto page = Page(series, QStringLiteral("HAL_MCPWM_0"));
    QVERIFY(page);
    QStringList expected{"M0_EVB_MCWPM_U", "M0_EVB_MCWPM_V", "M0_EVB_MCWPM_W"};
    // Series with two motors offer a second group of labels behind a separator entry.
    if (twoMotors)
        expected << "---" << "M1_EVB_MCWPM_U" << "M1_EVB_MCWPM_V" << "M1_EVB_MCWPM_W";
    QCOMPARE(page->UserLabelChoices(), expected);

    // Without an MCU no series rule applies.
    page->SetMCU(nullptr);
    // Holds for the two-motor series too: their second group disappears along with the MCU.
    QCOMPARE(page->UserLabelChoices().size(), 3);
}

void TestFormPeriphMcpwm::curveTip()
{
    auto page = Page(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_MCPWM_0"));
    QVERIFY(page);
    // The tip depends on the row's parameter as well as on the value, so the parameter is read
    // from a real row of the page.
    const ParamModel curve = FormBase::RowParam(Row(*page, QStringLiteral("out_ch0")));
    // The three symbolic fields are translated into descriptions, while the two counts are taken
    // over as they are.
    QCOMPARE(page->SpecialParamTip(curve, Pwm), QStringLiteral("上下管对称pwm, 上管低有效,下管低有效, PN通道交换禁用, -100, 100"));
    // An incomplete curve gets no tip at all, not a partial one.
    QCOMPARE(page->SpecialParamTip(curve, QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,a,b,1")), QString());
    const ParamModel plain = FormBase::RowParam(Row(*page, QStringLiteral("freq")));
    // A valid curve text on a row that holds no curve gives no tip either.
    QCOMPARE(page->SpecialParamTip(plain, Pwm), QString());
}

void TestFormPeriphMcpwm::curveEditor_data()
{
    AcceptOrCancelRows();
}

void TestFormPeriphMcpwm::curveEditor()
{
    QFETCH(bool, accept);
    auto page = Page(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_MCPWM_0"));
    QVERIFY(page);
    page->show();
    // 77 is a marker: the true period for 20 kHz would be 50, so the value reveals later whether
    // the page has recomputed it. It is set after the frequency, whose own edit would otherwise
    // overwrite it.
    Edit(*page, {"freq=20000", "!period=77", "!out_ch3=" + Pwm});
    QTreeWidgetItem *row = Row(*page, QStringLiteral("out_ch3"));
    McpwmCurveResult seen;
    QString title;
    QStringList states;
    // The answer must be prepared before the click, because treeParamClicked blocks while the
    // modal dialog is open and the lambda has to act on it meanwhile.
    PwTest::ModalAnswer answer([&](QWidget *w) {
        auto *dialog = qobject_cast<MCPWMSetDlg *>(w);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        // Read before the fields below are changed, so it records what the page handed to the
        // dialog.
        seen = dialog->Result();
        // Both fields are changed before either button is pressed, so the cancel row also proves
        // that typed values are discarded.
        dialog->findChild<QLineEdit *>(QStringLiteral("editPDeadT"))->setText(QStringLiteral("700"));
        dialog->findChild<QLineEdit *>(QStringLiteral("editFreq"))->setText(QStringLiteral("16000"));
        if (accept) {
            dialog->grab().save(PwTest::OutputDir() + QStringLiteral("/mcpwm_curve_dialog.png"));
            ClickOk(dialog);
        }
        else
            dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    // Column 2 holds the value, the same column that is read through text(2) below.
    page->treeParamClicked(row, 2);
    QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
    QVERIFY2(title.contains(QStringLiteral("out_ch3")), qPrintable(title));
    // The dialog opened on the page's frequency and the row's curve.
    QCOMPARE(seen.freq, 20000);
    // 96,000,000 / (2 x 20000) = 2400.
    QCOMPARE(seen.th, 2400);
    QCOMPARE(seen.t0, -100);
    QCOMPARE(seen.t1, 100);
    if (accept) {
        // The test changed only dead time and frequency in the dialog, so the curve read at
        // opening is also the one written back.
        QCOMPARE(row->text(2), seen.CurveText());
        // What follows from the dialog's frequency is recomputed as after an edit of it (the
        // period once stayed that of the former frequency until the next clock change).
        CheckValues(*page, {"freq=16000", "th=3000", "period=62.5", "p_dead=700", "n_dead=500"});
        page->resize(700, 800);
        page->grab().save(PwTest::OutputDir() + QStringLiteral("/mcpwm_page.png"));
    } else {
        // After a cancel nothing may be recomputed, so the marker 77 is still there.
        QCOMPARE(row->text(2), Pwm);
        CheckValues(*page, {"freq=20000", "period=77", "p_dead=500"});
    }
}

void TestFormPeriphMcpwm::adcEditor_data()
{
    AcceptOrCancelRows();
}

void TestFormPeriphMcpwm::adcEditor()
{
    QFETCH(bool, accept);
    auto page = Page(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_MCPWM_0"));
    QVERIFY(page);
    page->show();
    // One count is negative, so the sign has to survive the way into the dialog and back.
    Edit(*page, {"!t_adc=-50,60"});
    QTreeWidgetItem *row = Row(*page, QStringLiteral("t_adc"));
    QString result, title;
    PwTest::ModalAnswer answer([&](QWidget *w) {
        auto *dialog = qobject_cast<ADCPWMSetDlg *>(w);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        // Taken before any button is pressed: the dialog must return the text it was opened with.
        result = dialog->GetResult();
        if (accept)
            ClickOk(dialog);
        else
            dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    page->treeParamClicked(row, 2);
    QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
    QCOMPARE(title, QStringLiteral("MCPWM输出ADC采样点位置-t_adc"));
    QCOMPARE(result, QStringLiteral("-50,60"));
    // Holds in both rows, since an accepted answer without changes leaves the cell as it was.
    QCOMPARE(row->text(2), QStringLiteral("-50,60"));
    if (accept) {
        // An accepted answer that differs from the old value is written.
        PwTest::ModalAnswer again([&](QWidget *w) {
            // Only the second count is changed; the first must come back as the untouched -50.
            w->findChild<QLineEdit *>(QStringLiteral("editT1"))->setText(QStringLiteral("80"));
            result = qobject_cast<ADCPWMSetDlg *>(w)->GetResult();
            ClickOk(w);
        });
        // The dialog is opened a second time on the same row, with a new ModalAnswer waiting for
        // it.
        page->treeParamClicked(row, 2);
        QVERIFY2(again.Wait(), qPrintable(again.Error()));
        QCOMPARE(result, QStringLiteral("-50,80"));
        QCOMPARE(row->text(2), result);
    }
}

PW_TEST_MAIN(TestFormPeriphMcpwm)
#include "tst_formperiphmcpwm.moc"
