// Parameter descriptors and the value rules per editor kind.

#include "mcp/paramdesc.h"
#include "mcp/tooltext.h"
#include "project/records.h"

#include "pagefixture.h"
#include "pwtest.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using PageFixture::Option;

ParamModel Param(const QString &name, const QString &kind, const QString &defaultValue,
                 const QStringList &options = {}, const QStringList &restrictTo = {})
{
    QList<ValueModel> values;
    for (const QString &value : options)
        values << Option(value, value);
    ParamModel param = PageFixture::Param(name, kind, defaultValue, values);
    param.restrictTo = restrictTo;
    return param;
}

// The parameters of one peripheral type: a curve with output states S and S2, and the
// polarity and swap parameters whose options a full curve text must use.
QList<ParamModel> CurveList()
{
    return {Param(QStringLiteral("polarity"), QStringLiteral("COMBO_NOEDIT"), QStringLiteral("P"), {"P", "P2"}),
            Param(QStringLiteral("swap"), QStringLiteral("COMBO_NOEDIT"), QStringLiteral("W"), {"W"}),
            Param(QStringLiteral("ch0"), QStringLiteral("MCPWMCURVE"), QStringLiteral("0"), {"S", "S2"})};
}

} // namespace

class TstParamDesc : public QObject
{
    Q_OBJECT

private slots:
    void numberTexts_data();
    void numberTexts();
    void validateParamValue_data();
    void validateParamValue();
    void unsetMcpwmCurveValue_data();
    void unsetMcpwmCurveValue();
    void filterParamForInstance_data();
    void filterParamForInstance();
    void findParamForInstanceSkipsOtherInstances();
    void schemaCurrentValue();
    void sharedOptionsAsIfMadeApart();
    void userLabels_data();
    void userLabels();
};

void TstParamDesc::numberTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<bool>("number");
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("whole") << "12" << true << true;
    QTest::newRow("fraction") << "1.5" << false << true;
    QTest::newRow("word") << "abc" << false << false;
    QTest::newRow("beyond 32 bits") << "4294967296" << false << true;
    QTest::newRow("negative") << "-3" << true << true;
}

void TstParamDesc::numberTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, integer);
    QFETCH(bool, number);
    QCOMPARE(IsIntegerText(text), integer);
    QCOMPARE(IsNumberText(text), number);
}

