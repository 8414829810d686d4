// Cross-references of the shipped chip database: what the pages, the generator and the MCP tools
// compare against must be there, spelled as they compare it.
#include "chipmodel.h"
#include "project/tables.h"
#include "project/translator.h"
#include "pwtest.h"
#include "showntexts.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The order counts. seriesAndModels compares the loaded names with this list one by one, and the
// row index made from it picks the model out of list_, so a new series belongs at the position
// where the loader delivers it.
const QStringList kSeries = {"zqv3m58x", "zqv3m84x", "zqv3m17x", "zqv3m41x", "zqv3m73x",
                             "zqv3m38x", "zqv3m26x", "zqv3m60x", "zqv3t95x", "zqv3m95x"};
// Each port pin's function list must open with these four in this order; pins() treats what
// follows as peripheral functions.
const QStringList kPlainGpio = {"NULL", "GPIO_Input", "GPIO_Output", "GPIO_InOut"};
// The full set of values a motor slot may offer. A series need not have them all, but a new OPA,
// DAC or MCPWM instance outside this list makes middleware() fail whether or not a slot offers it.
const QStringList kPlatformIds = {"HAL_OPA_0", "HAL_OPA_1", "HAL_OPA_2", "HAL_OPA_3", "HAL_OPA_4",
                                  "HAL_OPA_5", "HAL_DAC_0", "HAL_DAC_1", "HAL_MCPWM_0", "HAL_MCPWM_0_1",
                                  "HAL_MCPWM_1", "HAL_MCPWM_1_1"};
// Kinds whose pages have no interrupt handler, whatever the database says.
const QStringList kNoIrq = {"CLK", "CMP", "DAC", "DSP", "IWDG", "OPA", "TMP"};
// Compared only with zqv3m73x, which must have at least one instance of each.
const QStringList kFactoryKinds = {"CLK", "HALL", "TIMER", "MCPWM", "ADC", "UART", "DAC", "TMP", "CMP",
                                   "I2C", "SPI", "QEP", "OPA", "IWDG", "WAKE", "CAN", "DSP", "GPIO"};

// Pin function patterns per kind (the suffixes the pages look for).
const QHash<QString, QString> kPinPatterns = {
    {"MCPWM", R"(^MCPWM(\d*)_(CH\d+[PN]|BKIN[01])$)"},
    {"TIMER", R"(^TIMER\d+_(CH0|CH1|BKIN)$)"},
    {"HALL", R"(^HALL_IN[012]$)"},
    {"ADC", R"(^ADC(\d*)_(CH\d+|TRIGGER[0-3]?)$)"},
    {"OPA", R"(^OPA\d+(_IP|_IN|_IP_B|_IN_B|_OUT)$)"},
    {"CMP", R"(^CMP\d+_(IP[0-5]|IN|OUT)$)"},
    {"DAC", R"(^DAC\d+_OUT$)"},
    {"UART", R"(^UART\d+_(TXD|RXD)$)"},
    {"I2C", R"(^I2C\d+_(SCL|SDA)$)"},
    {"SPI", R"(^SPI\d+_(DI|DO|CLK|CS)$)"},
    {"CAN", R"(^CAN\d+_(TX|RX)$)"},
    {"QEP", R"(^QEP\d+_(Z|CH[0-3])$)"},
};

// Parameters the pages and the generator read, per kind.
const QHash<QString, QStringList> kParams = {
    {"CLK", {"mclk"}},
    {"HALL", {"freq", "th", "div", "filter_mclk", "filter_us", "filter75", "ie", "priority"}},
    {"TIMER", {"freq", "period", "th", "div", "mode", "chn0", "chn1", "polarity", "ie", "priority"}},
    {"MCPWM", {"freq", "th", "div", "period", "p_dead", "n_dead", "update_mode", "update_intv", "def_state",
               "remap", "out_en", "out_ch0", "out_ch9", "polarity", "swap", "t_adc", "fail0_sel", "fail7_sel",
               "fail_filter", "ie", "priority"}},
    {"ADC", {"adc_trig", "adc_ref", "samp_num1", "samp_num2", "samp_seq0", "samp_seq19", "ie", "priority"}},
    {"TMP", {"adc_ch"}},
    {"OPA", {"gain", "out_en"}},
    {"CMP", {"ch_p", "ch_n", "filter", "hys"}},
    {"DAC", {"init_mv", "out_en"}},
    {"CAN", {"baud", "fbaud", "sspoff", "ie", "priority"}},
    {"I2C", {"baud", "ie", "priority"}},
    {"SPI", {"baud", "mode", "ie", "priority"}},
    {"UART", {"baud", "mode", "pol", "ie", "priority"}},
    {"QEP", {"th", "mode", "ie", "priority"}},
    {"IWDG", {"reset_ms"}},
};

