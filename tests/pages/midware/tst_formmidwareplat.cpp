// The platform page's interface header for a single-motor and a dual-motor fixture project
// whose pins carry the motor labels, and its rules on their own.

#include "midwarefixture.h"

#include "pages/framework/formgpio.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/mainclock.h"
#include "pages/midware/formmidwareplat.h"

#include "pwtest.h"

#include <QDir>
#include <QTreeWidget>
#include <QMap>

#include <functional>
#include <memory>

using namespace MidwareFixture;

namespace {

struct Pin
{
    const char *gpio;
    const char *af;
    const char *label;
};

struct Param
{
    const char *page; // instance id, or "PLATFORM"
    const char *name;
    const char *value;
};

// A project as the user leaves it: the MCU, the labelled pins and the values of the pages.
struct Project
{
    const char *mcu;
    qint64 mainClock;
    QList<Pin> pins;
    QList<Param> params;
};

// One motor on the series with the shared ADC register prefix: every kind of signal labelled,
// one ADC channel sampled twice, one voltage label on a channel no slot samples.
Project SingleMotor()
{
    return {"ZQV3M415C8T6(T&R)", 96000000,
            {{"P0_0", "OPA0_IP", "M0_CURRETN_A"}, {"P0_3", "OPA1_IP", "M0_CURRETN_B"},
             {"P0_6", "OPA2_IP", "M0_CURRETN_C"}, {"P0_9", "OPA3_IP", "M0_BUS_CURRETN"},
             {"P0_11", "ADC_CH0", "M0_BUS_VOL"},  {"P0_12", "ADC_CH1", "M0_VSP"},
             {"P0_15", "ADC_CH4", "M0_BEMF_A"},   {"P1_0", "ADC_CH5", "M0_BEMF_B"},
             {"P1_1", "ADC_CH6", "M0_BEMF_C"},    {"P1_8", "MCPWM_CH0P", "M0_EVB_MCWPM_U"},
             {"P1_10", "MCPWM_CH1P", "M0_EVB_MCWPM_V"}, {"P1_12", "MCPWM_CH2P", "M0_EVB_MCWPM_W"},
             {"P1_6", "ADC_CH9", "board LED"}},
            {{"PLATFORM", "m0_periphs", "HAL_OPA_0 | HAL_MCPWM_0"},
             {"HAL_ADC_0", "samp_seq0", "HAL_ADC_CHANNEL_0"}, {"HAL_ADC_0", "samp_seq1", "HAL_ADC_CHANNEL_1"},
             {"HAL_ADC_0", "samp_seq2", "HAL_ADC_CHANNEL_4"}, {"HAL_ADC_0", "samp_seq3", "HAL_ADC_CHANNEL_5"},
             {"HAL_ADC_0", "samp_seq7", "HAL_ADC_CHANNEL_4"},
             {"HAL_OPA_0", "gain", "HAL_OPA_GAIN_15X"}, {"HAL_OPA_1", "gain", "HAL_OPA_GAIN_40X"},
             {"HAL_MCPWM_0", "freq", "16000"}, {"HAL_MCPWM_0", "th", "3000"},
             {"HAL_MCPWM_0", "p_dead", "500"}, {"HAL_MCPWM_0", "n_dead", "400"},
             {"HAL_MCPWM_0", "t_adc", "10,20"}, {"HAL_MCPWM_0", "fail1_sel", "HAL_MCPWM_FAIL_SRC_BKIN0_HIGH"},
             {"HAL_MCPWM_0_1", "freq", "20000"}, {"HAL_MCPWM_0_1", "th", "2400"},
             {"HAL_DAC_0", "init_mv", "1200"}}};
}

// Two motors: M0 on ADC 0 and MCPWM, M1 on ADC 1 and MCPWM1; the break-fail input of the
// first group found on its second instance.
Project DualMotor()
{
    return {"ZQV3M732V8T6", 144000000,
            {{"P1_3", "OPA0_IP", "M0_CURRETN_A"},    {"P2_13", "OPA1_IP", "M0_CURRETN_B"},
             {"P0_0", "OPA2_IP", "M0_CURRETN_C"},    {"P0_3", "OPA3_IP", "M1_CURRETN_A"},
             {"P0_6", "OPA4_IP", "M1_CURRETN_B"},    {"P0_9", "OPA5_IP", "M1_CURRETN_C"},
             {"P1_5", "OPA0_IP_B", "M1_BUS_CURRETN"},
             {"P0_11", "ADC_CH0", "M0_BUS_VOL"},     {"P0_12", "ADC_CH1", "M0_VSP"},
             {"P0_13", "ADC_CH2", "M0_BEMF_A"},      {"P0_14", "ADC_CH3", "M0_BEMF_B"},
             {"P0_15", "ADC_CH4", "M0_BEMF_C"},      {"P2_0", "ADC1_CH0", "M1_BUS_VOL"},
             {"P2_1", "ADC1_CH1", "M1_VSP"},         {"P2_4", "ADC1_CH4", "M1_BEMF_A"},
             {"P2_5", "ADC1_CH5", "M1_BEMF_B"},      {"P2_6", "ADC1_CH6", "M1_BEMF_C"},
             {"P3_2", "MCPWM_CH0P", "M0_EVB_MCWPM_U"}, {"P3_4", "MCPWM_CH1P", "M0_EVB_MCWPM_V"},
             {"P3_6", "MCPWM_CH2P", "M0_EVB_MCWPM_W"}, {"P5_6", "MCPWM1_CH0P", "M1_EVB_MCWPM_U"},
             {"P5_8", "MCPWM1_CH1P", "M1_EVB_MCWPM_V"}, {"P5_10", "MCPWM1_CH2P", "M1_EVB_MCWPM_W"}},
            {{"PLATFORM", "m0_periphs", "HAL_OPA_0 | HAL_OPA_1 | HAL_OPA_2 | HAL_DAC_0 | HAL_MCPWM_0"},
             {"PLATFORM", "m1_periphs", "HAL_OPA_3|HAL_OPA_4|HAL_OPA_5|HAL_MCPWM_1"},
             {"HAL_ADC_0", "samp_seq0", "HAL_ADC_CHANNEL_0"}, {"HAL_ADC_0", "samp_seq1", "HAL_ADC_CHANNEL_1"},
             {"HAL_ADC_0", "samp_seq2", "HAL_ADC_CHANNEL_2"}, {"HAL_ADC_0", "samp_seq3", "HAL_ADC_CHANNEL_3"},
             {"HAL_ADC_0", "samp_seq4", "HAL_ADC_CHANNEL_4"},
             {"HAL_ADC_1", "samp_seq0", "HAL_ADC_CHANNEL_0"}, {"HAL_ADC_1", "samp_seq1", "HAL_ADC_CHANNEL_1"},
             {"HAL_ADC_1", "samp_seq5", "HAL_ADC_CHANNEL_4"}, {"HAL_ADC_1", "samp_seq6", "HAL_ADC_CHANNEL_5"},
             {"HAL_OPA_3", "gain", "HAL_OPA_GAIN_5X"},
             {"HAL_MCPWM_0", "freq", "16000"}, {"HAL_MCPWM_0", "th", "4500"},
             {"HAL_MCPWM_0_1", "th", "4500"}, {"HAL_MCPWM_1_1", "th", "9000"},
             {"HAL_MCPWM_1", "freq", "8000"}, {"HAL_MCPWM_1", "th", "9000"}, {"HAL_MCPWM_1", "t_adc", "100,200,300"},
             {"HAL_MCPWM_0_1", "fail3_sel", "HAL_MCPWM_FAIL_SRC_BKIN1_LOW"},
             {"HAL_MCPWM_1", "fail0_sel", "HAL_MCPWM_FAIL_SRC_BKIN0_HIGH"},
             {"HAL_MCPWM_1_1", "fail1_sel", "HAL_MCPWM_FAIL_SRC_BKIN0_HIGH"},
             {"HAL_DAC_0", "init_mv", "1500"}}};
}

FormPeriph *PeriphPage(FormGPIO &pins, const QString &name)
{
    for (FormPeriph *page : pins.GetPeriphForms()) {
        if (page->periph.name == name)
            return page;
    }
    return nullptr;
}

} // namespace

