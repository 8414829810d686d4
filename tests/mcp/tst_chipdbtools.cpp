// The chip database tools and the pinmux table on the fixture database (three series of 5, 3
// and 0 MCUs), the pinmux table also against a fixture project's occupied pins.

#include "project/projectfile.h"

#include "chipmodel.h"

#include "toolcall.h"

#include "pwtest.h"

#include <QTemporaryDir>

#include <limits>

namespace {

// In the order in which list-mcus returns them: indexes 0 to 4 belong to zqv3m41x, 5 to 7 to
// zqv3m73x. The rows below cut their expected pages out of this list with mid(), so a change of
// the order or of the split shifts them all.
const QStringList kAllMcus{"ZQV3M410F6P7",     "ZQV3M411E6Q6-X", "ZQV3M412F6S8-XY", "ZQV3M413E6Q7-ABC",
                           "ZQV3M415C8T6(T&R)", "ZQV3T521E7K2",   "ZQV3M730Q8T6",    "ZQV3M732V8T6"};
// Added to any positive offset this overflows an int, which the rows with the largest limit
// provoke.
const int kMaxInt = std::numeric_limits<int>::max();



// Takes the pin numbers in row order, so comparing the result checks the selection and the sorting
// at once.
QList<int> PinNumbers(const QJsonObject &table)
{
    QList<int> pins;
    for (const QJsonValue &row : table.value("pins").toArray())
        pins << row.toObject().value("pin").toInt();
    return pins;
}

// Both ends are included: Range(5, 7) gives 5, 6, 7. A from above to gives an empty list.
QList<int> Range(int from, int to)
{
    QList<int> out;
    for (int pin = from; pin <= to; ++pin)
        out << pin;
    return out;
}

} // namespace

// All slots share one window and run in the order declared here. pinmuxWithoutProject needs a
// window without a project and leaves one open, which the pinmux slots after it rely on; run
// alone, they would find no project to take the MCU from.
class TstChipDbTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listMcuSeries();
    void listMcus_data();
    void listMcus();
    void listMcusErrors_data();
    void listMcusErrors();
    void seriesPeriphs();
    void seriesMidwares();
    void seriesToolErrors_data();
    void seriesToolErrors();
    void pinmuxWithoutProject();
    void pinmuxResolution_data();
    void pinmuxResolution();
    void pinmuxRange_data();
    void pinmuxRange();
    void pinmuxRows();
    void pinmuxFilters();

private:
    // Holds the project file that pinmuxWithoutProject writes, and removes it together with the
    // test object.
    QTemporaryDir dir;
    // Owned by this class from initTestCase to cleanupTestCase; g_mainWindow is a second pointer
    // to the same window.
    MainWindow *window = nullptr;
};

void TstChipDbTools::initTestCase()
{
    QVERIFY(dir.isValid());
    window = new MainWindow(nullptr);
    // The CallTool helpers reach the tool handler through this global, so it has to be set before
    // the first call.
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
}

void TstChipDbTools::cleanupTestCase()
{
    // Cleared first, so that the global does not point to a window being destroyed.
    g_mainWindow = nullptr;
    delete window;
}

void TstChipDbTools::listMcuSeries()
{
    // Compares the raw text, which fixes the compact form and the key order as well as the values.
    // The unknown argument is ignored, and a series with no MCUs is still listed.
    QCOMPARE(CallToolText("list-mcu-series", {{"ignored", 1}}),
             QStringLiteral("[{\"mcuCount\":5,\"name\":\"zqv3m41x\"},{\"mcuCount\":3,\"name\":\"zqv3m73x\"},"
                            "{\"mcuCount\":0,\"name\":\"zqv3m95x\"}]"));
}