// Defaults that switch a feature off and the pages test against.
const QList<QStringList> kDefaults = {
    {"MCPWM", "fail0_sel", "NULL"}, {"MCPWM", "fail7_sel", "NULL"}, {"ADC", "samp_seq0", "NULL"},
    {"ADC", "samp_seq19", "NULL"},  {"MCPWM", "fail_filter", "0"},  {"MCPWM", "remap", "0"},
    {"MCPWM", "update_intv", "0"},  {"CAN", "fbaud", "0"},          {"CAN", "sspoff", "0"},
    {"MCPWM", "update_mode", "HAL_MCPWM_UPDATE_T0"},                {"MCPWM", "out_ch0", "0"},
    {"MCPWM", "t_adc", "0"},        {"TIMER", "chn0", "0"},         {"TIMER", "chn1", "0"},
    {"CMP", "hys", "HAL_CMP_HYS_20mV"},
};

// Free-text parameters whose defaults must not read as numbers.
const QList<QStringList> kFreeText = {{"TMP", "adc_ch"}, {"RTT", "ch1_desc"}};

bool isNumber(const QString &t)
{
    bool ok = false;
    t.toDouble(&ok);
    return ok && !t.isEmpty();
}

// Keeps the stored option values in database order and drops their descriptions. A parameter
// without options gives an empty list, and a loop over that checks nothing, so callers that need
// an option also test for it with contains.
QStringList values(const ParamModel &p)
{
    QStringList out;
    for (const ValueModel &v : p.optionalValues)
        out << v.value;
    return out;
}

} // namespace

// initTestCase loads the database once and the other slots only read it. The slots with a _data
// partner run once per series: the row carries an index, and current() turns it into the loaded
// model.
class TstChipDbShipped : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void seriesAndModels();
    void pins_data();
    void pins();
    void instances_data();
    void instances();
    void parameters_data();
    void parameters();
    void everyTextHasEnglish_data();
    void everyTextHasEnglish();
    void middleware_data();
    void middleware();

private:
    void addSeriesRows();
    SeriesModel *current();
    // Shared by all slots and kept in load order, which has to match kSeries for the row names to
    // be right.
    QList<SeriesModel *> list_;
    QStringList errors_;
};

// Qt Test runs this slot first and skips the others if it fails, so they can rely on a database
// that loaded without errors. The required series and instance pairs are set before LoadDatabase
// so that they are in place while the files are read.
void TstChipDbShipped::initTestCase()
{
    QList<QPair<QString, QString>> required;
    for (const ClockDivLimit &row : TimerDivLimits)
        required.append({row.series, row.instance});
    ChipDb::SetRequiredInstances(required);
    list_ = ChipDb::LoadDatabase(ChipDb::DatabaseDir(), &errors_);
    QVERIFY2(errors_.isEmpty(), qPrintable(errors_.join('\n')));
}

// The row is named after the series so that a failure names it, but its data is only the position:
// zqv3m84x is row 1.
void TstChipDbShipped::addSeriesRows()
{
    QTest::addColumn<int>("i");
    for (int i = 0; i < kSeries.size(); ++i)
        QTest::newRow(qPrintable(kSeries.at(i))) << i;
}

// Works only inside a data-driven slot, because QFETCH reads the column i of the running row. If
// fewer series were loaded than kSeries lists, value() gives a null pointer instead of asserting,
// so callers start with QVERIFY(s).
SeriesModel *TstChipDbShipped::current()
{
    QFETCH(int, i);
    return list_.value(i);
}

