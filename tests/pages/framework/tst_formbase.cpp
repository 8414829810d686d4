// The page bases: call-line helpers, parameter and GPIO trees, value loading and collecting,
// pin assignment, label copy, the factories and the multi-selection editor.

#include "pagefixture.h"

#include "pages/framework/formmidware.h"
#include "pages/framework/formmidwarecommon.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/formperiphcommon.h"
#include "pages/framework/mainclock.h"

#include "modalanswer.h"
#include "pubactions.h"
#include "pwtest.h"

#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTreeWidget>

namespace {

// One call of OnParamChanged. The blocked flag tells whether the parameter tree's signals were off
// at that moment, which differs between building the tree and loading values.
struct Report
{
    QString name;
    QString value;
    bool blocked;
};

// A peripheral page that records what the base tells it.
class RecordingPage : public FormPeriphCommon
{
public:
    // Only notes the call and changes nothing, so the page under test behaves as the base does. It
    // reads treeParam, so the tree must exist before the first report.
    void OnParamChanged(const ParamModel &param, const QString &value) override
    {
        reports.append({param.name, value, treeParam->signalsBlocked()});
    }
    // The tests fill labelChoices themselves; when it is left empty, the page offers no labels to
    // choose from.
    QStringList UserLabelChoices() const override { return labelChoices; }

    QList<Report> reports;
    QStringList labelChoices;
};

// Brings a page to its ready state step by step, for pages the factory cannot make. The instance
// comes first because the row filter compares against it, and the MCU must be set before the two
// fill steps: without one both trees stay empty. Filling the parameter tree already reports its
// rows, so tests that count reports clear them afterwards.
void Build(FormPeriph &page, PageFixture::Chip &chip, const PeriphModel &model)
{
    page.periph = model;
    page.SetupTrees();
    page.SetMCU(&chip.mcu);
    page.BuildParamTree();
    page.FillGPIOTree();
}

// Reads the top-level rows from top to bottom, so comparing the result checks order and count of
// the rows as well as their texts.
QStringList Column(QTreeWidget *tree, int column)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(column);
    return texts;
}

// Finds a row by the exact text of its first column; the first match wins. Callers use the result
// at once, so they may ask only for names the tree holds.
QTreeWidgetItem *Row(QTreeWidget *tree, const QString &name)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == name)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

// A page whose second tree is a table of its own, as the GPIO table and middleware pages have.
class OwnTablePage : public FormPeriphCommon
{
public:
    // Sets treeGPIO itself, since this override replaces the base's version that would do it, and
    // gives the table two columns in place of the usual four.
    void InitGPIOTree(QTreeWidget *tree) override
    {
        treeGPIO = tree;
        tree->setHeaderLabels({QStringLiteral("任务"), QStringLiteral("优先级")});
    }
};

} // namespace

// Qt Test runs each slot once per row of the "_data" slot with the same name. Each test builds its
// own chip and page, so values do not leak from one to the next; the language setting is the one
// thing shared, and the tests that switch it put it back to 0.
class TestFormBase : public QObject
{
    Q_OBJECT

private slots:
    void callLine_data();
    void callLine();
    void blankLine_data();
    void blankLine();
    void irqEnable_data();
    void irqEnable();
    void gpioCall();
    void functionNames();
    void treeFilters();
    void middlewareShowsAll();
    void loadAndCollect();
    void notifications();
    void gpioTree();
    void assignGPIO_data();
    void assignGPIO();
    void gpioUsesAndSync();
    void gpioSelectionAndUse();
    void labelCopy_data();
    void labelCopy();
    void factories_data();
    void factories();
    void reloadKeepsValues();
    void ownTableKeepsHeaders();
    void headersTranslatedHoweverBuilt_data();
    void headersTranslatedHoweverBuilt();
    void multiCheck_data();
    void multiCheck();
    void pageDeletedDuringDialog();
    void tipText_data();
    void tipText();
    void englishTipText();
    void timerAccessors_data();
    void timerAccessors();
    void prescalerLookup();
    void renderPage();
};

// The expected lines include the indent of four spaces and the closing semicolon. An empty
// argument keeps its place, "F(a, );", so that a missing value shows up in the generated code and
// does not shift the others.
void TestFormBase::callLine_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("line");
    QTest::newRow("one argument") << "HAL_TIMER_Enable" << QStringList{"HAL_TIMER_0"} << "    HAL_TIMER_Enable(HAL_TIMER_0);";
    QTest::newRow("no arguments") << "HAL_Init" << QStringList{} << "    HAL_Init();";
    QTest::newRow("two arguments") << "F" << QStringList{"a", "b"} << "    F(a, b);";
    QTest::newRow("empty argument kept") << "F" << QStringList{"a", ""} << "    F(a, );";
}

// Checks the formatter and the appending helper against the same text. The list starts with "x" to
// show that AppendCall adds behind what is there. The one-argument shortcut is compared just for
// rows with a single argument.
void TestFormBase::callLine()
{
    QFETCH(QString, function);
    QFETCH(QStringList, args);
    QFETCH(QString, line);
    QCOMPARE(FormBase::FormatCallLine(function, args), line);
    QStringList lines{QStringLiteral("x")};
    FormBase::AppendCall(lines, function, args);
    QCOMPARE(lines, (QStringList{QStringLiteral("x"), line}));
    if (args.size() == 1)
        QCOMPARE(FormBase::FormatCallLineOne(function, args.first()), line);
}

// Blank lines never pile up: a list that already ends in an empty string stays as it is, while an
// empty list does get one.
void TestFormBase::blankLine_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("empty list gets one") << QStringList{} << QStringList{""};
    QTest::newRow("after a line") << QStringList{"a"} << QStringList{"a", ""};
    QTest::newRow("already blank: unchanged") << QStringList{"a", ""} << QStringList{"a", ""};
}

