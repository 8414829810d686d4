// The chip database loader against the test database and a table of broken files.
#include "chipmodel.h"
#include "pwtest.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVariant>

namespace {

// A small valid series; the broken cases below patch one spot of it.
const char *kGoodSeries = R"(<?xml version="1.0" encoding="UTF-8"?>
<series name="zqv3m41x">
    <mcus>
        <mcu name="ZQV3M410F6P7" pinNum="8" package="TSSOP8" armCore="1" header="zqv3m41x.h"
             template="templates/zqv3mxx" driver="zqv3mxx_periph_driver" middlewares="middlewares">
            <pin n="1" gpio="P0_0"/>
            <pin n="2" gpio="P0_1 P0_2"/>
            <pin n="3" gpio="VDD"/>
        </mcu>
    </mcus>
    <gpios>
        <gpio name="P0_0" group="0" pad="0" pupd="NULL|PUE|PODE">
            <af name="UART0_TXD" value="1"/>
        </gpio>
        <gpio name="P0_1" group="0" pad="1" pupd="NULL|PUE"/>
        <gpio name="P0_2" group="0" pad="2"/>
        <gpio name="VDD" type="POWER" group="-1" pad="-1"/>
    </gpios>
    <periphs>
        <periph name="CLK" desc="CLK" type="CLK"/>
        <periph name="HAL_UART_0" desc="UART0" type="UART" index="0" pins="UART0_TXD UART0_RXD"/>
    </periphs>
    <optionSets>
        <optionSet name="prio"><option value="0"/><option value="1"/></optionSet>
    </optionSets>
    <params>
        <param type="UART" name="mode" show="COMBO_NOEDIT" default="A"><option value="A"/></param>
        <param type="UART" name="priority" show="COMBO_NOEDIT" default="1" options="prio"/>
    </params>
</series>
)";

// Returns a copy of the fixture with the first occurrence of from replaced by to; an empty from
// gives the fixture unchanged. A from that is not in the fixture aborts the run, because the row
// would otherwise test the valid file under the name of a broken one.
QByteArray patched(const QByteArray &from, const QByteArray &to)
{
    QByteArray s(kGoodSeries);
    if (!from.isEmpty()) {
        const int at = s.indexOf(from);
        if (at < 0)
            qFatal("fixture text not found: %s", from.constData());
        s.replace(at, from.size(), to);
    }
    return s;
}

// Gives the 1-based line on which needle first occurs, by counting the newlines before it. With
// the pin 9 row below, seven newlines come before the needle, so the result is 8. The needle has
// to be chosen so that its first occurrence is the faulty place.
int lineOf(const QByteArray &text, const QByteArray &needle)
{
    return text.left(text.indexOf(needle)).count('\n') + 1;
}

} // namespace

// The tests from fixtureDatabase to paramOperations read the series that LoadSerieses hands out.
// Each call gives the same objects, so those tests must neither change nor delete them. The tests
// of broken input write their own files into a temporary folder and call ChipDb directly instead.
class TstChipModel : public QObject
{
    Q_OBJECT
private slots:
    void brokenFiles_data();
    void brokenFiles();
    void badSeriesIsSkipped();
    void fixtureDatabase();
    void notFoundConventions();
    void pinLookups();
    void paramOperations();
    void databaseDirFromEnvironment();
    void startupLoadLogsAndSkipsBrokenSeries();
};