void TstParamDesc::validateParamValue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");

    const QString number = QStringLiteral("expected a number (value is emitted into generated C code as-is)");
    const QString negative = QStringLiteral("must not be negative (value is passed to a uint32_t parameter)");
    const QString tooBig = QStringLiteral("must be <= 4294967295 (uint32_t range)");
    const QString notSupported = QStringLiteral("not one of the supported values");
    const QString segments = QStringLiteral("expected 3 or 5 comma-separated segments (state[,polarity,swap],t0,t1)");
    const QString pair = QStringLiteral("expected 't0,t1' with integers");
    const QStringList none;
    const QStringList ab{"A", "B"};
    const QStringList states{"S", "S2"};

    QTest::newRow("LINEEDIT word") << "LINEEDIT" << "100" << none << "abc" << number;
    QTest::newRow("LINEEDIT negative") << "LINEEDIT" << "100" << none << "-1" << negative;
    QTest::newRow("LINEEDIT above uint32") << "LINEEDIT" << "100" << none << "4294967296" << tooBig;
    QTest::newRow("LINEEDIT uint32 max") << "LINEEDIT" << "100" << none << "4294967295" << "";
    QTest::newRow("LINEEDIT fraction") << "LINEEDIT" << "100" << none << "1.5" << "";
    QTest::newRow("LINEEDIT blanks around") << "LINEEDIT" << "100" << none << " 7 " << "";
    QTest::newRow("LINEEDIT empty") << "LINEEDIT" << "100" << none << "" << "";
    QTest::newRow("LINEEDIT blanks only") << "LINEEDIT" << "100" << none << "   " << "";
    QTest::newRow("LINEEDIT nan, guards the NaN that passed") << "LINEEDIT" << "100" << none << "nan" << number;
    QTest::newRow("LINEEDIT NaN, empty default, guards the NaN that passed")
        << "LINEEDIT" << "" << none << " NaN " << number;
    QTest::newRow("LINEEDIT inf") << "LINEEDIT" << "100" << none << "inf" << tooBig;
    QTest::newRow("LINEEDIT -inf") << "LINEEDIT" << "100" << none << "-inf" << negative;
    QTest::newRow("LINEEDIT empty default keeps the rule") << "LINEEDIT" << "" << none << "abc" << number;
    QTest::newRow("LINEEDIT text default frees the text") << "LINEEDIT" << "HAL_MODE_A" << none << "anything" << "";
    QTest::newRow("COMBO_EDIT option") << "COMBO_EDIT" << "100" << QStringList{"FAST"} << "FAST" << "";
    QTest::newRow("COMBO_EDIT other text") << "COMBO_EDIT" << "100" << QStringList{"FAST"} << "SLOW" << number;
    QTest::newRow("COMBO_EDIT nan") << "COMBO_EDIT" << "100" << QStringList{"FAST"} << "nan" << number;
    QTest::newRow("COMBO_NOEDIT without options") << "COMBO_NOEDIT" << "" << none << "whatever" << "";
    QTest::newRow("COMBO_NOEDIT option") << "COMBO_NOEDIT" << "" << ab << "B" << "";
    QTest::newRow("COMBO_NOEDIT no option") << "COMBO_NOEDIT" << "" << ab << "C" << notSupported;
    QTest::newRow("COMBO_NOEDIT empty") << "COMBO_NOEDIT" << "" << ab << "" << notSupported;
    QTest::newRow("COMBO_NOEDIT untrimmed") << "COMBO_NOEDIT" << "" << ab << " A" << notSupported;
    QTest::newRow("unknown kind") << "SPINBOX" << "" << ab << "C" << notSupported;
    QTest::newRow("MULTICHECK zero") << "MULTICHECK" << "0" << ab << "0" << "";
    QTest::newRow("MULTICHECK empty") << "MULTICHECK" << "0" << ab << "" << "";
    QTest::newRow("MULTICHECK two") << "MULTICHECK" << "0" << ab << "A | B" << "";
    QTest::newRow("MULTICHECK empty part") << "MULTICHECK" << "0" << ab << "A||B" << "";
    QTest::newRow("MULTICHECK unknown part") << "MULTICHECK" << "0" << ab << "A|X" << notSupported;
    QTest::newRow("MCPWMCURVE zero") << "MCPWMCURVE" << "0" << states << "0" << "";
    QTest::newRow("MCPWMCURVE empty") << "MCPWMCURVE" << "0" << states << "" << "";
    QTest::newRow("MCPWMCURVE t0 equals t1") << "MCPWMCURVE" << "0" << states << "S,P,W,5,5" << "";
    QTest::newRow("MCPWMCURVE blanks in segments") << "MCPWMCURVE" << "0" << states << " S2 , P2 ,W, 1 ,9" << "";
    QTest::newRow("MCPWMCURVE t0 above t1") << "MCPWMCURVE" << "0" << states << "S,P,W,10,5"
                                            << "t0 must be <= t1: 10 > 5";
    QTest::newRow("MCPWMCURVE t0 no integer") << "MCPWMCURVE" << "0" << states << "S,P,W,a,5"
                                              << "t0/t1 must be integers: a,5";
    QTest::newRow("MCPWMCURVE empty t1") << "MCPWMCURVE" << "0" << states << "S,P,W,1,"
                                         << "t0/t1 must be integers: 1,";
    QTest::newRow("MCPWMCURVE four segments") << "MCPWMCURVE" << "0" << states << "S,P,W,5" << segments;
    QTest::newRow("MCPWMCURVE short form") << "MCPWMCURVE" << "0" << states << "S,3,4" << "";
    QTest::newRow("MCPWMCURVE short form no integer") << "MCPWMCURVE" << "0" << states << "S,0,x"
                                                      << "unset curve must be '<state>,0,0'";
    QTest::newRow("MCPWMCURVE unknown state") << "MCPWMCURVE" << "0" << states << " Q ,P,W,1,2"
                                              << "unknown output state: Q";
    QTest::newRow("MCPWMCURVE unknown polarity") << "MCPWMCURVE" << "0" << states << "S, PX ,W,1,2"
                                                 << "unknown polarity: PX";
    QTest::newRow("MCPWMCURVE unknown swap") << "MCPWMCURVE" << "0" << states << "S,P,WX,1,2" << "unknown swap: WX";
    QTest::newRow("MCPWMCURVE state free without options") << "MCPWMCURVE" << "0" << none << "ANY,P,W,1,2" << "";
    QTest::newRow("TIMPWMCURVE integer") << "TIMPWMCURVE" << "0" << none << "12" << "";
    QTest::newRow("TIMPWMCURVE fraction") << "TIMPWMCURVE" << "0" << none << "1.5" << "expected an integer";
    QTest::newRow("MCPWMADC no order rule") << "MCPWMADC" << "0" << none << "2,1" << "";
    QTest::newRow("MCPWMADC single number") << "MCPWMADC" << "0" << none << "5" << pair;
    QTest::newRow("MCPWMADC empty part") << "MCPWMADC" << "0" << none << "5," << pair;
}