void TstChipDbShipped::seriesAndModels()
{
    QStringList names;
    for (const SeriesModel *s : list_)
        names << s->name;
    QCOMPARE(names, kSeries);

    // Not anchored, so a package such as LQFP48 passes through its QFP part.
    const QRegularExpression kinds(QStringLiteral("QFN|QFP|SSOP|TSSOP"));
    QSet<QString> mcuNames;
    // These flags gather over all models of all series and are tested once after the loops. They
    // make sure that the shipped data still contains each unusual shape of model, such as a second
    // pin count or a pin with more than one GPIO.
    bool dash1 = false, dash2 = false, dash3 = false, paren = false, secondCount = false, doubleBonded = false;
    for (const SeriesModel *s : list_) {
        QVERIFY2(s->mcus.size() >= 2 && s->mcus.size() <= 6, qPrintable(s->name));
        // Zero means that no particular core is demanded; such a model still has to report 1 or 2.
        const int wantCore = (s->name == "zqv3m73x" || s->name == "zqv3t95x") ? 2 : 0;
        for (const MCUModel *m : s->mcus) {
            const QString n = m->name;
            QVERIFY2(!mcuNames.contains(n), qPrintable(n));
            mcuNames.insert(n);
            QVERIFY2(m->pinNum >= 20 && m->pinNum <= 100, qPrintable(n));
            QVERIFY2(kinds.match(m->package).hasMatch(), qPrintable(n));
            secondCount = secondCount || m->pinNum2 > m->pinNum;
            // The length after the last dash is sorted into one, two, or three and more
            // characters. For AB-12 the dash is at 2, and 5 - 2 - 1 gives 2. A name without a dash
            // gives -1 and sets no flag.
            const int dash = n.lastIndexOf('-');
            dash1 = dash1 || (dash > 0 && n.size() - dash - 1 == 1);
            dash2 = dash2 || (dash > 0 && n.size() - dash - 1 == 2);
            dash3 = dash3 || (dash > 0 && n.size() - dash - 1 >= 3);
            paren = paren || n.endsWith(')');
            // Package pins are numbered from 1, so the last one is pinNum itself.
            for (int p = 1; p <= m->pinNum; ++p)
                doubleBonded = doubleBonded || m->FindGPIOsByIndex(p).size() > 1;
            QVERIFY2(m->GetArmCore() == 1 || m->GetArmCore() == 2, qPrintable(n));
            if (wantCore)
                QCOMPARE(m->GetArmCore(), wantCore);
            QCOMPARE(m->GetMcuHeaderFile(), s->name + ".h");
            QCOMPARE(m->GetPeriphDriverName(), QStringLiteral("zqv3mxx_periph_driver"));
            // Folder and name are joined without a separator, so GetTemplateDirPath must end in a
            // slash. The same holds for GetMiddlewaresDirPath below.
            QVERIFY(QFileInfo(m->GetTemplateDirPath() + m->GetPeriphDriverName()).isDir());
            for (const char *sub : {"keil_v5", "iar", "gcc", "Include", "Source"})
                QVERIFY2(QFileInfo(m->GetTemplateDirPath() + sub).isDir(), sub);
            for (const char *sub : {"SEGGER_RTT", "kfifo", "FreeRTOS"})
                QVERIFY2(QFileInfo(m->GetMiddlewaresDirPath() + sub).isDir(), sub);
            for (const QString &text : {m->productType, m->cpuCore, m->productSeries, m->deviceSubFunctions,
                                        m->gateDriverFunctions, m->flashSize, m->temperature, m->brand,
                                        m->pkgDriverVer, m->mcuVer, m->subFamilySuffix,
                                        m->options}) // options was left empty on most models
                QVERIFY2(!text.isEmpty(), qPrintable(n));
        }
    }
    QVERIFY(dash1 && dash2 && dash3 && paren && secondCount && doubleBonded);
    QVERIFY(mcuNames.contains("ZQV3T521E7K2") && mcuNames.contains("ZQV3T492EJK2"));
    // Goes from the model back to its series, so the back pointer set by the loader is checked
    // too.
    QCOMPARE(list_.at(kSeries.indexOf("zqv3t95x"))->FindMcu("ZQV3T521E7K2")->series->name,
             QStringLiteral("zqv3t95x"));
    // Adds a bool as 0 or 1 and looks only at the first model of each series. With ten series the
    // count has to exceed 5, so at least six must start with a core 1 model.
    int m0 = 0;
    for (const SeriesModel *s : list_)
        m0 += s->mcus.first()->GetArmCore() == 1;
    QVERIFY(m0 > kSeries.size() / 2);
}

