/*
 * Checks the rules that bring pin settings into one canonical form, and the lookups in parameter
 * lists, project snapshots, generator settings and chip tables. Most of it is table-driven: a
 * _data slot lists inputs with expected results and the slot of the same name runs them. The three
 * mode functions and GpioConfig::Normalize() are also applied to their own output, which must not
 * change again. The tests share no state, and their expected values double as a description of the
 * fallbacks for unknown or empty input.
 */
#include "project/records.h"
#include "project/tables.h"

#include "pwtest.h"

class TstRecords : public QObject
{
    Q_OBJECT

private slots:
    void normalizeGpioMode_data();
    void normalizeGpioMode();
    void stripDefaultLevels_data();
    void stripDefaultLevels();
    void normalizeGpioModeForAf_data();
    void normalizeGpioModeForAf();
    void normalizeInitValue_data();
    void normalizeInitValue();
    void gpioConfigNormalize_data();
    void gpioConfigNormalize();
    void paramValues();
    void snapshotLookups();
    void genSettings();
    void timerDivLimits_data();
    void timerDivLimits();
    void chipIndexAndGroups();
};

// The rows show the steps: split at commas and bars, trim, drop empty entries, put PUE and PODE
// into upper case, join with commas. If nothing is left the result is NULL, never an empty string.
void TstRecords::normalizeGpioMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "NULL";
    QTest::newRow("null") << "NULL" << "NULL";
    QTest::newRow("null lower case") << "null" << "NULL";
    // Splits into " pue ", an empty entry, " Pode " and "x"; the empty one goes and the others are
    // trimmed, which gives PUE,PODE,x.
    QTest::newRow("blanks, bars, empty entry") << " pue |, Pode ,x" << "PUE,PODE,x";
    QTest::newRow("duplicates stay") << "PUE,pue" << "PUE,PUE";
    // A level entry stays in the mode here; taking it out is the task of StripDefaultLevels().
    QTest::newRow("other entries keep their case") << "Foo|default_1" << "Foo,default_1";
    QTest::newRow("only separators") << "|,|" << "NULL";
    QTest::newRow("separator at the end") << "PUE|" << "PUE";
}

void TstRecords::normalizeGpioMode()
{
    QFETCH(QString, mode);
    QFETCH(QString, expected);
    QCOMPARE(NormalizeGpioMode(mode), expected);
    // A second pass must change nothing, otherwise a project would alter each time it is loaded
    // and saved.
    QCOMPARE(NormalizeGpioMode(NormalizeGpioMode(mode)), expected);
}

// Splits at commas only and does not correct the case of what it keeps, so a mode with bars has to
// go through NormalizeGpioMode() first.
void TstRecords::stripDefaultLevels_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lower-case level dropped") << "PUE,default_1" << "PUE";
    QTest::newRow("level alone") << "DEFAULT_0" << "NULL";
    QTest::newRow("no case fix") << "pue" << "pue";
    QTest::newRow("bar is no separator here") << "PUE|DEFAULT_0" << "PUE|DEFAULT_0";
    // A NULL entry is dropped just like an empty one, so it cannot end up next to a real entry.
    QTest::newRow("blanks and empty parts") << " PODE ,, NULL" << "PODE";
    QTest::newRow("empty") << "" << "NULL";
}

void TstRecords::stripDefaultLevels()
{
    QFETCH(QString, mode);
    QFETCH(QString, expected);
    QCOMPARE(StripDefaultLevels(mode), expected);
    QCOMPARE(StripDefaultLevels(StripDefaultLevels(mode)), expected);
}

// Ties PODE to the function of the pin: GPIO_InOut gets it even if the mode lacks it, the other
// functions in these rows lose it.
void TstRecords::normalizeGpioModeForAf_data()
{
    QTest::addColumn<QString>("af");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inout adds pode") << "GPIO_InOut" << "NULL" << "PODE";
    QTest::newRow("af compared case-sensitively") << "gpio_inout" << "PODE" << "NULL";
    // Both spellings of PODE are taken out and one is appended at the end, which leaves PUE,PODE.
    // The fixed place makes equal settings compare equal as text.
    QTest::newRow("pode once and last") << "GPIO_InOut" << "PODE,pue,pode" << "PUE,PODE";
    QTest::newRow("output drops pode") << "GPIO_Output" << "PODE|PUE" << "PUE";
    QTest::newRow("empty mode") << "GPIO_Input" << "" << "NULL";
}

