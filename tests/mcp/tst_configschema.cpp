// The configuration schema tool on a fixture project: the entries, one object by its path, one
// section, and the paging of every list with its counts.

#include "project/projectfile.h"

#include "chipmodel.h"

#include "toolcall.h"

#include "pwtest.h"

#include <QTemporaryDir>

#include <limits>

namespace {

// Kept in alphabetical order because QJsonObject::keys() returns sorted keys and the tests compare
// the two lists directly. A new section has to go in at its sorted place.
const QStringList kSections{"edit", "gen", "gpios", "midwares", "periphs"};

} // namespace

// Qt Test runs the slots in declaration order, so setup opens one project in a real window and
// stores the full schema in whole, which the later tests use as their expected value. The last
// test changes the live project, and rows that compare a fresh answer with whole, such as the
// HAL_UART_0 one, would fail if they ran after it.
class TstConfigSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void wholeSchema();
    void entries();
    void paging_data();
    void paging();
    void sectionPage();
    void objectByPath_data();
    void objectByPath();
    void gpioNameWithDot();
    void pathFollowsTheLiveProject();

private:
    // Holds the project file on disk and removes it when the test object is destroyed.
    QTemporaryDir dir;
    MainWindow *window = nullptr;
    // The answer to a call without arguments, taken once after the project is opened. It is a
    // copy, so later edits to the project do not reach it.
    QJsonObject whole;
};

// A failed check here stops the run before the first test. The steps depend on their order: window
// and global first, then the call that needs an empty window, then the project file, its opening
// and the reference answer.
void TstConfigSchema::initTestCase()
{
    QVERIFY(dir.isValid());
    window = new MainWindow(nullptr);
    // CallTool is given just a tool name and arguments, so the window is published through the
    // global before the first call.
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
    // This has to run before OpenProj. A missing project is reported ahead of the path lookup,
    // otherwise a section name given as a path would answer with "Object not found in schema".
    QCOMPARE(ToolError(CallTool("get-config-schema", {{"path", "gen"}})), QStringLiteral("-32000 No project loaded"));

    ProjectFileContent content;
    content.series = QStringLiteral("zqv3m41x");
    content.mcuName = QStringLiteral("ZQV3M410F6P7");
    // The members are pin name, function, mode, initial value and label. The label is not ASCII,
    // so the later comparison also covers its way through the file and the JSON.
    content.gpios = {{"P0_3", "UART0_TXD", "PUE", "NULL", QStringLiteral("发送")}};
    PeriphConfig uart;
    uart.activated = true;
    uart.name = QStringLiteral("HAL_UART_0");
    uart.periphType = QStringLiteral("UART");
    uart.params = {ParamValue("baud", "9600")};
    content.periphs = {uart};
    const QString path = dir.filePath(QStringLiteral("schema.pinproj"));
    QString error;
    QVERIFY2(WriteProjectFile(path, WriteProjectDocument(content), &error), qPrintable(error));
    QVERIFY2(window->OpenProj(path), qPrintable(window->loadError));
    whole = CallTool("get-config-schema");
}

// This also runs when setup failed. The global is cleared first so that it does not point to a
// window being destroyed, and deleting a null window does nothing.
void TstConfigSchema::cleanupTestCase()
{
    g_mainWindow = nullptr;
    delete window;
}

void TstConfigSchema::wholeSchema()
{
    // Without arguments: the five lists and no counts.
    QCOMPARE(whole.keys(), kSections);
    // Settings are listed as bare names, while pins, peripherals and middlewares are objects with
    // a name. The seven names here and the three of "edit" are what the paging rows count on.
    QCOMPARE(whole.value("gen").toArray(),
             (QJsonArray{"projName", "projDir", "ide", "copyLib", "copyProj", "genExample", "genPlatform"}));
    QCOMPARE(whole.value("edit").toArray(), (QJsonArray{"link", "clock", "eraseAll"}));
    const MCUModel *mcu = window->GetCurrentMcu();
    QStringList gpioNames;
    for (const GPIOModel &gpio : mcu->gpios)
        gpioNames << gpio.name;
    // The pins must come in the order of the chip model, since a page is cut by index and would
    // otherwise hold different pins.
    QCOMPARE(NamesOf(whole.value("gpios").toArray()), gpioNames);
    QCOMPARE(whole.value("periphs").toArray().size(), mcu->series->periphs.size());
    QCOMPARE(NamesOf(whole.value("midwares").toArray()), (QStringList{"RTOS", "KFIFO", "RTT", "UDS", "PLATFORM"}));
}