// Each row differs from the valid fixture in one respect, so a message can only come from that
// difference. An empty message marks a row that must load, and its third column is then not used.
void TstChipModel::brokenFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message"); // empty: the file must load
    QTest::addColumn<QByteArray>("lineOf"); // the line the message must name

    const QByteArray good(kGoodSeries);
    QTest::newRow("valid file loads") << good << QString() << QByteArray();

    QByteArray t = patched("</gpios>", "</gpio>");
    QTest::newRow("not well-formed") << t << "not well-formed XML" << QByteArray("</gpio>\n    <periphs>");

    // The only instance with pins in the fixture, HAL_UART_0, lists UART0_TXD and UART0_RXD, so no
    // instance backs SPI0_CS.
    t = patched(R"(<af name="UART0_TXD" value="1"/>)", R"(<af name="SPI0_CS" value="1"/>)");
    QTest::newRow("function no instance declares")
        << t << R"(GPIO "P0_0" offers "SPI0_CS", which no instance of the series declares)" << QByteArray("SPI0_CS");

    t = patched(R"(<af name="UART0_TXD" value="1"/>)", R"(<af name="GPIO_Input"/><af name="GPIO_InOut"/>)");
    QTest::newRow("plain GPIO functions need no instance") << t << QString() << QByteArray();

    // The only option of this parameter is "A". The expected line is that of the <param> element,
    // found through its name.
    t = patched(R"(default="A")", R"(default="B")");
    QTest::newRow("fixed-choice default not an option")
        << t << R"(default "B" of parameter "mode" is not among its options)" << QByteArray(R"(name="mode")");

    // The same default "B" that the previous row refuses must pass here, since the parameter is
    // now COMBO_EDIT. The two rows together show that the check depends on the show value.
    t = patched(R"(show="COMBO_NOEDIT" default="A")", R"(show="COMBO_EDIT" default="B")");
    QTest::newRow("free-text default allowed") << t << QString() << QByteArray();

    // "0" is not among the options either, but a MULTICHECK parameter may have it as its default.
    t = patched(R"(show="COMBO_NOEDIT" default="A">)", R"(show="MULTICHECK" default="0">)");
    QTest::newRow("multicheck 0 default allowed") << t << QString() << QByteArray();

    t = patched(R"(<periph name="HAL_UART_0")", R"(<periph name="CLK" desc="X" type="X"/><periph name="HAL_UART_0")");
    QTest::newRow("two instances with one id")
        << t << R"(instance id "CLK" is declared twice)" << QByteArray(R"(desc="X")");

    // The needle includes the type because desc="CLK" alone would first match the real CLK
    // instance one line above.
    t = patched(R"(desc="UART0")", R"(desc="CLK")");
    QTest::newRow("two instances with one description (once accepted)")
        << t << R"(description "CLK" of instance "HAL_UART_0" is already used by "CLK")"
        << QByteArray(R"(desc="CLK" type="UART")");

    t = patched(R"(name="HAL_UART_0")", R"(name="HAL-UART-0")");
    QTest::newRow("instance id not a C identifier")
        << t << R"(instance id "HAL-UART-0" is not a C identifier)" << QByteArray("HAL-UART-0");

    // The fixture MCU has pinNum 8, so 9 is the first number past the end of the range 1..8.
    t = patched(R"(<pin n="3" gpio="VDD"/>)", R"(<pin n="9" gpio="VDD"/>)");
    QTest::newRow("pin outside the package")
        << t << R"(pin 9 is outside 1..8 of MCU "ZQV3M410F6P7")" << QByteArray(R"(<pin n="9")");

    t = patched(R"(gpio="VDD")", R"(gpio="P7_7")");
    QTest::newRow("pin names unknown GPIO")
        << t << R"(names the unknown GPIO "P7_7")" << QByteArray("P7_7");

    t = patched(R"(options="prio")", R"(options="none")");
    QTest::newRow("unknown option set")
        << t << R"(names the unknown option set "none")" << QByteArray(R"(options="none")");

    // Both the opening and the closing tag are renamed. With only one changed the XML would not be
    // well-formed, and the parser would stop before the root element's name could be judged.
    t = patched(R"(<series name="zqv3m41x">)", R"(<chip name="zqv3m41x">)");
    t.replace("</series>", "</chip>");
    QTest::newRow("wrong root element") << t << "the root element must be <series>" << QByteArray("<chip");

    // Renaming the series brings it under the requirement that brokenFiles sets for zqv3m17x. The
    // fixture declares only CLK and HAL_UART_0, so HAL_TIMER_0 is lacking. The other rows do not
    // use this name, so the requirement leaves them alone.
    t = patched(R"(<series name="zqv3m41x">)", R"(<series name="zqv3m17x">)");
    QTest::newRow("divider-table instance missing")
        << t << R"(series "zqv3m17x" lacks the instance "HAL_TIMER_0" of the divider table)"
        << QByteArray("<series");
}

