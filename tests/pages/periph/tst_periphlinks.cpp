// The pages that work through the pin page they live on: the TMP page's link to the ADC slot
// that converts its sensor, and the GPIO table page, whose table shows the pin records,
// whose edits go back into them and whose init lines come from them.

#include "periphpagefixture.h"

#include "pages/framework/genflags.h"
#include "pages/framework/cmytreewidget.h"
#include "pages/framework/formgpio.h"
#include "pages/periph/formperiphgpio.h"
#include "pages/periph/formperiphtmp.h"

#include "pwtest.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace PeriphPageFixture;

namespace {

// "pin,function,mode,level,label"
GpioConfig Record(const QString &text)
{
    // value() fills in what the text leaves out: "P0_6,UART0_TXD" gets "NULL" as mode and level
    // and an empty label. A field that is present but empty stays empty, as split keeps empty
    // parts and the default applies only past the end of the list.
    const QStringList f = text.split(QLatin1Char(','));
    return GpioConfig{f.value(0), f.value(1), f.value(2, QStringLiteral("NULL")), f.value(3, QStringLiteral("NULL")), f.value(4)};
}

// The table as "pin|direction|mode|level|label" rows.
QStringList TableRows(const QTreeWidget *table)
{
    QStringList rows;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        QStringList cells;
        // Empty cells are kept, so a row has the same number of separators whatever it holds: an
        // input without pull, level or label reads "P1_0|Input|||".
        for (int column = 0; column < FormPeriphGpio::ColumnCount; ++column)
            cells.append(table->topLevelItem(i)->text(column));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

QStringList HeaderTexts(const QTreeWidget *table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts.append(table->headerItem()->text(column));
    return texts;
}

} // namespace

// Works on one FormGPIO shared by the tests: Select puts an MCU on it, Load or a page edit changes
// its pins, and the results are read back from the pin records, the GPIO table or the generated
// lines. Tests that use the page therefore begin with Select, which clears what an earlier row
// left behind. The small look-up helpers search anew on each call, so that a test never has to
// hold on to a table row while an edit refills the table.
class TestPeriphLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tmpLink_data();
    void tmpLink();
    void tmpLinkIsASnapshot();
    void gpioModeMacro_data();
    void gpioModeMacro();
    void gpioTableAndInit_data();
    void gpioTableAndInit();
    void gpioEdits();
    void gpioDirectionEditor();
    void gpioTableSurvivesTreeRebuilds();
    void pullOptions_data();
    void pullOptions();
    void pinLabelInCallLine();

private:
    void Select(const QString &series, const QString &mcu);
    FormPeriph *Page(const QString &instance) const;
    FormPeriphGpio *GpioPage() const;
    QTreeWidgetItem *TableRow(const QString &gpioName) const;
    GpioConfig PinRecord(const QString &gpioName) const;
    void Load(const QStringList &records);

    // Created in initTestCase and deleted in cleanupTestCase. It has no parent, so nothing else
    // frees it.
    FormGPIO *pins = nullptr;
};

// Runs once for the whole class, not per row, which is why resetting the state is left to Select.
void TestPeriphLinks::initTestCase()
{
    pins = new FormGPIO;
    pins->resize(1200, 800);
}

void TestPeriphLinks::cleanupTestCase()
{
    delete pins;
}

void TestPeriphLinks::Select(const QString &series, const QString &mcu)
{
    SeriesModel *model = PeriphTest::Series(series);
    QVERIFY(model);
    // Also for the MCU shown already: every pin and page back to its default.
    pins->SetMCU(model->FindMcu(mcu));
    QVERIFY(pins->GetMCU());
}

// Compares the whole instance name, as in "HAL_ADC_0", and returns null when the selected MCU has
// no such page.
FormPeriph *TestPeriphLinks::Page(const QString &instance) const
{
    for (FormPeriph *page : pins->GetPeriphForms()) {
        if (page->periph.name == instance)
            return page;
    }
    return nullptr;
}