void TstChipDbTools::listMcus_data()
{
    QTest::addColumn<QJsonObject>("args");
    // True when the answer is an object with page details, false when it is a bare array. The
    // total and offset columns are checked only for the paged form.
    QTest::addColumn<bool>("paged");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("no arguments: bare array") << QJsonObject() << false << 8 << 0 << kAllMcus;
    QTest::newRow("empty series name: all") << QJsonObject{{"seriesName", ""}} << false << 8 << 0 << kAllMcus;
    // A series name that is not a text counts as not given, so this is no error.
    QTest::newRow("series name a number: all") << QJsonObject{{"seriesName", 7}} << false << 8 << 0 << kAllMcus;
    QTest::newRow("one series") << QJsonObject{{"seriesName", "zqv3m73x"}} << false << 3 << 0 << QStringList(kAllMcus.mid(5));
    // An empty selection does not switch to the paged form, while an offset or limit does so by
    // merely being present, as the next row shows.
    QTest::newRow("empty fields array: bare") << QJsonObject{{"fields", QJsonArray()}} << false << 8 << 0 << kAllMcus;
    QTest::newRow("offset 0 alone: paged") << QJsonObject{{"offset", 0}} << true << 8 << 0 << kAllMcus;
    // Offset 2 with limit 3 takes the indexes 2, 3 and 4; the total stays 8.
    QTest::newRow("a page") << QJsonObject{{"offset", 2}, {"limit", 3}} << true << 8 << 2 << QStringList(kAllMcus.mid(2, 3));
    // Zero means no limit here, unlike in get-pinmux-table, where it gives an empty page.
    QTest::newRow("limit 0 still paged, no limit") << QJsonObject{{"offset", 2}, {"limit", 0}} << true << 8 << 2
                                                   << QStringList(kAllMcus.mid(2));
    QTest::newRow("negative limit") << QJsonObject{{"limit", -4}} << true << 8 << 0 << kAllMcus;
    // The text "1" is not converted to a number: both MCUs from index 6 on come back, not one.
    QTest::newRow("limit as a text") << QJsonObject{{"offset", 6}, {"limit", "1"}} << true << 8 << 6 << QStringList(kAllMcus.mid(6));
    // Computing 3 plus the largest int as the end of the page would overflow; the answer has to be
    // the remaining five.
    QTest::newRow("largest limit with an offset") << QJsonObject{{"offset", 3}, {"limit", kMaxInt}} << true << 8 << 3
                                                  << QStringList(kAllMcus.mid(3));
    // The offset in the answer is the corrected 0, not the -5 that was sent.
    QTest::newRow("negative offset is 0") << QJsonObject{{"offset", -5}, {"limit", 1}} << true << 8 << 0
                                          << QStringList(kAllMcus.mid(0, 1));
    QTest::newRow("offset at the total") << QJsonObject{{"offset", 8}} << true << 8 << 8 << QStringList();
    // An offset past the end is reported unchanged as 99, with an empty page.
    QTest::newRow("offset past the total") << QJsonObject{{"offset", 99}} << true << 8 << 99 << QStringList();
    // Offset and total count within the chosen series: index 1 of its three MCUs is index 6 of the
    // whole list.
    QTest::newRow("offset within one series") << QJsonObject{{"seriesName", "zqv3m73x"}, {"offset", 1}} << true << 3
                                              << 1 << QStringList(kAllMcus.mid(6));
    // The presence of the key decides on paging, whatever its value.
    QTest::newRow("limit present as null: paged") << QJsonObject{{"limit", QJsonValue()}} << true << 8 << 0 << kAllMcus;
}

void TstChipDbTools::listMcus()
{
    QFETCH(QJsonObject, args);
    QFETCH(bool, paged);
    QFETCH(int, total);
    QFETCH(int, offset);
    QFETCH(QStringList, names);
    const QString text = CallToolText("list-mcus", args);
    // The first character tells the two forms apart before anything is parsed.
    QCOMPARE(text.startsWith('{'), paged);
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Empty for the paged form, whose text is an object; the branch below then fills it from the
    // page.
    QJsonArray mcus = document.array();
    if (paged) {
        const QJsonObject page = document.object();
        // QJsonObject keeps its keys sorted, so the expected list is alphabetical, here and in the
        // other key checks.
        QCOMPARE(page.keys(), (QStringList{"count", "mcus", "offset", "total"}));
        QCOMPARE(page.value("total").toInt(), total);
        QCOMPARE(page.value("offset").toInt(), offset);
        // The count is the size of this page, while the total covers the whole selection.
        QCOMPARE(page.value("count").toInt(), names.size());
        mcus = page.value("mcus").toArray();
    }
    QCOMPARE(NamesOf(mcus), names);
    // Without a fields argument each entry carries its full set of 15 keys.
    for (const QJsonValue &mcu : mcus)
        QCOMPARE(mcu.toObject().size(), 15);
}

void TstChipDbTools::listMcusErrors_data()
{
    QTest::addColumn<QJsonObject>("args");
    // An empty error column marks a row that has to succeed; keys then holds the key names of each
    // entry, joined by blanks. For a row with an error, keys is not looked at.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("error");
    // The text is split at the comma, and the blank before pinNum is dropped.
    QTest::newRow("fields as a text, trimmed") << QJsonObject{{"fields", "name, pinNum"}, {"seriesName", "zqv3m73x"}}
                                               << "name pinNum" << "";
    QTest::newRow("fields as an array, unknown key ignored")
        << QJsonObject{{"fields", QJsonArray{"package", "nosuch"}}} << "package" << "";
    // Blank pieces still count as a selection, but they match no key. Every MCU is listed as an
    // object without members, and joining no keys gives the empty text.
    QTest::newRow("fields of blanks: the empty key, empty objects") << QJsonObject{{"fields", " , "}} << "" << "";
    // Series names are matched with their letter case, and the message lists the names that would
    // work.
    QTest::newRow("series in capitals") << QJsonObject{{"seriesName", "ZQV3M41X"}} << ""
                                        << "-32602 Series not found: ZQV3M41X; available series: zqv3m41x, zqv3m73x, zqv3m95x";
    // The name is not trimmed: the blank at its end prevents the match and shows up in the message
    // before the semicolon.
    QTest::newRow("series with a blank") << QJsonObject{{"seriesName", "zqv3m41x "}} << ""
                                         << "-32602 Series not found: zqv3m41x ; available series: zqv3m41x, zqv3m73x, zqv3m95x";
}

