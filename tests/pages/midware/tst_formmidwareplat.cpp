// The platform page's interface header for a single-motor and a dual-motor fixture project
// whose pins carry the motor labels, and its rules on their own.

#include "platprojects.h"

#include "pages/framework/genflags.h"

#include "pwtest.h"

#include <QRegularExpression>
#include <QSet>

#include <memory>

using namespace MidwareFixture;
using namespace PlatProjects;

// The project tests build a pin page, have Apply load a project into it and read what the pages
// generate; the smaller rules are tried on a page without an MCU, on chosen break-fail inputs and
// on a bare page whose maps are filled by hand. Qt Test runs a slot once per row of its _data
// slot. Two globals are shared: Apply writes g_mcuMainClock, which cleanup resets, and
// pagesUseOnlyDefinedNames switches g_platformEnabled for a while.
class TestFormMidwarePlat : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void headerOfProject_data();
    void headerOfProject();
    void pagesUseOnlyDefinedNames();
    void withoutMcuOrLabels();
    void breakFailGroups_data();
    void breakFailGroups();
    void writeDefine_data();
    void writeDefine();

};

void TestFormMidwarePlat::cleanup()
{
    // Runs after each data row too. Apply leaves the project's clock here, such as 144000000 for
    // the dual-motor one, while withoutMcuOrLabels sets no clock and expects ZQVCFG_MCLK to be
    // (0LL).
    g_mcuMainClock = 0;
}

void TestFormMidwarePlat::headerOfProject_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("golden");
    QTest::newRow("single motor zqv3m41x") << 0 << "ZQVconfig_interface_zqv3m41x.txt";
    QTest::newRow("dual motor zqv3m73x: M0 before M1") << 1 << "ZQVconfig_interface_zqv3m73x.txt";
}

void TestFormMidwarePlat::headerOfProject()
{
    QFETCH(int, which);
    QFETCH(QString, golden);
    FormGPIO pins;
    FormMidwarePlat *plat = Apply(pins, which == 0 ? SingleMotor() : DualMotor());
    QVERIFY(plat);
    const QStringList lines = plat->GenerateInterfaceDefines();
    // A build leaves nothing behind that the next one would read.
    QCOMPARE(plat->GenerateInterfaceDefines(), lines);

    // Written before the comparison, so a failing run still leaves its header to set beside the
    // golden file. The added line end is the one GoldenLines cuts off. If the file cannot be
    // opened, the comparison still runs on the lines in memory.
    const QString out = PwTest::OutputDir() + QLatin1Char('/') + golden;
    QFile file(out);
    if (file.open(QIODevice::WriteOnly))
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    QString why;
    QVERIFY2(SameLines(lines, GoldenLines(QFINDTESTDATA(QStringLiteral("golden/") + golden)), &why),
             qPrintable(why + QStringLiteral("\n(this run's header: ") + out + QLatin1Char(')')));
}

// The MCPWM, DAC and OPA pages refer to the header's defines in their init lines while the
// platform is generated; every name they write must be one the header defines.
void TestFormMidwarePlat::pagesUseOnlyDefinedNames()
{
    FormGPIO pins;
    FormMidwarePlat *plat = Apply(pins, DualMotor());
    QVERIFY(plat);
    QSet<QString> defined;
    // Takes names only from lines that begin with the define, so a name used in another define's
    // value does not count as defined. Names without the prefix, such as M0_BUS_VOL_CHANNEL, are
    // outside this check.
    const QRegularExpression define(QStringLiteral("^#define (ZQVCFG_\\w+)"));
    for (const QString &line : plat->GenerateInterfaceDefines()) {
        const QRegularExpressionMatch match = define.match(line);
        if (match.hasMatch())
            defined.insert(match.captured(1));
    }

    const QRegularExpression used(QStringLiteral("ZQVCFG_\\w+"));
    // The flag outlives this test, so its old value is put back after the loop. Undefined names
    // are collected rather than asserted inside the loop, because a failing QVERIFY returns at
    // once and would skip that.
    const bool was = g_platformEnabled;
    g_platformEnabled = true;
    QStringList undefined;
    // Counts the names met: if the pages wrote none, the list of undefined ones would be empty and
    // the test would pass without having checked anything.
    int uses = 0;
    for (FormPeriph *page : pins.GetPeriphForms()) {
        const QString type = page->periph.periphType;
        if (type != QLatin1String("MCPWM") && type != QLatin1String("DAC") && type != QLatin1String("OPA"))
            continue;
        for (const QString &line : page->GenInitCode()) {
            for (auto it = used.globalMatch(line); it.hasNext();) {
                const QString name = it.next().captured(0);
                ++uses;
                if (!defined.contains(name))
                    undefined << page->periph.name + QLatin1Char(' ') + name;
            }
        }
    }
    g_platformEnabled = was;
    QVERIFY2(uses > 0, "no page referred to the platform defines");
    QVERIFY2(undefined.isEmpty(), qPrintable(undefined.join(QLatin1String(", "))));
}