// Null when there is no GPIO page or the first one is of another class, because qobject_cast
// checks the real type.
FormPeriphGpio *TestPeriphLinks::GpioPage() const
{
    const QList<FormPeriph *> pages = pins->FindPeriphs(QStringLiteral("GPIO"));
    return pages.isEmpty() ? nullptr : qobject_cast<FormPeriphGpio *>(pages.first());
}

// Matches the pin name in column 0 and returns null for a pin without a row, which gpioEdits uses
// to show that a row is gone. Needs a GPIO page. Ask again after an edit instead of keeping the
// pointer, since a refill may have replaced the items.
QTreeWidgetItem *TestPeriphLinks::TableRow(const QString &gpioName) const
{
    QTreeWidget *table = GpioPage()->treeGPIO;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        if (table->topLevelItem(i)->text(0) == gpioName)
            return table->topLevelItem(i);
    }
    return nullptr;
}

// Reads the state from the pin page and not from the table, so a test can tell whether an edit
// really arrived there. An unknown pin gives a default record, whose empty fields then fail the
// comparison.
GpioConfig TestPeriphLinks::PinRecord(const QString &gpioName) const
{
    QList<GpioConfig> records;
    pins->GetPinRecords(records);
    for (const GpioConfig &record : qAsConst(records)) {
        if (record.name == gpioName)
            return record;
    }
    return GpioConfig();
}

// The map sorts by pin name, so the order of the texts does not matter, and a pin named twice
// keeps its last record. A mode with a comma cannot be passed this way, because Record splits at
// commas; gpioTableAndInit builds its map itself for that reason.
void TestPeriphLinks::Load(const QStringList &records)
{
    QMap<QString, GpioConfig> map;
    for (const QString &text : records) {
        const GpioConfig record = Record(text);
        map.insert(record.name, record);
    }
    pins->LoadPins(map);
}

// A link is the ADC instance and the macro of its sequence slot, joined by a comma: samp_seq7 on
// HAL_ADC_1 gives "HAL_ADC_1,HAL_ADC_SAMP_SEQUENCE_7". Without a match the fixed "not configured"
// text is expected.
void TestPeriphLinks::tmpLink_data()
{
    QTest::addColumn<QStringList>("adc0");
    QTest::addColumn<QStringList>("adc1");
    QTest::addColumn<QString>("link");

    QTest::newRow("no ADC samples the sensor") << QStringList{"samp_seq1=HAL_ADC_CHANNEL_3"} << QStringList{}
                                               << FormPeriphTmp::NotConfiguredText();
    QTest::newRow("another sensor's channel does not link") << QStringList{"samp_seq1=HAL_ADC_CHANNEL_TMP1"} << QStringList{}
                                                            << FormPeriphTmp::NotConfiguredText();
    QTest::newRow("only the second ADC samples it") << QStringList{} << QStringList{"samp_seq7=HAL_ADC_CHANNEL_TMP0"}
                                                    << "HAL_ADC_1,HAL_ADC_SAMP_SEQUENCE_7";
    // Slot 9 is set before slot 3, so taking the first edit would give the wrong answer. Slot 0 on
    // the second ADC is lower still but loses, because page order counts before slot number.
    QTest::newRow("both: the first ADC in page order, at its lowest slot")
        << QStringList{"samp_seq9=HAL_ADC_CHANNEL_TMP0", "samp_seq3=HAL_ADC_CHANNEL_TMP0"}
        << QStringList{"samp_seq0=HAL_ADC_CHANNEL_TMP0"} << "HAL_ADC_0,HAL_ADC_SAMP_SEQUENCE_3";
}