void TstConfigSchema::entries()
{
    const MCUModel *mcu = window->GetCurrentMcu();
    // EntryNamed looks the entry up by name, so these checks do not depend on where the pin stands
    // in the list.
    const QJsonObject p03 = EntryNamed(whole.value("gpios").toArray(), "P0_3");
    QCOMPARE(p03.keys(), (QStringList{"fields", "name", "path", "writable"}));
    QCOMPARE(p03.value("path").toString(), QStringLiteral("gpios.P0_3"));
    QCOMPARE(p03.value("writable"), QJsonValue(true));
    const QJsonObject fields = p03.value("fields").toObject();
    // The choices for the function come from the chip model, not from the one function the project
    // has selected. The variant step turns the JSON array into a string list for the comparison.
    QCOMPARE(fields.value("af").toVariant().toStringList(), mcu->FindGPIO("P0_3").GetAFs());
    QCOMPARE(fields.value("mode").toArray(), (QJsonArray{"NULL", "PUE", "PODE"}));
    QCOMPARE(fields.value("initValue").toArray(), (QJsonArray{"NULL", "DEFAULT_0", "DEFAULT_1"}));
    // A free text has no list of choices, so the field is described by its type instead.
    QCOMPARE(fields.value("userLabel").toObject(), (QJsonObject{{"type", "string"}}));

    const QJsonObject uart = EntryNamed(whole.value("periphs").toArray(), "HAL_UART_0");
    QCOMPARE(uart.keys(), (QStringList{"activated", "gpios", "name", "params", "path", "type", "writable"}));
    QCOMPARE(uart.value("path").toString(), QStringLiteral("periphs.HAL_UART_0"));
    QCOMPARE(uart.value("type").toString(), QStringLiteral("UART"));
    QCOMPARE(uart.value("activated").toObject(), (QJsonObject{{"type", "boolean"}}));
    const QJsonObject baud = uart.value("params").toArray().at(0).toObject();
    // A parameter path is the path of its owner plus a dot and the parameter name, here
    // periphs.HAL_UART_0 and baud. The value beside it is the 9600 written to the project file in
    // setup.
    QCOMPARE(baud.value("path").toString(), QStringLiteral("periphs.HAL_UART_0.baud"));
    QCOMPARE(baud.value("currentValue").toString(), QStringLiteral("9600"));
    QCOMPARE(baud.value("required"), QJsonValue(true));
    // The link between peripheral and pin is derived: the project stores UART0_TXD on P0_3, and
    // the peripheral entry shows that pin and its label under the function.
    const QJsonObject tx = uart.value("gpios").toArray().at(0).toObject();
    QCOMPARE(tx.value("af").toString(), QStringLiteral("UART0_TXD"));
    QCOMPARE(tx.value("currentGpio").toString(), QStringLiteral("P0_3"));
    QCOMPARE(tx.value("userLabel").toString(), QStringLiteral("发送"));

    // Label choices only where the type has them; a single-motor series has no second block.
    const QJsonObject adc = EntryNamed(whole.value("periphs").toArray(), "HAL_ADC_0");
    QCOMPARE(adc.value("userLabelOptions").toArray(),
             (QJsonArray{"M0_BUS_VOL", "M0_VSP", "M0_BEMF_A", "M0_BEMF_B", "M0_BEMF_C"}));

    const QJsonObject rtt = EntryNamed(whole.value("midwares").toArray(), "RTT");
    QCOMPARE(rtt.keys(), (QStringList{"activated", "name", "params", "path", "type", "writable"}));
    QCOMPARE(rtt.value("path").toString(), QStringLiteral("midwares.RTT"));
    QCOMPARE(NamesOf(rtt.value("params").toArray()), (QStringList{"ch0_len", "ch1_ena", "ch1_len", "ch1_desc"}));
    QCOMPARE(rtt.value("params").toArray().at(1).toObject().value("path").toString(),
             QStringLiteral("midwares.RTT.ch1_ena"));
}