// The list is changed in place, so "before" holds the result when it is compared.
void TestFormBase::blankLine()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    FormBase::AppendBlankLine(before);
    QCOMPARE(before, after);
}

// Both "" and "0" mean that no interrupt is chosen, and then not even the blank line is added.
// Otherwise the output is a blank line, one call per source in the order of the value, and the
// module call with the priority. "UART_RX | UART_TX" with priority 2 gives four lines behind the
// "x".
void TestFormBase::irqEnable_data()
{
    QTest::addColumn<QString>("ie");
    QTest::addColumn<QString>("priority");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty: nothing") << "" << "2" << QStringList{"x"};
    QTest::newRow("zero: nothing") << "0" << "2" << QStringList{"x"};
    QTest::newRow("two sources in order, module last")
        << "UART_RX | UART_TX" << "2"
        << QStringList{"x", "", "    HAL_UART_RXEnable(HAL_UART_0);", "    HAL_UART_TXEnable(HAL_UART_0);",
                       "    HAL_IRQ_ModuleEnable(HAL_IRQ_UART0, 2);"};
    // An empty priority does not stop the module call; the second argument is just left empty.
    QTest::newRow("empty priority") << "UART_RX" << ""
                                    << QStringList{"x", "", "    HAL_UART_RXEnable(HAL_UART_0);", "    HAL_IRQ_ModuleEnable(HAL_IRQ_UART0, );"};
}

void TestFormBase::irqEnable()
{
    QFETCH(QString, ie);
    QFETCH(QString, priority);
    QFETCH(QStringList, lines);
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    // The value is written into the cell as the multi-selection editor would store it, with " | "
    // between the names; AppendIrqEnable takes it from there.
    page.SetParamValue(QStringLiteral("ie"), ie);
    page.SetParamValue(QStringLiteral("priority"), priority);
    QStringList out{QStringLiteral("x")};
    page.AppendIrqEnable(out);
    QCOMPARE(out, lines);
}

// Calls for a pin put the instance first and then the GPIO with its HAL_GPIO_ prefix: P0_10
// becomes HAL_GPIO_P0_10.
void TestFormBase::gpioCall()
{
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    QStringList lines;
    // A function without a pin yields no call at all, so the callers need not test for an empty
    // pin.
    page.AppendGPIOCall(lines, QStringLiteral("HAL_UART_SetTxPin"), QString());
    QVERIFY(lines.isEmpty());
    // Without a pin page there is no board label to append.
    page.AppendGPIOCall(lines, QStringLiteral("HAL_UART_SetTxPin"), QStringLiteral("P0_10"));
    QCOMPARE(lines, QStringList{QStringLiteral("    HAL_UART_SetTxPin(HAL_UART_0, HAL_GPIO_P0_10);")});
    lines.clear();
    // The instance name is put before the given arguments; without any, it is the sole argument.
    page.AppendInstanceCall(lines, QStringLiteral("HAL_UART_Init"), {QStringLiteral("115200")});
    page.AppendInstanceCall(lines, QStringLiteral("HAL_UART_Enable"));
    QCOMPARE(lines, (QStringList{QStringLiteral("    HAL_UART_Init(HAL_UART_0, 115200);"),
                                 QStringLiteral("    HAL_UART_Enable(HAL_UART_0);")}));
}

// Init and example names come from the description of the instance, "UART0", and not from its name
// HAL_UART_0; the handler name is taken as it stands in the chip data. The middleware goes the
// other way and uses its name, RTT, since its description is Chinese text and no C identifier.
void TestFormBase::functionNames()
{
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    QCOMPARE(page.InitFuncName(), QStringLiteral("UART0_init"));
    QCOMPARE(page.InitFuncHead(), QStringLiteral("void UART0_init(void)"));
    QCOMPARE(page.ExampleFuncName(), QStringLiteral("UART0_example"));
    QCOMPARE(page.ExampleFuncHead(), QStringLiteral("void UART0_example(void)"));
    QCOMPARE(page.IrqFuncName(), QStringLiteral("UART0_IRQHandler"));
    QCOMPARE(page.IrqFuncHead(), QStringLiteral("void UART0_IRQHandler(void)"));
    // The base page brings no example and no init code of its own; these empty results are what a
    // page without overrides gives the generator.
    QCOMPARE(page.IrqExampleName(), QString());
    QVERIFY(page.IrqExampleBody().isEmpty());
    QVERIFY(page.GenInitCode().isEmpty());

    // Fault guard: no handler name must not give the head "void (void)".
    PeriphModel quiet = chip.uart;
    // Works on a copy of the model, so that chip.uart keeps its handler for the rest of the test.
    quiet.irqFunction.clear();
    RecordingPage noIrq;
    Build(noIrq, chip, quiet);
    QCOMPARE(noIrq.IrqFuncName(), QString());
    QCOMPARE(noIrq.IrqFuncHead(), QString());

    // The page has no parent that would delete it, hence the delete at the end.
    FormMidware *midware = FormMidware::CreatePage(nullptr, chip.midware);
    QCOMPARE(midware->InitFuncName(), QStringLiteral("RTT_init"));
    QCOMPARE(midware->InitFuncHead(), QStringLiteral("void RTT_init(void)"));
    QCOMPARE(midware->ExampleFuncName(), QStringLiteral("RTT_example"));
    QCOMPARE(midware->ExampleFuncHead(), QStringLiteral("void RTT_example(void)"));
    delete midware;
}