void TstParamDesc::validateParamValue()
{
    QFETCH(QString, kind);
    QFETCH(QString, defaultValue);
    QFETCH(QStringList, options);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    QList<ParamModel> list = CurveList();
    const ParamModel param = Param(QStringLiteral("p"), kind, defaultValue, options);
    list << param;
    QCOMPARE(ConfigRules::CheckParamValue(list, param, QStringLiteral("HAL_MCPWM_0"), value).English(), reason);
}

void TstParamDesc::unsetMcpwmCurveValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unset");
    const QString off = QStringLiteral("HAL_MCPWM_OUTPUT_STATE_OFF,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,0,0");
    QTest::newRow("empty") << "" << off;
    QTest::newRow("zero") << "0" << off;
    QTest::newRow("full curve keeps its state")
        << " HAL_MCPWM_OUTPUT_STATE_ON ,HAL_MCPWM_POLARITY_PH_NH,HAL_MCPWM_SWAP_ENABLE,10,20"
        << "HAL_MCPWM_OUTPUT_STATE_ON,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,0,0";
    QTest::newRow("state alone") << "S" << "S,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,0,0";
}

void TstParamDesc::unsetMcpwmCurveValue()
{
    QFETCH(QString, text);
    QFETCH(QString, unset);
    QCOMPARE(UnsetMcpwmCurveValue(text), unset);
}

void TstParamDesc::filterParamForInstance_data()
{
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("filteredDefault");
    QTest::newRow("default moves onto a kept option") << "B" << "I1" << QStringList{"A", "C"} << "A";
    QTest::newRow("no instance keeps all") << "B" << "" << QStringList{"A", "B", "C"} << "B";
    QTest::newRow("kept default stays") << "C" << "I2" << QStringList{"B", "C"} << "C";
    QTest::newRow("empty default stays empty") << "" << "I1" << QStringList{"A", "C"} << "";
}

