// The JSON views of the live project, on a fixture project opened in a real main window.

#include "mcp/configviews.h"

#include "app/mainwindow.h"
#include "pages/framework/formgpio.h"
#include "project/projectfile.h"

#include "chipmodel.h"

#include "pwtest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// The keys come back sorted, so expected lists are written in alphabetical order. A value that is
// not an object gives an empty list.
QStringList Keys(const QJsonValue &value)
{
    return value.toObject().keys();
}

// Returns the first match. Without one the result is an empty object whose members read as
// undefined, so a comparison with false fails too, and a missing entry is not taken for an
// inactive one.
QJsonObject ByName(const QJsonValue &array, const QString &name)
{
    for (const QJsonValue &entry : array.toArray()) {
        if (entry.toObject().value("name").toString() == name)
            return entry.toObject();
    }
    return QJsonObject();
}

} // namespace

// The slots run in declaration order and depend on it: the first test needs the global window to
// be null, projectConfig then creates the window and opens the project, and periphAfView reads
// that same project. The remaining tests work on records built in place.
class TstConfigViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void withoutWindow();
    void projectConfig();
    void periphAfView();
    void gpioEntry_data();
    void gpioEntry();
    void midwareEntry();
    void paramsValueToObject_data();
    void paramsValueToObject();

private:
    QTemporaryDir dir;
    // Stays null until projectConfig creates the window, and is deleted in the final cleanup.
    MainWindow *window = nullptr;
};

// The window is not created here because withoutWindow has to run before there is one.
void TstConfigViews::initTestCase()
{
    QVERIFY(dir.isValid());
}

// The global is cleared before the window goes. If projectConfig did not get as far as creating
// it, the delete acts on null and does nothing.
void TstConfigViews::cleanupTestCase()
{
    g_mainWindow = nullptr;
    delete window;
}

void TstConfigViews::withoutWindow()
{
    // Guards the order of the tests: with a window already set, the empty results below would not
    // be the ones to expect.
    QVERIFY(!g_mainWindow);
    QCOMPARE(GenToJson(), QJsonObject());
    QCOMPARE(EditToJson(), QJsonObject());
    QCOMPARE(McuToJson(nullptr), QJsonObject());

    // An MCU the database lists without a series still shows all its other members.
    MCUModel bare;
    // The series of this model is left unset, and the view has to cope with that.
    bare.name = QStringLiteral("X1");
    bare.pinNum = 24;
    const QJsonObject mcu = McuToJson(&bare);
    // The same number of members as the key list in projectConfig, so the missing series does not
    // drop its key.
    QCOMPARE(mcu.size(), 15);
    // An empty string differs from an undefined value, so this also shows that the key is present.
    QCOMPARE(mcu.value("series"), QJsonValue(QString()));
    QCOMPARE(mcu.value("pinNum"), QJsonValue(24));
}