// Of the nine parameters seven get a row: "secret" is hidden and "only1" belongs to HAL_UART_1,
// while "only0" names this very instance and stays. The rows keep the order of the series.
void TestFormBase::treeFilters()
{
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    QCOMPARE(Column(page.treeParam, 0),
             (QStringList{"baud", "parity", "name", "ie", "priority", "fixed", "only0"}));
    QCOMPARE(page.treeParam->headerItem()->text(0), QStringLiteral("UART0 配置参数"));
    QCOMPARE(Row(page.treeParam, "baud")->text(1), QStringLiteral("baud说明"));
    QCOMPARE(Row(page.treeParam, "baud")->text(2), QStringLiteral("115200"));
    QVERIFY(Row(page.treeParam, "baud")->font(2).bold());
    // A read-only parameter is still shown and can be selected, but it is neither enabled nor
    // editable.
    QCOMPARE(Row(page.treeParam, "fixed")->flags(), Qt::ItemIsSelectable);
    QCOMPARE(Row(page.treeParam, "baud")->flags(), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    // The row carries its whole parameter model, so an editor can learn its kind from the row
    // without searching the series again.
    QCOMPARE(FormBase::RowParam(Row(page.treeParam, "parity")).showType, QStringLiteral("COMBO_EDIT"));

    // Without an MCU both trees stay empty.
    RecordingPage bare;
    // The same steps as in Build but for SetMCU: the trees are set up, with no source for rows.
    bare.periph = chip.uart;
    bare.SetupTrees();
    bare.BuildParamTree();
    bare.FillGPIOTree();
    QCOMPARE(bare.treeParam->topLevelItemCount(), 0);
    QCOMPARE(bare.treeGPIO->topLevelItemCount(), 0);
}

// Middleware pages take their rows from series.midwareParams and apply none of the filters: all
// nine parameters appear, "secret" and "only1" among them, and "fixed" can be edited although it
// is marked read-only.
void TestFormBase::middlewareShowsAll()
{
    PageFixture::Chip chip;
    FormMidware *page = FormMidware::CreateReadyPage(nullptr, chip.midware, &chip.mcu);
    QVERIFY(qobject_cast<FormMidwareCommon *>(page));
    QCOMPARE(Column(page->treeParam, 0),
             (QStringList{"baud", "parity", "name", "ie", "priority", "fixed", "secret", "only1", "only0"}));
    QCOMPARE(Row(page->treeParam, "fixed")->flags(), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    QCOMPARE(page->treeParam->headerItem()->text(0), QStringLiteral("实时传输 配置参数"));
    QCOMPARE(page->ModuleName(), QStringLiteral("RTT"));
    // A middleware page gets the GPIO-style second tree only from the common form.
    QCOMPARE(page->treeGPIO->columnCount(), 4);
    delete page;
}

// Follows values from a stored record into the tree and back out. Loading is forgiving: a value
// outside the options is kept, an empty one leaves the default, a parameter the record lacks keeps
// what the cell holds, and one without a row is ignored.
void TestFormBase::loadAndCollect()
{
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    // Set before the record is loaded and absent from it, so that the 5 shows that loading does
    // not reset such a row to its default of 2.
    page.SetParamValue(QStringLiteral("priority"), QStringLiteral("5"));

    PeriphConfig record;
    record.name = chip.uart.name;
    record.params << ParamValue(QStringLiteral("baud"), QStringLiteral("4800")) // not an option: kept
                  << ParamValue(QStringLiteral("parity"), QStringLiteral("x"))
                  << ParamValue(QStringLiteral("unknown"), QStringLiteral("1"));
    record.params[1].value.clear(); // an empty stored value: the default stays
    page.SetParamValues(record);
    QCOMPARE(page.GetParamValue(QStringLiteral("baud")), QStringLiteral("4800"));
    QCOMPARE(page.GetParamValue(QStringLiteral("parity")), QStringLiteral("NONE"));
    QCOMPARE(page.GetParamValue(QStringLiteral("priority")), QStringLiteral("5")); // missing: keeps current
    QCOMPARE(page.GetParamValue(QStringLiteral("nosuchrow")), QString());
    // "NULL" reads back as an empty text, but the cell keeps the word itself: the collected list
    // below still has "parity=NULL".
    page.SetParamValue(QStringLiteral("parity"), QStringLiteral("NULL"));
    QCOMPARE(page.GetParamValue(QStringLiteral("parity")), QString());

    page.SetParamValue(QStringLiteral("name"), QString()); // an empty cell is collected as "0"

    // The stale entry must be gone afterwards: collecting replaces the list and does not append to
    // it.
    QList<ParamValue> values{ParamValue(QStringLiteral("stale"), QStringLiteral("x"))};
    page.GetParamValues(values);
    QStringList collected;
    for (const ParamValue &value : values)
        collected << value.name + QLatin1Char('=') + value.value;
    // One entry per row of the tree, in row order. Read-only "fixed" is collected too, while
    // "secret" and "only1" have no row and therefore no entry.
    QCOMPARE(collected, (QStringList{"baud=4800", "parity=NULL", "name=0", "ie=0", "priority=5", "fixed=8", "only0=0"}));
}

// Pins down when a page hears about its parameters: once per row when the tree is built, once per
// row when a record is loaded, and once for an edit. A page that reacts by writing to the tree
// depends on the signal state in each case.
void TestFormBase::notifications()
{
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    // Building reports every row once, with the tree's signals open.
    QCOMPARE(page.reports.size(), 7);
    QCOMPARE(page.reports.first().name, QStringLiteral("baud"));
    QCOMPARE(page.reports.first().value, QStringLiteral("115200"));
    QVERIFY(!page.reports.first().blocked);

    page.reports.clear();
    PeriphConfig record;
    record.params << ParamValue(QStringLiteral("name"), QStringLiteral("console"));
    page.SetParamValues(record);
    // The record names one parameter, yet all seven rows are reported, so a page can bring its
    // dependent state up to date from one load.
    QCOMPARE(page.reports.size(), 7);
    QCOMPARE(page.reports.at(2).value, QStringLiteral("console"));
    // During a load the signals are off, and they must be on again afterwards, or later edits
    // would go unnoticed.
    QVERIFY(page.reports.at(2).blocked);
    QVERIFY(!page.treeParam->signalsBlocked());

    page.reports.clear();
    QTreeWidgetItem *name = Row(page.treeParam, "name");
    // Row 2, column 2 is the value cell of "name". The report carries the typed text while the
    // cell still reads "console", so an override must use the value it is handed and not read the
    // cell.
    page.OnParamEdited(page.treeParam->model()->index(2, 2), QStringLiteral("typed"));
    QCOMPARE(page.reports.size(), 1);
    QCOMPARE(page.reports.first().name, QStringLiteral("name"));
    QCOMPARE(page.reports.first().value, QStringLiteral("typed"));
    QCOMPARE(name->text(2), QStringLiteral("console")); // the editor's commit writes the cell
}

// One row per pin function of the instance without the "NULL" slot, so the four entries give three
// rows. Column 1 lists the GPIOs that offer the function, column 2 the one in use, column 3 the
// user label.
void TestFormBase::gpioTree()
{
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    QTreeWidget *tree = page.treeGPIO;
    QCOMPARE(Column(tree, 0), (QStringList{"UART0_TXD", "UART0_RXD", "UART0_CTS"}));
    // Sorted by number and not as text, where "P0_10" would come before "P0_2". P0_2 offers both
    // functions and is therefore listed twice.
    QCOMPARE(Column(tree, 1), (QStringList{"P0_2, P0_10", "P0_2, P1_0", ""}));
    QCOMPARE(tree->headerItem()->text(2), QStringLiteral("使用的GPIO"));
    QVERIFY(tree->topLevelItem(0)->font(2).bold());
    QCOMPARE(tree->columnWidth(0), 130);
    QCOMPARE(page.treeParam->columnWidth(0), 125);
}

// The three texts of "before" and "after" are the used pins of the rows TXD, RXD and CTS. In the
// second row P0_2 moves from TXD to RXD: the old holder is emptied. The function name "NULL" frees
// the pin in all rows that hold it, and rows with another pin are left alone.
void TestFormBase::assignGPIO_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("af");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("function takes the pin") << QStringList{"", "", ""} << "UART0_RXD" << "P0_2" << QStringList{"", "P0_2", ""};
    QTest::newRow("one pin serves one function")
        << QStringList{"P0_2", "", ""} << "UART0_RXD" << "P0_2" << QStringList{"", "P0_2", ""};
    QTest::newRow("NULL empties every row of the pin")
        << QStringList{"P0_2", "P0_2", "P1_0"} << "NULL" << "P0_2" << QStringList{"", "", "P1_0"};
    QTest::newRow("other function elsewhere untouched")
        << QStringList{"P0_10", "", ""} << "UART0_RXD" << "P1_0" << QStringList{"P0_10", "P1_0", ""};
}

void TestFormBase::assignGPIO()
{
    QFETCH(QStringList, before);
    QFETCH(QString, af);
    QFETCH(QString, pin);
    QFETCH(QStringList, after);
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    for (int i = 0; i < before.size(); ++i) {
        page.treeGPIO->topLevelItem(i)->setText(2, before.at(i));
        // Gives each row a label of its own, so that a label moved or wiped along with its pin
        // would be noticed.
        page.treeGPIO->topLevelItem(i)->setText(3, QStringLiteral("L%1").arg(i));
    }
    page.AssignGPIO(af, pin);
    QCOMPARE(Column(page.treeGPIO, 2), after);
    QCOMPARE(Column(page.treeGPIO, 3), (QStringList{"L0", "L1", "L2"})); // labels untouched
}

// Two ways to bring pins into the tree. SetGPIOUses replaces the whole assignment and empties rows
// no record names; SyncGPIOs updates the rows it finds a pin for and leaves the others.
void TestFormBase::gpioUsesAndSync()
{
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    GpioConfig tx{QStringLiteral("P0_10"), QStringLiteral("UART0_TXD"), QString(), QString(), QStringLiteral("TX")};
    GpioConfig tx2{QStringLiteral("P0_2"), QStringLiteral("UART0_TXD"), QString(), QString(), QStringLiteral("TX2")};
    // No record names the function of this row, so the text must disappear with SetGPIOUses.
    page.treeGPIO->topLevelItem(2)->setText(2, QStringLiteral("stale"));
    page.SetGPIOUses({tx, tx2});
    QCOMPARE(Column(page.treeGPIO, 2), (QStringList{"P0_2", "", ""})); // the later record wins
    QCOMPARE(Column(page.treeGPIO, 3), (QStringList{"TX2", "", ""}));
    // Looks the pin up by a part of the function name, so the caller needs no instance number.
    // Upper and lower case count: "_txd" finds nothing.
    QCOMPARE(page.GetModuleGPIO(QStringLiteral("_TXD")), QStringLiteral("P0_2"));
    QCOMPARE(page.GetModuleGPIO(QStringLiteral("_txd")), QString());

    QMap<QString, GpioConfig> pins;
    GpioConfig rx{QStringLiteral("P1_0"), QStringLiteral("UART0_RXD"), QString(), QString(), QStringLiteral("RX")};
    pins.insert(rx.name, rx);
    pins.insert(tx.name, tx);
    // The same row again, but this time the text has to survive, as neither pin in the map has the
    // CTS function.
    page.treeGPIO->topLevelItem(2)->setText(2, QStringLiteral("kept"));
    page.SyncGPIOs(pins);
    // P0_10 is listed after P0_2 for TXD, so it wins; a row without a match keeps its pin.
    QCOMPARE(Column(page.treeGPIO, 2), (QStringList{"P0_10", "P1_0", "kept"}));
    QCOMPARE(Column(page.treeGPIO, 3), (QStringList{"TX", "RX", ""}));
    QVERIFY(!page.treeGPIO->signalsBlocked());
}

// Covers what the tree tells the outside: which pins the selected rows could use and do use, and
// which pin an edit wants to swap for which.
void TestFormBase::gpioSelectionAndUse()
{
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    QSignalSpy selection(&page, &FormBase::sigTreeGPIOSelChanged);
    QSignalSpy use(&page, &FormBase::sigTreeGPIOUseChanged);
    page.treeGPIO->topLevelItem(1)->setText(2, QStringLiteral("P1_0"));
    // With single selection the second setSelected would drop the first row; the signal has to be
    // checked with two rows selected.
    page.treeGPIO->setSelectionMode(QAbstractItemView::MultiSelection);
    page.treeGPIO->topLevelItem(1)->setSelected(true);
    page.treeGPIO->topLevelItem(2)->setSelected(true);
    QVERIFY(selection.count() >= 1);
    // The first list joins the available pins of the selected rows, the second their used ones.
    // The CTS row has neither and adds no empty entries.
    QCOMPARE(selection.last().at(0).toStringList(), (QStringList{"P0_2", "P1_0"}));
    QCOMPARE(selection.last().at(1).toStringList(), QStringList{"P1_0"});

    QTreeWidgetItem *row = page.treeGPIO->topLevelItem(1);
    // The signal carries the row, its function, the old pin and the new one. The old pin is the
    // text still in the cell, so this must run before the editor's commit overwrites it.
    page.OnGPIOUseEdited(page.treeGPIO->model()->index(1, 2), QStringLiteral("P0_2"));
    QCOMPARE(use.count(), 1);
    QCOMPARE(use.first().at(0).value<QTreeWidgetItem *>(), row);
    QCOMPARE(use.first().at(1).toString(), QStringLiteral("UART0_RXD"));
    QCOMPARE(use.first().at(2).toString(), QStringLiteral("P1_0"));
    QCOMPARE(use.first().at(3).toString(), QStringLiteral("P0_2"));
    // The column and the tree of the index both count: an edit of the label column, or of a
    // parameter at the same position, sends nothing, and the count stays at 1.
    page.OnGPIOUseEdited(page.treeGPIO->model()->index(1, 3), QStringLiteral("P0_2")); // wrong column
    page.OnGPIOUseEdited(page.treeParam->model()->index(1, 2), QStringLiteral("P0_2")); // other tree
    QCOMPARE(use.count(), 1);

    // Fault guard: the queued receiver must be able to tell that the row is gone.
    QVERIFY(page.HoldsGPIORow(row, QStringLiteral("UART0_RXD")));
    // The right row with another function is refused as well, so a receiver learns that the row no
    // longer stands for what it was told.
    QVERIFY(!page.HoldsGPIORow(row, QStringLiteral("UART0_TXD")));
    // Refilling deletes the old rows, so from here on the pointer may be asked about but not used.
    page.FillGPIOTree();
    QVERIFY(!page.HoldsGPIORow(row, QStringLiteral("UART0_RXD")));
}

// "emitted" lists the signals as pin=label, and an empty "partner" means that no label is copied.
// The P and N outputs of one channel label each other, provided that the text is one of the
// offered choices; "---" is in the list of choices but does not count as one.
void TestFormBase::labelCopy_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QStringList>("emitted");
    QTest::newRow("P labels N") << "MCPWM_CH1P" << "M0_EVB_MCWPM_U" << "MCPWM_CH1N"
                                << QStringList{"P0_1=M0_EVB_MCWPM_U", "P0_2=M0_EVB_MCWPM_U"};
    // The partner MCPWM0_CH2P has no pin in this test. Its label is still set, but the one signal
    // sent is for P1_0, the pin of the edited row.
    QTest::newRow("N labels P, instance digits") << "MCPWM0_CH2N" << "M1_EVB_MCWPM_V" << "MCPWM0_CH2P"
                                                 << QStringList{"P1_0=M1_EVB_MCWPM_V"};
    QTest::newRow("free text not copied") << "MCPWM_CH1P" << "mine" << "" << QStringList{"P0_1=mine"};
    QTest::newRow("separator is no choice") << "MCPWM_CH1P" << "---" << "" << QStringList{"P0_1=---"};
    // For a function outside the PWM pattern no signal is sent at all, not even for its own pin.
    QTest::newRow("name outside the pattern") << "UART0_TXD" << "M0_EVB_MCWPM_U" << "" << QStringList{};
}

