// Configuration patches through "validate-config" and then "apply-config" on a real main window:
// each patch is either refused with its findings and changes nothing, memory and file alike, or
// applied exactly as its report says, and the saved file loads back to the same configuration.

#include "mcp/configpatch.h"
#include "mcp/configviews.h"

#include "toolcall.h"

#include "chipmodel.h"

#include "pwtest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

// Parses the text of a fixture as UTF-8 JSON. Broken text gives a warning naming the text and an
// empty object, so a mistyped row goes on as an empty patch and then fails on its findings or
// probes. A root that is not an object also comes back empty, but without the warning.
QJsonObject Json(const QString &text)
{
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8(), &error).object();
    if (error.error != QJsonParseError::NoError)
        qWarning("fixture JSON: %s in %s", qPrintable(error.errorString()), qPrintable(text));
    return object;
}

// A value of the configuration view by a dotted key; array members are picked by "name".
// A pin shows as "af|mode|initValue|userLabel", a parameter as its value, a missing one as "-".
QString Probe(const QJsonObject &config, const QString &key)
{
    // Starts at the whole configuration and goes one level down for each part of the key, so
    // "periphs.HAL_UART_0.params.baud" takes four steps.
    QJsonValue value = config;
    for (const QString &part : key.split('.')) {
        if (value.isArray()) {
            // Starts as Undefined rather than null, so a name that no element bears ends as "-".
            QJsonValue found(QJsonValue::Undefined);
            for (const QJsonValue &element : value.toArray()) {
                if (element.toObject().value("name").toString() == part) {
                    found = element;
                    break;
                }
            }
            value = found;
            // A parameter is stored as a pair of "name" and "value". Unwrapping it here lets a key
            // end at the parameter's name. The size test leaves larger elements, such as pins and
            // peripherals, whole for the next step.
            const QJsonObject object = value.toObject();
            if (object.size() == 2 && object.contains("value"))
                value = object.value("value");
        } else {
            // A step into something that is not an object, or to a member that is absent, gives
            // Undefined. The remaining steps keep it Undefined, so a wrong key cannot crash the
            // walk.
            value = value.toObject().value(part);
        }
    }
    if (value.isUndefined())
        return QStringLiteral("-");
    // Text is returned bare, so rows can write ide=iar without JSON quotes.
    if (value.isString())
        return value.toString();
    // A pin is known by its "af" member. All four fields are joined even when empty, which is why
    // a pin without a label ends in a bar: "GPIO_Output|NULL|NULL|".
    const QJsonObject object = value.toObject();
    if (object.contains("af"))
        return QStringList{object.value("af").toString(), object.value("mode").toString(),
                           object.value("initValue").toString(), object.value("userLabel").toString()}
            .join('|');
    // What is left are numbers, booleans, arrays and other objects, compared by their JSON text,
    // as in "edit.clock=4000" or a whole task list.
    return JsonValueToText(value);
}

// Flattens a report into "E CODE path" and "W CODE path" lines, errors first and each list in its
// own order. Comparing the result as a whole therefore catches an extra, missing or reordered
// finding, not just a wrong one.
QStringList Findings(const QJsonObject &report)
{
    QStringList out;
    for (const char *level : {"errors", "warnings"}) {
        for (const QJsonValue &entry : report.value(QLatin1String(level)).toArray())
            out << QStringLiteral("%1 %2 %3")
                       .arg(QLatin1String(level[0] == 'e' ? "E" : "W"), entry.toObject().value("code").toString(),
                            entry.toObject().value("path").toString());
    }
    return out;
}

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// All slots share one window and one project file. Qt Test runs the slots in the order they are
// declared, so a slot that closes the project has to load it again for those after it. The slots
// that apply or validate patches on the open project begin with "clear-config" to drop what
// earlier ones set.
class TstConfigPatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void patchArgument_data();
    void patchArgument();
    void patches_data();
    void patches();
    void noProjectRefusesEveryPatch();
    void complementaryMcpwmPinName_data();
    void complementaryMcpwmPinName();
    void patchInt_data();
    void patchInt();
    void validateWholePinout();

private:
    // Removes the directory and the project in it when the test object is destroyed, which is
    // after cleanupTestCase has deleted the window.
    QTemporaryDir dir;
    // Owned by the test: created in initTestCase, deleted in cleanupTestCase. It stays null if the
    // temporary directory fails first, and deleting null does nothing.
    MainWindow *window = nullptr;
    // Project file the window works on, used to compare the bytes on disk and to load the project
    // again.
    QString path;
};

// Builds the window, then the project through the same "new-project" tool a client would call. Qt
// Test skips the test slots when a check fails here, so they can rely on an open project.
void TstConfigPatch::initTestCase()
{
    QVERIFY(dir.isValid());
    window = new MainWindow(nullptr);
    // The tool calls are not handed a window, so the global pointer is set before the first of
    // them.
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
    const QJsonObject created = CallTool("new-project", {{"seriesName", "zqv3m41x"},
                                                         {"mcuName", "ZQV3M412F6S8-XY"},
                                                         {"path", dir.filePath("patch")}});
    QVERIFY2(created.value("success").toBool(), qPrintable(ToolError(created)));
    // Taken from the window rather than put together here, so the later file checks follow what
    // the program really saved to. The path was given as "patch", and the next check expects the
    // suffix ".pinproj" to have been added.
    path = window->projPath;
    QCOMPARE(path, dir.filePath("patch.pinproj"));
}

void TstConfigPatch::cleanupTestCase()
{
    // Cleared before the delete, so code that runs during the destruction does not find a half
    // destroyed window through the global.
    g_mainWindow = nullptr;
    delete window;
}

// The patch is absent, an array, or text. The text "{}" would parse to an object, but it is not
// parsed on the client's behalf: the argument itself has to be an object.
void TstConfigPatch::patchArgument_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QJsonObject>("args");
    QTest::newRow("validate, no patch") << "validate-config" << QJsonObject();
    QTest::newRow("validate, patch is an array") << "validate-config" << QJsonObject{{"patch", QJsonArray()}};
    QTest::newRow("apply, patch is text") << "apply-config" << QJsonObject{{"patch", "{}"}, {"save", true}};
}

// A patch argument of the wrong shape is answered with a tool error, not with a report of
// findings, and both tools word it alike.
void TstConfigPatch::patchArgument()
{
    QFETCH(QString, tool);
    QFETCH(QJsonObject, args);
    QCOMPARE(ToolError(CallTool(tool, args)), QStringLiteral("-32602 Missing required object parameter: patch"));
}