// Writes the row's text to a file, loads it and checks one of two outcomes: a series with no
// errors, or a null result with an error that starts with the right path and line.
void TstChipModel::brokenFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QFETCH(QByteArray, lineOf);

    ChipDb::SetRequiredInstances({{QStringLiteral("zqv3m17x"), QStringLiteral("HAL_TIMER_0")}});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("series.xml"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    // The file is closed before the loader opens it by path, so that no bytes are still waiting in
    // the write buffer.
    f.close();

    QStringList errors;
    SeriesModel *s = ChipDb::LoadSeriesFile(path, dir.path(), &errors);
    // The required instances are static state of ChipDb. They are cleared before the first check
    // on the result, because a failing check returns from the function at once and later tests
    // would inherit the requirement.
    ChipDb::SetRequiredInstances({});
    if (message.isEmpty()) {
        QVERIFY2(s, qPrintable(errors.join('\n')));
        QVERIFY(errors.isEmpty());
        // The four standard entries must be there although the plain fixture lists only UART0_TXD
        // for P0_0, and although one row lists GPIO_Input and GPIO_InOut but not GPIO_Output.
        QCOMPARE(s->mcus.first()->FindGPIO(QStringLiteral("P0_0")).GetAFs().mid(0, 4),
                 QStringList({"NULL", "GPIO_Input", "GPIO_Output", "GPIO_InOut"}));
        // This series came straight from LoadSeriesFile, so the test frees it. The MCUs go first,
        // while the list that holds them still exists.
        qDeleteAll(s->mcus);
        delete s;
        return;
    }
    QVERIFY(!s);
    QVERIFY(!errors.isEmpty());
    // The :: is needed because QFETCH has declared a local variable lineOf, which hides the
    // function of the same name.
    const QString expectedStart = QStringLiteral("%1:%2: ").arg(path).arg(::lineOf(text, lineOf));
    const QString all = errors.join('\n');
    // One matching error is enough, so further messages caused by the same fault do not fail the
    // row. Place and text must match in the same message, not in two different ones.
    bool found = false;
    for (const QString &e : errors)
        found = found || (e.startsWith(expectedStart) && e.contains(message));
    QVERIFY2(found, qPrintable(QStringLiteral("wanted %1...%2 in:\n%3").arg(expectedStart, message, all)));
}