void TestFormBase::labelCopy()
{
    QFETCH(QString, row);
    QFETCH(QString, label);
    QFETCH(QString, partner);
    QFETCH(QStringList, emitted);
    PageFixture::Chip chip;
    PeriphModel pwm = chip.uart;
    // MCPWM_CH1N appears twice, in rows 1 and 5, so that the test can tell the first match from
    // all matches. Row 5 uses P9_9, which must not show up among the signals.
    pwm.pins = QStringList{"MCPWM_CH1P", "MCPWM_CH1N", "MCPWM0_CH2P", "MCPWM0_CH2N", "UART0_TXD", "MCPWM_CH1N"};
    RecordingPage page;
    page.labelChoices = QStringList{"M0_EVB_MCWPM_U", "---", "M1_EVB_MCWPM_V"};
    Build(page, chip, pwm);
    // One pin per row, written straight into the cells: the fixture's GPIOs offer none of the PWM
    // functions. Empty texts are rows without a pin.
    const QStringList pins{"P0_1", "P0_2", "", "P1_0", "", "P9_9"};
    for (int i = 0; i < pins.size(); ++i)
        page.treeGPIO->topLevelItem(i)->setText(2, pins.at(i));
    QSignalSpy spy(&page, &FormBase::sigTreeGPIOUserLabelChanged);
    const int index = Column(page.treeGPIO, 0).indexOf(row);
    page.OnGPIOLabelEdited(page.treeGPIO->model()->index(index, 3), label);
    QStringList seen;
    for (const QList<QVariant> &args : qAsConst(spy))
        seen << args.at(0).toString() + QLatin1Char('=') + args.at(1).toString();
    QCOMPARE(seen, emitted);
    QStringList labels = Column(page.treeGPIO, 3);
    if (!partner.isEmpty()) {
        const int other = Column(page.treeGPIO, 0).indexOf(partner);
        QCOMPARE(labels.at(other), label);
        // With the partner's label taken out, all cells must be empty. That includes the edited
        // row: as with the other columns, the slot does not write the cell itself.
        labels[other].clear();
    }
    QVERIFY2(AllEmpty(labels), qPrintable(labels.join('|'))); // only the first partner row changes
}