// A row is a setup patch put in place first, the patch under test, and what is expected of it.
// Probes are read only when the patch has no errors, so rows with an "E" finding leave them empty.
// Messages are a selection, while findings have to be complete.
void TstConfigPatch::patches_data()
{
    // Empty for a cleared project, otherwise a patch applied beforehand. The prefix "conflict:"
    // has it applied without validation.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("patch");
    // "E|W CODE path", errors first, each in the order found.
    QTest::addColumn<QStringList>("findings");
    // "CODE: message" of findings whose text is checked.
    QTest::addColumn<QStringList>("messages");
    // "key=value" of the applied configuration (see Probe).
    QTest::addColumn<QStringList>("probes");

    // Setup shared by the rows that need a pin already carrying a peripheral function.
    const QString uartOnP03 = R"({"gpios":[{"name":"P0_3","af":"UART0_TXD"}]})";

    // A patch that changes nothing is valid, and is still applied, saved and loaded back.
    QTest::newRow("empty patch") << "" << "{}" << QStringList() << QStringList() << QStringList();
    // Checking goes on after the first error, so both are reported. The JSON object sorts "gen"
    // ahead of "mcu", yet mcu comes first: the order of the findings is the checker's own, not
    // that of the members.
    QTest::newRow("mcu is read-only, gen not an object")
        << "" << R"({"mcu":"ZQV3M410F6P7","gen":5})" << QStringList{"E READONLY mcu", "E INVALID_TYPE gen"}
        << QStringList{"READONLY: Changing MCU through config patch is not supported; use new-project/load-project",
                       "INVALID_TYPE: gen must be an object"}
        << QStringList();
    // Each section is judged by its type alone, and one of the wrong type gives a single finding.
    // The order is again the checker's: edit, gpios, periphs, midwares.
    QTest::newRow("sections of the wrong type")
        << "" << R"({"edit":[],"gpios":{},"periphs":"x","midwares":5})"
        << QStringList{"E INVALID_TYPE edit", "E INVALID_TYPE gpios", "E INVALID_TYPE periphs", "E INVALID_TYPE midwares"}
        << QStringList{"INVALID_TYPE: midwares must be an array"} << QStringList();

    // Pins.
    QTest::newRow("unknown and repeated pins")
        << "" << R"({"gpios":[{"name":"P9_9"},{"name":"P0_3","af":"UART0_TXD"},{"name":"P0_3","af":"GPIO_Output"}]})"
        << QStringList{"E UNKNOWN_GPIO gpios[0].name", "E DUPLICATE_GPIO gpios[2].name"}
        << QStringList{"UNKNOWN_GPIO: GPIO not found: P9_9", "DUPLICATE_GPIO: GPIO configured more than once: P0_3"}
        << QStringList();
    // The mode is split at the bar and judged part by part: PUE passes, and the message names only
    // PDE. The refused function does not keep the mode from being checked.
    QTest::newRow("function and mode the pin lacks")
        << "" << R"({"gpios":[{"name":"P0_3","af":"SPI0_DI","mode":"PUE|PDE"}]})"
        << QStringList{"E UNSUPPORTED_AF gpios[0].af", "E UNSUPPORTED_MODE gpios[0].mode"}
        << QStringList{"UNSUPPORTED_AF: P0_3 does not support AF SPI0_DI", "UNSUPPORTED_MODE: P0_3 does not support mode PDE"}
        << QStringList();
    // Levels are matched as written. "low" fails for its case and " High" for its leading blank,
    // though "High" is accepted in a later row. The two blanks in the message are the separator
    // and the value's own.
    QTest::newRow("initial levels a client may not write")
        << "" << R"({"gpios":[{"name":"P0_0","af":"GPIO_Output","initValue":"low"},{"name":"P0_5","af":"GPIO_Output","initValue":" High"}]})"
        << QStringList{"E UNSUPPORTED_INIT_VALUE gpios[0].initValue", "E UNSUPPORTED_INIT_VALUE gpios[1].initValue"}
        << QStringList{"UNSUPPORTED_INIT_VALUE: Unsupported initValue:  High"} << QStringList();
    // The risk is reported beside the error, so the warning does not depend on the pin supporting
    // the function. Its path is the pin element, as it concerns pin and function together.
    QTest::newRow("special pin, warned only")
        << "" << R"({"gpios":[{"name":"P0_0","af":"XTAL_IN"}]})"
        << QStringList{"E UNSUPPORTED_AF gpios[0].af", "W SPECIAL_PIN_RISK gpios[0]"}
        << QStringList{"SPECIAL_PIN_RISK: Special/debug/reset/clock pin risk: P0_0 XTAL_IN"} << QStringList();
    // A number or a boolean is not turned into text, so neither can slip in as the mode "1" or the
    // label "false".
    QTest::newRow("pin members of the wrong type, guards INVALID_TYPE")
        << "" << R"({"gpios":[{"name":"P0_0","af":"GPIO_Output","mode":1,"userLabel":false}]})"
        << QStringList{"E INVALID_TYPE gpios[0].mode", "E INVALID_TYPE gpios[0].userLabel"}
        << QStringList{"INVALID_TYPE: mode must be a string"} << QStringList();

    // GPIO normalisation: what the pin looks like once applied.
    QTest::newRow("normalise: PODE leaves an output")
        << "" << R"({"gpios":[{"name":"P0_0","af":"GPIO_Output","mode":"PODE"}]})" << QStringList{"W PODE_IGNORED gpios[0].mode"}
        << QStringList{"PODE_IGNORED: PODE only applies to af=GPIO_InOut and has no effect with af=GPIO_Output; it will be removed from mode"}
        << QStringList{"gpios.P0_0=GPIO_Output|NULL|NULL|"};
    // The reverse of the row above: GPIO_InOut implies PODE, so a missing mode is filled in with a
    // warning, where an output has PODE taken away.
    QTest::newRow("normalise: in-out gains PODE")
        << "" << R"({"gpios":[{"name":"P0_0","af":"GPIO_InOut"}]})" << QStringList{"W PODE_DERIVED gpios[0].mode"}
        << QStringList() << QStringList{"gpios.P0_0=GPIO_InOut|PODE|NULL|"};
    // "pue|DEFAULT_1" splits in two: "pue" becomes the mode PUE, and DEFAULT_1 moves to the
    // initial level. PUE draws a warning on an output but, unlike PODE, stays in the mode.
    QTest::newRow("normalise: level moves out of the mode, bars and case")
        << "" << R"({"gpios":[{"name":"P0_0","af":"GPIO_Output","mode":"pue|DEFAULT_1","userLabel":"led"}]})"
        << QStringList{"W PUE_IGNORED gpios[0].mode"} << QStringList() << QStringList{"gpios.P0_0=GPIO_Output|PUE|DEFAULT_1|led"};
    // The accepted spellings are stored in one form: "High" as DEFAULT_1 and "0" as DEFAULT_0.
    // Neither draws a warning on an output.
    QTest::newRow("normalise: High and 0 become levels")
        << "" << R"({"gpios":[{"name":"P0_0","af":"GPIO_Output","initValue":"High"},{"name":"P0_5","af":"GPIO_Output","initValue":"0"}]})"
        << QStringList() << QStringList()
        << QStringList{"gpios.P0_0=GPIO_Output|NULL|DEFAULT_1|", "gpios.P0_5=GPIO_Output|NULL|DEFAULT_0|"};
    // The level has no effect on an input, hence the warning, but it is still stored as DEFAULT_1.
    // PUE draws no warning here, as it does on an output.
    QTest::newRow("normalise: an input keeps no level worth a warning")
        << "" << R"({"gpios":[{"name":"P0_0","af":"GPIO_Input","initValue":"1","mode":"PUE"}]})"
        << QStringList{"W INIT_VALUE_IGNORED gpios[0].initValue"} << QStringList()
        << QStringList{"gpios.P0_0=GPIO_Input|PUE|DEFAULT_1|"};
    // The function "NULL" frees the pin, and the mode sent with it is dropped, which the warning
    // tells. A release without a mode, as in the row that moves a function with the old pin
    // released, has no warning.
    QTest::newRow("normalise: released pin") << uartOnP03 << R"({"gpios":[{"name":"P0_3","af":"NULL","mode":"PUE"}]})"
                                             << QStringList{"W PIN_RELEASED gpios[0]"} << QStringList()
                                             << QStringList{"gpios.P0_3=NULL|NULL|NULL|"};
    // A pin element is merged into the pin as it stands. The patch gives only the level, while
    // function, mode and label come from the setup. The checks look at the merged pin, so the
    // warning points at gpios[0].mode although the patch has no mode.
    QTest::newRow("normalise: absent members keep the pin's")
        << R"({"gpios":[{"name":"P0_0","af":"GPIO_Output","mode":"PUE","userLabel":"a"}]})"
        << R"({"gpios":[{"name":"P0_0","initValue":"1"}]})" << QStringList{"W PUE_IGNORED gpios[0].mode"} << QStringList()
        << QStringList{"gpios.P0_0=GPIO_Output|PUE|DEFAULT_1|a"};

    // Settings.
    QTest::newRow("gen and edit members of the wrong type, guards INVALID_TYPE")
        << "" << R"({"gen":{"projName":5,"copyLib":"yes"},"edit":{"link":1.5,"clock":"4000","eraseAll":true}})"
        << QStringList{"E INVALID_TYPE gen.projName", "E INVALID_TYPE gen.copyLib", "E INVALID_TYPE edit.link",
                       "E INVALID_TYPE edit.clock", "E INVALID_TYPE edit.eraseAll"}
        << QStringList{"INVALID_TYPE: projName must be a string", "INVALID_TYPE: copyLib must be a boolean",
                       "INVALID_TYPE: eraseAll must be an integer"}
        << QStringList();
    // 4294967296 is 2^32, which no 32-bit int can hold, so it is refused as not being an integer
    // of that size and not as out of range.
    QTest::newRow("integer beyond 32 bits") << "" << R"({"edit":{"clock":4294967296}})"
                                            << QStringList{"E INVALID_TYPE edit.clock"} << QStringList() << QStringList();
    // These are proper integers, so they pass the type check and are stopped by the range check.
    // If they got through, the saved file would load back with other values than the report
    // showed.
    QTest::newRow("negative link and clock, guards values the project file reads back as 0")
        << "" << R"({"edit":{"link":-1,"clock":-4000}})"
        << QStringList{"E OUT_OF_RANGE edit.link", "E OUT_OF_RANGE edit.clock"}
        << QStringList{"OUT_OF_RANGE: link -1 is negative: the project file keeps only 0 and up",
                       "OUT_OF_RANGE: clock -4000 is negative: the project file keeps only 0 and up"}
        << QStringList();
    // 2147483647 is 2^31 - 1, the top of the accepted range. The row also checks that it survives
    // being saved and loaded.
    QTest::newRow("largest link and clock are kept") << "" << R"({"edit":{"link":2147483647,"clock":2147483647}})"
                                                     << QStringList() << QStringList()
                                                     << QStringList{"edit.link=2147483647", "edit.clock=2147483647"};
    // In a raw string the escape reaches the JSON parser as written, and the parser makes the NUL
    // of it. The position counts from 1: "/tmp/a" is six characters, so the NUL is the seventh.
    QTest::newRow("a NUL in the project directory, guards the directory the system cuts there")
        << "" << R"({"gen":{"projDir":"/tmp/a\u0000b/"}})" << QStringList{"E INVALID_PATH gen.projDir"}
        << QStringList{"INVALID_PATH: projDir holds the control character U+0000 (character 7)"} << QStringList();
    // The flag is given as the integer 1. The boolean true is refused in the row on members of the
    // wrong type.
    QTest::newRow("edit numbers, eraseAll 1 sets the flag")
        << "" << R"({"edit":{"eraseAll":1,"link":2,"clock":4000}})" << QStringList() << QStringList()
        << QStringList{"edit.eraseAll=1", "edit.link=2", "edit.clock=4000"};
    // genPlatform overrides the copyLib of the same patch, without a finding. copyProj is expected
    // to be false as well, though the patch does not mention it.
    QTest::newRow("gen normalised: platform drops the copies")
        << "" << R"({"gen":{"genPlatform":true,"copyLib":true,"projName":"renamed","ide":"iar"}})" << QStringList()
        << QStringList() << QStringList{"gen.copyLib=false", "gen.copyProj=false", "gen.projName=renamed", "gen.ide=iar"};

    // Parameters.
    QTest::newRow("values that are no JSON string, guards INVALID_PARAM_VALUE")
        << "" << R"({"periphs":[{"name":"HAL_UART_0","params":{"baud":115200,"mode":true,"pol":null}}]})"
        << QStringList{"E INVALID_PARAM_VALUE periphs[HAL_UART_0].params.baud",
                       "E INVALID_PARAM_VALUE periphs[HAL_UART_0].params.mode",
                       "E INVALID_PARAM_VALUE periphs[HAL_UART_0].params.pol"}
        << QStringList{"INVALID_PARAM_VALUE: Invalid value for baud: 115200 (expected a JSON string)",
                       "INVALID_PARAM_VALUE: Invalid value for mode: true (expected a JSON string)",
                       "INVALID_PARAM_VALUE: Invalid value for pol: null (expected a JSON string)"}
        << QStringList();
    // The value 5 is no string and would be an error of its own, but the name is looked up first
    // and an unknown name ends the check of that parameter.
    QTest::newRow("unknown parameter before its value")
        << "" << R"({"periphs":[{"name":"HAL_UART_0","params":[{"name":"nosuch","value":5}]}]})"
        << QStringList{"E UNKNOWN_PARAM periphs[HAL_UART_0].params.nosuch"} << QStringList{"UNKNOWN_PARAM: Param not found: nosuch"}
        << QStringList();
    // "BOGUS" is a JSON string and so gets past the type check of the rows above; it is refused
    // for what it says.
    QTest::newRow("value the editor refuses")
        << "" << R"({"periphs":[{"name":"HAL_UART_0","params":{"mode":"BOGUS"}}]})"
        << QStringList{"E INVALID_PARAM_VALUE periphs[HAL_UART_0].params.mode"} << QStringList() << QStringList();
    // The list form can name a parameter twice. Only the last value counts and is checked, so the
    // bad "x" before "9600" gives no finding.
    QTest::newRow("params as pairs, the later wins")
        << "" << R"({"periphs":[{"name":"HAL_UART_0","activated":true,"params":[{"name":"baud","value":"x"},{"name":"baud","value":"9600"}]}]})"
        << QStringList() << QStringList()
        << QStringList{"periphs.HAL_UART_0.params.baud=9600", "periphs.HAL_UART_0.activated=true"};
    // The page works the emptied frequency out again from the period (1 ms at 96 MHz: 48000
    // counts at half the clock).
    QTest::newRow("period empties freq")
        << "" << R"({"periphs":[{"name":"HAL_TIMER_0","params":{"period":"1000","th":"48000","div":"1"}}]})"
        << QStringList() << QStringList()
        << QStringList{"periphs.HAL_TIMER_0.params.period=1000", "periphs.HAL_TIMER_0.params.freq=1000"};
    // freq is emptied only when the patch gives period alone. With both given, freq stays at
    // 20000, where the row above ends with the 1000 worked out from the same period.
    QTest::newRow("period and freq together empty nothing")
        << "" << R"({"periphs":[{"name":"HAL_TIMER_0","params":{"period":"1000","freq":"20000"}}]})" << QStringList()
        << QStringList() << QStringList{"periphs.HAL_TIMER_0.params.freq=20000"};
    // An entry without a name is located by its index, periphs[0], and a named one by its name.
    // Params of the wrong type end the check of their entry: the empty "af" in its gpios gives no
    // finding.
    QTest::newRow("peripheral entries not found, or params of the wrong type")
        << "" << R"({"periphs":[{"activated":true},{"name":"HAL_UART_0","params":"baud=1","gpios":[{"af":""}]},{"name":"HAL_UART_1","activated":"yes"}]})"
        << QStringList{"E UNKNOWN_PERIPH periphs[0].name", "E INVALID_TYPE periphs[HAL_UART_0].params",
                       "E INVALID_TYPE periphs[HAL_UART_1].activated"}
        << QStringList{"UNKNOWN_PERIPH: Peripheral not found: ", "INVALID_TYPE: activated must be a boolean"}
        << QStringList();

    // Peripheral pins.
    QTest::newRow("pin found by its function")
        << uartOnP03 << R"({"periphs":[{"name":"HAL_UART_0","gpios":[{"af":"UART0_TXD","userLabel":"tx"}]}]})"
        << QStringList{"W GPIO_RESOLVED_BY_AF periphs[HAL_UART_0].gpios[0].gpio"}
        << QStringList{"GPIO_RESOLVED_BY_AF: gpio omitted; will apply to P0_3, currently assigned to AF UART0_TXD"}
        << QStringList{"gpios.P0_3=UART0_TXD|NULL|NULL|tx"};
    // The search for the carrier sees the pins as the patch leaves them, not as they are now, so a
    // pin assigned in gpios[] can be used by periphs[] in the same patch.
    QTest::newRow("pin found by the function the patch gives it")
        << "" << R"({"gpios":[{"name":"P1_6","af":"UART0_TXD"}],"periphs":[{"name":"HAL_UART_0","gpios":[{"af":"UART0_TXD","userLabel":"tx"}]}]})"
        << QStringList{"W GPIO_RESOLVED_BY_AF periphs[HAL_UART_0].gpios[0].gpio"}
        << QStringList{"GPIO_RESOLVED_BY_AF: gpio omitted; will apply to P1_6, currently assigned to AF UART0_TXD"}
        << QStringList{"gpios.P1_6=UART0_TXD|NULL|NULL|tx"};
    // Before the patch P0_3 carries UART0_TXD. Going by that state would label a pin that is free
    // once the patch is applied, so the released pin must not be found.
    QTest::newRow("released pin carries nothing, guards the resolution")
        << uartOnP03 << R"({"gpios":[{"name":"P0_3","af":"NULL"}],"periphs":[{"name":"HAL_UART_0","gpios":[{"af":"UART0_TXD"}]}]})"
        << QStringList{"E MISSING_FIELD periphs[HAL_UART_0].gpios[0].gpio"}
        << QStringList{"MISSING_FIELD: gpio is required: no pin is currently assigned to AF UART0_TXD; assign it via gpios[] or set gpio explicitly"}
        << QStringList();
    // As above, but the pin is taken over by another function instead of being freed.
    QTest::newRow("reassigned pin carries its new function, guards the resolution")
        << uartOnP03 << R"({"gpios":[{"name":"P0_3","af":"GPIO_Output"}],"periphs":[{"name":"HAL_UART_0","gpios":[{"af":"UART0_TXD"}]}]})"
        << QStringList{"E MISSING_FIELD periphs[HAL_UART_0].gpios[0].gpio"} << QStringList() << QStringList();
    // The first entry puts the function on P1_6, and the second, which names no pin, must find it
    // there. The same peripheral may appear twice, so both elements have the same path; the
    // warning belongs to the second.
    QTest::newRow("an earlier pin element counts, guards the resolution")
        << "" << R"({"periphs":[{"name":"HAL_UART_0","gpios":[{"af":"UART0_TXD","gpio":"P1_6"}]},{"name":"HAL_UART_0","gpios":[{"af":"UART0_TXD","userLabel":"tx"}]}]})"
        << QStringList{"W GPIO_RESOLVED_BY_AF periphs[HAL_UART_0].gpios[0].gpio"} << QStringList()
        << QStringList{"gpios.P1_6=UART0_TXD|NULL|NULL|tx"};
    // The setup lists P1_6 first, yet P0_3 is chosen: the order is that of the pins, not of the
    // patch. Only the chosen pin gets the label. The conflict was there before this patch, so it
    // is a warning on "gpios" as a whole and does not stop the patch.
    QTest::newRow("two carriers: the first by name, guards the resolution")
        << "conflict:" R"({"gpios":[{"name":"P1_6","af":"UART0_TXD"},{"name":"P0_3","af":"UART0_TXD"}]})"
        << R"({"periphs":[{"name":"HAL_UART_0","gpios":[{"af":"UART0_TXD","userLabel":"tx"}]}]})"
        << QStringList{"W GPIO_RESOLVED_BY_AF periphs[HAL_UART_0].gpios[0].gpio", "W PIN_CONFLICT gpios"}
        << QStringList{"GPIO_RESOLVED_BY_AF: gpio omitted; will apply to P0_3, currently assigned to AF UART0_TXD"}
        << QStringList{"gpios.P0_3=UART0_TXD|NULL|NULL|tx", "gpios.P1_6=UART0_TXD|NULL|NULL|"};
    // Giving a function a new pin does not release the old one, so UART0_TXD would sit on both.
    // This patch causes the conflict, so it is an error, placed at the element that does it.
    QTest::newRow("moving a function leaves the old pin: a conflict the run would refuse")
        << uartOnP03 << R"({"periphs":[{"name":"HAL_UART_0","gpios":[{"af":"UART0_TXD","gpio":"P1_6"}]}]})"
        << QStringList{"E PIN_CONFLICT periphs[HAL_UART_0].gpios[0]"}
        << QStringList{"PIN_CONFLICT: function UART0_TXD is on pins P0_3, P1_6"} << QStringList();
    // Freeing P0_3 in the same patch is what makes the move valid: the conflict check looks at the
    // final pins, where only P1_6 carries the function.
    QTest::newRow("moving a function with the old pin released")
        << uartOnP03 << R"({"gpios":[{"name":"P0_3","af":"NULL"}],"periphs":[{"name":"HAL_UART_0","gpios":[{"af":"UART0_TXD","gpio":"P1_6"}]}]})"
        << QStringList() << QStringList() << QStringList{"gpios.P1_6=UART0_TXD|NULL|NULL|", "gpios.P0_3=NULL|NULL|NULL|"};
    // The first element alone would be fine, so the error is placed at the second. The message
    // lists the pins in their own order, P0_3 before P1_6, not in that of the patch.
    QTest::newRow("one function put on two pins")
        << "" << R"({"gpios":[{"name":"P1_6","af":"UART0_TXD"},{"name":"P0_3","af":"UART0_TXD"}]})"
        << QStringList{"E PIN_CONFLICT gpios[1]"} << QStringList{"PIN_CONFLICT: function UART0_TXD is on pins P0_3, P1_6"}
        << QStringList();
    // Each element is checked on its own, so one patch can report all three. For the second, only
    // the foreign function is reported and nothing is said of its pin.
    QTest::newRow("pin elements: no function, foreign function, pin that cannot serve")
        << "" << R"({"periphs":[{"name":"HAL_UART_0","gpios":[{"gpio":"P0_3"},{"af":"SPI0_DI","gpio":"P0_10"},{"af":"UART0_TXD","gpio":"P0_0"}]}]})"
        << QStringList{"E MISSING_FIELD periphs[HAL_UART_0].gpios[0].af", "E UNKNOWN_AF periphs[HAL_UART_0].gpios[1].af",
                       "E UNSUPPORTED_GPIO periphs[HAL_UART_0].gpios[2].gpio"}
        << QStringList{"UNKNOWN_AF: AF not in periph HAL_UART_0: SPI0_DI", "UNSUPPORTED_GPIO: P0_0 cannot serve AF UART0_TXD"}
        << QStringList();
    // For this peripheral the label is a choice from a fixed list, and the message gives the
    // choices so that a client can correct itself.
    QTest::newRow("label outside the list")
        << "" << R"({"periphs":[{"name":"HAL_ADC_0","gpios":[{"af":"ADC_CH0","gpio":"P0_11","userLabel":"---"}]}]})"
        << QStringList{"E INVALID_LABEL periphs[HAL_ADC_0].gpios[0].userLabel"}
        << QStringList{"INVALID_LABEL: userLabel for HAL_ADC_0 must be one of: M0_BUS_VOL, M0_VSP, M0_BEMF_A, M0_BEMF_B, M0_BEMF_C"}
        << QStringList();
    // MCPWM_CH0P and MCPWM_CH0N differ only in the last letter and form a pair. The second element
    // has no label, so it takes the one given to the first.
    QTest::newRow("MCPWM label reaches the other output")
        << "" << R"({"periphs":[{"name":"HAL_MCPWM_0","gpios":[{"af":"MCPWM_CH0P","gpio":"P0_0","userLabel":"M0_EVB_MCWPM_U"},{"af":"MCPWM_CH0N","gpio":"P0_1"}]}]})"
        << QStringList() << QStringList()
        << QStringList{"gpios.P0_0=MCPWM_CH0P|NULL|NULL|M0_EVB_MCWPM_U", "gpios.P0_1=MCPWM_CH0N|NULL|NULL|M0_EVB_MCWPM_U"};
    // A label given for the second output wins over the one its partner would pass on.
    QTest::newRow("MCPWM outputs labelled apart keep their labels")
        << "" << R"({"periphs":[{"name":"HAL_MCPWM_0","gpios":[{"af":"MCPWM_CH0P","gpio":"P0_0","userLabel":"M0_EVB_MCWPM_U"},{"af":"MCPWM_CH0N","gpio":"P0_1","userLabel":"M0_EVB_MCWPM_V"}]}]})"
        << QStringList() << QStringList()
        << QStringList{"gpios.P0_0=MCPWM_CH0P|NULL|NULL|M0_EVB_MCWPM_U", "gpios.P0_1=MCPWM_CH0N|NULL|NULL|M0_EVB_MCWPM_V"};

    // Middleware.
    QTest::newRow("middleware not found") << "" << R"({"midwares":[{"name":"NOPE","activated":5}]})"
                                          << QStringList{"E UNKNOWN_MIDWARE midwares[NOPE].name"}
                                          << QStringList{"UNKNOWN_MIDWARE: Midware not found: NOPE"} << QStringList();
    // An object does not pass for an empty list, and the text "64" is not read as a number.
    // Members of one buffer are checked separately, so name and size are both reported.
    QTest::newRow("middleware members of the wrong type, guards INVALID_TYPE")
        << "" << R"({"midwares":[{"name":"RTOS","activated":1,"tasks":{}},{"name":"KFIFO","fifos":[{"name":7,"size":"64"}]}]})"
        << QStringList{"E INVALID_TYPE midwares[RTOS].activated", "E INVALID_TYPE midwares[RTOS].tasks",
                       "E INVALID_TYPE midwares[KFIFO].fifos[0].name", "E INVALID_TYPE midwares[KFIFO].fifos[0].size"}
        << QStringList{"INVALID_TYPE: tasks must be an array", "INVALID_TYPE: size must be an integer"} << QStringList();
    // Task a fails on both numbers. Task b has a valid priority of 0, but 1.5 is no integer, which
    // is a type error and not a range error. Task c has no size at all and is refused as out of
    // range. With five priorities the highest is 4.
    QTest::newRow("task and buffer ranges, guards OUT_OF_RANGE")
        << "" << R"({"midwares":[{"name":"RTOS","tasks":[{"name":"a","prio":-1,"size":0},{"name":"b","prio":0,"size":1.5},{"name":"c","prio":2}]},{"name":"KFIFO","fifos":[{"name":"rx","size":-4}]}]})"
        << QStringList{"E OUT_OF_RANGE midwares[RTOS].tasks[0].prio", "E OUT_OF_RANGE midwares[RTOS].tasks[0].size",
                       "E INVALID_TYPE midwares[RTOS].tasks[1].size", "E OUT_OF_RANGE midwares[RTOS].tasks[2].size",
                       "E OUT_OF_RANGE midwares[KFIFO].fifos[0].size"}
        << QStringList{"OUT_OF_RANGE: priority -1 is outside 0..4 (configMAX_PRIORITIES is 5)",
                       "OUT_OF_RANGE: stack size 0 is outside 1..65535 words",
                       "OUT_OF_RANGE: size -4 is outside 1..2147483647 bytes"}
        << QStringList();
    // The lists are compared as whole JSON text, so the row also shows that nothing but the given
    // tasks and buffers is in them. The members appear sorted by name, as QJsonObject keeps them.
    QTest::newRow("tasks and buffers replace the lists")
        << "" << R"({"midwares":[{"name":"RTOS","activated":true,"tasks":[{"name":"motor","prio":3,"size":256}]},{"name":"KFIFO","fifos":[{"name":"rx","size":512}]},{"name":"RTT","params":{"ch0_len":"2048"}}]})"
        << QStringList() << QStringList()
        << QStringList{R"(midwares.RTOS.tasks=[{"name":"motor","prio":3,"size":256}])", "midwares.RTOS.activated=true",
                       R"(midwares.KFIFO.fifos=[{"name":"rx","size":512}])", "midwares.RTT.params.ch0_len=2048"};
    // The setup leaves one task for the empty list to remove. The probe is "-" because the view
    // then has no "tasks" member rather than an empty one.
    QTest::newRow("empty task list empties it")
        << R"({"midwares":[{"name":"RTOS","tasks":[{"name":"motor","prio":3,"size":256}]}]})"
        << R"({"midwares":[{"name":"RTOS","tasks":[]},{"name":"KFIFO","activated":true}]})" << QStringList()
        << QStringList() << QStringList{"midwares.RTOS.tasks=-", "midwares.KFIFO.activated=true"};

    // Names and numbers that would not compile, each refused at its place with the rule's reason.
    QTest::newRow("task names that cannot compile")
        << "" << R"({"midwares":[{"name":"RTOS","tasks":[{"name":"my task","prio":1,"size":64},{"name":"main","prio":1,"size":64},{"name":"Defines","prio":1,"size":64},{"name":"A","prio":1,"size":64},{"name":"A","prio":1,"size":64}]}]})"
        << QStringList{"E INVALID_VALUE midwares[RTOS].tasks[0].name", "E INVALID_VALUE midwares[RTOS].tasks[1].name",
                       "E INVALID_VALUE midwares[RTOS].tasks[2].name", "E INVALID_VALUE midwares[RTOS].tasks[3].name",
                       "E INVALID_VALUE midwares[RTOS].tasks[4].name"}
        << QStringList{"INVALID_VALUE: Invalid value for name: my task ('my task' is not a C identifier: only letters, digits and underscores, not starting with a digit)",
                       "INVALID_VALUE: Invalid value for name: main ('main' is already used by the generated code, the driver or the C library)",
                       "INVALID_VALUE: Invalid value for name: Defines ('Defines' is the name of another user-code block of main.c)",
                       "INVALID_VALUE: Invalid value for name: A (gives 'A', as task A does)"}
        << QStringList();
    // The upper ends of the ranges whose lower ends are tried above: 9 against a highest priority
    // of 4, and 70000 against 65535 words.
    QTest::newRow("priority and stack the kernel cannot take")
        << "" << R"({"midwares":[{"name":"RTOS","tasks":[{"name":"motor","prio":9,"size":70000}]}]})"
        << QStringList{"E OUT_OF_RANGE midwares[RTOS].tasks[0].prio", "E OUT_OF_RANGE midwares[RTOS].tasks[0].size"}
        << QStringList{"OUT_OF_RANGE: priority 9 is outside 0..4 (configMAX_PRIORITIES is 5)",
                       "OUT_OF_RANGE: stack size 70000 is outside 1..65535 words"}
        << QStringList();
    // RX and rx differ only in case but lead to the same generated name, so each of the two is
    // refused, not just the later one. The third fails by itself, for the blank.
    QTest::newRow("buffers sharing a size macro, or named with a blank")
        << "" << R"({"midwares":[{"name":"KFIFO","fifos":[{"name":"RX","size":64},{"name":"rx","size":64},{"name":"Uart Rx","size":64}]}]})"
        << QStringList{"E INVALID_VALUE midwares[KFIFO].fifos[0].name", "E INVALID_VALUE midwares[KFIFO].fifos[1].name",
                       "E INVALID_VALUE midwares[KFIFO].fifos[2].name"}
        << QStringList{"INVALID_VALUE: Invalid value for name: rx (gives 'rx_buf', as FIFO RX does)"} << QStringList();
    // The patch has no buffer at all. The names are checked over the project as it would be, where
    // FIFO rx already yields g_rx, and the finding is placed at the task the patch brings in.
    QTest::newRow("a task meets the project's buffers")
        << R"({"midwares":[{"name":"KFIFO","fifos":[{"name":"rx","size":64}]}]})"
        << R"({"midwares":[{"name":"RTOS","tasks":[{"name":"g_rx","prio":1,"size":64}]}]})"
        << QStringList{"E INVALID_VALUE midwares[RTOS].tasks[0].name"}
        << QStringList{"INVALID_VALUE: Invalid value for name: g_rx (gives 'g_rx', as FIFO rx does)"} << QStringList();
    // Each value is just inside its limit: a 32-character task name, priorities 4 and 0, stack
    // sizes 65535 and 1, and a buffer of 1 byte. "Main" is allowed where "main" is not, since C
    // tells them apart. The project name shows that letters are not limited to ASCII.
    QTest::newRow("names at the edges that compile")
        << "" << R"({"gen":{"projName":"电机控制"},"midwares":[{"name":"RTOS","tasks":[{"name":"motor_speed_control_task_0123456","prio":4,"size":65535},{"name":"Main","prio":0,"size":1}]},{"name":"KFIFO","fifos":[{"name":"RxFifo","size":1}]}]})"
        << QStringList() << QStringList()
        << QStringList{"gen.projName=电机控制",
                       R"(midwares.RTOS.tasks=[{"name":"motor_speed_control_task_0123456","prio":4,"size":65535},{"name":"Main","prio":0,"size":1}])"};
    // IDE names are matched with their case: "gcc" is in the list, "GCC" is not.
    QTest::newRow("project name and IDE the toolchains do not take")
        << "" << R"({"gen":{"projName":"semi;colon","ide":"GCC"}})"
        << QStringList{"E INVALID_VALUE gen.projName", "E INVALID_VALUE gen.ide"}
        << QStringList{"INVALID_VALUE: Invalid value for projName: semi;colon (a project name cannot hold ';': only letters, digits, '_', '-' and '.')",
                       "INVALID_VALUE: Invalid value for ide: GCC ('GCC' is not a supported IDE (keil_v5, iar, gcc))"}
        << QStringList();
    QTest::newRow("another IDE") << "" << R"({"gen":{"ide":"eclipse"}})" << QStringList{"E INVALID_VALUE gen.ide"}
                                 << QStringList() << QStringList();
    // Both peripherals feed one interrupt handler, which can have only one priority. The finding
    // is placed at the first of the two, and both values are still stored as given, as the probe
    // on the second shows.
    QTest::newRow("two halves of one interrupt given different priorities, warned only")
        << "" << R"({"periphs":[{"name":"HAL_MCPWM_0","activated":true,"params":{"priority":"1"}},{"name":"HAL_MCPWM_0_1","activated":true,"params":{"priority":"2"}}]})"
        << QStringList{"W IRQ_PRIORITY_MISMATCH periphs[HAL_MCPWM_0].params.priority"}
        << QStringList{"IRQ_PRIORITY_MISMATCH: interrupt MCPWM0_IRQHandler gets different priorities from HAL_MCPWM_0, HAL_MCPWM_0_1 (1, 2)"}
        << QStringList{"periphs.HAL_MCPWM_0_1.params.priority=2"};
}