void TstChipDbTools::listMcusErrors()
{
    QFETCH(QJsonObject, args);
    QFETCH(QString, keys);
    QFETCH(QString, error);
    const QJsonObject answer = CallTool("list-mcus", args);
    // ToolError gives an empty text for a result, so this one comparison covers both kinds of row.
    QCOMPARE(ToolError(answer), error);
    if (!error.isEmpty())
        return;
    // Key selection always pages.
    QVERIFY(answer.contains("total"));
    const QJsonArray mcus = answer.value("mcus").toArray();
    // Without this an empty list would pass the loop below unchecked.
    QVERIFY(!mcus.isEmpty());
    for (const QJsonValue &mcu : mcus)
        QCOMPARE(mcu.toObject().keys().join(' '), keys);
}

// Adds two descriptors to the live series model, collects all answers, and takes the descriptors
// out again before checking anything. The fixture has to be left as it was, since the other slots
// use the same window.
void TstChipDbTools::seriesPeriphs()
{
    SeriesModel *series = window->FindSeries("zqv3m41x");
    QVERIFY(series);
    // Descriptors for one instance only, and options for one instance only, as a database may hold them.
    ParamModel only1;
    only1.periphType = QStringLiteral("UART");
    only1.name = QStringLiteral("only1");
    only1.showType = QStringLiteral("LINEEDIT");
    // Only HAL_UART_1 may show this parameter; HAL_UART_0 must not list it.
    only1.restrictTo = QStringList{"HAL_UART_1"};
    ParamModel narrowed;
    narrowed.periphType = QStringLiteral("UART");
    narrowed.name = QStringLiteral("narrowed");
    narrowed.showType = QStringLiteral("COMBO_NOEDIT");
    narrowed.defaultValue = QStringLiteral("A");
    // Option A is limited to HAL_UART_1, while B has an empty restriction and fits every instance.
    // The default A is therefore not available on HAL_UART_0.
    narrowed.optionalValues = {{"A", "a", QStringList{"HAL_UART_1"}}, {"B", "b", QStringList()}};
    // Appended at the end, so the first parameters stay baud, mode and pol, and two removeLast
    // calls undo it.
    series->params << only1 << narrowed;

    const QJsonObject list = CallTool("list-series-periphs", {{"seriesName", "zqv3m41x"}});
    const QJsonObject one = CallTool("get-series-periph", {{"seriesName", "zqv3m41x"}, {"periphName", "HAL_UART_0"}});
    const QJsonObject uart1 = CallTool("get-series-periph", {{"seriesName", "zqv3m41x"}, {"periphName", "HAL_UART_1"}});
    // Done before the first comparison, because a failing QCOMPARE returns from the slot at once
    // and would leave both descriptors in the shared model.
    series->params.removeLast();
    series->params.removeLast();

    QCOMPARE(list.keys(), (QStringList{"periphs", "seriesName"}));
    QCOMPARE(list.value("seriesName").toString(), QStringLiteral("zqv3m41x"));
    const QJsonArray periphs = list.value("periphs").toArray();
    QCOMPARE(periphs.size(), series->periphs.size());
    QCOMPARE(NamesOf(periphs).mid(0, 3), (QStringList{"CLK", "GPIO", "HAL_MCPWM_0"}));

    const QJsonObject uart0 = EntryNamed(periphs, "HAL_UART_0");
    // The list and the single query have to describe a peripheral in the same way, so the checks
    // on uart0 hold for both tools.
    QCOMPARE(uart0, one.value("periph").toObject());
    QCOMPARE(uart0.keys(), (QStringList{"desc", "index", "name", "params", "periphType", "pins"}));
    QCOMPARE(uart0.value("desc").toString(), QStringLiteral("UART0"));
    QCOMPARE(uart0.value("periphType").toString(), QStringLiteral("UART"));
    // The index is a text in the answer, not a number.
    QCOMPARE(uart0.value("index").toString(), QStringLiteral("0"));
    QCOMPARE(uart0.value("pins").toArray(), (QJsonArray{"UART0_TXD", "UART0_RXD"}));
    const QJsonArray params = uart0.value("params").toArray();
    QCOMPARE(NamesOf(params).mid(0, 3), (QStringList{"baud", "mode", "pol"}));
    QVERIFY(!NamesOf(params).contains("only1"));
    const QJsonObject baud = params.at(0).toObject();
    QCOMPARE(baud.keys(), (QStringList{"defaultValue", "desc", "hidden", "midwareType", "name", "optionalValues",
                                       "periphType", "readonly", "restrictTo", "showType"}));
    QCOMPARE(baud.value("showType").toString(), QStringLiteral("COMBO_EDIT"));
    QCOMPARE(baud.value("defaultValue").toString(), QStringLiteral("115200"));
    QCOMPARE(baud.value("optionalValues").toArray().at(0).toObject(),
             (QJsonObject{{"value", "9600"}, {"desc", "9600"}, {"restrictTo", QJsonArray()}}));
    // The options narrowed to the instance, the default moved onto a kept one.
    const QJsonObject narrowedFor0 = EntryNamed(params, "narrowed");
    // Only B is left for HAL_UART_0.
    QCOMPARE(narrowedFor0.value("optionalValues").toArray().size(), 1);
    QCOMPARE(narrowedFor0.value("defaultValue").toString(), QStringLiteral("B"));

    const QJsonArray params1 = uart1.value("periph").toObject().value("params").toArray();
    QVERIFY(NamesOf(params1).contains("only1"));
    // HAL_UART_1 keeps both options, so its default stays at A.
    QCOMPARE(EntryNamed(params1, "narrowed").value("optionalValues").toArray().size(), 2);
    QCOMPARE(EntryNamed(params1, "narrowed").value("defaultValue").toString(), QStringLiteral("A"));

    // A description or a type finds the first instance that carries it.
    QCOMPARE(CallTool("get-series-periph", {{"seriesName", "zqv3m41x"}, {"periphName", "UART1"}})
                 .value("periph").toObject().value("name").toString(),
             QStringLiteral("HAL_UART_1"));
    // Both UART instances have this type; the first in the list is returned.
    QCOMPARE(CallTool("get-series-periph", {{"seriesName", "zqv3m41x"}, {"periphName", "UART"}})
                 .value("periph").toObject().value("name").toString(),
             QStringLiteral("HAL_UART_0"));
}

