// The inspection and export tools on a real main window: first with no project, then on a
// fixture project with set, unset and function-less pins and stored values the database rejects.

#include "app/version.h"
#include "pages/framework/formgpio.h"
#include "project/projectfile.h"

#include "toolcall.h"

#include "pwtest.h"

#include <QTemporaryDir>

// The order of the slots is part of the test. Those before openFixture need a window without a
// project, and those after it read the project opened there. A new test without a project must go
// above openFixture, and a later test run on its own finds no project.
class TstQueryTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void withoutProject_data();
    void withoutProject();
    void capabilities();
    void statusWithoutProject();
    void exportDiagnosticsWithoutProject();
    void openFixture();
    void status();
    void projectConfigSections_data();
    void projectConfigSections();
    void configObject_data();
    void configObject();
    void gpioConfig_data();
    void gpioConfig();
    void exportConfigSummary();
    void exportDiagnostics();

private:
    QTemporaryDir dir;
    // Empty until openFixture sets it; the tests after that compare the reported paths with it.
    QString projectPath;
    MainWindow *window = nullptr;
};

void TstQueryTools::initTestCase()
{
    QVERIFY(dir.isValid());
    window = new MainWindow(nullptr);
    // The tools get no window from the tests, so the global has to name the one that the tests set
    // up and inspect.
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
}

void TstQueryTools::cleanupTestCase()
{
    // Cleared first, so that nothing reached through the global during the delete can find a
    // half-destroyed window.
    g_mainWindow = nullptr;
    delete window;
}

void TstQueryTools::withoutProject_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QJsonObject>("args");
    QTest::addColumn<QString>("error");
    // The path "gen" would be valid with a project open, so the missing project is the only reason
    // for the refusal.
    QTest::newRow("get-config-object") << "get-config-object" << QJsonObject{{"objectPath", "gen"}}
                                       << "-32000 No project loaded";
    QTest::newRow("get-gpio-config") << "get-gpio-config" << QJsonObject() << "-32000 No project loaded";
    QTest::newRow("export-config-summary") << "export-config-summary" << QJsonObject() << "-32000 No project loaded";
}

void TstQueryTools::withoutProject()
{
    QFETCH(QString, tool);
    QFETCH(QJsonObject, args);
    QFETCH(QString, error);
    // The error is compared as number and message. The raw text of get-project-config is compared
    // below instead of its parsed form, so that even an extra key would fail.
    QCOMPARE(ToolError(CallTool(tool, args)), error);
    // Whatever the arguments ask for, no project is exactly this answer and no error.
    QCOMPARE(CallToolText("get-project-config", args), QStringLiteral("{\"loaded\":false}"));
    QCOMPARE(CallToolText("get-project-config", {{"slim", true}, {"sections", "gen"}}),
             QStringLiteral("{\"loaded\":false}"));
}