// Takes a row through the whole cycle: clear, set up, take a snapshot, validate, apply with the
// same patch. A refused patch has to leave the snapshot intact. An accepted one has to match the
// earlier report, the live configuration and the file loaded back.
void TstConfigPatch::patches()
{
    QFETCH(QString, setup);
    QFETCH(QString, patch);
    QFETCH(QStringList, findings);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, probes);

    // Drops what the row before applied, so a row can run alone or in any order.
    QVERIFY(CallTool("clear-config").value("success").toBool());
    // Calling ApplyConfigPatch directly goes round the validation that "apply-config" does first
    // and that would refuse this state. mid(9) cuts off the nine characters of "conflict:".
    if (setup.startsWith("conflict:")) {
        // A state no patch is let through to, as a project file edited by hand can hold it.
        ApplyConfigPatch(Json(setup.mid(9)));
    } else if (!setup.isEmpty()) {
        // Applied without "save", as only the state in memory is needed. A setup that is refused
        // fails the row here with its report instead of confusing the later checks.
        const QJsonObject prepared = CallTool("apply-config", {{"patch", Json(setup)}});
        QVERIFY2(prepared.value("applied").toBool(), qPrintable(JsonObjectToText(prepared)));
    }
    // Taken after the setup, so that only changes made by the patch under test can show up against
    // it.
    const QJsonObject before = ProjectConfigToJson();
    const QByteArray fileBefore = FileBytes(path);

    const QJsonObject report = CallTool("validate-config", {{"patch", Json(patch)}});
    // keys() comes sorted, so the expected names are in alphabetical order. A validation answer
    // has exactly these three members, and nothing that suggests the patch was applied.
    QCOMPARE(report.keys(), (QStringList{"errors", "valid", "warnings"}));
    QCOMPARE(Findings(report), findings);
    for (const QString &expected : messages) {
        // Splits at the first ": " only. "UNKNOWN_GPIO: GPIO not found: P9_9" gives the code
        // UNKNOWN_GPIO and the text "GPIO not found: P9_9", with its own colon kept.
        const QString code = expected.section(": ", 0, 0);
        // Several findings may share a code, so all their texts are gathered and one of them has
        // to match exactly. If none does, the list becomes the failure text.
        QStringList texts;
        for (const char *level : {"errors", "warnings"}) {
            for (const QJsonValue &entry : report.value(QLatin1String(level)).toArray()) {
                if (entry.toObject().value("code").toString() == code)
                    texts << entry.toObject().value("message").toString();
            }
        }
        QVERIFY2(texts.contains(expected.section(": ", 1)), qPrintable(texts.join('\n')));
    }
    // Warnings do not count against a patch: "valid" has to mean that there are no errors, and
    // nothing else.
    const bool valid = report.value("errors").toArray().isEmpty();
    QCOMPARE(report.value("valid").toBool(), valid);

    // The same patch goes to the second tool with no reset in between. If validating had changed
    // anything, the comparisons with the snapshot below would show it for a refused patch.
    const QJsonObject applied = CallTool("apply-config", {{"patch", Json(patch)}, {"save", true}});
    if (!valid) {
        // Refused whole: the answer is the report, nothing in memory or on disk changed.
        QCOMPARE(applied, report);
        // Compares the whole view, so a patch with one good and one bad part must not have its
        // good part applied.
        QCOMPARE(ProjectConfigToJson(), before);
        QCOMPARE(FileBytes(path), fileBefore);
        return;
    }
    // Compared as JSON values, so a missing member or one of another type fails too.
    QCOMPARE(applied.value("applied"), QJsonValue(true));
    QCOMPARE(applied.value("saved"), QJsonValue(true));
    // Validating beforehand must tell a client exactly what applying will report, warnings
    // included.
    QCOMPARE(applied.value("errors"), report.value("errors"));
    QCOMPARE(applied.value("warnings"), report.value("warnings"));
    const QJsonObject config = applied.value("config").toObject();
    // The configuration in the answer must be the one now in memory, not a copy from before the
    // normalisation.
    QCOMPARE(config, ProjectConfigToJson());
    // The key is put in front of the value again, so a failed comparison shows which probe it was.
    // Only the first '=' separates the two.
    for (const QString &probe : probes)
        QCOMPARE(probe.section('=', 0, 0) + '=' + Probe(config, probe.section('=', 0, 0)), probe);

    // The saved file holds exactly what the report showed.
    const QJsonObject loaded = CallTool("load-project", {{"path", path}});
    QVERIFY2(loaded.value("success").toBool(), qPrintable(ToolError(loaded)));
    QCOMPARE(JsonObjectToText(loaded.value("config").toObject()), JsonObjectToText(config));
}