// Writes a project file, opens it in a real window and compares the view section by section. The
// values thus pass through the file and the pages before they reach the JSON.
void TstConfigViews::projectConfig()
{
    ProjectFileContent content;
    content.series = QStringLiteral("zqv3m41x");
    content.mcuName = QStringLiteral("ZQV3M410F6P7");
    content.gen.projName = QStringLiteral("demo");
    content.gen.projDir = dir.path();
    content.gen.ide = QStringLiteral("iar");
    // Just some of the switches are set. copyProj and genPlatform are left alone, so the true and
    // false expected for them below are what unset members turn into.
    content.gen.copyLib = false;
    content.gen.genExample = true;
    content.link = 2;
    content.clock = 4000;
    content.eraseAll = true;
    // The second pin carries its level inside the mode text, as "PUE,DEFAULT_1", and has no label.
    // Both matter for the expected pin entries below.
    content.gpios = {{"P0_3", "UART0_TXD", "PUE", "NULL", QStringLiteral("串口发送")},
                     {"P0_4", "UART0_RXD", "PUE,DEFAULT_1", "NULL", ""}};
    PeriphConfig uart;
    uart.activated = true;
    uart.name = QStringLiteral("HAL_UART_0");
    uart.periphType = QStringLiteral("UART");
    content.periphs = {uart};
    const QString path = dir.filePath(QStringLiteral("demo.pinproj"));
    QString error;
    QVERIFY2(WriteProjectFile(path, WriteProjectDocument(content), &error), qPrintable(error));

    window = new MainWindow(nullptr);
    // Set before the pages are built and before the view is asked for, since ProjectConfigToJson
    // takes no window as an argument.
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
    QVERIFY2(window->OpenProj(path), qPrintable(window->loadError));

    const QJsonObject config = ProjectConfigToJson();
    QCOMPARE(config.keys(), (QStringList{"edit", "gen", "gpios", "mcu", "midwares", "periphs"}));

    const QJsonObject mcu = config.value("mcu").toObject();
    QCOMPARE(mcu.keys(), (QStringList{"brand", "cpuCore", "deviceSubFunctions", "flashSize", "gateDriverFunctions",
                                      "mcuVer", "name", "options", "package", "pinNum", "pkgDriverVer",
                                      "productType", "series", "subFamilySuffix", "temperature"}));
    QCOMPARE(mcu.value("series").toString(), QStringLiteral("zqv3m41x"));
    QCOMPARE(mcu.value("name").toString(), QStringLiteral("ZQV3M410F6P7"));
    // The project content above gives just the series and the name of the MCU. The pin count and
    // the temperature range belong to the chip model found through them.
    QCOMPARE(mcu.value("pinNum"), QJsonValue(24));
    QCOMPARE(mcu.value("temperature").toString(), QStringLiteral("-40~105℃"));

    const QJsonObject gen = config.value("gen").toObject();
    QCOMPARE(gen.size(), 9);
    QCOMPARE(gen.value("projName").toString(), QStringLiteral("demo"));
    QCOMPARE(gen.value("ide").toString(), QStringLiteral("iar"));
    QCOMPARE(gen.value("copyLib"), QJsonValue(false));
    QCOMPARE(gen.value("copyProj"), QJsonValue(true));
    QCOMPARE(gen.value("genExample"), QJsonValue(true));
    QCOMPARE(gen.value("genPlatform"), QJsonValue(false));
    QCOMPARE(gen.value("genEna"), QJsonValue(0));

    // The erase-all flag is a number, not a JSON boolean.
    QCOMPARE(config.value("edit").toObject(),
             (QJsonObject{{"link", 2}, {"clock", 4000}, {"eraseAll", 1}}));

    // Only pins with a GPIO selected; the level moved out of the mode into the initial value.
    QCOMPARE(config.value("gpios").toArray(),
             (QJsonArray{QJsonObject{{"name", "P0_3"},
                                     {"af", "UART0_TXD"},
                                     {"mode", "PUE"},
                                     {"initValue", "NULL"},
                                     {"userLabel", QStringLiteral("串口发送")}},
                         QJsonObject{{"name", "P0_4"}, {"af", "UART0_RXD"}, {"mode", "PUE"}, {"initValue", "DEFAULT_1"}}}));

    // There is one entry for each peripheral form, whether or not the project mentions it.
    const QJsonArray periphs = config.value("periphs").toArray();
    QCOMPARE(periphs.size(), window->GetFormGPIO()->GetPeriphForms().size());
    for (const QJsonValue &entry : periphs)
        QCOMPARE(Keys(entry), (QStringList{"activated", "name", "params", "type"}));
    QCOMPARE(ByName(periphs, "HAL_UART_0").value("activated"), QJsonValue(true));
    QCOMPARE(ByName(periphs, "HAL_UART_0").value("type"), QJsonValue("UART"));
    // This peripheral is not in the project file, and it is still listed, as not activated.
    QCOMPARE(ByName(periphs, "HAL_UART_1").value("activated"), QJsonValue(false));

    const QJsonArray midwares = config.value("midwares").toArray();
    QCOMPARE(midwares.size(), window->GetFormGPIO()->GetMidwareForms().size());
    QCOMPARE(ByName(midwares, "UDS").value("type"), QJsonValue("UDS"));
}