void TstQueryTools::capabilities()
{
    // An argument the tool does not know must change nothing in the answer and cause no error.
    const QJsonObject answer = CallTool("get-capabilities", {{"ignored", 1}});
    QCOMPARE(answer.keys(), (QStringList{"app", "capabilities", "headless", "ides", "mcpApiVersion", "projectFormats",
                                         "version"}));
    QCOMPARE(answer.value("app").toString(), QStringLiteral("Pinwright"));
    // The version is written out here and must be changed along with the program's, whereas
    // statusWithoutProject compares with PinwrightVersion().
    QCOMPARE(answer.value("version").toString(), QStringLiteral("v1.0.8"));
    QCOMPARE(answer.value("mcpApiVersion").toString(), QStringLiteral("1.0"));
    QCOMPARE(answer.value("headless"), QJsonValue(false));
    QCOMPARE(answer.value("projectFormats").toArray(), QJsonArray{"pinproj"});
    QCOMPARE(answer.value("ides").toArray(), (QJsonArray{"keil_v5", "iar", "gcc"}));
    // Compared as a list, so the order counts as well as the names: a tool that is added, removed
    // or moved needs the same change here.
    const QStringList capabilities{
        "get-capabilities", "get-status", "show-window", "list-mcu-series", "list-mcus", "load-project",
        "close-project", "save-project", "new-project", "get-project-config", "get-config-object",
        "get-config-schema", "get-pinmux-table", "list-series-periphs", "get-series-periph", "list-series-midwares",
        "get-series-midware", "get-gpio-config", "validate-config", "apply-config", "clear-config", "generate-code",
        "inject-user-code", "get-hal-api-summary", "list-blocks", "export-diagnostics", "export-config-summary",
        "shutdown"};
    QCOMPARE(answer.value("capabilities").toVariant().toStringList(), capabilities);

    // The flag is changed after the first answer to show that it is read at each call and not kept
    // from before. It must be false again before the loop below, which compares with the answer
    // taken at the start.
    window->headless = true;
    QCOMPARE(CallTool("get-capabilities").value("headless"), QJsonValue(true));
    QCOMPARE(CallTool("get-status").value("headless"), QJsonValue(true));
    window->headless = false;

    // The answer is made once; each call still gets its own id, in the one form of an answer.
    McpConfig *server = window->mcpServer.get();
    // A text, a number and the first text again: an id kept from an earlier call would show up in
    // the second or third answer.
    for (const QJsonValue &id : {QJsonValue("first"), QJsonValue(7), QJsonValue("first")}) {
        // Called directly on the server because CallTool takes no id. Packing the returned text
        // again with MakeTextResult must give the same response, which checks the id and the outer
        // form together.
        const QJsonObject response = server->ExecuteTool(id, "get-capabilities", QJsonObject(), false);
        QCOMPARE(response, server->MakeTextResult(id, ResultText(response)));
        QCOMPARE(QJsonDocument::fromJson(ResultText(response).toUtf8()).object(), answer);
    }
}

void TstQueryTools::statusWithoutProject()
{
    QJsonObject answer = CallTool("get-status");
    QCOMPARE(answer.keys(), (QStringList{"app", "headless", "mcpApiVersion", "mcpPort", "minimized", "project",
                                         "version", "visible"}));
    QCOMPARE(answer.value("version").toString(), PinwrightVersion());
    // The window has been built but not shown, and the server has not been started, so both flags
    // are false and the port is 0.
    QCOMPARE(answer.value("visible"), QJsonValue(false));
    QCOMPARE(answer.value("minimized"), QJsonValue(false));
    QCOMPARE(answer.value("mcpPort"), QJsonValue(0));
    QCOMPARE(answer.value("project").toObject(), (QJsonObject{{"loaded", false}, {"path", ""}}));

    // The port the server listens on, as the server reports it.
    QVERIFY(window->mcpServer->Start(0));
    answer = CallTool("get-status");
    // Starting with port 0 lets the system pick a free port, so the number cannot be known
    // beforehand. It has to be above 0 and equal to the one the server object reports.
    QVERIFY(answer.value("mcpPort").toInt() > 0);
    QCOMPARE(answer.value("mcpPort").toInt(), int(window->mcpServer->serverPort()));
    // Stopping brings the reported port back to 0 and leaves the shared window without a listening
    // server for the tests that follow.
    window->mcpServer->Stop();
    QCOMPARE(CallTool("get-status").value("mcpPort"), QJsonValue(0));
}

void TstQueryTools::exportDiagnosticsWithoutProject()
{
    // A path without a project, to show that the tool reports the window's path even when "loaded"
    // is false. Nothing is opened, so the file need not exist.
    window->projPath = QStringLiteral("/kept/path.pinproj");
    const QJsonObject answer = CallTool("export-diagnostics");
    // Cleared before the comparison, because a failing QCOMPARE leaves the function at once and
    // the made-up path would stay in the window for later tests.
    window->projPath.clear();
    QCOMPARE(answer, (QJsonObject{{"loaded", false},
                                  {"path", "/kept/path.pinproj"},
                                  {"mcu", QJsonObject()},
                                  {"currentValueViolations", 0},
                                  {"errors", QJsonArray()},
                                  {"warnings", QJsonArray{QJsonObject{{"level", "warning"},
                                                                      {"path", "project"},
                                                                      {"code", "NO_PROJECT"},
                                                                      {"message", "No project loaded"}}}}}));
}