// With no project open, both tools stop at a single finding. The other faults of the patch, such
// as "gen" being a number, are not looked at.
void TstConfigPatch::noProjectRefusesEveryPatch()
{
    QVERIFY(CallTool("close-project").value("success").toBool());
    const QJsonObject patch = Json(R"({"mcu":"x","gen":5,"edit":{"link":1}})");
    // The whole report is spelled out, level and path included, because the answer of
    // "apply-config" must be the same as that of "validate-config".
    const QJsonObject expected = Json(
        R"({"errors":[{"level":"error","path":"mcu","code":"NO_PROJECT","message":"No project loaded"}],"valid":false,"warnings":[]})");
    QCOMPARE(CallTool("validate-config", {{"patch", patch}}), expected);
    QCOMPARE(CallTool("apply-config", {{"patch", patch}, {"save", true}}), expected);
    // Asks the window itself, since the answer alone would not show a link of 1 having been
    // written.
    QCOMPARE(window->editConfig.link, 0);
    // validateWholePinout runs later and needs the project's chip, so the project is opened again.
    QVERIFY(CallTool("load-project", {{"path", path}}).value("success").toBool());
}

// An empty expectation means that the function has no partner. Only a final upper-case P or N
// after the channel number makes one, with or without a module number and with more than one digit
// in the channel.
void TstConfigPatch::complementaryMcpwmPinName_data()
{
    QTest::addColumn<QString>("af");
    QTest::addColumn<QString>("other");
    QTest::newRow("module 0, P") << "MCPWM0_CH1P" << "MCPWM0_CH1N";
    QTest::newRow("module 0, N") << "MCPWM0_CH1N" << "MCPWM0_CH1P";
    QTest::newRow("no module") << "MCPWM_CH12P" << "MCPWM_CH12N";
    QTest::newRow("no output letter") << "MCPWM_BKIN0" << "";
    QTest::newRow("text after the letter") << "MCPWM0_CH1PX" << "";
    QTest::newRow("lower case") << "mcpwm0_ch1p" << "";
}