void TstRecords::normalizeGpioModeForAf()
{
    QFETCH(QString, af);
    QFETCH(QString, mode);
    QFETCH(QString, expected);
    QCOMPARE(NormalizeGpioModeForAf(af, mode), expected);
    QCOMPARE(NormalizeGpioModeForAf(af, NormalizeGpioModeForAf(af, mode)), expected);
}

// Matching is exact: other spellings and padded values are unknown and give NULL. That matters in
// GpioConfig::Normalize(), where NULL lets the level in the mode take over.
void TstRecords::normalizeInitValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Low") << "Low" << "DEFAULT_0";
    QTest::newRow("High") << "High" << "DEFAULT_1";
    QTest::newRow("0") << "0" << "DEFAULT_0";
    QTest::newRow("1") << "1" << "DEFAULT_1";
    QTest::newRow("DEFAULT_0") << "DEFAULT_0" << "DEFAULT_0";
    QTest::newRow("DEFAULT_1") << "DEFAULT_1" << "DEFAULT_1";
    QTest::newRow("lower case low") << "low" << "NULL";
    QTest::newRow("upper case HIGH") << "HIGH" << "NULL";
    QTest::newRow("padded 1") << " 1" << "NULL";
    QTest::newRow("empty") << "" << "NULL";
}

void TstRecords::normalizeInitValue()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(NormalizeInitValue(value), expected);
}

// podeRule decides whether the PODE rule for the pin's function is applied. The level comes from
// initValue if that is a known value, and otherwise from the text of the mode.
void TstRecords::gpioConfigNormalize_data()
{
    QTest::addColumn<QString>("af");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("initValue");
    QTest::addColumn<bool>("podeRule");
    QTest::addColumn<QString>("expMode");
    QTest::addColumn<QString>("expInit");
    // Traced: the mode becomes PUE,DEFAULT_1, the empty initial value is filled with DEFAULT_1
    // from it, and the level entry is then removed, leaving PUE.
    QTest::newRow("level from mode") << "GPIO_Output" << "pue|DEFAULT_1" << "" << false << "PUE" << "DEFAULT_1";
    QTest::newRow("explicit value wins") << "GPIO_Output" << "DEFAULT_0" << "High" << false << "NULL" << "DEFAULT_1";
    QTest::newRow("inout with rule") << "GPIO_InOut" << "PODE,PUE" << "NULL" << true << "PUE,PODE" << "NULL";
    QTest::newRow("output with rule drops pode") << "GPIO_Output" << "PODE" << "" << true << "NULL" << "NULL";
    QTest::newRow("output without rule keeps pode") << "GPIO_Output" << "PODE" << "" << false << "PODE" << "NULL";
    // The level is found as a part of the text, but an entry is removed only if it is a level as a
    // whole, so this one sets the level and stays in the mode.
    QTest::newRow("substring level, entry kept") << "GPIO_Output" << "XDEFAULT_1Y" << "" << false << "XDEFAULT_1Y" << "DEFAULT_1";
    QTest::newRow("Low value") << "GPIO_Output" << "NULL" << "Low" << false << "NULL" << "DEFAULT_0";
    // "low" is not a known value and counts as unset; the level in the mode is found in spite of
    // its lower case.
    QTest::newRow("lower-case low takes mode level") << "GPIO_Output" << "default_1" << "low" << false << "NULL" << "DEFAULT_1";
    // The order within the mode does not decide: DEFAULT_0 wins although it stands second.
    QTest::newRow("both levels: DEFAULT_0 wins") << "GPIO_Output" << "DEFAULT_1,DEFAULT_0" << "" << false << "NULL" << "DEFAULT_0";
    QTest::newRow("all empty") << "" << "" << "" << true << "NULL" << "NULL";
}