void TstChipDbShipped::pins_data() { addSeriesRows(); }

// Compares pins and peripherals in both directions. A function offered on a pin must be declared
// by some instance of the series, and a declared function must turn up on a pin of at least one
// model, though not of every model.
void TstChipDbShipped::pins()
{
    SeriesModel *s = current();
    QVERIFY(s);
    QSet<QString> declared;
    for (const PeriphModel &p : s->periphs)
        declared += QSet<QString>(p.pins.begin(), p.pins.end());
    // The captured digits are compared as numbers, so P1_07 stands for group 1, pad 7.
    const QRegularExpression portName(QStringLiteral(R"(^P(\d+)_(\d+)$)"));
    QSet<QString> offered;
    for (const MCUModel *m : s->mcus) {
        int supply = 0;
        for (int p = 1; p <= m->pinNum; ++p) {
            const QList<GPIOModel> gpios = m->FindGPIOsByIndex(p);
            for (const GPIOModel &g : gpios) {
                QCOMPARE(g.pin, p);
                // Negative numbers mark a pin that is no port pin. Group and pad must then both be
                // negative; one alone is an error. Such a pin has no port name or functions to
                // check, so the loop moves on after counting it.
                if (g.group < 0 || g.pad < 0) {
                    ++supply;
                    QVERIFY(g.group < 0 && g.pad < 0);
                    continue;
                }
                const auto match = portName.match(g.name);
                QVERIFY2(match.hasMatch(), qPrintable(g.name));
                QCOMPARE(match.captured(1).toInt(), g.group);
                QCOMPARE(match.captured(2).toInt(), g.pad);
                const QStringList afs = g.GetAFs();
                QCOMPARE(afs.mid(0, 4), kPlainGpio);
                for (const QString &af : afs.mid(4)) {
                    QVERIFY2(declared.contains(af), qPrintable(g.name + ": " + af));
                    offered.insert(af);
                }
                const QStringList modes = g.GetPupds();
                // NULL must be the first mode and PUE must be present, while PODE is optional.
                QCOMPARE(modes.first(), QStringLiteral("NULL"));
                QVERIFY(modes.contains("PUE"));
                for (const QString &mode : modes)
                    QVERIFY2(mode == "NULL" || mode == "PUE" || mode == "PODE", qPrintable(mode));
            }
        }
        // Counts GPIO entries rather than package pins, so two entries on one pin count twice.
        QVERIFY2(supply >= 2, qPrintable(m->name));
    }
    // Every function of every instance is reachable on some package of the series.
    for (const QString &f : declared)
        QVERIFY2(offered.contains(f), qPrintable(f));
}

void TstChipDbShipped::instances_data() { addSeriesRows(); }