// The offset and limit columns hold the values the tool is expected to work with after it has
// sorted out odd arguments, not the ones sent. For example, offset -2 is sent and 0 is expected.
void TstConfigSchema::paging_data()
{
    QTest::addColumn<QJsonObject>("args");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("limit"); // -1: none
    const int maxInt = std::numeric_limits<int>::max();
    // An offset of 0 cuts nothing off, yet its presence is enough to switch the answer to the form
    // with counts.
    QTest::newRow("offset 0 alone") << QJsonObject{{"offset", 0}} << 0 << -1;
    QTest::newRow("limit 0") << QJsonObject{{"limit", 0}} << 0 << 0;
    QTest::newRow("a page") << QJsonObject{{"offset", 1}, {"limit", 2}} << 1 << 2;
    QTest::newRow("offset 5, no limit") << QJsonObject{{"offset", 5}} << 5 << -1;
    // Each list comes back empty with "returned" at 0, while "total" keeps the full size. It is
    // not an error.
    QTest::newRow("offset past every list") << QJsonObject{{"offset", 500}, {"limit", 3}} << 500 << 3;
    QTest::newRow("negative offset") << QJsonObject{{"offset", -2}, {"limit", 1}} << 0 << 1;
    QTest::newRow("negative limit") << QJsonObject{{"limit", -1}} << 0 << -1;
    // A limit that is not a whole number is treated as no limit, so neither the text "2" nor 2.5
    // in the next row is converted or rounded.
    QTest::newRow("limit as a text") << QJsonObject{{"limit", "2"}} << 0 << -1;
    QTest::newRow("limit 2.5") << QJsonObject{{"offset", 1}, {"limit", 2.5}} << 1 << -1;
    QTest::newRow("offset null still pages") << QJsonObject{{"offset", QJsonValue()}} << 0 << -1;
    // Adding offset and limit here would exceed the int range. The expected limit is -1 because
    // the result is the same, everything from index 1 on, and it keeps the test's own sum from
    // overflowing too.
    QTest::newRow("largest limit with an offset, guards the overflow") << QJsonObject{{"offset", 1}, {"limit", maxInt}}
                                                                      << 1 << -1;
}

void TstConfigSchema::paging()
{
    QFETCH(QJsonObject, args);
    QFETCH(int, offset);
    QFETCH(int, limit);
    const QJsonObject paged = CallTool("get-config-schema", args);
    // The counts key can simply be put in front because it sorts before "edit".
    QCOMPARE(paged.keys(), QStringList{"counts"} + kSections);
    const QJsonObject counts = paged.value("counts").toObject();
    QCOMPARE(counts.keys(), kSections);
    for (const QString &section : kSections) {
        const QJsonArray all = whole.value(section).toArray();
        QJsonArray expected;
        // The expected page is cut from the stored full schema. With offset 1 and limit 2, "edit"
        // gives indexes 1 and 2, clock and eraseAll. A negative limit ends the condition before
        // the sum is looked at.
        for (int i = offset; i < all.size() && (limit < 0 || i < offset + limit); ++i)
            expected.append(all.at(i));
        QCOMPARE(paged.value(section).toArray(), expected);
        QCOMPARE(counts.value(section).toObject(),
                 (QJsonObject{{"total", all.size()}, {"returned", expected.size()}}));
    }
    // A fixed result beside the computed one: "gen" has seven names, so offset 5 leaves indexes 5
    // and 6.
    if (offset == 5 && limit < 0)
        QCOMPARE(paged.value("gen").toArray(), (QJsonArray{"genExample", "genPlatform"}));
}

void TstConfigSchema::sectionPage()
{
    // The raw text is compared to pin down the compact form and the sorted keys. Counts cover just
    // the requested section, with a total of 3 although one name is returned.
    QCOMPARE(CallToolText("get-config-schema", {{"section", "edit"}, {"offset", 1}, {"limit", 1}}),
             QStringLiteral("{\"counts\":{\"edit\":{\"returned\":1,\"total\":3}},\"edit\":[\"clock\"]}"));
    // Without offset or limit a section comes without counts, and its list equals the one in the
    // full schema.
    const QJsonObject gpios = CallTool("get-config-schema", {{"section", "gpios"}});
    QCOMPARE(gpios.keys(), QStringList{"gpios"});
    QCOMPARE(gpios.value("gpios"), whole.value("gpios"));
    QCOMPARE(ToolError(CallTool("get-config-schema", {{"section", "Gpios"}})),
             QStringLiteral("-32602 Unknown section: Gpios (gpios|periphs|midwares|gen|edit)"));
    QCOMPARE(ToolError(CallTool("get-config-schema", {{"section", "mcu"}, {"offset", 0}})),
             QStringLiteral("-32602 Unknown section: mcu (gpios|periphs|midwares|gen|edit)"));
}