void TestPeriphLinks::tmpLink()
{
    QFETCH(QStringList, adc0);
    QFETCH(QStringList, adc1);
    QFETCH(QString, link);

    Select(QStringLiteral("zqv3m73x"), QStringLiteral("ZQV3T521E7K2"));
    Apply(*Page(QStringLiteral("HAL_ADC_0")), adc0, {});
    Apply(*Page(QStringLiteral("HAL_ADC_1")), adc1, {});

    // Collecting the records for saving refreshes the link.
    QList<PeriphConfig> records;
    pins->GetPeriphRecords(records);
    // Taken from the collected record and not from the page, so this checks what would be saved.
    // If the record were missing, the string would stay empty and match no expected link.
    QString stored;
    for (const PeriphConfig &record : qAsConst(records)) {
        if (record.name == QLatin1String("HAL_TMP_0"))
            stored = FindParamValue(record, QStringLiteral("adc_ch"));
    }
    QCOMPARE(stored, link);

    FormPeriph *tmp = Page(QStringLiteral("HAL_TMP_0"));
    // The example is compared with the flag off, so its state outside this test cannot change the
    // lines.
    const FlagScope rtt(g_rttEnabled, false);
    const QStringList example = tmp->GenExampleCode();
    if (link == FormPeriphTmp::NotConfiguredText()) {
        QVERIFY(example.isEmpty());
    } else {
        // The stored comma separates two call arguments, so the link turns into "HAL_ADC_1,
        // HAL_ADC_SAMP_SEQUENCE_7" in the call. replace() works in place, hence the copy. value(1)
        // gives an empty string for a list that is too short, so the test fails instead of
        // crashing.
        QCOMPARE(example.value(1), QStringLiteral("    tmp_value = HAL_TMP_GetTemperature(HAL_TMP_0, %1);")
                                       .arg(QString(link).replace(QLatin1Char(','), QStringLiteral(", "))));
    }
}

// The link is worked out on refresh and then stored as plain text. Code that reads adc_ch after an
// ADC edit has to call RefreshLinkedParams first, or it gets the old slot.
void TestPeriphLinks::tmpLinkIsASnapshot()
{
    Select(QStringLiteral("zqv3m73x"), QStringLiteral("ZQV3T521E7K2"));
    FormPeriph *adc = Page(QStringLiteral("HAL_ADC_1"));
    FormPeriph *tmp = Page(QStringLiteral("HAL_TMP_0"));
    adc->SetParamValue(QStringLiteral("samp_seq2"), QStringLiteral("HAL_ADC_CHANNEL_TMP0"));
    tmp->RefreshLinkedParams();
    QCOMPARE(tmp->GetParamValue(QStringLiteral("adc_ch")), QStringLiteral("HAL_ADC_1,HAL_ADC_SAMP_SEQUENCE_2"));

    // Editing the ADC page changes nothing until the next refresh.
    adc->SetParamValue(QStringLiteral("samp_seq2"), QStringLiteral("NULL"));
    QCOMPARE(tmp->GetParamValue(QStringLiteral("adc_ch")), QStringLiteral("HAL_ADC_1,HAL_ADC_SAMP_SEQUENCE_2"));
    tmp->RefreshLinkedParams();
    QCOMPARE(tmp->GetParamValue(QStringLiteral("adc_ch")), FormPeriphTmp::NotConfiguredText());
}