// The partner has the same name with P and N exchanged, so the first two rows are each other's
// inverse.
void TstConfigPatch::complementaryMcpwmPinName()
{
    QFETCH(QString, af);
    QFETCH(QString, other);
    QCOMPARE(ComplementaryMcpwmPinName(af), other);
}

// "number" is what PatchInt returns, which is 0 for anything refused. That 0 looks the same as a
// real 0, so the "taken" column is needed to tell them apart.
void TstConfigPatch::patchInt_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("number");
    QTest::newRow("whole") << QJsonValue(-7) << true << -7;
    // JSON has one number type, so 3.0 counts as the integer 3. Only a fractional part or the size
    // rules a number out.
    QTest::newRow("whole as a double") << QJsonValue(3.0) << true << 3;
    // A double holds both this value and the next one exactly, so the two rows meet right at the
    // 32-bit limit without rounding.
    QTest::newRow("largest") << QJsonValue(2147483647.0) << true << 2147483647;
    QTest::newRow("beyond") << QJsonValue(2147483648.0) << false << 0;
    QTest::newRow("fraction") << QJsonValue(0.5) << false << 0;
    QTest::newRow("boolean") << QJsonValue(true) << false << 0;
    QTest::newRow("text") << QJsonValue("1") << false << 0;
}