// A database with one broken file still gives the other series, in index order.
void TstChipModel::badSeriesIsSkipped()
{
    QTemporaryDir dir;
    // A QVERIFY that fails in here leaves only the lambda, not the test. The file is closed when f
    // goes out of scope, so each file is complete on disk before LoadDatabase runs.
    auto write = [&](const QString &name, const QByteArray &text) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // b.xml stands before a.xml so that index order can be told from alphabetical order. The last
    // three entries sit on the second line of the index, which the check for "index.xml:2:" relies
    // on.
    write("index.xml", R"(<chipdb><series file="b.xml"/><series file="a.xml"/><series file="c.xml"/>
                          <series file="missing.xml"/><series file="../x.xml"/><series file="again.xml"/></chipdb>)");
    write("a.xml", patched("", ""));
    // The same series a second time, its <series> element on line 3.
    write("again.xml", patched("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "<?xml version=\"1.0\"?>\n\n"));
    write("b.xml", patched(R"(<series name="zqv3m41x">)", R"(<series name="zqv3m26x">)"));
    // The first 300 bytes end long before the closing tags, so the parser finds an unfinished
    // document.
    write("c.xml", QByteArray(kGoodSeries).left(300));

    QStringList errors;
    const QList<SeriesModel *> list = ChipDb::LoadDatabase(dir.path(), &errors);
    // Of six entries two load: b.xml and a.xml. The other four, c.xml, missing.xml, ../x.xml and
    // again.xml, give one error each.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0)->name, QStringLiteral("zqv3m26x"));
    QCOMPARE(list.at(1)->name, QStringLiteral("zqv3m41x"));
    QCOMPARE(errors.size(), 4);
    // The refused path ../x.xml is reported first although its entry comes after c.xml and
    // missing.xml. Faults of the index are thus listed ahead of those of the series files, whose
    // errors then follow in index order.
    QVERIFY2(errors.at(0).contains("index.xml:2:") && errors.at(0).contains("inside the database folder"),
             qPrintable(errors.at(0)));
    QVERIFY2(errors.at(1).contains("c.xml:") && errors.at(1).contains("not well-formed"), qPrintable(errors.at(1)));
    QVERIFY2(errors.at(2).contains("missing.xml: cannot be read"), qPrintable(errors.at(2)));
    // Once given without a line, unlike every other message of the loader.
    QCOMPARE(errors.at(3), QStringLiteral("%1:3: series \"zqv3m41x\" is already defined by an earlier file (%2)")
                               .arg(dir.filePath("again.xml"), dir.filePath("a.xml")));

    // A folder that does not exist gives an empty list and a single error about its index, so a
    // caller can tell it from a database that is merely empty.
    QStringList none;
    QVERIFY(ChipDb::LoadDatabase(dir.filePath("nowhere"), &none).isEmpty());
    QCOMPARE(none.size(), 1);
    QVERIFY(none.first().contains("index.xml: cannot be read"));
}

// Checks the database that PINWRIGHT_CHIPDB points to, which is not the fixture text above:
// ZQV3M410F6P7 is a TSSOP24 part here and a TSSOP8 part there.
void TstChipModel::fixtureDatabase()
{
    QList<SeriesModel *> list;
    SeriesModel::LoadSerieses(list);
    QVERIFY2(ChipDb::LoadErrors().isEmpty(), qPrintable(ChipDb::LoadErrors().join('\n')));
    QStringList names;
    for (const SeriesModel *s : list)
        names << s->name;
    QCOMPARE(names, QStringList({"zqv3m41x", "zqv3m73x", "zqv3m95x"}));
    // A series without MCUs is still part of the list, so code that takes the first MCU of a
    // series has to check for an empty list.
    QVERIFY(list.at(2)->mcus.isEmpty());

    // A second call hands out the same objects, once each.
    QList<SeriesModel *> again = list.mid(0, 1);
    // The list passed in already holds the first series. The call must add only the two that are
    // absent, and since the comparison is between pointers, equal copies would not pass.
    SeriesModel::LoadSerieses(again);
    QCOMPARE(again, list);

    QList<int> pinCounts;
    for (const SeriesModel *s : list) {
        for (const MCUModel *m : s->mcus) {
            pinCounts << m->pinNum;
            QCOMPARE(m->series, s);
        }
    }
    // Counts are collected series by series and MCU by MCU, so this pins down the order of the
    // lists as well as the numbers.
    QCOMPARE(pinCounts, QList<int>({24, 30, 32, 43, 48, 48, 99, 100}));

    MCUModel *m = list.at(0)->FindMcu(QStringLiteral("ZQV3M410F6P7"));
    QVERIFY(m);
    QCOMPARE(m->package, QStringLiteral("TSSOP24"));
    QCOMPARE(m->GetArmCore(), 1);
    QCOMPARE(m->GetMcuHeaderFile(), QStringLiteral("zqv3m41x.h"));
    QCOMPARE(m->GetPeriphDriverName(), QStringLiteral("zqv3mxx_periph_driver"));
    const QString db = qEnvironmentVariable("PINWRIGHT_CHIPDB");
    // Both folder getters return an absolute database path with a trailing slash. The checks
    // below, like any caller, append a name directly without a separator.
    QCOMPARE(m->GetTemplateDirPath(), QDir::cleanPath(db + "/templates/zqv3mxx_cm0") + "/");
    QCOMPARE(m->GetMiddlewaresDirPath(), QDir::cleanPath(db + "/middlewares") + "/");
    QVERIFY(QFileInfo(m->GetTemplateDirPath() + m->GetPeriphDriverName()).isDir());
    for (const char *sub : {"keil_v5", "iar", "gcc", "Include", "Source"})
        QVERIFY2(QFileInfo(m->GetTemplateDirPath() + sub).isDir(), sub);
    for (const char *sub : {"SEGGER_RTT", "kfifo", "FreeRTOS"})
        QVERIFY2(QFileInfo(m->GetMiddlewaresDirPath() + sub).isDir(), sub);

    MCUModel *dual = list.at(1)->FindMcu(QStringLiteral("ZQV3T521E7K2"));
    QVERIFY(dual);
    QCOMPARE(dual->GetArmCore(), 2);
    // The name contains an ampersand, which XML has to escape. The lookup uses the plain
    // character, as the parser delivers it.
    QCOMPARE(list.at(0)->FindMcu(QStringLiteral("ZQV3M415C8T6(T&R)"))->pinNum2, 64);
}