void TstRecords::gpioConfigNormalize()
{
    QFETCH(QString, af);
    QFETCH(QString, mode);
    QFETCH(QString, initValue);
    QFETCH(bool, podeRule);
    QFETCH(QString, expMode);
    QFETCH(QString, expInit);

    GpioConfig g;
    g.name = QStringLiteral("P0.1");
    g.af = af;
    g.mode = mode;
    g.initValue = initValue;
    // The blanks show that Normalize() leaves the label untouched and does not trim it.
    g.userLabel = QStringLiteral(" label ");
    g.Normalize(podeRule);
    QCOMPARE(g.mode, expMode);
    QCOMPARE(g.initValue, expInit);
    QCOMPARE(g.name, QStringLiteral("P0.1"));
    QCOMPARE(g.af, af);
    QCOMPARE(g.userLabel, QStringLiteral(" label "));

    // After the first pass a level entry is gone from the mode, so the second pass must keep the
    // level already stored in initValue and not reset it to NULL.
    GpioConfig again = g;
    again.Normalize(podeRule);
    QCOMPARE(again.mode, g.mode);
    QCOMPARE(again.initValue, g.initValue);
}

void TstRecords::paramValues()
{
    // The constructor with two arguments replaces an empty value by "0", while the default
    // constructor leaves it empty.
    QCOMPARE(ParamValue(QStringLiteral("a"), QString()).value, QStringLiteral("0"));
    QCOMPARE(ParamValue().value, QString());

    PeriphConfig p;
    QCOMPARE(FindParamValue(p, QStringLiteral("a")), QString());
    // Two parameters of one name: reading and setting both act on the first, and the second keeps
    // its 2.
    p.params << ParamValue(QStringLiteral("a"), QStringLiteral("1")) << ParamValue(QStringLiteral("a"), QStringLiteral("2"));
    QCOMPARE(FindParamValue(p, QStringLiteral("a")), QStringLiteral("1"));

    SetParamValueByName(p, QStringLiteral("a"), QString());
    QCOMPARE(p.params.at(0).value, QStringLiteral("0"));
    QCOMPARE(p.params.at(1).value, QStringLiteral("2"));
    // Setting a name that is not in the list adds nothing, so a caller has to append new
    // parameters itself.
    SetParamValueByName(p, QStringLiteral("missing"), QStringLiteral("9"));
    QCOMPARE(p.params.size(), 2);

    MidwareConfig m;
    m.params << ParamValue(QStringLiteral("heap"), QStringLiteral("8"));
    SetParamValueByName(m, QStringLiteral("heap"), QStringLiteral("16"));
    QCOMPARE(FindParamValue(m, QStringLiteral("heap")), QStringLiteral("16"));

    QVERIFY(IsSetValue(QStringLiteral("x")));
    QVERIFY(!IsSetValue(QStringLiteral("NULL")));
    // Only upper-case NULL means unset here, whereas NormalizeGpioMode() also accepts the
    // lower-case form.
    QVERIFY(IsSetValue(QStringLiteral("null")));
    QVERIFY(!IsSetValue(QString()));
}

// A lookup without a match returns a default record with an empty name and activated false, so
// callers can use the result without testing for a hit.
void TstRecords::snapshotLookups()
{
    ProjectSnapshot s;
    QVERIFY(s.gpios.isEmpty() && s.periphs.isEmpty() && s.midwares.isEmpty());
    QVERIFY(!s.mcu);

    MidwareConfig rtos;
    rtos.activated = true;
    rtos.name = QStringLiteral("RTOS");
    s.midwares << rtos;
    // A second record of the same name that is switched off must not hide the first, which is on.
    MidwareConfig second = rtos;
    second.activated = false;
    s.midwares << second;
    QVERIFY(s.IsMidwareEnabled(QStringLiteral("RTOS")));
    QVERIFY(!s.IsMidwareEnabled(QStringLiteral("rtos")));
    QVERIFY(!s.IsMidwareEnabled(QStringLiteral("KFIFO")));
    QCOMPARE(s.FindMidware(QStringLiteral("KFIFO")).name, QString());

    PeriphConfig iwdg;
    iwdg.name = QStringLiteral("IWDG");
    iwdg.activated = true;
    iwdg.params << ParamValue(QStringLiteral("t"), QStringLiteral("5"));
    s.periphs << iwdg;
    QVERIFY(s.IsPeriphEnabled(QStringLiteral("IWDG")));
    QCOMPARE(s.FindPeriph(QStringLiteral("IWDG")).params.size(), 1);
    QVERIFY(!s.FindPeriph(QStringLiteral("UART")).activated);

    // Watchdog records are named by instance id: the feed asks for the type.
    PeriphConfig watchdog;
    watchdog.name = QStringLiteral("HAL_IWDG_0");
    watchdog.periphType = QStringLiteral("IWDG");
    s.periphs << watchdog;
    // The active record named IWDG has no periphType and so does not count: this lookup goes by
    // type, not by name.
    QVERIFY(!s.IsPeriphTypeEnabled(QStringLiteral("IWDG")));
    s.periphs.last().activated = true;
    QVERIFY(s.IsPeriphTypeEnabled(QStringLiteral("IWDG")));
    // Names are compared as a whole, so the active HAL_IWDG_0 is not found without its prefix.
    QVERIFY(!s.IsPeriphEnabled(QStringLiteral("IWDG_0")));
}