// Writes the project file directly instead of using the tools, so that it can hold values the
// database rejects, then opens it like any other project. It stays open for the remaining tests.
void TstQueryTools::openFixture()
{
    ProjectFileContent content;
    content.series = QStringLiteral("zqv3m41x");
    content.mcuName = QStringLiteral("ZQV3M410F6P7");
    content.gen.projName = QStringLiteral("demo");
    content.gen.projDir = dir.path() + QLatin1Char('/');
    content.gen.ide = QStringLiteral("gcc");
    content.link = 1;
    content.clock = 2000;
    // Two pins have a peripheral function, two are plain GPIO and P0_6 has "NULL", which means
    // none. P1_0 stands before P0_6 here, but the tools must list P0_6 first, so the order of the
    // file does not pass through. The Chinese label checks that text outside ASCII survives.
    content.gpios = {{"P0_3", "UART0_TXD", "PUE", "NULL", QStringLiteral("串口发送")},
                     {"P0_4", "UART0_RXD", "PUE", "NULL", ""},
                     {"P0_5", "GPIO_Output", "NULL", "DEFAULT_1", ""},
                     {"P1_0", "GPIO_Input", "PUE", "NULL", ""},
                     {"P0_6", "NULL", "PUE", "NULL", ""}};
    PeriphConfig uart0;
    uart0.activated = true;
    uart0.name = QStringLiteral("HAL_UART_0");
    uart0.periphType = QStringLiteral("UART");
    // "abc" is no number and is the first of the three values the audit must report; the mode
    // beside it is accepted.
    uart0.params = {ParamValue("baud", "abc"), ParamValue("mode", "HAL_UART_MODE_LSB_1STOP_NONE")};
    PeriphConfig uart1;
    uart1.name = QStringLiteral("HAL_UART_1");
    uart1.periphType = QStringLiteral("UART");
    // "BOGUS" must be reported although this page is not activated, while "nosuch" is not a
    // parameter of the database and must be left out of the report.
    uart1.params = {ParamValue("mode", "BOGUS"), ParamValue("nosuch", "x")};
    // Not activated either, so RTT is absent from the summary, yet its rejected value still
    // appears in the diagnostics.
    MidwareConfig rtt;
    rtt.name = QStringLiteral("RTT");
    rtt.midwareType = QStringLiteral("RTT");
    rtt.params = {ParamValue("ch1_ena", "MAYBE")};
    MidwareConfig kfifo;
    kfifo.activated = true;
    kfifo.name = QStringLiteral("KFIFO");
    kfifo.midwareType = QStringLiteral("KFIFO");
    kfifo.fifos = {{QStringLiteral("rx"), 64}};
    content.periphs = {uart0, uart1};
    content.midwares = {rtt, kfifo};
    projectPath = dir.filePath(QStringLiteral("demo.pinproj"));
    QString error;
    QVERIFY2(WriteProjectFile(projectPath, WriteProjectDocument(content), &error), qPrintable(error));
    QVERIFY2(window->OpenProj(projectPath), qPrintable(window->loadError));
}

void TstQueryTools::status()
{
    const QJsonObject project = CallTool("get-status").value("project").toObject();
    // With a project open the object gains the IDE, the MCU and the project's name and folder.
    // Without one it held only "loaded" and "path".
    QCOMPARE(project.keys(), (QStringList{"ide", "loaded", "mcu", "path", "projDir", "projName"}));
    QCOMPARE(project.value("loaded"), QJsonValue(true));
    QCOMPARE(project.value("path").toString(), projectPath);
    QCOMPARE(project.value("projName").toString(), QStringLiteral("demo"));
    QCOMPARE(project.value("ide").toString(), QStringLiteral("gcc"));
    QCOMPARE(project.value("mcu").toObject(), (QJsonObject{{"series", "zqv3m41x"}, {"name", "ZQV3M410F6P7"}}));
}