// Fixes what a failed lookup gives back: FindMcu returns null, instances, middleware and GPIOs
// come back with an empty name, parameters have Valid() false, and list lookups are empty. Callers
// depend on these forms, and names are matched with exact case.
void TstChipModel::notFoundConventions()
{
    QList<SeriesModel *> list;
    SeriesModel::LoadSerieses(list);
    SeriesModel *s = list.first();
    MCUModel *m = s->mcus.first();

    QVERIFY(!s->FindMcu(QStringLiteral("zqv3m410f6p7"))); // exact names only
    QVERIFY(!s->FindMcu(QString()));
    QVERIFY(s->FindPeriph(QStringLiteral("HAL_UART_9")).name.isEmpty());
    QVERIFY(m->FindPeriph(QStringLiteral("uart0")).name.isEmpty());
    QCOMPARE(m->FindPeriph(QStringLiteral("HAL_UART_0")).getIRQFunction(), QStringLiteral("UART0_IRQHandler"));
    QVERIFY(s->FindMidware(QStringLiteral("rtos")).name.isEmpty());
    QCOMPARE(s->FindMidware(QStringLiteral("RTOS")).midwareType, QStringLiteral("RTOS"));
    QVERIFY(!s->FindParam(QStringLiteral("UART"), QStringLiteral("nothing")).Valid());
    QVERIFY(!s->FindParam(QStringLiteral("uart"), QStringLiteral("baud")).Valid());
    QVERIFY(!m->FindParam(QStringLiteral("MCPWM"), QStringLiteral("nothing")).Valid());
    QVERIFY(!s->FindMidwareParam(QStringLiteral("RTOS"), QStringLiteral("nothing")).Valid());
    QVERIFY(s->FindParams(QStringLiteral("NOSUCH")).isEmpty());
    QVERIFY(s->FindMidwareParams(QStringLiteral("NOSUCH")).isEmpty());
    QVERIFY(m->FindGPIO(QStringLiteral("P9_9")).name.isEmpty());
    // Pin numbers run from 1 to pinNum. The values just outside both ends give an empty list and
    // not an error.
    QVERIFY(m->FindGPIOsByIndex(0).isEmpty());
    QVERIFY(m->FindGPIOsByIndex(m->pinNum + 1).isEmpty());
    QVERIFY(!ParamModel().Valid());

    // An MCU without series answers through nothing, without crashing.
    MCUModel orphan;
    QVERIFY(orphan.FindPeriph(QStringLiteral("CLK")).name.isEmpty());
    QVERIFY(orphan.FindParams(QStringLiteral("CLK")).isEmpty());
    QVERIFY(!orphan.FindParam(QStringLiteral("CLK"), QStringLiteral("mclk")).Valid());
}