void TstChipDbTools::seriesMidwares()
{
    const QJsonObject list = CallTool("list-series-midwares", {{"seriesName", "zqv3m41x"}});
    QCOMPARE(list.keys(), (QStringList{"midwares", "seriesName"}));
    const QJsonArray midwares = list.value("midwares").toArray();
    // The order is part of the check: it is not alphabetical, so the tool must not sort.
    QCOMPARE(NamesOf(midwares), (QStringList{"RTOS", "KFIFO", "RTT", "UDS", "PLATFORM"}));
    const QJsonObject rtt = CallTool("get-series-midware", {{"seriesName", "zqv3m41x"}, {"midwareName", "RTT"}});
    QCOMPARE(rtt.keys(), (QStringList{"midware", "seriesName"}));
    const QJsonObject entry = rtt.value("midware").toObject();
    // As with the peripherals, the single query returns the same object as the list.
    QCOMPARE(entry, EntryNamed(midwares, "RTT"));
    QCOMPARE(entry.keys(), (QStringList{"desc", "midwareType", "name", "params"}));
    QCOMPARE(entry.value("desc").toString(), QStringLiteral("RTT调试组件"));
    QCOMPARE(entry.value("midwareType").toString(), QStringLiteral("RTT"));
    QCOMPARE(NamesOf(entry.value("params").toArray()), (QStringList{"ch0_len", "ch1_ena", "ch1_len", "ch1_desc"}));
    QCOMPARE(entry.value("params").toArray().at(1).toObject().value("midwareType").toString(), QStringLiteral("RTT"));
    // A series without MCUs still lists what it offers.
    QCOMPARE(CallTool("list-series-midwares", {{"seriesName", "zqv3m95x"}}).value("seriesName").toString(),
             QStringLiteral("zqv3m95x"));
}