void TestFormMidwarePlat::withoutMcuOrLabels()
{
    MidwareModel model{QStringLiteral("PLATFORM"), QStringLiteral("电机控制新平台"), QStringLiteral("PLATFORM")};
    std::unique_ptr<FormMidware> page(FormMidware::CreateReadyPage(nullptr, model, nullptr));
    auto *plat = qobject_cast<FormMidwarePlat *>(page.get());
    QVERIFY(plat);
    QCOMPARE(plat->InitFuncName(), QString());
    QCOMPARE(plat->InitFuncHead(), QString());
    QCOMPARE(plat->ExampleFuncName(), QString());
    QCOMPARE(plat->ExampleFuncHead(), QString());
    QVERIFY(plat->GenInitCode().isEmpty());

    const QStringList lines = plat->GenerateInterfaceDefines();
    const QString pad(40, QLatin1Char(' '));
    // Pads a name with blanks to 40 characters, so the values line up: ZQVCFG_MCLK has 11 and gets
    // 29 blanks. The qMax keeps a name longer than 40 whole, where left(40) would cut it.
    const auto named = [&pad](const QString &name) { return (name + pad).left(qMax(40, name.size())); };
    QStringList expected{"", "#define " + named("ZQVCFG_MCLK") + "(0LL)", "", ""};
    for (const char *signal : {"CURRETN_A", "CURRETN_B", "CURRETN_C", "BUS_CURRETN"})
        expected << "#define " + named(QStringLiteral("M0_%1_CHANNEL").arg(signal)) + "(NULL)";
    expected << "";
    for (const char *signal : {"BUS_VOL", "VSP", "BEMF_A", "BEMF_B", "BEMF_C"})
        expected << "#define " + named(QStringLiteral("M0_%1_CHANNEL").arg(signal)) + "(NULL)";
    expected << "";
    for (const char *signal : {"BUS_VOL", "VSP", "BEMF_A", "BEMF_B", "BEMF_C"})
        expected << "#define " + named(QStringLiteral("GET_M0_%1_DATA").arg(signal)) + "NULL";
    expected << "" << "";
    for (const char *signal : {"EVB_MCWPM_U", "EVB_MCWPM_V", "EVB_MCWPM_W"})
        expected << "#define " + named(QStringLiteral("M0_%1").arg(signal)) + "NULL";
    expected << "";
    // Without an MCU one break-fail group is still written, EPWM0 with index 0, which gives the
    // Fail0 names.
    expected << "#define " + named("EPWM0_BREAK_FAIL_FLG") + "HAL_MCPWM_IrqFail0Flg";
    expected << "#define " + named("EPWM0_BREAK_FAIL_CLR") + "HAL_MCPWM_IrqFail0Clear";
    QCOMPARE(lines, expected);
}