void TstParamDesc::filterParamForInstance()
{
    QFETCH(QString, defaultValue);
    QFETCH(QString, instance);
    QFETCH(QStringList, kept);
    QFETCH(QString, filteredDefault);
    ParamModel param = Param(QStringLiteral("mode"), QStringLiteral("COMBO_NOEDIT"), defaultValue);
    param.optionalValues = {Option("A", "a", {"I1"}), Option("B", "b", {"I2"}), Option("C", "c")};
    const ParamModel filtered = FilterParamForInstance(param, instance);
    QStringList values;
    for (const ValueModel &option : filtered.optionalValues)
        values << option.value;
    QCOMPARE(values, kept);
    QCOMPARE(filtered.GetDefaultValue(), filteredDefault);
    QCOMPARE(param.optionalValues.size(), 3); // the original is not touched

    // Only option restricted to another instance: nothing kept, the default as it was.
    ParamModel lone = Param(QStringLiteral("lone"), QStringLiteral("COMBO_NOEDIT"), QStringLiteral("X"));
    lone.optionalValues = {Option("A", "a", {"I9"})};
    QVERIFY(FilterParamForInstance(lone, QStringLiteral("I1")).optionalValues.isEmpty());
    QCOMPARE(FilterParamForInstance(lone, QStringLiteral("I1")).GetDefaultValue(), QStringLiteral("X"));
}

void TstParamDesc::findParamForInstanceSkipsOtherInstances()
{
    ParamModel other = Param(QStringLiteral("baud"), QStringLiteral("LINEEDIT"), QStringLiteral("1"), {}, {"I2"});
    ParamModel mine = Param(QStringLiteral("baud"), QStringLiteral("LINEEDIT"), QStringLiteral("2"), {}, {"I1"});
    const QList<ParamModel> list{Param(QStringLiteral("x"), QStringLiteral("LINEEDIT"), QStringLiteral("0")), other,
                                 mine};
    QCOMPARE(FindParamForInstance(list, QStringLiteral("baud"), QStringLiteral("I1")).GetDefaultValue(),
             QStringLiteral("2"));
    // No instance: the first of that name.
    QCOMPARE(FindParamForInstance(list, QStringLiteral("baud"), QString()).GetDefaultValue(), QStringLiteral("1"));
    QVERIFY(!FindParamForInstance(list, QStringLiteral("baud"), QStringLiteral("I3")).Valid());
    QVERIFY(!FindParamForInstance(list, QStringLiteral("Baud"), QStringLiteral("I1")).Valid());
}

void TstParamDesc::schemaCurrentValue()
{
    const QList<ParamModel> list{Param(QStringLiteral("ch0"), QStringLiteral("MCPWMCURVE"), QStringLiteral("0"), {"S"}),
                                 Param(QStringLiteral("freq"), QStringLiteral("LINEEDIT"), QStringLiteral("10")),
                                 Param(QStringLiteral("other"), QStringLiteral("LINEEDIT"), QStringLiteral("1"), {},
                                       {"HAL_MCPWM_1"})};
    PeriphConfig record;
    record.name = QStringLiteral("HAL_MCPWM_0");
    record.params = {ParamValue(QStringLiteral("freq"), QStringLiteral("20"))};

    const QJsonArray stored = ParamsToSchemaJson(list, QStringLiteral("periphs.HAL_MCPWM_0"), record.name, &record);
    QCOMPARE(stored.size(), 2); // "other" applies to another instance
    const QJsonObject curve = stored.at(0).toObject();
    QCOMPARE(curve.value("path").toString(), QStringLiteral("periphs.HAL_MCPWM_0.ch0"));
    // The default "0" is no option of the instance, so it moved onto the first kept one.
    QCOMPARE(curve.value("defaultValue").toString(),
             QStringLiteral("S,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,0,0"));
    QCOMPARE(curve.value("optionalValues").toArray().at(0).toObject().value("value").toString(),
             QStringLiteral("S,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,0,0"));
    // A record that stores no value for it still shows a current value: the empty text.
    QVERIFY(curve.contains("currentValue"));
    QCOMPARE(curve.value("currentValue").toString(), QString());
    QCOMPARE(curve.keys().size(), 10);
    QCOMPARE(stored.at(1).toObject().value("currentValue").toString(), QStringLiteral("20"));

    // Without an instance nothing is filtered: the unset default of the curve is the "off" state.
    const QJsonArray bare = ParamsToSchemaJson(list, QStringLiteral("periphs.HAL_MCPWM_0"), QString(), nullptr);
    QCOMPARE(bare.size(), 3);
    QCOMPARE(bare.at(0).toObject().value("defaultValue").toString(),
             QStringLiteral("HAL_MCPWM_OUTPUT_STATE_OFF,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,0,0"));
    QVERIFY(!bare.at(0).toObject().contains("currentValue"));
    QCOMPARE(bare.at(0).toObject().keys().size(), 9);
    QCOMPARE(ParamToCatalogJson(list.at(2)).keys().size(), 10);
    QCOMPARE(ParamToCatalogJson(list.at(2)).value("restrictTo").toArray(), QJsonArray{"HAL_MCPWM_1"});
}