// Known types, a lower-case one and an unknown one; each must give a usable page, so a new type in
// the chip data cannot leave the caller without one.
void TestFormBase::factories_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"CLK", "HALL", "TIMER", "MCPWM", "ADC", "UART", "GPIO", "DSP", "uart", "NEW"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// The factory hands out a page with its model, parent and both trees in place, but switched off
// and without rows, as no MCU has been given yet.
void TestFormBase::factories()
{
    QFETCH(QString, kind);
    PageFixture::Chip chip;
    PeriphModel model = chip.uart;
    model.periphType = kind;
    // Owns both pages. It is declared after the chip, so it is destroyed first and takes the pages
    // with it while the chip still exists.
    QWidget parent;
    FormPeriph *page = FormPeriph::CreatePage(&parent, model);
    QVERIFY(qobject_cast<FormPeriphCommon *>(page));
    QCOMPARE(page->parentWidget(), &parent);
    QCOMPARE(page->periph.periphType, kind);
    QCOMPARE(page->ModuleName(), QStringLiteral("HAL_UART_0"));
    QVERIFY(!page->enabled);
    QCOMPARE(page->objectName(), QStringLiteral("FormPeriphCommon"));
    QVERIFY(page->treeParam && page->treeGPIO);
    QCOMPARE(page->treeParam->columnCount(), 3);

    MidwareModel midware = chip.midware;
    // The middleware part has no data rows of its own; the "uart" row is borrowed to try the
    // lower-case spelling there too.
    midware.midwareType = kind == QLatin1String("uart") ? QStringLiteral("rtos") : QStringLiteral("RTOS");
    FormMidware *mpage = FormMidware::CreatePage(&parent, midware);
    QVERIFY(qobject_cast<FormMidwareCommon *>(mpage));
    QCOMPARE(mpage->objectName(), QStringLiteral("FormMidwareCommon"));
}