// "keys" is the full sorted key list of the answer. "echoed" is what "sections" must repeat,
// sorted, and is empty for the rows whose answer has no such key.
void TstQueryTools::projectConfigSections_data()
{
    QTest::addColumn<QJsonObject>("args");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("echoed");
    const QStringList all{"edit", "gen", "gpios", "loaded", "mcu", "midwares", "path", "periphs"};
    QTest::newRow("no arguments") << QJsonObject() << all << QStringList();
    QTest::newRow("empty text") << QJsonObject{{"sections", ""}} << all << QStringList();
    // Empty parts are dropped, and when nothing is left the answer is the same as without any
    // filter.
    QTest::newRow("commas only") << QJsonObject{{"sections", ",,"}} << all << QStringList();
    QTest::newRow("empty array") << QJsonObject{{"sections", QJsonArray()}} << all << QStringList();
    QTest::newRow("a number") << QJsonObject{{"sections", 3}} << all << QStringList();
    QTest::newRow("text parts trimmed") << QJsonObject{{"sections", " gpios , edit "}}
                                        << QStringList{"edit", "gpios", "loaded", "path", "sections"}
                                        << QStringList{"edit", "gpios"};
    // The blank stays in the name, so " gpios" matches no section and is only echoed. The 5 is not
    // a text and disappears without an error.
    QTest::newRow("array elements not trimmed") << QJsonObject{{"sections", QJsonArray{" gpios", 5}}}
                                                << QStringList{"loaded", "path", "sections"} << QStringList{" gpios"};
    // Unlike the commas above, a single blank counts as a filter: it is trimmed to one empty name,
    // which matches nothing, so only the fixed keys remain.
    QTest::newRow("one blank is one empty name") << QJsonObject{{"sections", " "}}
                                                 << QStringList{"loaded", "path", "sections"} << QStringList{""};
    QTest::newRow("unknown names only echoed") << QJsonObject{{"sections", QJsonArray{"mcu", "bogus"}}}
                                               << QStringList{"loaded", "mcu", "path", "sections"}
                                               << QStringList{"bogus", "mcu"};
    QTest::newRow("slim") << QJsonObject{{"slim", true}} << QStringList{"counts", "gen", "loaded", "path"}
                          << QStringList();
    // In the slim form a filter can only drop gen. Asking for mcu leaves gen out but does not
    // bring mcu in, and "sections" is not echoed.
    QTest::newRow("slim with mcu") << QJsonObject{{"slim", true}, {"sections", "mcu"}}
                                   << QStringList{"counts", "loaded", "path"} << QStringList();
    QTest::newRow("slim with gen") << QJsonObject{{"slim", true}, {"sections", "gen"}}
                                   << QStringList{"counts", "gen", "loaded", "path"} << QStringList();
    // Only the JSON value true turns the slim form on; the text "true" gives the full answer.
    QTest::newRow("slim as a text is no slim") << QJsonObject{{"slim", "true"}} << all << QStringList();
}

void TstQueryTools::projectConfigSections()
{
    QFETCH(QJsonObject, args);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, echoed);
    const QJsonObject answer = CallTool("get-project-config", args);
    QCOMPARE(answer.keys(), keys);
    QCOMPARE(answer.value("loaded"), QJsonValue(true));
    QCOMPARE(answer.value("path").toString(), projectPath);
    // Rows without an echo need no check here, since the key list compared above already rules out
    // "sections".
    if (!echoed.isEmpty())
        QCOMPARE(answer.value("sections").toVariant().toStringList(), echoed);
    if (answer.contains("gpios"))
        QCOMPARE(NamesOf(answer.value("gpios").toArray()), (QStringList{"P0_3", "P0_4", "P0_5", "P0_6", "P1_0"}));
    if (answer.contains("counts")) {
        // Pins only with a GPIO set; pages activated or not.
        const QJsonObject counts = answer.value("counts").toObject();
        QCOMPARE(counts.value("gpios").toInt(), 5);
        QCOMPARE(counts.value("periphs").toInt(), window->GetFormGPIO()->GetPeriphForms().size());
        QCOMPARE(counts.value("midwares").toInt(), window->GetFormGPIO()->GetMidwareForms().size());
    }
}