// The direction decides which other inputs count: an input looks at the pull but not the level, an
// output at the level but not the pull, an inout at both. Low adds _0, High adds _1, and an empty
// level adds nothing. Any other direction text ends as a plain input.
void TestPeriphLinks::gpioModeMacro_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("pull");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("macro");

    QTest::newRow("input") << "Input" << "" << "" << "HAL_GPIO_MODE_IN";
    QTest::newRow("input ignores the level") << "Input" << "" << "High" << "HAL_GPIO_MODE_IN";
    QTest::newRow("input pulled up ignores the level") << "Input" << "PUE" << "Low" << "HAL_GPIO_MODE_INUP";
    QTest::newRow("output") << "Output" << "" << "" << "HAL_GPIO_MODE_OUT";
    QTest::newRow("output low") << "Output" << "" << "Low" << "HAL_GPIO_MODE_OUT_0";
    QTest::newRow("output pulled up, high: the pull changes nothing") << "Output" << "PUE" << "High" << "HAL_GPIO_MODE_OUT_1";
    QTest::newRow("inout pulled up, low") << "InOut" << "PUE" << "Low" << "HAL_GPIO_MODE_INUPOUT_0";
    QTest::newRow("inout pulled up, high") << "InOut" << "PUE" << "High" << "HAL_GPIO_MODE_INUPOUT_1";
    QTest::newRow("inout pulled up") << "InOut" << "PUE" << "" << "HAL_GPIO_MODE_INUPOUT";
    // PODE alone is no pull-up, so the macro is INOUT and not INUPOUT.
    QTest::newRow("inout low") << "InOut" << "PODE" << "Low" << "HAL_GPIO_MODE_INOUT_0";
    QTest::newRow("inout high") << "InOut" << "" << "High" << "HAL_GPIO_MODE_INOUT_1";
    QTest::newRow("inout") << "InOut" << "" << "" << "HAL_GPIO_MODE_INOUT";
    // "inout" is not "InOut": the pull and the level are then ignored along with it.
    QTest::newRow("case matters") << "inout" << "PUE" << "Low" << "HAL_GPIO_MODE_IN";
    QTest::newRow("no direction") << "" << "PUE" << "High" << "HAL_GPIO_MODE_IN";
}

void TestPeriphLinks::gpioModeMacro()
{
    QFETCH(QString, direction);
    QFETCH(QString, pull);
    QFETCH(QString, level);
    QFETCH(QString, macro);
    QCOMPARE(FormPeriphGpio::GpioModeMacro(direction, pull, level), macro);
}

void TestPeriphLinks::gpioTableAndInit_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no GPIO pin: the enable and one blank")
        << QStringList{"P0_6,UART0_TXD"} << QStringList{} << QStringList{"HAL_GPIO_Enable();", ""};
    // The records come in mixed order. The table sorts them by pin name, while the init lines
    // group them first: inputs P0_3 and P1_0, then output P0_5, then inout P0_4, with one blank
    // between groups. P0_3 has a low level, but as an input it gets INUP without _0. The UART pin
    // appears in neither.
    QTest::newRow("grouped input, output, inout; labels as comments; never two blanks")
        << QStringList{"P1_0,GPIO_Input", "P0_5,GPIO_Output,PUE,DEFAULT_1", "P0_4,GPIO_InOut,PUE|PODE,DEFAULT_0",
                       "P0_3,GPIO_Input,PUE,DEFAULT_0,KEY", "P0_6,UART0_TXD"}
        << QStringList{"P0_3|Input|PUE|Low|KEY", "P0_4|InOut|PUE|PODE|Low|", "P0_5|Output|PUE|High|", "P1_0|Input|||"}
        << QStringList{"HAL_GPIO_Enable();",
                       "",
                       "HAL_GPIO_SetMode(HAL_GPIO_P0_3, HAL_GPIO_MODE_INUP);  // KEY",
                       "HAL_GPIO_SetMode(HAL_GPIO_P1_0, HAL_GPIO_MODE_IN);",
                       "",
                       "HAL_GPIO_SetMode(HAL_GPIO_P0_5, HAL_GPIO_MODE_OUT_1);",
                       "",
                       "HAL_GPIO_SetMode(HAL_GPIO_P0_4, HAL_GPIO_MODE_INUPOUT_0);"};
    // With one group there is no blank after it. A mode or level of "NULL" shows as an empty cell
    // and adds no suffix.
    QTest::newRow("outputs only") << QStringList{"P0_5,GPIO_Output", "P0_3,GPIO_Output,NULL,DEFAULT_0"}
                                  << QStringList{"P0_3|Output||Low|", "P0_5|Output|||"}
                                  << QStringList{"HAL_GPIO_Enable();", "", "HAL_GPIO_SetMode(HAL_GPIO_P0_3, HAL_GPIO_MODE_OUT_0);",
                                                 "HAL_GPIO_SetMode(HAL_GPIO_P0_5, HAL_GPIO_MODE_OUT);"};
}