class TestFormMidwarePlat : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void headerOfProject_data();
    void headerOfProject();
    void withoutMcuOrLabels();
    void breakFailGroups_data();
    void breakFailGroups();
    void writeDefine_data();
    void writeDefine();

private:
    // The pin page with the project applied; null (and a failure) when a piece is missing.
    FormMidwarePlat *Apply(FormGPIO &pins, const Project &project);
};

void TestFormMidwarePlat::cleanup()
{
    g_mcuMainClock = 0;
}

FormMidwarePlat *TestFormMidwarePlat::Apply(FormGPIO &pins, const Project &project)
{
    pins.SetMCU(Mcu(QString::fromUtf8(project.mcu)));
    // After the build, in which the clock page sets its own default.
    g_mcuMainClock = project.mainClock;
    QMap<QString, GpioConfig> records;
    for (const Pin &pin : project.pins)
        records.insert(pin.gpio, GpioConfig{pin.gpio, pin.af, QStringLiteral("NULL"), QStringLiteral("NULL"), QString::fromUtf8(pin.label)});
    pins.LoadPins(records);
    auto *plat = qobject_cast<FormMidwarePlat *>(pins.FindMidware(QStringLiteral("PLATFORM")));
    if (!plat)
        return nullptr;
    for (const Param &param : project.params) {
        FormBase *page = QLatin1String(param.page) == QLatin1String("PLATFORM") ? static_cast<FormBase *>(plat)
                                                                                 : PeriphPage(pins, param.page);
        if (!page || page->treeParam->findItems(QLatin1String(param.name), Qt::MatchExactly).isEmpty()) {
            qWarning() << "fixture project: no parameter" << param.page << param.name;
            return nullptr;
        }
        page->SetParamValue(param.name, param.value);
    }
    return plat;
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

    const QString out = PwTest::OutputDir() + QLatin1Char('/') + golden;
    QFile file(out);
    if (file.open(QIODevice::WriteOnly))
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    QString why;
    QVERIFY2(SameLines(lines, GoldenLines(QFINDTESTDATA(QStringLiteral("golden/") + golden)), &why),
             qPrintable(why + QStringLiteral("\n(this run's header: ") + out + QLatin1Char(')')));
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
    QTest::newRow("zqv3m73x: the first instance decides") << "ZQV3M732V8T6"
        << QStringList{"HAL_MCPWM_0 fail2_sel", "HAL_MCPWM_0_1 fail1_sel", "HAL_MCPWM_1_1 fail1_sel"}
        << QStringList{"EPWM0 0", "EPWM1 1"};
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
    QTest::newRow("a longer name is kept whole") << "MCPWM_0_1_TMR0_WITH_A_VERY_LONG_NAME" << "7" << ""
                                                 << "#define ZQVCFG_MCPWM_0_1_TMR0_WITH_A_VERY_LONG_NAME(7)";
    QTest::newRow("empty key: a blank line") << "" << "-" << "" << "";
}

void TestFormMidwarePlat::writeDefine()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, comment);
    FormMidwarePlat plat;
    if (value != QLatin1String("-"))
        plat.defineValues.insert(key, value);
    if (!comment.isEmpty())
        plat.defineComments.insert(key, comment);
    QStringList out{QStringLiteral("before")};
    plat.WriteDefine(out, key);
    QCOMPARE(out.size(), 2);
    QTEST(out.at(1), "line");
}

PW_TEST_MAIN(TestFormMidwarePlat)
#include "tst_formmidwareplat.moc"