void TstChipModel::pinLookups()
{
    QList<SeriesModel *> list;
    SeriesModel::LoadSerieses(list);
    MCUModel *m = list.at(0)->FindMcu(QStringLiteral("ZQV3M410F6P7"));
    QVERIFY(m);

    // One package pin can carry several GPIOs. They come in the order of the file, and each
    // returned model has its pin set to the number asked for.
    const QList<GPIOModel> two = m->FindGPIOsByIndex(2);
    QCOMPARE(two.size(), 2);
    QCOMPARE(two.at(0).name, QStringLiteral("P0_1"));
    QCOMPARE(two.at(1).name, QStringLiteral("P0_2"));
    QCOMPARE(two.at(0).pin, 2);

    // Without this flag the test would pass on an MCU where no GPIO has a negative group, having
    // checked nothing.
    bool sawSupply = false;
    for (int p = 1; p <= m->pinNum; ++p) {
        for (const GPIOModel &g : m->FindGPIOsByIndex(p)) {
            if (g.group >= 0)
                continue;
            sawSupply = true;
            QVERIFY(g.pad < 0);
            QCOMPARE(g.GetAFs(), QStringList({"NULL"}));
            QCOMPARE(g.GetPupds(), QStringList({"NULL"}));
        }
    }
    QVERIFY(sawSupply);

    const GPIOModel g = m->FindGPIO(QStringLiteral("P0_0"));
    QCOMPARE(g.GetPupds(), QStringList({"NULL", "PUE", "PODE"}));
    const QStringList afs = g.GetAFs();
    QCOMPARE(afs.mid(0, 4), QStringList({"NULL", "GPIO_Input", "GPIO_Output", "GPIO_InOut"}));
    QVERIFY(afs.size() > 4);

    // Pins with no GPIO in the 99-pin package.
    MCUModel *big = list.at(1)->FindMcu(QStringLiteral("ZQV3M730Q8T6"));
    QVERIFY(big);
    // Pin 7 has no GPIO but pin 8 does, so a gap must not shift the numbers of the pins after it.
    QVERIFY(big->FindGPIOsByIndex(7).isEmpty());
    QVERIFY(!big->FindGPIOsByIndex(8).isEmpty());
}

void TstChipModel::paramOperations()
{
    QList<SeriesModel *> list;
    SeriesModel::LoadSerieses(list);
    SeriesModel *s = list.first();

    const ParamModel mode = s->FindParam(QStringLiteral("TIMER"), QStringLiteral("mode"));
    QVERIFY(mode.Valid());
    QCOMPARE(mode.periphType, QStringLiteral("TIMER"));
    QVERIFY(mode.midwareType.isEmpty());
    QCOMPARE(mode.GetDefaultValue(), QStringLiteral("HAL_TIMER_MODE_COUNT"));
    // The index is zero-based and the match is case-sensitive; a value that is not an option gives
    // -1.
    QCOMPARE(mode.ValueIndex(QStringLiteral("HAL_TIMER_MODE_PWMOUT")), 1);
    QCOMPARE(mode.ValueIndex(QStringLiteral("hal_timer_mode_pwmout")), -1);
    QCOMPARE(mode.ValueDesc(QStringLiteral("HAL_TIMER_MODE_PWMIN")), QStringLiteral("PWM输入模式"));
    // A value without an option is returned as its own description, so free text can be shown as
    // it is.
    QCOMPARE(mode.ValueDesc(QStringLiteral("free text")), QStringLiteral("free text"));

    // Shared option sets give every parameter the full list.
    const ParamModel seq0 = s->FindParam(QStringLiteral("ADC"), QStringLiteral("samp_seq0"));
    const ParamModel seq19 = s->FindParam(QStringLiteral("ADC"), QStringLiteral("samp_seq19"));
    QVERIFY(seq0.optionalValues.size() > 10);
    QCOMPARE(seq19.optionalValues.size(), seq0.optionalValues.size());
    QCOMPARE(seq19.GetDefaultValue(), QStringLiteral("NULL"));

    const ParamModel heap = s->FindMidwareParam(QStringLiteral("RTOS"), QStringLiteral("TOTAL_HEAP_SIZE"));
    QVERIFY(heap.Valid());
    QCOMPARE(heap.midwareType, QStringLiteral("RTOS"));
    QCOMPARE(heap.GetDefaultValue(), QStringLiteral("8"));

    // A tree row carries the parameter as the registered variant type.
    QCOMPARE(QMetaType::type("ParamModel"), qMetaTypeId<ParamModel>());
    const QVariant v = QVariant::fromValue(mode);
    QCOMPARE(QString::fromLatin1(v.typeName()), QStringLiteral("ParamModel"));
    QCOMPARE(v.value<ParamModel>().name, QStringLiteral("mode"));
}