// The records reach the table through the pin page's load (in pin-name order) and the init
// lines through its records (in diagram order).
void TestPeriphLinks::gpioTableAndInit()
{
    QFETCH(QStringList, records);
    QFETCH(QStringList, table);
    QFETCH(QStringList, expected);

    Select(QStringLiteral("zqv3m41x"), QStringLiteral("ZQV3M410F6P7"));
    // Mode lists hold commas, so the records are built one field at a time here.
    QMap<QString, GpioConfig> map;
    for (const QString &text : records) {
        GpioConfig record = Record(text);
        // The test data writes "PUE|PODE" because Record would split at the comma; the real
        // separator goes back in before the load.
        record.mode.replace(QLatin1Char('|'), QLatin1Char(','));
        map.insert(record.name, record);
    }
    pins->LoadPins(map);

    FormPeriphGpio *page = GpioPage();
    QVERIFY(page);
    // The reverse of the replacement above. Since "|" also separates the cells, the expected P0_4
    // row reads "P0_4|InOut|PUE|PODE|Low|", with one bar more than the others.
    QCOMPARE(TableRows(page->treeGPIO).replaceInStrings(QStringLiteral("PUE,PODE"), QStringLiteral("PUE|PODE")), table);
    QVERIFY(SameLines(page->GenInitCode(), PeriphTest::Lines(expected)));
}

// Calls the page's change handlers directly, as its editors would, and checks the pin record and
// the table row after them. The steps build on each other: the pull and level checks need P0_5 to
// be InOut already.
void TestPeriphLinks::gpioEdits()
{
    Select(QStringLiteral("zqv3m41x"), QStringLiteral("ZQV3M410F6P7"));
    Load({QStringLiteral("P0_5,GPIO_Output"), QStringLiteral("P0_3,GPIO_Input,NULL,NULL,BOARD")});
    FormPeriphGpio *page = GpioPage();

    // The direction the row already shows changes nothing.
    page->handleDirectionChanged(TableRow(QStringLiteral("P0_5")), QStringLiteral("Output"));
    QCOMPARE(PinRecord(QStringLiteral("P0_5")).af, QStringLiteral("GPIO_Output"));

    page->handleDirectionChanged(TableRow(QStringLiteral("P0_5")), QStringLiteral("InOut"));
    QCOMPARE(PinRecord(QStringLiteral("P0_5")).af, QStringLiteral("GPIO_InOut"));
    QCOMPARE(TableRow(QStringLiteral("P0_5"))->text(1), QStringLiteral("InOut"));

    // Pull and level go into the record, normalised with the open-drain rule of an InOut pin.
    page->handlePueChanged(TableRow(QStringLiteral("P0_5")), QStringLiteral("PUE"));
    page->handleInitLevelChanged(TableRow(QStringLiteral("P0_5")), QStringLiteral("High"));
    const GpioConfig inout = PinRecord(QStringLiteral("P0_5"));
    // Only PUE was chosen; PODE is added because the pin is InOut. Both are looked for separately,
    // so their order in the text is left open.
    QVERIFY2(inout.mode.contains(QLatin1String("PUE")) && inout.mode.contains(QLatin1String("PODE")), qPrintable(inout.mode));
    QCOMPARE(inout.initValue, QStringLiteral("DEFAULT_1"));
    // The cell shows the mode as the record holds it after normalising, not the text that was
    // chosen.
    QCOMPARE(TableRow(QStringLiteral("P0_5"))->text(2), inout.mode);
    QCOMPARE(TableRow(QStringLiteral("P0_5"))->text(3), QStringLiteral("High"));
    // InOut with PUE and High gives INUPOUT_1, so the edits reach the generated code as well. The
    // four leading blanks are part of the line.
    QVERIFY(page->GenInitCode().contains(QStringLiteral("    HAL_GPIO_SetMode(HAL_GPIO_P0_5, HAL_GPIO_MODE_INUPOUT_1);")));

    page->handleInitLevelChanged(TableRow(QStringLiteral("P0_5")), QString());
    // An empty choice is stored as the word "NULL", not as an empty string.
    QCOMPARE(PinRecord(QStringLiteral("P0_5")).initValue, QStringLiteral("NULL"));

    // A typed label wins over the record's until it is cleared.
    page->handleUserLabelChanged(TableRow(QStringLiteral("P0_3")), QStringLiteral("LED"));
    QCOMPARE(PinRecord(QStringLiteral("P0_3")).userLabel, QStringLiteral("LED"));
    QCOMPARE(TableRow(QStringLiteral("P0_3"))->text(4), QStringLiteral("LED"));
    // Reloads the same pin with another label, which must not replace the typed "LED". Clearing
    // the typed label further down makes the same load show "FROMFILE".
    Load({QStringLiteral("P0_3,GPIO_Input,NULL,NULL,FROMFILE")});
    QCOMPARE(TableRow(QStringLiteral("P0_3"))->text(4), QStringLiteral("LED"));
    page->handleUserLabelChanged(TableRow(QStringLiteral("P0_3")), QString());
    Load({QStringLiteral("P0_3,GPIO_Input,NULL,NULL,FROMFILE")});
    QCOMPARE(TableRow(QStringLiteral("P0_3"))->text(4), QStringLiteral("FROMFILE"));

    // Selecting a row highlights its pin.
    QSignalSpy highlighted(page, &FormBase::sigTreeGPIOSelChanged);
    TableRow(QStringLiteral("P0_3"))->setSelected(true);
    QCOMPARE(highlighted.count(), 1);
    QCOMPARE(highlighted.first().at(0).toStringList(), QStringList{QStringLiteral("P0_3")});
    QCOMPARE(highlighted.first().at(1).toStringList(), QStringList{QStringLiteral("P0_3")});

    // An empty direction gives the pin up; the refill drops its row.
    page->handleDirectionChanged(TableRow(QStringLiteral("P0_3")), QString());
    // The pin may keep or get some other function; the test only asks that it is no longer a GPIO
    // one.
    QVERIFY(!PinRecord(QStringLiteral("P0_3")).af.startsWith(QLatin1String("GPIO_")));
    QVERIFY(!TableRow(QStringLiteral("P0_3")));

    // No row: nothing.
    page->handlePueChanged(nullptr, QStringLiteral("PUE"));
    page->handleUserLabelChanged(nullptr, QStringLiteral("X"));
}