void TstParamDesc::sharedOptionsAsIfMadeApart()
{
    // Options that differ only in their description or their instances, on two instances, one
    // of them an MCPWM curve: one memo over all of them gives what each call alone gives.
    ParamModel baud = Param(QStringLiteral("baud"), QStringLiteral("COMBO_NOEDIT"), QStringLiteral("A"));
    baud.optionalValues = {PageFixture::Option("A", "slow"), PageFixture::Option("A", "fast"),
                           PageFixture::Option("B", "slow", {"I1"}), PageFixture::Option("B", "slow", {"I2"})};
    const QList<ParamModel> list{baud, Param(QStringLiteral("ch0"), QStringLiteral("MCPWMCURVE"), QStringLiteral("0"), {"A"})};
    OptionJsonMemo memo;
    for (const QString instance : {"I1", "I2", "I1"}) {
        PeriphConfig record;
        record.name = instance;
        const QString path = "periphs." + instance;
        QCOMPARE(ParamsToSchemaJson(list, path, instance, &record, &memo), ParamsToSchemaJson(list, path, instance, &record));
    }
    const QJsonArray options = ParamsToSchemaJson(list, "periphs.I1", "I1", nullptr, &memo).at(0).toObject().value("optionalValues").toArray();
    QCOMPARE(options.size(), 3);
    QCOMPARE(options.at(1).toObject().value("desc").toString(), QStringLiteral("fast"));
    QCOMPARE(options.at(2).toObject().value("restrictTo").toArray(), QJsonArray{"I1"});
}

void TstParamDesc::userLabels_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("labels");
    const QStringList mcpwm{"M0_EVB_MCWPM_U", "M0_EVB_MCWPM_V", "M0_EVB_MCWPM_W"};
    QTest::newRow("single motor") << "zqv3m41x" << "MCPWM" << mcpwm;
    QTest::newRow("dual motor")
        << "zqv3m73x" << "MCPWM"
        << (mcpwm + QStringList{"---", "M1_EVB_MCWPM_U", "M1_EVB_MCWPM_V", "M1_EVB_MCWPM_W"});
    QTest::newRow("dual series named in upper case is not") << "ZQV3M38X" << "MCPWM" << mcpwm;
    QTest::newRow("no MCU") << "" << "OPA"
                            << QStringList{"M0_CURRETN_A", "M0_CURRETN_B", "M0_CURRETN_C", "M0_BUS_CURRETN"};
    QTest::newRow("other type") << "zqv3m38x" << "UART" << QStringList();
    QTest::newRow("type letter case") << "zqv3m38x" << "adc" << QStringList();
}

void TstParamDesc::userLabels()
{
    QFETCH(QString, series);
    QFETCH(QString, type);
    QFETCH(QStringList, labels);
    SeriesModel seriesModel;
    seriesModel.name = series;
    MCUModel mcu;
    mcu.series = &seriesModel;
    QCOMPARE(UserLabelsForPeriph(type, series.isEmpty() ? nullptr : &mcu), labels);
}

PW_TEST_CORE_MAIN(TstParamDesc)
#include "tst_paramdesc.moc"