// Each row carries the complete error text with its code. Together they fix the order of the
// checks: missing arguments are reported before any lookup, and the series before the peripheral
// or midware.
void TstChipDbTools::seriesToolErrors_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QJsonObject>("args");
    QTest::addColumn<QString>("error");
    const QString missingSeries = QStringLiteral("-32602 Missing required parameter: seriesName");
    QTest::newRow("periphs, no series") << "list-series-periphs" << QJsonObject() << missingSeries;
    // A number is treated like a missing name, not like an unknown one.
    QTest::newRow("periphs, series a number") << "list-series-periphs" << QJsonObject{{"seriesName", 41}} << missingSeries;
    QTest::newRow("periphs, series in capitals") << "list-series-periphs" << QJsonObject{{"seriesName", "ZQV3M41X"}}
                                                 << "-32602 Series not found: ZQV3M41X";
    QTest::newRow("periph, nothing: series first") << "get-series-periph" << QJsonObject() << missingSeries;
    // The series does not exist either, but the missing peripheral name is reported first.
    QTest::newRow("periph, no name") << "get-series-periph" << QJsonObject{{"seriesName", "nosuch"}}
                                     << "-32602 Missing required parameter: periphName";
    QTest::newRow("periph, unknown series") << "get-series-periph"
                                            << QJsonObject{{"seriesName", "nosuch"}, {"periphName", "UART"}}
                                            << "-32602 Series not found: nosuch";
    // Peripheral names are matched with their letter case, and the message repeats the name as it
    // was sent.
    QTest::newRow("periph, letter case") << "get-series-periph"
                                         << QJsonObject{{"seriesName", "zqv3m41x"}, {"periphName", "hal_uart_0"}}
                                         << "-32602 Peripheral not found: hal_uart_0 in series zqv3m41x";
    QTest::newRow("midwares, no series") << "list-series-midwares" << QJsonObject{{"seriesName", ""}} << missingSeries;
    // The leading blank is kept, which is why the expected message has two blanks after the colon.
    QTest::newRow("midwares, unknown series") << "list-series-midwares" << QJsonObject{{"seriesName", " zqv3m41x"}}
                                              << "-32602 Series not found:  zqv3m41x";
    QTest::newRow("midware, no series") << "get-series-midware" << QJsonObject{{"midwareName", "RTT"}} << missingSeries;
    QTest::newRow("midware, no name") << "get-series-midware" << QJsonObject{{"seriesName", "zqv3m41x"}}
                                      << "-32602 Missing required parameter: midwareName";
    QTest::newRow("midware, unknown series") << "get-series-midware"
                                             << QJsonObject{{"seriesName", "x"}, {"midwareName", "RTT"}}
                                             << "-32602 Series not found: x";
    QTest::newRow("midware, letter case") << "get-series-midware"
                                          << QJsonObject{{"seriesName", "zqv3m41x"}, {"midwareName", "rtt"}}
                                          << "-32602 Midware not found: rtt in series zqv3m41x";
}

void TstChipDbTools::seriesToolErrors()
{
    QFETCH(QString, tool);
    QFETCH(QJsonObject, args);
    QFETCH(QString, error);
    QCOMPARE(ToolError(CallTool(tool, args)), error);
}

// Has two jobs: it checks the answer while no project is open, then writes and opens the project
// that the later pinmux slots work on.
void TstChipDbTools::pinmuxWithoutProject()
{
    // The unknown filter is not reported, because the search for an MCU comes first and already
    // fails.
    QCOMPARE(ToolError(CallTool("get-pinmux-table", {{"filter", "bogus"}})),
             QStringLiteral("-32000 NO_PROJECT: no project loaded and neither seriesName nor mcuName provided"));

    // The project: two pins occupied, one of them by a record without function.
    ProjectFileContent content;
    content.series = QStringLiteral("zqv3m41x");
    content.mcuName = QStringLiteral("ZQV3M410F6P7");
    // P0_3 sits on pin 3 and P0_6 on pin 8. The second record has the function "NULL" and still
    // makes its pin occupied.
    content.gpios = {{"P0_3", "UART0_TXD", "PUE", "NULL", ""}, {"P0_6", "NULL", "PUE", "NULL", ""}};
    const QString path = dir.filePath(QStringLiteral("pinmux.pinproj"));
    QString error;
    QVERIFY2(WriteProjectFile(path, WriteProjectDocument(content), &error), qPrintable(error));
    // The project stays open from here on, so calls without arguments now use its MCU.
    QVERIFY2(window->OpenProj(path), qPrintable(window->loadError));
}