// ReadPatchInt says whether the value is an acceptable integer, and PatchInt gives the number
// itself. Both must agree on what they accept.
void TstConfigPatch::patchInt()
{
    QFETCH(QJsonValue, value);
    QFETCH(bool, taken);
    QFETCH(int, number);
    int read = 0;
    QCOMPARE(ReadPatchInt(value, &read), taken);
    QCOMPARE(PatchInt(value), number);
}

// Every pin of the package set at once, and a peripheral pin that must be resolved.
void TstConfigPatch::validateWholePinout()
{
    // Clears any UART0_TXD left on a pin, since the error counted below depends on no pin carrying
    // it.
    QVERIFY(CallTool("clear-config").value("success").toBool());
    QJsonArray gpios;
    // Entries with a negative group are left out of the patch. Each of the others becomes an
    // output with PUE, which is valid but draws one warning per pin.
    for (const GPIOModel &gpio : window->GetCurrentMcu()->gpios) {
        if (gpio.group >= 0)
            gpios.append(QJsonObject{{"name", gpio.name}, {"af", "GPIO_Output"}, {"mode", "PUE"}, {"initValue", "1"}});
    }
    const QJsonObject patch{
        {"gpios", gpios},
        {"periphs", QJsonArray{QJsonObject{{"name", "HAL_UART_0"}, {"gpios", QJsonArray{QJsonObject{{"af", "UART0_TXD"}}}}}}}};
    QJsonObject report;
    // The body may be run many times to get a steady measurement. That works because validating
    // does not apply the patch, and the report kept is that of the last run.
    QBENCHMARK {
        report = ValidateConfigPatch(patch);
    }
    // The one error is the UART0_TXD element: it names no pin, and every pin in the patch has
    // become GPIO_Output, so none carries the function. GPIO_Output on many pins at once is no
    // conflict, or there would be more errors.
    QCOMPARE(report.value("errors").toArray().size(), 1);
    QCOMPARE(report.value("warnings").toArray().size(), gpios.size());
}

PW_TEST_MAIN(TstConfigPatch)
#include "tst_configpatch.moc"