void TstRecords::genSettings()
{
    GenSettings g;
    QCOMPARE(g.ide, QStringLiteral("keil_v5"));
    QVERIFY(g.copyLib && g.copyProj && !g.genExample && !g.genPlatform);
    QCOMPARE(g.fileOptions, 0);
    g.genExample = true;
    g.Normalize();
    QVERIFY(g.copyLib && g.copyProj && g.genExample);
    // Turning on genPlatform excludes the other three outputs. The flags change only when
    // Normalize() runs, so it has to be called after setting them.
    g.genPlatform = true;
    g.Normalize();
    QVERIFY(!g.copyLib && !g.copyProj && !g.genExample && g.genPlatform);
}

// The counter limits are the largest values of 15, 16, 24 and 32 bits: 32767, 65535, 16777215 and
// 4294967295. A pair without a row falls back to divider 7 and the 32-bit limit.
void TstRecords::timerDivLimits_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<int>("maxDiv");
    QTest::addColumn<quint32>("maxCount");
    QTest::newRow("41x timer 1") << "zqv3m41x" << "HAL_TIMER_1" << 7 << 4294967295u;
    QTest::newRow("41x timer 2 has no row") << "zqv3m41x" << "HAL_TIMER_2" << 7 << 4294967295u;
    QTest::newRow("41x timer 0") << "zqv3m41x" << "HAL_TIMER_0" << 7 << 65535u;
    QTest::newRow("41x hall") << "zqv3m41x" << "HAL_HALL_0" << 3 << 16777215u;
    QTest::newRow("73x timer 3") << "zqv3m73x" << "HAL_TIMER_3" << 7 << 4294967295u;
    QTest::newRow("73x mcpwm 1_1") << "zqv3m73x" << "HAL_MCPWM_1_1" << 3 << 32767u;
    // The lookup is case-sensitive, so the upper-case spelling ends at the fallback instead of the
    // limits of that series.
    QTest::newRow("upper-case series has no row") << "ZQV3M38X" << "HAL_TIMER_0" << 7 << 4294967295u;
    QTest::newRow("60x has no rows") << "zqv3m60x" << "HAL_TIMER_0" << 7 << 4294967295u;
}

void TstRecords::timerDivLimits()
{
    QFETCH(QString, series);
    QFETCH(QString, instance);
    QFETCH(int, maxDiv);
    QFETCH(quint32, maxCount);
    const ClockDivLimit limit = FindTimerDivLimit(series, instance);
    QCOMPARE(limit.maxDiv, maxDiv);
    QCOMPARE(limit.maxCount, maxCount);
}

void TstRecords::chipIndexAndGroups()
{
    // The literal sizes catch rows lost or added by accident; an intended change to a table has to
    // be repeated here.
    QCOMPARE(TimerDivLimits.size(), 39);
    QCOMPARE(PageNameList.size(), 4);
    QCOMPARE(PageNameList.at(1), QStringLiteral("外设配置"));
    QCOMPARE(ChipIndexOfSeries(QStringLiteral("zqv3t95x")), 8);
    QCOMPARE(ChipIndexOfSeries(QStringLiteral("ZQV3M84X")), 1);
    QCOMPARE(ChipIndexOfSeries(QStringLiteral("zqv3m58x")), 0);
    QCOMPARE(ChipIndexOfSeries(QStringLiteral("zqv3m99x")), 1);
    QVERIFY(IsMidwareGroup(QStringLiteral("freertos_core")));
    QVERIFY(!IsMidwareGroup(QStringLiteral("User")));
    QCOMPARE(MidwareGroupList.first(), QStringLiteral("SEGGER_RTT"));
}

PW_TEST_CORE_MAIN(TstRecords)
#include "tst_records.moc"