// "starts" is the beginning of the raw answer. JSON keys come out sorted, so the first one can be
// foretold, such as "af" for a pin. A row has either a beginning or an error, never both.
void TstQueryTools::configObject_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("starts");
    QTest::addColumn<QString>("error");
    QTest::newRow("gpios is an array") << "gpios" << "[{\"af\":\"UART0_TXD\"" << "";
    QTest::newRow("gen is an object") << "gen" << "{\"copyLib\":" << "";
    QTest::newRow("edit") << "edit" << "{\"clock\":2000,\"eraseAll\":0,\"link\":1}" << "";
    QTest::newRow("mcu") << "mcu" << "{\"brand\":\"ZQV\"" << "";
    QTest::newRow("one pin") << "gpios.P0_5" << "{\"af\":\"GPIO_Output\",\"initValue\":\"DEFAULT_1\"" << "";
    QTest::newRow("one peripheral") << "periphs.HAL_UART_0" << "{\"activated\":true,\"name\":\"HAL_UART_0\"" << "";
    QTest::newRow("one middleware") << "midwares.KFIFO" << "{\"activated\":true,\"fifos\":[{\"name\":\"rx\"" << "";
    QTest::newRow("letter case counts") << "periphs.hal_uart_0" << "" << "-32602 Object not found: periphs.hal_uart_0";
    QTest::newRow("no name after the dot") << "gpios." << "" << "-32602 Object not found: gpios.";
    // The path is not trimmed, so the blank makes it an unknown name, and the message repeats it
    // unchanged.
    QTest::newRow("trailing blank echoed") << "periphs " << "" << "-32602 Object not found: periphs ";
    // A name after the dot picks an element of gpios, periphs or midwares; the settings in gen can
    // only be had as a whole.
    QTest::newRow("into a settings object") << "gen.projName" << "" << "-32602 Object not found: gen.projName";
    QTest::newRow("empty path") << "" << "" << "-32602 Object not found: ";
    QTest::newRow("unset pin") << "gpios.P0_0" << "" << "-32602 Object not found: gpios.P0_0";
}

void TstQueryTools::configObject()
{
    QFETCH(QString, path);
    QFETCH(QString, starts);
    QFETCH(QString, error);
    // ToolError is empty for a call that succeeded, so rows with an empty error also check that
    // there was none.
    QCOMPARE(ToolError(CallTool("get-config-object", {{"objectPath", path}})), error);
    const QString text = CallToolText("get-config-object", {{"objectPath", path}});
    // The empty case needs its own test because every text starts with the empty text, and an
    // answer that came with an error would go unnoticed.
    QVERIFY2(starts.isEmpty() ? text.isEmpty() : text.startsWith(starts), qPrintable(text));
}

void TstQueryTools::gpioConfig_data()
{
    QTest::addColumn<QJsonValue>("filter");
    QTest::addColumn<QStringList>("names");
    const QStringList all{"P0_3", "P0_4", "P0_5", "P0_6", "P1_0"};
    QTest::newRow("none") << QJsonValue() << all;
    // P0_6 is set in the project but has the function "NULL", so it belongs to the full list and
    // to none of the three filters.
    QTest::newRow("assigned: a pin without function left out") << QJsonValue("assigned")
                                                              << QStringList{"P0_3", "P0_4", "P0_5", "P1_0"};
    QTest::newRow("gpio") << QJsonValue("gpio") << QStringList{"P0_5", "P1_0"};
    QTest::newRow("periph") << QJsonValue("periph") << QStringList{"P0_3", "P0_4"};
    // Filters are matched letter for letter, and one that is not known gives all pins instead of
    // an error.
    QTest::newRow("letter case: no filter") << QJsonValue("GPIO") << all;
    QTest::newRow("Assigned: no filter") << QJsonValue("Assigned") << all;
    QTest::newRow("not a text: no filter") << QJsonValue(1) << all;
}