// One pass over the instances checks each of them and fills the sets of ids, descriptions and
// kinds. The checks after the loop need those sets complete.
void TstChipDbShipped::instances()
{
    SeriesModel *s = current();
    QVERIFY(s);
    const QRegularExpression cId(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // The kind cannot contain an underscore, so HAL_MCPWM_0_1 splits into MCPWM and 0_1, and
    // HAL_OPA_2 into OPA and 2. These parts must equal periphType and index.
    const QRegularExpression halId(QStringLiteral(R"(^HAL_([A-Z0-9]+)_(\d+(?:_1)?)$)"));
    const QRegularExpression mcpwmOut(QStringLiteral(R"(^MCPWM(\d*)_CH(\d+)([PN])$)"));
    const QRegularExpression adcPin(QStringLiteral(R"(^ADC(\d*)_CH(\d+)$)"));
    const QRegularExpression opaPin(QStringLiteral(R"(^OPA(\d+)(_IP|_IN|_IP_B|_IN_B|_OUT|_OUT_B))"));

    QSet<QString> ids, descs, types;
    QHash<QString, QString> moduleOfHandler;
    QHash<QString, QSet<QString>> mcpwmOutputs; // unit digits -> channel+side
    for (const PeriphModel &p : s->periphs) {
        // Name and description must each be a C identifier and unique within the series. They are
        // kept in separate sets because the two may be equal, as they are for CLK.
        QVERIFY2(cId.match(p.name).hasMatch() && !ids.contains(p.name), qPrintable(p.name));
        QVERIFY2(cId.match(p.desc).hasMatch() && !descs.contains(p.desc), qPrintable(p.desc));
        ids.insert(p.name);
        descs.insert(p.desc);
        types.insert(p.periphType);
        // These two do not follow the HAL_ pattern; their name, kind and description are all the
        // same word.
        if (p.name == "CLK" || p.name == "GPIO") {
            QCOMPARE(p.periphType, p.name);
            QCOMPARE(p.desc, p.name);
            if (p.name == "GPIO")
                QVERIFY(p.pins.isEmpty()); // the GPIO table builds its rows from the pins
        } else {
            const auto m = halId.match(p.name);
            QVERIFY2(m.hasMatch(), qPrintable(p.name));
            QCOMPARE(m.captured(1), p.periphType);
            QCOMPARE(m.captured(2), p.index);
        }
        if (!kNoIrq.contains(p.periphType)) {
            QVERIFY2(p.getIRQFunction().endsWith("_IRQHandler"), qPrintable(p.name));
            QVERIFY2(!p.getIRQModule().isEmpty(), qPrintable(p.name));
            // For a handler not seen before, value() falls back to this instance's own module, so
            // the comparison passes. A later instance on the same handler is compared with the
            // module stored first.
            const QString known = moduleOfHandler.value(p.getIRQFunction(), p.getIRQModule());
            QCOMPARE(known, p.getIRQModule()); // one vector, one module
            moduleOfHandler.insert(p.getIRQFunction(), p.getIRQModule());
        }
        // A kind without a pattern gets one that matches only an empty name, so a pin listed under
        // TMP, for example, fails here.
        const QRegularExpression pattern(kPinPatterns.value(p.periphType, QStringLiteral("^$")));
        for (const QString &pin : p.pins) {
            QVERIFY2(pattern.match(pin).hasMatch(), qPrintable(p.name + ": " + pin));
            // Unit 0 is written without a digit in pin names. Indexes 0 and 0_1 both give an empty
            // unit, 1 and 1_1 both give 1. The two halves of a pair therefore share one set of
            // outputs, and a channel claimed by both is caught.
            const QString unit = p.index.left(1) == "0" ? QString() : p.index.left(1);
            if (p.periphType == "MCPWM") {
                const auto m = mcpwmOut.match(pin);
                // Break inputs do not match the output pattern, so both halves of a pair may list
                // the same one.
                if (m.hasMatch()) {
                    QCOMPARE(m.captured(1), unit);
                    const QString key = m.captured(2) + m.captured(3);
                    QVERIFY2(!mcpwmOutputs[unit].contains(key), qPrintable(pin)); // pair units own channels
                    mcpwmOutputs[unit].insert(key);
                }
            } else if (p.periphType == "ADC") {
                const auto m = adcPin.match(pin);
                // Trigger pins do not match and are not compared with the index.
                if (m.hasMatch())
                    QCOMPARE(m.captured(1), p.index == "0" ? QString() : p.index);
            } else if (p.periphType == "OPA") {
                // Unlike MCPWM and ADC, the OPA pin names keep the digit for unit 0, as in
                // OPA0_IP.
                QCOMPARE(opaPin.match(pin).captured(1), p.index);
            }
        }
    }
    QVERIFY(ids.contains("CLK") && ids.contains("GPIO") && ids.contains("HAL_MCPWM_0"));
    if (types.contains("IWDG"))
        QVERIFY(ids.contains("HAL_IWDG_0"));
    if (types.contains("CAN"))
        QVERIFY(ids.contains("HAL_CAN_0"));
    // Rows of the divider limit table that belong to another series are passed over.
    for (const ClockDivLimit &row : TimerDivLimits) {
        if (row.series == s->name)
            QVERIFY2(ids.contains(row.instance), qPrintable(row.instance));
    }
    if (s->name == "zqv3m38x" || s->name == "zqv3m73x")
        QVERIFY(ids.contains("HAL_MCPWM_0_1"));
    if (s->name == "zqv3m73x") {
        QVERIFY(ids.contains("HAL_MCPWM_1") && ids.contains("HAL_MCPWM_1_1"));
        for (const QString &k : kFactoryKinds)
            QVERIFY2(types.contains(k), qPrintable(k)); // the largest series offers every page kind
        // ... and every pin the pages emit a line for (encoder and comparator once fell short).
        const QHash<QString, QStringList> suffixes = {
            {"QEP", {"_Z", "_CH0", "_CH1", "_CH2", "_CH3"}},
            {"CMP", {"_IP0", "_IP1", "_IP2", "_IP3", "_IP4", "_IP5", "_IN", "_OUT"}},
            {"TIMER", {"_CH0", "_CH1", "_BKIN"}},
            {"HALL", {"_IN0", "_IN1", "_IN2"}},
            {"OPA", {"_IP", "_IN", "_IP_B", "_IN_B", "_OUT"}},
            {"ADC", {"_TRIGGER", "_TRIGGER0", "_TRIGGER1"}},
            {"MCPWM", {"_BKIN0", "_BKIN1"}},
        };
        // Pins are pooled over all instances of a kind, so one instance with the suffix is enough.
        // The closing $ matters: without it _IP_B would satisfy _IP, and _TRIGGER0 would satisfy
        // _TRIGGER.
        for (auto it = suffixes.begin(); it != suffixes.end(); ++it) {
            QStringList pins;
            for (const PeriphModel &p : s->periphs)
                if (p.periphType == it.key())
                    pins += p.pins;
            for (const QString &suffix : it.value())
                QVERIFY2(!pins.filter(QRegularExpression(suffix + "$")).isEmpty(), qPrintable(it.key() + suffix));
        }
        const QStringList chp = values(s->FindParam("CMP", "ch_p"));
        for (int i = 0; i < 6; ++i)
            QVERIFY2(chp.contains(QStringLiteral("HAL_CMP_P_IP%1").arg(i)), qPrintable(chp.join(' ')));
    }
}

void TstChipDbShipped::parameters_data() { addSeriesRows(); }

void TstChipDbShipped::parameters()
{
    SeriesModel *s = current();
    QVERIFY(s);
    QSet<QString> types;
    for (const PeriphModel &p : s->periphs)
        types.insert(p.periphType);

    // Kinds that the series lacks are skipped. Numbered families are sampled at their ends, such
    // as samp_seq0 and samp_seq19.
    for (auto it = kParams.begin(); it != kParams.end(); ++it) {
        if (!types.contains(it.key()))
            continue;
        for (const QString &name : it.value())
            QVERIFY2(s->FindParam(it.key(), name).Valid(), qPrintable(it.key() + "." + name));
    }
    // Each row holds kind, parameter and expected default. They are compared as text, so 0.0 would
    // not pass for 0.
    for (const QStringList &d : kDefaults) {
        if (types.contains(d.at(0)))
            QCOMPARE(s->FindParam(d.at(0), d.at(1)).GetDefaultValue(), d.at(2));
    }

    for (const ParamModel &p : s->params + s->midwareParams) {
        const QString where = p.periphType + p.midwareType + "." + p.name;
        QVERIFY2(!p.desc.isEmpty(), qPrintable(where));
        if (p.name == "ie")
            QCOMPARE(p.showType, QStringLiteral("MULTICHECK"));
        // A default of 0 is accepted even when it is not among the options.
        if (p.showType == "MULTICHECK")
            QVERIFY2(p.GetDefaultValue() == "0" || p.ValueIndex(p.GetDefaultValue()) >= 0, qPrintable(where));
        // The user cannot type into this box, so the default has to be one of its options.
        if (p.showType == "COMBO_NOEDIT")
            QVERIFY2(p.ValueIndex(p.GetDefaultValue()) >= 0, qPrintable(where));
        if (p.showType == "LINEEDIT" || p.showType == "COMBO_EDIT") {
            // The joined type names must give exactly the first entry of the row, so RTT matches
            // only when the other type name is empty.
            const bool freeText = kFreeText.contains({p.periphType + p.midwareType, p.name});
            // Three cases: listed free texts must not read as numbers, UDS parameters may hold
            // either, and the rest must be numeric.
            if (freeText)
                QVERIFY2(!isNumber(p.GetDefaultValue()), qPrintable(where));
            else if (p.midwareType != "UDS")
                QVERIFY2(isNumber(p.GetDefaultValue()), qPrintable(where + "=" + p.GetDefaultValue()));
        }
    }

    // Options the pages compare against.
    const QRegularExpression mhz(QStringLiteral(R"(^HAL_CLK_MCLK_(\d+)MHZ$)"));
    for (const QString &v : values(s->FindParam("CLK", "mclk")))
        QVERIFY2(mhz.match(v).hasMatch(), qPrintable(v));
    for (const ParamModel &p : s->params) {
        if (p.name == "priority") {
            for (const QString &v : values(p))
                QVERIFY2(isNumber(v), qPrintable(p.periphType + ".priority " + v));
        }
    }
    // The MCPWM lookups from here on are not guarded by the kinds present. That fits instances(),
    // which demands HAL_MCPWM_0 in every series.
    const QStringList states = values(s->FindParam("MCPWM", "out_ch3"));
    QVERIFY(states.contains("HAL_MCPWM_OUTPUT_STATE_OFF"));
    const QRegularExpression stateEnd(QStringLiteral("(STATE_OFF|STATE_LOW|STATE_HIGH|STATE_PWM|STATE_HIGH_PWM|"
                                                     "STATE_LOW_PWM)$"));
    for (const QString &v : states)
        QVERIFY2(stateEnd.match(v).hasMatch(), qPrintable(v));
    const ParamModel polarity = s->FindParam("MCPWM", "polarity");
    const ParamModel swap = s->FindParam("MCPWM", "swap");
    // Both parameters must be hidden, yet their option names are still checked.
    QVERIFY(polarity.hidden && swap.hidden);
    QVERIFY(values(polarity).contains("HAL_MCPWM_POLARITY_PL_NL"));
    for (const QString &v : values(polarity))
        QVERIFY2(QRegularExpression("(PH_NH|PL_NL|PH_NL|PL_NH)$").match(v).hasMatch(), qPrintable(v));
    QVERIFY(values(swap).contains("HAL_MCPWM_SWAP_DISABLE"));
    // Exactly one option may end in enable, in upper or lower case. HAL_MCPWM_SWAP_DISABLE does
    // not count, since it ends in sable.
    QVERIFY(values(swap).filter(QRegularExpression("(?i)enable$")).size() == 1);
    QVERIFY(values(s->FindParam("MCPWM", "out_en")).contains("ENABLE"));
    const QStringList modes = values(s->FindParam("TIMER", "mode"));
    if (types.contains("TIMER"))
        QVERIFY(modes.contains("HAL_TIMER_MODE_PWMOUT") && modes.contains("HAL_TIMER_MODE_PWMIN"));
    // The English interface shows every fault source translated; comparators beyond the second
    // once used a wording the translator does not know.
    for (const ValueModel &v : s->FindParam("MCPWM", "fail0_sel").optionalValues)
        QVERIFY2(TranslateTextTo(v.desc, true) != v.desc, qPrintable(v.value + " " + v.desc));
    QCOMPARE(s->FindParam("MCPWM", "out_ch0").showType, QStringLiteral("MCPWMCURVE"));
    QCOMPARE(s->FindParam("MCPWM", "t_adc").showType, QStringLiteral("MCPWMADC"));
    // Looked up without a guard, so the TIMER parameters must be described even in a series that
    // has no TIMER instance.
    QCOMPARE(s->FindParam("TIMER", "chn1").showType, QStringLiteral("TIMPWMCURVE"));

    // The ADC sequence offers every channel a pin names, every OPA and every temperature sensor.
    const QStringList seq = values(s->FindParam("ADC", "samp_seq7"));
    // The converter number is not captured, so ADC_CH3 and ADC1_CH3 both ask for
    // HAL_ADC_CHANNEL_3.
    const QRegularExpression adcPin(QStringLiteral(R"(^ADC\d*_CH(\d+)$)"));
    for (const PeriphModel &p : s->periphs) {
        for (const QString &pin : p.pins) {
            const auto m = adcPin.match(pin);
            if (m.hasMatch())
                QVERIFY2(seq.contains("HAL_ADC_CHANNEL_" + m.captured(1)), qPrintable(pin));
        }
        if (p.periphType == "OPA")
            QVERIFY2(seq.contains("HAL_ADC_CHANNEL_OPA" + p.index), qPrintable(p.name));
        if (p.periphType == "TMP")
            QVERIFY2(seq.contains("HAL_ADC_CHANNEL_TMP" + p.index), qPrintable(p.name));
    }
}

void TstChipDbShipped::everyTextHasEnglish_data() { addSeriesRows(); }

// What the English interface shows of the database: descriptions, option texts, defaults and the
// MCU selector's data. Each Chinese text has an English one.
void TstChipDbShipped::everyTextHasEnglish()
{
    SeriesModel *s = current();
    QVERIFY(s);
    QStringList texts{s->desc};
    for (const MCUModel *mcu : s->mcus)
        texts << mcu->productType << mcu->productSeries << mcu->cpuCore << mcu->deviceSubFunctions
              << mcu->gateDriverFunctions << mcu->flashSize << mcu->package << mcu->temperature << mcu->options;
    for (const PeriphModel &p : s->periphs)
        texts << p.desc;
    for (const MidwareModel &m : s->midwares)
        texts << m.desc;
    for (const QList<ParamModel> *params : {&s->params, &s->midwareParams}) {
        for (const ParamModel &p : *params) {
            // Defaults are collected as well, because a free-text default can itself hold Chinese.
            texts << p.desc << p.defaultValue;
            for (const ValueModel &v : p.optionalValues)
                texts << v.desc;
        }
    }
    QStringList untranslated;
    for (const QString &text : texts) {
        // Asks whether Chinese characters remain, not whether the text changed. A text that is
        // already English passes untouched, and a half-translated one is reported.
        if (PwTest::HasCjk(TranslateTextTo(text, true)))
            untranslated << text;
    }
    // The same wording can occur in many parameters; the report lists it once.
    untranslated.removeDuplicates();
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join('\n')));
}