void TstChipDbTools::pinmuxResolution_data()
{
    QTest::addColumn<QJsonObject>("args");
    // Where the MCU came from: "project" or "arguments". It is empty in rows that expect an error,
    // which end before it is compared.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("mcu");
    QTest::addColumn<QString>("error");
    // All five MCUs of zqv3m41x, the candidates offered when nothing narrows the choice.
    const QString m41 = QStringLiteral("ZQV3M410F6P7, ZQV3M411E6Q6-X, ZQV3M412F6S8-XY, ZQV3M413E6Q7-ABC, ZQV3M415C8T6(T&R)");
    QTest::newRow("the project's") << QJsonObject() << "project" << "ZQV3M410F6P7" << "";
    // Both names are trimmed here, while list-mcus rejects a series name with a blank.
    QTest::newRow("named, trimmed") << QJsonObject{{"seriesName", " zqv3m73x "}, {"mcuName", " ZQV3M730Q8T6 "}}
                                    << "arguments" << "ZQV3M730Q8T6" << "";
    // The MCU is found despite its letter case and without the "-XY" at its end; the answer
    // carries the full name.
    QTest::newRow("named in other letter case") << QJsonObject{{"seriesName", "zqv3m41x"}, {"mcuName", "zqv3m412f6s8"}}
                                                << "arguments" << "ZQV3M412F6S8-XY" << "";
    QTest::newRow("only the MCU") << QJsonObject{{"mcuName", "ZQV3M410F6P7"}} << "" << ""
                                  << "-32602 seriesName is required when mcuName is provided";
    // The number 5 counts as no MCU name, so the message asks for one.
    QTest::newRow("only the series") << QJsonObject{{"seriesName", "zqv3m41x"}, {"mcuName", 5}} << "" << ""
                                     << "-32602 mcuName is required when seriesName is provided; candidates: " + m41;
    QTest::newRow("unknown series") << QJsonObject{{"seriesName", "ZQV3M41X"}, {"mcuName", "x"}} << "" << ""
                                    << "-32602 Series not found: ZQV3M41X; candidates: zqv3m41x, zqv3m73x, zqv3m95x";
    // Ignoring letter case, "e6q" occurs in two of the five names, and only these are offered.
    QTest::newRow("unknown MCU, similar names")
        << QJsonObject{{"seriesName", "zqv3m41x"}, {"mcuName", "e6q"}} << "" << ""
        << "-32602 MCU not found: series=zqv3m41x, name=e6q; candidates: ZQV3M411E6Q6-X, ZQV3M413E6Q7-ABC";
    // No name is similar, so the candidates fall back to the whole series.
    QTest::newRow("unknown MCU, nothing similar")
        << QJsonObject{{"seriesName", "zqv3m41x"}, {"mcuName", "NOPE"}} << "" << ""
        << "-32602 MCU not found: series=zqv3m41x, name=NOPE; candidates: " + m41;
    QTest::newRow("an MCU error hides a bad filter")
        << QJsonObject{{"mcuName", "x"}, {"filter", "bogus"}} << "" << ""
        << "-32602 seriesName is required when mcuName is provided";
    // The filter is trimmed but compared with its letter case. Pin 0 would be an error too, but
    // the filter is checked first.
    QTest::newRow("filter in capitals") << QJsonObject{{"filter", " Free-Output "}, {"pin", 0}} << "" << ""
                                        << "-32602 Invalid filter: Free-Output (only free-output is supported)";
    // Pins count from 1, so 0 is already outside a table of 24.
    QTest::newRow("pin 0") << QJsonObject{{"pin", 0}} << "" << "" << "-32602 pin out of range: 0 (valid 1-24)";
    QTest::newRow("pin past the last") << QJsonObject{{"pin", 25}} << "" << "" << "-32602 pin out of range: 25 (valid 1-24)";
}

void TstChipDbTools::pinmuxResolution()
{
    QFETCH(QJsonObject, args);
    QFETCH(QString, source);
    QFETCH(QString, mcu);
    QFETCH(QString, error);
    const QJsonObject table = CallTool("get-pinmux-table", args);
    QCOMPARE(ToolError(table), error);
    // An error answer has none of the table's members, so the checks below apply to results only.
    if (!error.isEmpty())
        return;
    QCOMPARE(table.keys(), (QStringList{"af", "filter", "fromPin", "mcu", "mcuSource", "pins", "toPin", "totalPins"}));
    QCOMPARE(table.value("mcuSource").toString(), source);
    QCOMPARE(table.value("mcu").toObject().value("name").toString(), mcu);
    QCOMPARE(table.value("mcu").toObject().size(), 15);
    // Pins are occupied only in the project's own table.
    int occupied = 0;
    for (const QJsonValue &row : table.value("pins").toArray())
        occupied += row.toObject().value("occupied").toBool() ? 1 : 0;
    // The two are the pins of P0_3 and P0_6. A table asked for by name has none, even though the
    // project is open.
    QCOMPARE(occupied, source == QLatin1String("project") ? 2 : 0);
}