// Reloading rebuilds the rows from the series and puts the current values back, so an edit
// survives and a new parameter starts with its default.
void TestFormBase::reloadKeepsValues()
{
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    page.SetParamValue(QStringLiteral("baud"), QStringLiteral("9600"));
    // Nonsense headers in both trees, so that the right texts further down prove that the reload
    // writes them anew.
    page.treeParam->setHeaderLabels({"x", "y", "z"});
    page.treeGPIO->setHeaderLabels({"a", "b", "c", "d"});
    // The MCU points to this series, so the page sees the new parameter at its next build without
    // another SetMCU.
    chip.series.params.append(PageFixture::Param(QStringLiteral("added"), QStringLiteral("LINEEDIT"), QStringLiteral("7")));
    page.reports.clear();
    page.ReloadParams();
    QCOMPARE(page.GetParamValue(QStringLiteral("baud")), QStringLiteral("9600"));
    QCOMPARE(page.GetParamValue(QStringLiteral("added")), QStringLiteral("7"));
    QCOMPARE(page.treeParam->headerItem()->text(0), QStringLiteral("UART0 配置参数"));
    QCOMPARE(page.treeParam->headerItem()->text(2), QStringLiteral("值"));
    QCOMPARE(page.treeGPIO->headerItem()->text(3), QStringLiteral("用户标签"));
    // Built once with defaults, then told the restored values.
    QCOMPARE(page.reports.size(), 16);
    // Eight rows now, reported twice: entries 0 to 7 are the build with defaults and 8 to 15 the
    // restored values. Entry 8 is therefore "baud" again, with the 9600 set above and not its
    // default of 115200.
    QCOMPARE(page.reports.at(8).value, QStringLiteral("9600"));
}

// The reload renews the headers of the parameter tree, but it must leave a second tree alone whose
// columns the page has defined itself, or the task table would get GPIO titles.
void TestFormBase::ownTableKeepsHeaders()
{
    PageFixture::Chip chip;
    OwnTablePage page;
    Build(page, chip, chip.uart);
    page.ReloadParams();
    QCOMPARE(page.treeGPIO->headerItem()->text(0), QStringLiteral("任务"));
    QCOMPARE(page.treeGPIO->columnCount(), 2);
    QCOMPARE(page.treeParam->headerItem()->text(1), QStringLiteral("描述"));
}