void TstChipDbShipped::middleware_data() { addSeriesRows(); }

// Checks the middleware entries first, then the motor slots in both directions: what a slot offers
// must exist in the series, and what the series has must be offered.
void TstChipDbShipped::middleware()
{
    SeriesModel *s = current();
    QVERIFY(s);
    for (const char *m : {"RTOS", "KFIFO", "RTT", "UDS", "PLATFORM"}) {
        const MidwareModel mw = s->FindMidware(m);
        QCOMPARE(mw.name, QString(m));
        QCOMPARE(mw.midwareType, QString(m));
        QVERIFY(!mw.desc.isEmpty());
    }
    QVERIFY(s->FindMidwareParam("RTOS", "TOTAL_HEAP_SIZE").Valid());
    for (const char *n : {"ch0_len", "ch1_ena", "ch1_len", "ch1_desc"})
        QVERIFY2(s->FindMidwareParam("RTT", n).Valid(), n);
    QVERIFY(values(s->FindMidwareParam("RTT", "ch1_ena")).contains("ENABLE"));

    // Every OPA, DAC and MCPWM instance is an option of some motor slot, or its platform macros
    // would never be defined.
    QSet<QString> offered;
    for (int slot = 0; slot < 4; ++slot) {
        // Gives m0_periphs to m3_periphs; all four must exist in each series.
        const ParamModel p = s->FindMidwareParam("PLATFORM", QStringLiteral("m%1_periphs").arg(slot));
        QVERIFY(p.Valid());
        QCOMPARE(p.showType, QStringLiteral("MULTICHECK"));
        for (const QString &v : values(p)) {
            // The first check is for the known spelling, the second for presence in this series,
            // where an empty name means that the instance was not found.
            QVERIFY2(kPlatformIds.contains(v), qPrintable(v));
            QVERIFY2(!s->FindPeriph(v).name.isEmpty(), qPrintable(v));
            offered.insert(v);
        }
    }
    // The offers of all four slots were merged, so an instance that appears only in slot 3 is
    // enough. Other kinds need no slot.
    for (const PeriphModel &p : s->periphs) {
        if (p.periphType == "OPA" || p.periphType == "DAC" || p.periphType == "MCPWM")
            QVERIFY2(offered.contains(p.name), qPrintable(p.name));
    }
}

PW_TEST_CORE_MAIN(TstChipDbShipped)
#include "tst_chipdb_shipped.moc"