void TstConfigViews::periphAfView()
{
    // The window comes from projectConfig. If that test stopped early, this one ends here instead
    // of following a null pointer.
    QVERIFY(window && window->GetCurrentMcu());
    // Collects the current MCU and the pin settings, so the view is computed from the opened
    // project and not from hand-written records.
    ProjectSnapshot snapshot;
    snapshot.Collect();
    const PeriphModel uart = window->GetCurrentMcu()->series->FindPeriph(QStringLiteral("HAL_UART_0"));
    // For each function of the peripheral, "avails" lists the pins that offer it and "currentGpio"
    // the one that has it selected. UART0_TXD could be on P0_3 or P1_6 and is on P0_3. The receive
    // pin has an empty label, so its entry has no userLabel key.
    QCOMPARE(PeriphAfViewToJson(uart, snapshot.mcu, snapshot.gpios),
             (QJsonArray{QJsonObject{{"af", "UART0_TXD"},
                                     {"avails", QJsonArray{"P0_3", "P1_6"}},
                                     {"writable", true},
                                     {"currentGpio", "P0_3"},
                                     {"userLabel", QStringLiteral("串口发送")}},
                         QJsonObject{{"af", "UART0_RXD"},
                                     {"avails", QJsonArray{"P0_4"}},
                                     {"writable", true},
                                     {"currentGpio", "P0_4"}}}));

    // Empty and "NULL" names are skipped; a function no GPIO offers has no GPIOs and no carrier.
    PeriphModel odd;
    // Three names go in and one entry comes out.
    odd.pins = QStringList{"", "NULL", "NOPE"};
    QCOMPARE(PeriphAfViewToJson(odd, snapshot.mcu, snapshot.gpios),
             (QJsonArray{QJsonObject{{"af", "NOPE"}, {"avails", QJsonArray()}, {"writable", true}, {"currentGpio", ""}}}));

    // A later pin with the same function wins.
    QList<GpioConfig> twice{{"P0_3", "UART0_TXD", "NULL", "NULL", "a"}, {"P1_6", "UART0_TXD", "NULL", "NULL", ""}};
    // Both pins claim UART0_TXD, and P1_6 stands second. The label must follow the winning pin:
    // P0_3 has "a", P1_6 has none, so no label may remain from the first match.
    const QJsonObject later = PeriphAfViewToJson(uart, snapshot.mcu, twice).at(0).toObject();
    QCOMPARE(later.value("currentGpio").toString(), QStringLiteral("P1_6"));
    QVERIFY(!later.contains("userLabel"));
}

// The last column packs the expected function, mode, initial value and label into one text,
// separated by bars.
void TstConfigViews::gpioEntry_data()
{
    QTest::addColumn<QString>("af");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("initValue");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    // The mode holds nothing but a level. Once that has moved to the initial value, the mode is
    // left as NULL.
    QTest::newRow("level moves out of the mode") << "GPIO_Output" << "DEFAULT_1" << "" << ""
                                                 << "GPIO_Output|NULL|DEFAULT_1|";
    QTest::newRow("no function reads NULL") << "NULL" << "" << "" << "" << "NULL|NULL|NULL|";
    // The spelling is normalised as well: "pue" becomes PUE and "High" becomes DEFAULT_1. The
    // label is kept although no function is selected.
    QTest::newRow("empty function reads NULL") << "" << "pue" << "High" << "x" << "NULL|PUE|DEFAULT_1|x";
    // The mode stays PUE for GPIO_InOut, and the short level "0" becomes DEFAULT_0.
    QTest::newRow("open-drain rule not applied") << "GPIO_InOut" << "PUE" << "0" << "" << "GPIO_InOut|PUE|DEFAULT_0|";
}

void TstConfigViews::gpioEntry()
{
    QFETCH(QString, af);
    QFETCH(QString, mode);
    QFETCH(QString, initValue);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    const GpioConfig record{"P0_1", af, mode, initValue, label};
    const QJsonObject entry = GpioConfigToJson(record);
    QCOMPARE(entry.value("name").toString(), QStringLiteral("P0_1"));
    // A missing member reads as an empty text here, so the joined form can't tell a missing label
    // from an empty one.
    QCOMPARE(QStringList({entry.value("af").toString(), entry.value("mode").toString(),
                          entry.value("initValue").toString(), entry.value("userLabel").toString()})
                 .join('|'),
             shown);
    // Closes that gap: the key must be absent when the label is empty.
    QCOMPARE(entry.contains("userLabel"), !label.isEmpty());
}