// Offsets count from 0 and pins from 1, so a page starts at pin offset + 1 and ends at offset +
// limit, at most 24. An empty page shows as a toPin one below fromPin.
void TstChipDbTools::pinmuxRange_data()
{
    QTest::addColumn<QJsonObject>("args");
    QTest::addColumn<int>("fromPin");
    QTest::addColumn<int>("toPin");
    QTest::addColumn<QList<int>>("pins");
    QTest::newRow("whole table") << QJsonObject() << 1 << 24 << Range(1, 24);
    // A given pin overrides the offset.
    QTest::newRow("one pin") << QJsonObject{{"pin", 2}, {"offset", 5}} << 2 << 2 << QList<int>{2};
    QTest::newRow("pin as a text is ignored") << QJsonObject{{"pin", "3"}} << 1 << 24 << Range(1, 24);
    // Offset 4 with limit 3 gives the pins 4 + 1 = 5 to 4 + 3 = 7.
    QTest::newRow("a page") << QJsonObject{{"offset", 4}, {"limit", 3}} << 5 << 7 << Range(5, 7);
    // Zero is a real limit here: the page starts at 5, ends at 4 and holds nothing.
    QTest::newRow("limit 0") << QJsonObject{{"offset", 4}, {"limit", 0}} << 5 << 4 << QList<int>();
    QTest::newRow("negative limit: the rest") << QJsonObject{{"offset", 20}, {"limit", -1}} << 21 << 24 << Range(21, 24);
    QTest::newRow("largest limit with an offset, guards the overflow")
        << QJsonObject{{"offset", 20}, {"limit", kMaxInt}} << 21 << 24 << Range(21, 24);
    // 1e12 does not fit into 32 bits, so it must not be cut down to some smaller or negative
    // limit.
    QTest::newRow("limit past the 32-bit range, guards the overflow")
        << QJsonObject{{"offset", 1}, {"limit", 1e12}} << 2 << 24 << Range(2, 24);
    QTest::newRow("offset at the pin count") << QJsonObject{{"offset", 24}} << 25 << 24 << QList<int>();
    // The offset is brought down to the pin count, giving fromPin 25; list-mcus would report the
    // 99 unchanged.
    QTest::newRow("offset past the pin count") << QJsonObject{{"offset", 99}, {"limit", 5}} << 25 << 24 << QList<int>();
    // The offset becomes 0 before the limit applies, so two pins come back and not fewer.
    QTest::newRow("negative offset") << QJsonObject{{"offset", -3}, {"limit", 2}} << 1 << 2 << Range(1, 2);
}

void TstChipDbTools::pinmuxRange()
{
    QFETCH(QJsonObject, args);
    QFETCH(int, fromPin);
    QFETCH(int, toPin);
    QFETCH(QList<int>, pins);
    const QJsonObject table = CallTool("get-pinmux-table", args);
    QCOMPARE(ToolError(table), QString());
    QCOMPARE(table.value("totalPins").toInt(), 24);
    QCOMPARE(table.value("fromPin").toInt(), fromPin);
    QCOMPARE(table.value("toPin").toInt(), toPin);
    QCOMPARE(PinNumbers(table), pins);
}

void TstChipDbTools::pinmuxRows()
{
    // The whole table in pin order, so pin n is at index n - 1 in the checks below.
    const QJsonArray rows = CallTool("get-pinmux-table").value("pins").toArray();
    QCOMPARE(rows.size(), 24);
    // Pin 2 carries two GPIOs; pin 3 is occupied by a pin record, pin 8 by one without function.
    const QJsonObject pin2 = rows.at(1).toObject();
    QCOMPARE(pin2.keys(), (QStringList{"gpios", "occupied", "pin", "special"}));
    QCOMPARE(NamesOf(pin2.value("gpios").toArray()), (QStringList{"P0_1", "P0_2"}));
    QCOMPARE(pin2.value("special"), QJsonValue(false));
    QCOMPARE(pin2.value("occupied"), QJsonValue(false));
    QCOMPARE(rows.at(2).toObject().value("occupied"), QJsonValue(true));
    QCOMPARE(rows.at(7).toObject().value("occupied"), QJsonValue(true));
    // A supply pin is special.
    const QJsonObject pin6 = rows.at(5).toObject();
    QCOMPARE(pin6.value("special"), QJsonValue(true));
    // A supply pin is listed like a GPIO so that its row has the same shape, with -1 for group and
    // pad, and no functions.
    QCOMPARE(pin6.value("gpios").toArray().at(0).toObject(),
             (QJsonObject{{"name", "VDD"}, {"type", "POWER"}, {"group", -1}, {"pad", -1}, {"pupd", ""}, {"exti", ""},
                          {"wake", ""}, {"modes", QJsonArray{"NULL"}}, {"afs", QJsonArray()}}));

    const QJsonObject p00 = rows.at(0).toObject().value("gpios").toArray().at(0).toObject();
    QCOMPARE(p00.keys(), (QStringList{"afs", "exti", "group", "modes", "name", "pad", "pupd", "type", "wake"}));
    QCOMPARE(p00.value("modes").toArray(), (QJsonArray{"NULL", "PUE", "PODE"}));
    QCOMPARE(p00.value("exti").toString(), QStringLiteral("EXTI0"));
    const QJsonArray afs = p00.value("afs").toArray();
    // The value and mode are taken from the answer itself, so the comparison fixes the name,
    // periph and channel and allows no further keys.
    QCOMPARE(afs.at(0).toObject(),
             (QJsonObject{{"name", "NULL"}, {"value", afs.at(0).toObject().value("value")}, {"mode", afs.at(0).toObject().value("mode")},
                          {"periph", "NULL"}, {"channel", ""}}));
    // The function name is split at the underscore: GPIO_Input gives the periph GPIO and the
    // channel Input, and OPA0_IP below gives OPA0 and IP.
    const QJsonObject input = EntryNamed(afs, "GPIO_Input");
    QCOMPARE(input.value("periph").toString(), QStringLiteral("GPIO"));
    QCOMPARE(input.value("channel").toString(), QStringLiteral("Input"));
    const QJsonObject opa = EntryNamed(afs, "OPA0_IP");
    QCOMPARE(opa, (QJsonObject{{"name", "OPA0_IP"}, {"value", "2"}, {"mode", "ANALOG"}, {"periph", "OPA0"}, {"channel", "IP"}}));
}