// The folder is worked out anew at each call, so changing the variable takes effect at once.
// Without the variable it is "chipdb" beside the executable. The variable belongs to the whole
// process, so the saved value is put back for the tests that follow.
void TstChipModel::databaseDirFromEnvironment()
{
    const QByteArray saved = qgetenv("PINWRIGHT_CHIPDB");
    QCOMPARE(ChipDb::DatabaseDir(), QDir::cleanPath(QString::fromLocal8Bit(saved)));
    qunsetenv("PINWRIGHT_CHIPDB");
    QCOMPARE(ChipDb::DatabaseDir(), QCoreApplication::applicationDirPath() + QStringLiteral("/chipdb"));
    qputenv("PINWRIGHT_CHIPDB", saved);
}

namespace {
// Global because a Qt message handler is a plain function and cannot carry state of its own. It is
// filled only in child mode, where main installs the handler.
QStringList g_warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type == QtWarningMsg)
        g_warnings << msg;
}
} // namespace

// The start-up load on a database with a broken file: the other series load, the fault is logged.
// Run in a child process so that the library's once-only load sees the broken database.
void TstChipModel::startupLoadLogsAndSkipsBrokenSeries()
{
    QProcess child;
    // The child gets a copy of the full environment with one variable changed, so it still finds
    // its libraries while this process keeps its own database.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PINWRIGHT_CHIPDB", QFINDTESTDATA("broken_db"));
    child.setProcessEnvironment(env);
    // The child is this same test program; the argument sends main into its loading branch.
    child.start(QCoreApplication::applicationFilePath(), {"-child-load"});
    QVERIFY(child.waitForFinished(30000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(out.contains("series: zqv3m41x zqv3m26x"), qPrintable(out));
    QVERIFY2(out.contains(QRegularExpression(R"(warning: chip database: .*bad\.xml:5: instance id "CLK" is declared twice)")),
             qPrintable(out));
}

// Like PW_TEST_CORE_MAIN, plus the child mode of the start-up load test.
int main(int argc, char *argv[])
{
    // Handled before QtTest sees the arguments, because qExec does not know this option. The
    // branch also returns before PrepareEnvironment, so the loader gets the database variable just
    // as the parent set it.
    if (argc > 1 && qstrcmp(argv[1], "-child-load") == 0) {
        QCoreApplication app(argc, argv);
        qInstallMessageHandler(collectWarnings);
        QList<SeriesModel *> list;
        SeriesModel::LoadSerieses(list);
        QStringList names;
        for (const SeriesModel *s : list)
            names << s->name;
        // The parent reads standard output, so the warnings are printed there too. The stream is
        // flushed when it is destroyed on return.
        QTextStream o(stdout);
        o << "series: " << names.join(' ') << "\n";
        for (const QString &w : g_warnings)
            o << "warning: " << w << "\n";
        return 0;
    }
    PwTest::PrepareEnvironment();
    QCoreApplication app(argc, argv);
    TstChipModel tc;
    PW_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_chipmodel.moc"