// A click opens the direction list; choosing in it reaches the pin.
void TestPeriphLinks::gpioDirectionEditor()
{
    Select(QStringLiteral("zqv3m41x"), QStringLiteral("ZQV3M410F6P7"));
    Load({QStringLiteral("P0_4,GPIO_Input")});
    FormPeriphGpio *page = GpioPage();
    pins->show();
    QVERIFY(QTest::qWaitForWindowExposed(pins));
    // Finds the list entry by the page pointer stored under Qt::UserRole, not by its text, and
    // clicks its middle to bring the page forward.
    for (int i = 0; i < pins->PeriphList()->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = pins->PeriphList()->topLevelItem(i);
        if (item->data(0, Qt::UserRole).value<FormPeriph *>() != page)
            continue;
        const QRect entry = pins->PeriphList()->visualItemRect(item);
        QTest::mouseClick(pins->PeriphList()->viewport(), Qt::LeftButton, {}, entry.center());
    }
    QTRY_VERIFY(page->isVisible());
    QTreeWidget *table = page->treeGPIO;
    QTreeWidgetItem *row = TableRow(QStringLiteral("P0_4"));
    // The item's rectangle spans the row, so its left edge is moved past column 0 to land the
    // click in the direction column.
    const QRect cell = table->visualItemRect(row).adjusted(table->columnWidth(0) + 2, 0, 0, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(5, cell.height() / 2));
    QComboBox *combo = nullptr;
    // The editor opens some time after the click, so the search is repeated until it finds a combo
    // box. The inner brackets mark the assignment as intended and keep its result for the lines
    // below.
    QTRY_VERIFY((combo = table->viewport()->findChild<QComboBox *>()));
    QCOMPARE(combo->currentText(), QStringLiteral("Input"));
    combo->setCurrentText(QStringLiteral("Output"));
    // The record has to change at once, while the table may follow from the event loop, so only
    // the next check waits.
    QCOMPARE(PinRecord(QStringLiteral("P0_4")).af, QStringLiteral("GPIO_Output"));
    QTRY_COMPARE(TableRow(QStringLiteral("P0_4"))->text(1), QStringLiteral("Output"));
    page->grab().save(PwTest::OutputDir() + QStringLiteral("/gpio_table_page.png"));
    pins->hide();
}