// Language 0 is Chinese and 1 is English. The instance part of the first header, "UART0", is not
// translated; the words after it are.
void TestFormBase::headersTranslatedHoweverBuilt_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("param");
    QTest::addColumn<QStringList>("gpio");
    QTest::newRow("Chinese") << 0 << QStringList{"UART0 配置参数", "描述", "值"}
                             << QStringList{"模块引脚", "可用的GPIO", "使用的GPIO", "用户标签"};
    QTest::newRow("English: built while English, guards Chinese headers")
        << 1 << QStringList{"UART0 Configuration Parameters", "Description", "Value"}
        << QStringList{"Module Pin", "Available GPIO", "Used GPIO", "User Label"};
}

void TestFormBase::headersTranslatedHoweverBuilt()
{
    QFETCH(int, language);
    QFETCH(QStringList, param);
    QFETCH(QStringList, gpio);
    // The language has to be set before the page is built, as the case in question is a page that
    // has never seen a language switch.
    CPubActions(false).WriteInt(QStringLiteral("LANGUAGE"), QStringLiteral("LANGUAGE"), language, QStringLiteral("pinwright.ini"));
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    QStringList params, gpios;
    for (int i = 0; i < page.treeParam->columnCount(); ++i)
        params << page.treeParam->headerItem()->text(i);
    for (int i = 0; i < page.treeGPIO->columnCount(); ++i)
        gpios << page.treeGPIO->headerItem()->text(i);
    // Put back before the comparisons: a failing QCOMPARE leaves the function at once, and the
    // tests after it would then run in English.
    CPubActions(false).WriteInt(QStringLiteral("LANGUAGE"), QStringLiteral("LANGUAGE"), 0, QStringLiteral("pinwright.ini"));
    QCOMPARE(params, param);
    QCOMPARE(gpios, gpio);
}

// The names in "check" are the rows left ticked when the dialog closes. None ticked is stored as
// "0" and not as an empty text, and two are joined with " | " in the order of the options.
void TestFormBase::multiCheck_data()
{
    QTest::addColumn<QStringList>("check");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("value");
    QTest::newRow("nothing selected stores 0") << QStringList{} << true << "0";
    QTest::newRow("two values joined") << QStringList{"UART_RX", "UART_TX"} << true << "UART_RX | UART_TX";
    QTest::newRow("cancel keeps the value") << QStringList{"UART_TX"} << false << "UART_RX";
}

void TestFormBase::multiCheck()
{
    QFETCH(QStringList, check);
    QFETCH(bool, accept);
    QFETCH(QString, value);
    PageFixture::Chip chip;
    RecordingPage page;
    Build(page, chip, chip.uart);
    QTreeWidgetItem *ie = Row(page.treeParam, "ie");
    // Written to the cell directly, as the starting value the dialog has to show as ticked. The
    // reports so far are dropped below, so that what is counted comes from the dialog alone.
    ie->setText(2, QStringLiteral("UART_RX"));
    page.reports.clear();
    QStringList preselected;
    // Set up before the click, so that the answer is ready when the dialog opens. A failed check
    // inside the lambda leaves just the lambda, not the test.
    PwTest::ModalAnswer answer([&](QWidget *dialog) {
        auto *list = dialog->findChild<QTreeWidget *>();
        QVERIFY(list);
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("数值"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *row = list->topLevelItem(i);
            // Read before the tick is changed, otherwise the list would show the test's own choice
            // and not what the dialog had preselected.
            if (row->checkState(0) == Qt::Checked)
                preselected << row->text(0);
            row->setCheckState(0, check.contains(row->text(0)) ? Qt::Checked : Qt::Unchecked);
        }
        if (accept)
            static_cast<QDialog *>(dialog)->accept();
        else
            static_cast<QDialog *>(dialog)->reject();
    });
    page.treeParamClicked(ie, 2);
    QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
    QCOMPARE(preselected, QStringList{"UART_RX"});
    QCOMPARE(ie->text(2), value);
    // Accepting is reported once, with "0" as well; cancelling must neither change the cell nor
    // tell the page anything.
    QCOMPARE(page.reports.size(), accept ? 1 : 0);
}

// A value may have more parts behind a comma. The first part is looked up among the options and
// the rest is appended: "115200,x,y" becomes "快, x,y". With nothing behind the comma, as in
// "9600,", no comma is left in the tip.
void TestFormBase::tipText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("tip");
    QTest::newRow("option") << "115200" << "快";
    QTest::newRow("option with rest") << "115200,x,y" << "快, x,y";
    QTest::newRow("no option: the value") << "4800" << "4800";
    QTest::newRow("empty rest") << "9600," << "慢";
}

// The page is not built here: the tip depends on the parameter and the value handed in, not on
// trees or an MCU. The base has no special tip, so the second result is empty.
void TestFormBase::tipText()
{
    QFETCH(QString, value);
    QFETCH(QString, tip);
    PageFixture::Chip chip;
    RecordingPage page;
    QCOMPARE(page.ParamTipText(chip.series.params.first(), value), tip);
    QCOMPARE(page.SpecialParamTip(chip.series.params.first(), value), QString());
}

void TestFormBase::englishTipText()
{
    // Through the settings library, as the language dialog stores it: the language is kept in
    // memory and read again after the library's writes.
    CPubActions(false).WriteInt(QStringLiteral("LANGUAGE"), QStringLiteral("LANGUAGE"), 1, QStringLiteral("pinwright.ini"));
    QVERIFY(IsEnglish());
    // The description holds two phrases with " | " between them, to show that each part is
    // translated and the separator kept.
    ParamModel param = PageFixture::Param(QStringLiteral("ie"), QStringLiteral("MULTICHECK"), QStringLiteral("0"),
                                          {PageFixture::Option(QStringLiteral("A"), QStringLiteral("UART中断使能 | TIMER中断使能"))});
    RecordingPage page;
    QCOMPARE(page.ParamTipText(param, QStringLiteral("A")), QStringLiteral("UART Interrupt Enable | TIMER Interrupt Enable"));
    CPubActions(false).WriteInt(QStringLiteral("LANGUAGE"), QStringLiteral("LANGUAGE"), 0, QStringLiteral("pinwright.ini"));
    QVERIFY(!IsEnglish());
    // The same page and parameter give Chinese again, so the tip is worked out anew at each call
    // and follows a switch of language.
    QCOMPARE(page.ParamTipText(param, QStringLiteral("A")), QStringLiteral("UART中断使能 | TIMER中断使能"));
}