void TstQueryTools::gpioConfig()
{
    QFETCH(QJsonValue, filter);
    QFETCH(QStringList, names);
    QJsonObject args;
    // A null filter stands for leaving the argument out, so that row tests the call without it.
    if (!filter.isNull())
        args.insert("filter", filter);
    const QJsonArray pins = CallToolArray("get-gpio-config", args);
    QCOMPARE(NamesOf(pins), names);
    // The label belongs to P0_3, which is missing from the "gpio" row, so it is checked only where
    // that pin comes first.
    if (names.first() == QLatin1String("P0_3"))
        QCOMPARE(pins.at(0).toObject().value("userLabel").toString(), QStringLiteral("串口发送"));
}

void TstQueryTools::exportConfigSummary()
{
    const QJsonObject answer = CallTool("export-config-summary", {{"ignored", true}});
    QCOMPARE(answer.keys(), (QStringList{"assignedGpios", "enabledMidwares", "enabledPeriphs", "gen", "mcu"}));
    // A pin without a function is left out.
    QCOMPARE(NamesOf(answer.value("assignedGpios").toArray()), (QStringList{"P0_3", "P0_4", "P0_5", "P1_0"}));
    // The clock and GPIO pages are always on.
    QCOMPARE(NamesOf(answer.value("enabledPeriphs").toArray()), (QStringList{"CLK", "GPIO", "HAL_UART_0"}));
    // RTT is in the project but not activated, so KFIFO alone is listed, just as HAL_UART_1 is
    // missing from the peripherals above.
    QCOMPARE(NamesOf(answer.value("enabledMidwares").toArray()), QStringList{"KFIFO"});
    QCOMPARE(answer.value("mcu").toObject().value("name").toString(), QStringLiteral("ZQV3M410F6P7"));
    QCOMPARE(answer.value("gen").toObject().value("projName").toString(), QStringLiteral("demo"));
}

void TstQueryTools::exportDiagnostics()
{
    const QJsonObject answer = CallTool("export-diagnostics");
    QCOMPARE(answer.keys(), (QStringList{"currentValueViolations", "errors", "loaded", "mcu", "path", "warnings"}));
    QCOMPARE(answer.value("loaded"), QJsonValue(true));
    QCOMPARE(answer.value("path").toString(), projectPath);
    // Values the database rejects are reported as warnings, so the error list stays empty despite
    // three of them.
    QCOMPARE(answer.value("errors").toArray(), QJsonArray());
    // Deactivated pages are audited too; a parameter the database lacks is passed over.
    const auto warning = [](const QString &path, const QString &message) {
        return QJsonObject{{"level", "warning"}, {"path", path}, {"code", "INVALID_CURRENT_VALUE"}, {"message", message}};
    };
    // The order is fixed too: peripherals come before middlewares, in the order of their pages.
    // Each path names the page in brackets and then the parameter, and the message quotes the
    // stored value with the reason.
    QCOMPARE(answer.value("warnings").toArray(),
             (QJsonArray{warning("periphs[HAL_UART_0].params.baud",
                                 "current value rejected by validation: abc (expected a number (value is emitted into "
                                 "generated C code as-is))"),
                         warning("periphs[HAL_UART_1].params.mode",
                                 "current value rejected by validation: BOGUS (not one of the supported values)"),
                         warning("midwares[RTT].params.ch1_ena",
                                 "current value rejected by validation: MAYBE (not one of the supported values)")}));
    // Equals the number of warnings above: one each for HAL_UART_0, HAL_UART_1 and RTT. Counting
    // "nosuch" as well would give 4.
    QCOMPARE(answer.value("currentValueViolations"), QJsonValue(3));
}

PW_TEST_MAIN(TstQueryTools)
#include "tst_querytools.moc"