// The GPIO page shows pins where other pages show a function tree. The general rebuild calls must
// therefore neither clear its rows nor replace its headers.
void TestPeriphLinks::gpioTableSurvivesTreeRebuilds()
{
    Select(QStringLiteral("zqv3m41x"), QStringLiteral("ZQV3M410F6P7"));
    Load({QStringLiteral("P0_4,GPIO_Input"), QStringLiteral("P0_5,GPIO_Output")});
    FormPeriphGpio *page = GpioPage();
    const QStringList headers{QStringLiteral("引脚名称"), QStringLiteral("输入输出"), QStringLiteral("引脚模式"),
                              QStringLiteral("初始化电平"), QStringLiteral("用户标签")};
    const QStringList rows = TableRows(page->treeGPIO);
    // Makes sure the later comparisons do not pass on two empty tables.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(HeaderTexts(page->treeGPIO), headers);

    // The function-tree rebuild of the other pages leaves the table alone, even for a model
    // that lists functions.
    page->periph.pins = QStringList{QStringLiteral("GPIO_Input")};
    // The model now lists a function, so a rebuild that did not leave this page out would have
    // something to put in the table.
    page->FillGPIOTree();
    QCOMPARE(TableRows(page->treeGPIO), rows);
    page->ReloadParams();
    QCOMPARE(HeaderTexts(page->treeGPIO), headers);
    QCOMPARE(TableRows(page->treeGPIO), rows);
}

// The first option is an empty text, meaning no pull, and it is offered even for an unknown or
// empty pin name, so the list is not empty in any of these rows.
void TestPeriphLinks::pullOptions_data()
{
    QTest::addColumn<QString>("gpioName");
    QTest::addColumn<QStringList>("options");

    QTest::newRow("a pin that can pull up") << "P0_3" << QStringList{"", "PUE"};
    QTest::newRow("a pin the MCU does not have") << "P9_9" << QStringList{""};
    QTest::newRow("no pin") << "" << QStringList{""};
}

void TestPeriphLinks::pullOptions()
{
    QFETCH(QString, gpioName);
    QFETCH(QStringList, options);
    Select(QStringLiteral("zqv3m41x"), QStringLiteral("ZQV3M410F6P7"));
    QCOMPARE(GpioPage()->PullOptions(gpioName), options);
}

// The label belongs to the pin record, yet it must show up behind the call line of whichever page
// uses the pin, here the transmit line of HAL_UART_1. The whole line is compared, including the
// indent and the two blanks before the comment.
void TestPeriphLinks::pinLabelInCallLine()
{
    Select(QStringLiteral("zqv3m41x"), QStringLiteral("ZQV3M410F6P7"));
    Load({QStringLiteral("P0_6,UART1_TXD,NULL,NULL,DEBUG_TX")});
    FormPeriph *uart = Page(QStringLiteral("HAL_UART_1"));
    QVERIFY(uart);
    QVERIFY(uart->GenInitCode().contains(QStringLiteral("    HAL_UART_SetGpioTx(HAL_UART_1, HAL_GPIO_P0_6);  // DEBUG_TX")));
}

// As Q_OBJECT is used inside this .cpp, the moc output has to be included here or the class would
// not link.
PW_TEST_MAIN(TestPeriphLinks)
#include "tst_periphlinks.moc"