void TestFormMidwarePlat::breakFailGroups_data()
{
    QTest::addColumn<QString>("mcu");
    QTest::addColumn<QStringList>("selections"); // "instance fail<n>_sel"
    QTest::addColumn<QStringList>("groups");     // "name index"

    QTest::newRow("zqv3m73x: fail3 on the second instance") << "ZQV3M732V8T6" << QStringList{"HAL_MCPWM_0_1 fail3_sel"}
                                                             << QStringList{"EPWM0 1", "EPWM1 0"};
    // HAL_MCPWM_0 has fail2, giving index 0, so fail1 on HAL_MCPWM_0_1 no longer counts for EPWM0.
    // The row selects nothing on HAL_MCPWM_1, so EPWM1 takes index 1 from fail1 on HAL_MCPWM_1_1.
    QTest::newRow("zqv3m73x: the first instance decides") << "ZQV3M732V8T6"
        << QStringList{"HAL_MCPWM_0 fail2_sel", "HAL_MCPWM_0_1 fail1_sel", "HAL_MCPWM_1_1 fail1_sel"}
        << QStringList{"EPWM0 0", "EPWM1 1"};
    // The expected 0 is what a group without any selection gives, as EPWM1 does here.
    QTest::newRow("zqv3m73x: inputs past 3 are not read") << "ZQV3M732V8T6" << QStringList{"HAL_MCPWM_0 fail5_sel"}
                                                          << QStringList{"EPWM0 0", "EPWM1 0"};
    QTest::newRow("zqv3m41x: one group, its second time base not read")
        << "ZQV3M415C8T6(T&R)" << QStringList{"HAL_MCPWM_0_1 fail1_sel"} << QStringList{"EPWM0 0"};
    QTest::newRow("zqv3m41x: fail3 gives index 1") << "ZQV3M415C8T6(T&R)" << QStringList{"HAL_MCPWM_0 fail3_sel"}
                                                   << QStringList{"EPWM0 1"};
}

void TestFormMidwarePlat::breakFailGroups()
{
    QFETCH(QString, mcu);
    QFETCH(QStringList, selections);
    FormGPIO pins;
    pins.SetMCU(Mcu(mcu));
    for (const QString &selection : selections) {
        FormPeriph *page = PeriphPage(pins, selection.section(QLatin1Char(' '), 0, 0));
        QVERIFY2(page, qPrintable(selection));
        page->SetParamValue(selection.section(QLatin1Char(' '), 1), QStringLiteral("HAL_MCPWM_FAIL_SRC_BKIN0_HIGH"));
    }
    auto *plat = qobject_cast<FormMidwarePlat *>(pins.FindMidware(QStringLiteral("PLATFORM")));
    QStringList groups;
    for (const FormMidwarePlat::BreakFailGroup &group : plat->MapBreakFailIrqs())
        groups << QStringLiteral("%1 %2").arg(group.name).arg(group.failIndex);
    // Compares the whole list, so the order of the groups counts as well as their indexes.
    QTEST(groups, "groups");
}

void TestFormMidwarePlat::writeDefine_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // "-": no entry
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("line");

    QTest::newRow("value") << "M0_USE_OPA_0" << "1" << "" << "#define ZQVCFG_M0_USE_OPA_0" + QString(21, ' ') + "(1)";
    QTest::newRow("no entry reads 0") << "DAC_1_VoltagemV" << "-" << "" << "#define ZQVCFG_DAC_1_VoltagemV" + QString(18, ' ') + "(0)";
    QTest::newRow("empty value") << "MCLK" << "" << "" << "#define ZQVCFG_MCLK" + QString(29, ' ') + "()";
    QTest::newRow("comment") << "OPA_0_mode" << "2" << "HAL_OPA_GAIN_15X"
                             << "#define ZQVCFG_OPA_0_mode" + QString(23, ' ') + "(2)  // HAL_OPA_GAIN_15X";
    // The prefix and key make 43 characters, past the 40 of the name column, so the value follows
    // with no blank between.
    QTest::newRow("a longer name is kept whole") << "MCPWM_0_1_TMR0_WITH_A_VERY_LONG_NAME" << "7" << ""
                                                 << "#define ZQVCFG_MCPWM_0_1_TMR0_WITH_A_VERY_LONG_NAME(7)";
    QTest::newRow("empty key: a blank line") << "" << "-" << "" << "";
}

void TestFormMidwarePlat::writeDefine()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, comment);
    // A bare page, not made by the factory and without an MCU: the line may depend only on the key
    // and these two maps. A value of "-" leaves the key out, which is a different case from an
    // empty value.
    FormMidwarePlat plat;
    if (value != QLatin1String("-"))
        plat.defineValues.insert(key, value);
    if (!comment.isEmpty())
        plat.defineComments.insert(key, comment);
    // The line already in the list shows that WriteDefine appends exactly one, also for the empty
    // key.
    QStringList out{QStringLiteral("before")};
    plat.WriteDefine(out, key);
    QCOMPARE(out.size(), 2);
    QTEST(out.at(1), "line");
}

// The Q_OBJECT class is declared in this .cpp, so its moc output has to be included here, after
// the class.
PW_TEST_MAIN(TestFormMidwarePlat)
#include "tst_formmidwareplat.moc"