void TstChipDbTools::pinmuxFilters()
{
    // Without detail there are no functions, and the function filter plays no part but is echoed.
    QJsonObject table = CallTool("get-pinmux-table", {{"detail", false}, {"af", "GPIO_Output"}});
    // The single name given as a text comes back as an array.
    QCOMPARE(table.value("af").toArray(), QJsonArray{"GPIO_Output"});
    QVERIFY(!table.value("pins").toArray().at(0).toObject().value("gpios").toArray().at(0).toObject().contains("afs"));
    // Pin 6 keeps its supply entry although that has no GPIO_Output: the function filter is not
    // applied without detail.
    QCOMPARE(table.value("pins").toArray().at(5).toObject().value("gpios").toArray().size(), 1);
    // Detail given as anything but false stays on.
    table = CallTool("get-pinmux-table", {{"detail", 0}, {"pin", 1}});
    // The number 0 is not the boolean false, so the functions are still there.
    QVERIFY(table.value("pins").toArray().at(0).toObject().value("gpios").toArray().at(0).toObject().contains("afs"));

    // Only the named functions; GPIOs without them leave their pin, which stays listed.
    table = CallTool("get-pinmux-table", {{"af", " GPIO_Output | GPIO_InOut ||"}});
    // The text is split at the bars, the pieces are trimmed and the empty ones dropped. The echo
    // is sorted, with GPIO_InOut before GPIO_Output.
    QCOMPARE(table.value("af").toArray(), (QJsonArray{"GPIO_InOut", "GPIO_Output"}));
    const QJsonArray rows = table.value("pins").toArray();
    QCOMPARE(rows.size(), 24);
    QCOMPARE(NamesOf(rows.at(1).toObject().value("gpios").toArray()), (QStringList{"P0_1", "P0_2"}));
    // The functions themselves keep the order of the table, not that of the filter or its echo.
    QCOMPARE(NamesOf(rows.at(0).toObject().value("gpios").toArray().at(0).toObject().value("afs").toArray()),
             (QStringList{"GPIO_Output", "GPIO_InOut"}));
    const QJsonObject pin6 = rows.at(5).toObject();
    // With detail on, the supply entry has none of the named functions and is removed. The pin is
    // still special, so that too is decided before the filter.
    QCOMPARE(pin6.value("gpios").toArray(), QJsonArray());
    QCOMPARE(pin6.value("special"), QJsonValue(true));
    // Occupied is decided from every GPIO of the pin, also those the filter removed.
    table = CallTool("get-pinmux-table", {{"af", QJsonArray{"UART0_RXD"}}, {"pin", 3}});
    // P0_3 does not offer UART0_RXD, so pin 3 is left without GPIOs but stays occupied.
    QCOMPARE(table.value("pins").toArray().at(0).toObject().value("gpios").toArray(), QJsonArray());
    QCOMPARE(table.value("pins").toArray().at(0).toObject().value("occupied"), QJsonValue(true));

    // Free for output: neither special nor occupied.
    table = CallTool("get-pinmux-table", {{"filter", " free-output "}});
    // The filter is echoed without the blanks around it.
    QCOMPARE(table.value("filter").toString(), QStringLiteral("free-output"));
    QList<int> expected = Range(1, 24);
    // Pins 3 and 8 are occupied by the project. Pins 6 and 7 are special, as no more than two pins
    // are occupied. That leaves 20 of the 24.
    for (int taken : {3, 6, 7, 8})
        expected.removeOne(taken);
    QCOMPARE(PinNumbers(table), expected);
}

PW_TEST_MAIN(TstChipDbTools)
#include "tst_chipdbtools.moc"