void TstConfigViews::midwareEntry()
{
    MidwareConfig plain;
    plain.name = QStringLiteral("UDS");
    plain.midwareType = QStringLiteral("UDS");
    plain.params = {ParamValue(QStringLiteral("id"), QStringLiteral("7"))};
    // The whole object is compared, so this also shows that a middleware without tasks or fifos
    // gets no such keys. The parameter value stays the text "7".
    QCOMPARE(MidwareConfigToJson(plain),
             (QJsonObject{{"name", "UDS"},
                          {"type", "UDS"},
                          {"activated", false},
                          {"params", QJsonArray{QJsonObject{{"name", "id"}, {"value", "7"}}}}}));

    MidwareConfig rtos;
    rtos.activated = true;
    rtos.name = QStringLiteral("RTOS");
    rtos.midwareType = QStringLiteral("RTOS");
    // The two tasks keep their order, and the negative priority must come through unchanged.
    rtos.tasks = {{QStringLiteral("motor"), 3, 256}, {QStringLiteral("comm"), -1, 128}};
    rtos.fifos = {{QStringLiteral("rx"), 512}};
    const QJsonObject entry = MidwareConfigToJson(rtos);
    QCOMPARE(entry.value("tasks").toArray(),
             (QJsonArray{QJsonObject{{"name", "motor"}, {"prio", 3}, {"size", 256}},
                         QJsonObject{{"name", "comm"}, {"prio", -1}, {"size", 128}}}));
    QCOMPARE(entry.value("fifos").toArray(), (QJsonArray{QJsonObject{{"name", "rx"}, {"size", 512}}}));
    QCOMPARE(entry.value("params").toArray(), QJsonArray());
}

// Parameters may come as an object or as an array of name and value pairs, and both end up as one
// object keyed by name.
void TstConfigViews::paramsValueToObject_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QJsonObject>("object");
    QTest::newRow("object unchanged") << QJsonValue(QJsonObject{{"baud", "1"}, {"x", true}})
                                      << QJsonObject{{"baud", "1"}, {"x", true}};
    // The first element sets baud to "1", the second has no name and is skipped, and the third
    // replaces the value with the number 2, which is not turned into text.
    QTest::newRow("array: nameless skipped, later wins, number kept")
        << QJsonValue(QJsonArray{QJsonObject{{"name", "baud"}, {"value", "1"}}, QJsonObject{{"value", "9"}},
                                 QJsonObject{{"name", "baud"}, {"value", 2}}})
        << QJsonObject{{"baud", 2}};
    // Elements that are not objects are skipped, and so is one whose name is the number 5. The
    // value false is kept as a boolean.
    QTest::newRow("array: odd elements") << QJsonValue(QJsonArray{3, "a", QJsonObject{{"name", 5}, {"value", 1}},
                                                                   QJsonObject{{"name", "on"}, {"value", false}}})
                                         << QJsonObject{{"on", false}};
    // A value that is neither object nor array gives an empty object. The text is not parsed,
    // although it looks like an assignment.
    QTest::newRow("string") << QJsonValue("baud=1") << QJsonObject();
    QTest::newRow("null") << QJsonValue() << QJsonObject();
    // Undefined is what QJsonObject::value() returns for an absent key, so a caller can pass a
    // lookup result on without checking it first.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QJsonObject();
}

void TstConfigViews::paramsValueToObject()
{
    QFETCH(QJsonValue, value);
    QFETCH(QJsonObject, object);
    QCOMPARE(ParamsValueToObject(value), object);
}

// The class with Q_OBJECT is defined in this source file, so its moc file is included after the
// class definition.
PW_TEST_MAIN(TstConfigViews)
#include "tst_configviews.moc"