// A row has either a name or an error. An empty error means that the lookup must succeed.
void TstConfigSchema::objectByPath_data()
{
    QTest::addColumn<QJsonObject>("args");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    // The path takes precedence: an unknown section would fail by itself, and a limit of 0 would
    // empty a list, but neither affects the object.
    QTest::newRow("a peripheral, whatever the section says")
        << QJsonObject{{"path", "periphs.HAL_UART_0"}, {"section", "bogus"}, {"limit", 0}} << "HAL_UART_0" << "";
    QTest::newRow("a pin") << QJsonObject{{"path", "gpios.P1_6"}} << "P1_6" << "";
    QTest::newRow("a middleware") << QJsonObject{{"path", "midwares.UDS"}} << "UDS" << "";
    // The name is listed under "gen", but as a bare string without an entry of its own, so there
    // is nothing to return.
    QTest::newRow("settings names are no objects") << QJsonObject{{"path", "gen.projName"}} << ""
                                                   << "-32602 Object not found in schema: gen.projName";
    QTest::newRow("letter case counts") << QJsonObject{{"path", "periphs.hal_uart_0"}} << ""
                                        << "-32602 Object not found in schema: periphs.hal_uart_0";
    QTest::newRow("no such section") << QJsonObject{{"path", "mcu.name"}} << ""
                                     << "-32602 Object not found in schema: mcu.name";
    QTest::newRow("a section alone") << QJsonObject{{"path", "gpios"}} << ""
                                     << "-32602 Object not found in schema: gpios";
}

void TstConfigSchema::objectByPath()
{
    QFETCH(QJsonObject, args);
    QFETCH(QString, name);
    QFETCH(QString, error);
    const QJsonObject answer = CallTool("get-config-schema", args);
    // ToolError gives an empty text for a successful answer, so one comparison serves both kinds
    // of rows.
    QCOMPARE(ToolError(answer), error);
    if (!error.isEmpty())
        return;
    // The entry alone, as the whole schema holds it, and no counts.
    const QString section = args.value("path").toString().section('.', 0, 0);
    QCOMPARE(answer, EntryNamed(whole.value(section).toArray(), name));
}

void TstConfigSchema::gpioNameWithDot()
{
    // Only the first dot ends the section; the rest belongs to the name.
    MCUModel *mcu = window->GetCurrentMcu();
    // This is a reference into the live chip model, so the new name is visible to the tool during
    // the call.
    GPIOModel &gpio = mcu->gpios.last();
    const QString kept = gpio.name;
    gpio.name = QStringLiteral("P1.6.A");
    const QJsonObject answer = CallTool("get-config-schema", {{"path", "gpios.P1.6.A"}});
    // The name is restored before the comparisons because a failing QCOMPARE leaves the function
    // at once, and the next test would then see the renamed pin.
    gpio.name = kept;
    QCOMPARE(answer.value("name").toString(), QStringLiteral("P1.6.A"));
    QCOMPARE(answer.value("path").toString(), QStringLiteral("gpios.P1.6.A"));
}

void TstConfigSchema::pathFollowsTheLiveProject()
{
    // The entry of a path is made at the call from the pages, not kept from an earlier one.
    const auto baud = [] {
        // Each call of the lambda asks the tool again, which is what makes the two readings below
        // comparable.
        for (const QJsonValue &param : CallTool("get-config-schema", {{"path", "periphs.HAL_UART_0"}}).value("params").toArray()) {
            if (param.toObject().value("name") == QJsonValue("baud"))
                return param.toObject().value("currentValue").toString();
        }
        // A marker text makes a missing parameter show up in the failure message as something
        // other than an empty value.
        return QStringLiteral("(none)");
    };
    QCOMPARE(baud(), QStringLiteral("9600"));
    // The patch names the peripheral and gives just the parameter to change, as a name and value
    // pair inside "params".
    const QJsonObject applied = CallTool(
        "apply-config", {{"patch", QJsonObject{{"periphs", QJsonArray{QJsonObject{{"name", "HAL_UART_0"}, {"params", QJsonObject{{"baud", "19200"}}}}}}}}});
    QVERIFY2(applied.value("applied").toBool(), QJsonDocument(applied).toJson().constData());
    QCOMPARE(baud(), QStringLiteral("19200"));
    // The full schema is requested anew because the stored one still holds 9600.
    QCOMPARE(CallTool("get-config-schema", {{"path", "periphs.HAL_UART_0"}}),
             EntryNamed(CallTool("get-config-schema").value("periphs").toArray(), "HAL_UART_0"));
}

PW_TEST_MAIN(TstConfigSchema)
#include "tst_configschema.moc"