// The dialog runs its own event loop, in which the page that opened it can be deleted. When
// treeParamClicked goes on afterwards, it must not touch the page or the row any more.
void TestFormBase::pageDeletedDuringDialog()
{
    PageFixture::Chip chip;
    // QPointer turns null when the page is deleted, which is how the last check sees that the
    // deletion took place inside the dialog.
    QPointer<RecordingPage> page = new RecordingPage;
    Build(*page, chip, chip.uart);
    QTreeWidgetItem *ie = Row(page->treeParam, "ie");
    PwTest::ModalAnswer answer([&](QWidget *) { delete page.data(); }); // as an MCU change would
    page->treeParamClicked(ie, 2);
    QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
    QVERIFY(!page);
}

// The period is written with two decimals at most and without trailing zeros: 33.333 gives
// "33.33", 20.0 gives "20" with no point, and zero and hundred keep the zeros that belong to the
// number.
void TestFormBase::timerAccessors_data()
{
    QTest::addColumn<float>("period");
    QTest::addColumn<QString>("text");
    QTest::newRow("one decimal") << 20.5f << "20.5";
    QTest::newRow("whole") << 20.0f << "20";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("hundred") << 100.0f << "100";
    QTest::newRow("rounded to two") << 33.333f << "33.33";
}

void TestFormBase::timerAccessors()
{
    QFETCH(float, period);
    QFETCH(QString, text);
    PageFixture::Chip chip;
    // The rows must be in the series before Build, as the accessors work on the cells. The
    // defaults cover the odd texts: "x" and "NULL" both read as 0, and "-1" shows that the
    // polarity keeps its sign.
    chip.series.params << PageFixture::Param("freq", "LINEEDIT", "x") << PageFixture::Param("th", "LINEEDIT", "12")
                       << PageFixture::Param("div", "LINEEDIT", "NULL") << PageFixture::Param("period", "LINEEDIT", "")
                       << PageFixture::Param("polarity", "LINEEDIT", "-1");
    RecordingPage page;
    Build(page, chip, chip.uart);
    QCOMPARE(page.Freq(), 0u);
    QCOMPARE(page.Threshold(), 12u);
    QCOMPARE(page.Div(), 0u);
    QCOMPARE(page.Polarity(), -1);
    page.SetPeriod(period);
    QCOMPARE(page.GetParamValue(QStringLiteral("period")), text);
    // Larger than a signed 32-bit number can hold (2147483647), so it comes back whole only if it
    // is written and read as unsigned.
    page.SetFreq(4000000000u);
    page.SetDiv(3);
    page.SetThreshold(65535);
    QCOMPARE(page.Freq(), 4000000000u);
    QCOMPARE(page.Div(), 3u);
    QCOMPARE(page.Threshold(), 65535u);
    // Seven rows of the fixture and the five added ones make 12. A page can therefore call the
    // setters from its OnParamChanged without being called again.
    QVERIFY(page.reports.size() == 12); // writes notify nobody: only the build reported
}

// The prescaler is given as a power of two and depends on the name of the instance, which is why
// the UART model is renamed to HAL_TIMER_0 first.
void TestFormBase::prescalerLookup()
{
    PageFixture::Chip chip;
    PeriphModel timer = chip.uart;
    timer.name = QStringLiteral("HAL_TIMER_0");
    RecordingPage page;
    Build(page, chip, timer);
    quint32 count = 0, exponent = 0;
    // 100000 divided by 2 to the power 1 gives 50000; count and exponent are both handed back
    // through the references.
    page.CalcClockDiv(100000, count, exponent);
    QCOMPARE(count, 50000u);
    QCOMPARE(exponent, 1u);
    quint32 b = 0;
    // Both counts have to share one prescaler, so they are divided by the same power: 70000
    // becomes 35000 with the exponent 1 that 100000 needs.
    page.CalcPairClockDiv(100000, 70000, count, b, exponent);
    QCOMPARE(exponent, 1u);
    QCOMPARE(b, 35000u);

    // An instance the table does not list keeps its count.
    RecordingPage other;
    Build(other, chip, chip.uart);
    // Count and exponent still hold the earlier results, so the 0 shows that the exponent is
    // written in this case too.
    other.CalcClockDiv(20000000, count, exponent);
    QCOMPARE(count, 20000000u);
    QCOMPARE(exponent, 0u);
}

// Saves a picture of a filled page to the output folder for people to look at. The test checks
// that the page can be shown, grabbed and saved, and compares no pixels.
void TestFormBase::renderPage()
{
    PageFixture::Chip chip;
    FormPeriph *page = FormPeriph::CreateReadyPage(nullptr, chip.uart, &chip.mcu);
    // Gives the picture a pin in use, so that the bold third column is not empty in every row.
    page->AssignGPIO(QStringLiteral("UART0_TXD"), QStringLiteral("P0_10"));
    page->resize(634, 619);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    const QString path = PwTest::OutputDir() + QStringLiteral("/framework_periph_page.png");
    QVERIFY(page->grab().save(path));
    delete page;
}

PW_TEST_MAIN(TestFormBase)
#include "tst_formbase.moc"
