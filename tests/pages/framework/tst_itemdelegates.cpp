// The tree item editors: which editor each cell gets, what it offers and what it reports.

#include "pagefixture.h"

#include "pages/framework/formperiphcommon.h"
#include "pages/framework/itemdelegates.h"

#include "pwtest.h"
#include "scriptedprompt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// A page that keeps what the editors tell it. Each OnParamChanged call becomes a "name=value"
// string in reports, so a test can compare both the content and the order of the calls. The label
// choices are a plain field, which lets one test switch the label column from a line editor to a
// list on the same page.
class LabelPage : public FormPeriphCommon
{
public:
    void OnParamChanged(const ParamModel &param, const QString &value) override
    {
        reports << param.name + QLatin1Char('=') + value;
    }
    // With the default empty list the label cell opens as a plain line editor; gpioLabelEditors
    // fills the list and gets an editable combo box for the same cell.
    QStringList UserLabelChoices() const override { return labelChoices; }

    // The set-up the pin page gives a page of the MCU.
    void Build(const PeriphModel &model, MCUModel *mcu, bool withGpioTree)
    {
        periph = model;
        SetupTrees();
        SetMCU(mcu);
        // Building the tree reports too, one call per parameter row. Tests that compare reports
        // therefore clear the list after Build, and paramEditors uses the number of rows as its
        // baseline.
        BuildParamTree();
        if (withGpioTree)
            FillGPIOTree();
    }

    // In call order, and added to until a test clears it.
    QStringList reports;
    QStringList labelChoices;
};

// A page of the fixture's UART on the screen and active, so that the focus and the keys work.
struct ShownPage
{
    explicit ShownPage(bool withGpioTree, const QSize &size = QSize(700, 500))
    {
        page.Build(chip.uart, &chip.mcu, withGpioTree);
        page.resize(size);
        page.show();
    }

    // The chip is declared before the page because the page is handed the address of chip.mcu.
    // Members are destroyed in reverse order, so the page goes first and the MCU outlives it.
    PageFixture::Chip chip;
    LabelPage page;
};

// Reads a combo box back as a list of strings for comparison. QComboBox marks a separator by the
// word "separator" in its accessible description role, and such an entry comes back as "---"
// whatever its text.
QStringList Entries(QComboBox *combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) {
        const bool separator = combo->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
        entries << (separator ? QStringLiteral("---") : combo->itemText(i));
    }
    return entries;
}

// Starts editing a parameter's value in place, as a click does, and waits for the line editor.
void StartLineEdit(FormBase &page, QTreeWidgetItem *row, QLineEdit **line)
{
    // The editor is handed back through a pointer because QTRY_VERIFY leaves the function with a
    // bare return when it fails, which needs a void function. Selecting the text at the end makes
    // the next typed characters replace the old value instead of adding to it.
    page.treeParam->setCurrentItem(row);
    page.treeParamClicked(row, 2);
    QTRY_VERIFY((*line = page.treeParam->viewport()->findChild<QLineEdit *>()) != nullptr);
    QTRY_VERIFY((*line)->hasFocus());
    (*line)->selectAll();
}

// Asks the tree's delegate for an editor directly, without the view opening it, so no window or
// focus is needed. The row is made current first because the delegates give no editor without a
// current item. The view does not know of the returned widget: the caller deletes it, and nothing
// commits its value to the cell.
QWidget *EditorFor(QTreeWidget *tree, int row, int column)
{
    tree->setCurrentItem(tree->topLevelItem(row));
    QStyleOptionViewItem option;
    option.rect = tree->visualRect(tree->model()->index(row, column));
    return tree->itemDelegate()->createEditor(tree->viewport(), option, tree->model()->index(row, column));
}

// The GPIO table page as its pin table's editors see it.
class GpioTableStandIn : public GPIOMgrOwner
{
public:
    // P0_1 offers one real pull option and other pins just the empty one. That gives
    // gpioMgrEditors a pin, P0_2, whose stored value is not among the options.
    QStringList PullOptions(const QString &gpioName) const override
    {
        return gpioName == QLatin1String("P0_1") ? QStringList{QString(), QStringLiteral("PUE")} : QStringList{QString()};
    }
    void handleDirectionChanged(QTreeWidgetItem *item, QString direction) override { Log("dir", item, direction); }
    void handlePueChanged(QTreeWidgetItem *item, QString pue) override { Log("pue", item, pue); }
    void handleInitLevelChanged(QTreeWidgetItem *item, QString level) override { Log("level", item, level); }
    void handleUserLabelChanged(QTreeWidgetItem *item, QString label) override { Log("label", item, label); }

    // Writes one call as "what:pin=text", for example "dir:P0_1=Input". A missing item is written
    // as "null", so a report without a row can be checked like the others.
    void Log(const char *what, QTreeWidgetItem *item, const QString &text)
    {
        calls << QStringLiteral("%1:%2=%3").arg(QLatin1String(what), item ? item->text(0) : QStringLiteral("null"), text);
    }
    QStringList calls;
};

} // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the slot of the
// same name without the ending. Tests of what an editor offers call the delegate through
// EditorFor; tests of focus, keys, the mouse and tips show a page and wait until its window is
// active, since the focus does not work before that.
class TestItemDelegates : public QObject
{
    Q_OBJECT

private slots:
    void paramEditors_data();
    void paramEditors();
    void paramComboReports();
    void paramLineEditReportsOnFocusOut();
    void paramCommitRefusesWhatCannotCompile_data();
    void paramCommitRefusesWhatCannotCompile();
    void openEditorWhenPageDeleted();
    void noEditorWithoutCurrentItem();
    void gpioPinList_data();
    void gpioPinList();
    void gpioLabelEditors();
    void singleClickShowsChoices();
    void keyboardEditing_data();
    void keyboardEditing();
    void editableListDropsDownOnAltDown();
    void valueTipStaysOnItsCell();
    void gpioMgrEditors_data();
    void gpioMgrEditors();
    void gpioMgrReports();
    void taskAndFifo();
};

// "cell" is the text put in the value column before the editor is made, and "current" is what the
// editor must then show. The two differ where a fixed list does not hold the value: 4800 is not
// offered, so the list stands on 9600.
void TestItemDelegates::paramEditors_data()
{
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("current");
    QTest::newRow("restricted option hidden") << "HAL_UART_0" << "baud" << "115200" << "list" << QStringList{"9600", "115200"} << "115200";
    QTest::newRow("restricted option offered to its instance")
        << "HAL_UART_1" << "baud" << "9600" << "list" << QStringList{"9600", "115200", "921600"} << "9600";
    QTest::newRow("value not offered: first option current") << "HAL_UART_0" << "baud" << "4800" << "list" << QStringList{"9600", "115200"} << "9600";
    QTest::newRow("editable list keeps typed value") << "HAL_UART_0" << "parity" << "EVEN" << "editable" << QStringList{"NONE", "ODD"} << "EVEN";
    QTest::newRow("line edit") << "HAL_UART_0" << "name" << "abc" << "line" << QStringList{} << "abc";
    QTest::newRow("multicheck: no editor") << "HAL_UART_0" << "ie" << "0" << "none" << QStringList{} << "";
}

void TestItemDelegates::paramEditors()
{
    QFETCH(QString, instance);
    QFETCH(QString, param);
    QFETCH(QString, cell);
    QFETCH(QString, editor);
    QFETCH(QStringList, entries);
    QFETCH(QString, current);
    PageFixture::Chip chip;
    PeriphModel model = chip.uart;
    // The instance name decides which restricted options are offered: with the same parameter
    // model, 921600 appears for HAL_UART_1 and not for HAL_UART_0.
    model.name = instance;
    LabelPage page;
    page.Build(model, &chip.mcu, false);
    int row = 0;
    // The search has no end test, so the parameter named in a data row must exist in the fixture's
    // UART.
    while (page.treeParam->topLevelItem(row)->text(0) != param)
        ++row;
    page.treeParam->topLevelItem(row)->setText(2, cell);
    QVERIFY(!EditorFor(page.treeParam, row, 1)); // only the value column
    QWidget *widget = EditorFor(page.treeParam, row, 2);
    if (editor == QLatin1String("none")) {
        QVERIFY(!widget);
        return;
    }
    QVERIFY(widget);
    if (editor == QLatin1String("line")) {
        auto *line = qobject_cast<QLineEdit *>(widget);
        QVERIFY(line);
        QCOMPARE(line->text(), current);
        // The line editor takes free text while typing. The value rule is applied at the commit,
        // which paramCommitRefusesWhatCannotCompile covers.
        QVERIFY(!line->validator());
    } else {
        auto *combo = qobject_cast<QComboBox *>(widget);
        QVERIFY(combo);
        QCOMPARE(combo->isEditable(), editor == QLatin1String("editable"));
        QCOMPARE(Entries(combo), entries);
        QCOMPARE(combo->currentText(), current);
        QCOMPARE(combo->itemData(0, Qt::ToolTipRole).toString().isEmpty(), false);
    }
    // Build left one report per row, so an equal count means that neither setting the cell nor
    // creating and filling the editor added one.
    QVERIFY(page.reports.size() == page.treeParam->topLevelItemCount()); // filling reported nothing
    delete widget;
}

void TestItemDelegates::paramComboReports()
{
    PageFixture::Chip chip;
    LabelPage page;
    page.Build(chip.uart, &chip.mcu, false);
    page.reports.clear();
    // The row is given by number here, so the test depends on the fixture's parameter order: baud
    // 0, parity 1, name 2.
    auto *combo = qobject_cast<QComboBox *>(EditorFor(page.treeParam, 1, 2)); // parity, editable
    QVERIFY(combo);
    combo->setEditText(QStringLiteral("E"));
    combo->setEditText(QStringLiteral("EV"));
    QCOMPARE(page.reports, (QStringList{"parity=E", "parity=EV"})); // every keystroke
    // The page hears of each change at once, but the cell is written at the commit. This editor
    // was created outside the view and never commits, so the cell still reads NONE.
    QCOMPARE(page.treeParam->topLevelItem(1)->text(2), QStringLiteral("NONE"));
    delete combo;
}

void TestItemDelegates::paramLineEditReportsOnFocusOut()
{
    ShownPage shown(false, QSize(600, 500));
    LabelPage &page = shown.page;
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.reports.clear();
    QTreeWidgetItem *name = page.treeParam->topLevelItem(2);
    QLineEdit *line = nullptr;
    StartLineEdit(page, name, &line);
    QTest::keyClicks(line, QStringLiteral("uart"));
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(page.reports.isEmpty()); // the editor still has the focus
    // The GPIO tree was not filled for this page. It serves as another widget that can take the
    // focus away from the editor.
    page.treeGPIO->setFocus();
    QTRY_COMPARE(page.reports, QStringList{"name=uart"});
    QTRY_COMPARE(name->text(2), QStringLiteral("uart"));
}

// Two reasons for a refusal are told apart. "abc" is not a number at all; "-1" is one, but it is
// refused for its sign because the value goes to a uint32_t parameter. The last two rows show that
// a proper number and free text in a text field pass without a box.
void TestItemDelegates::paramCommitRefusesWhatCannotCompile_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box"); // the reason shown; "" when the cell takes the text
    QTest::newRow("a number field given text, guards 'abc' in the C call") << "priority" << "abc"
                                                                           << "应为数字（该值原样写入生成的C代码）";
    QTest::newRow("a number field given a negative") << "priority" << "-1" << "不能为负数（该值传给uint32_t参数）";
    QTest::newRow("a number field given a number") << "priority" << "7" << "";
    QTest::newRow("free text") << "name" << "console" << "";
}

// What an editor commits passes the parameter's value rule, or the cell keeps its value, the
// page hears nothing of the refused text and a box gives the reason.
void TestItemDelegates::paramCommitRefusesWhatCannotCompile()
{
    QFETCH(QString, param);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    PageFixture::Chip chip;
    LabelPage page;
    page.Build(chip.uart, &chip.mcu, false);
    page.resize(600, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // The prompt stands ready before anything is typed, because the box comes up during the commit
    // and needs its answer, Ok, from the script.
    ScriptedPrompt prompt;
    prompt.SetDefaultAnswer(QMessageBox::Ok);
    QTreeWidgetItem *row = nullptr;
    for (int i = 0; i < page.treeParam->topLevelItemCount(); ++i) {
        if (page.treeParam->topLevelItem(i)->text(0) == param)
            row = page.treeParam->topLevelItem(i);
    }
    QVERIFY(row);
    // Kept to prove that a refusal leaves the old value in the cell, whatever the fixture's
    // default is.
    const QString before = row->text(2);
    // Drops the reports made by Build, so that the accepted case can expect exactly one entry.
    page.reports.clear();
    QLineEdit *line = nullptr;
    StartLineEdit(page, row, &line);
    QTest::keyClicks(line, typed);
    page.treeGPIO->setFocus(); // the editor commits as the focus leaves it
    if (box.isEmpty()) {
        QTRY_COMPARE(row->text(2), typed);
        QTRY_COMPARE(page.reports, QStringList{param + QLatin1Char('=') + typed});
        QVERIFY(prompt.Messages().isEmpty());
        return;
    }
    // Exactly one box is expected; a second commit of the same refused text would show up here as
    // two messages.
    QTRY_COMPARE(prompt.Messages().size(), 1);
    QCOMPARE(prompt.Messages().at(0).text, box);
    QCOMPARE(row->text(2), before);
    // Looks for the refused text alone instead of demanding an empty list, so a report carrying
    // another value does not fail the test.
    QVERIFY2(!page.reports.contains(param + QLatin1Char('=') + typed), qPrintable(page.reports.join(", ")));
}

void TestItemDelegates::openEditorWhenPageDeleted()
{
    PageFixture::Chip chip;
    QWidget window;
    // The page is on the heap inside a window of its own, so it can be deleted in the middle of
    // the test while its parent stays alive and active.
    auto *page = new LabelPage;
    page->setParent(&window);
    page->Build(chip.uart, &chip.mcu, false);
    page->resize(600, 500);
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTreeWidgetItem *name = page->treeParam->topLevelItem(2);
    page->treeParam->setCurrentItem(name);
    page->treeParam->editItem(name, 2);
    QLineEdit *line = nullptr;
    QTRY_VERIFY((line = page->treeParam->viewport()->findChild<QLineEdit *>()) != nullptr);
    QTRY_VERIFY(line->hasFocus());
    QTest::keyClicks(line, QStringLiteral("x"));
    // The line editor still holds the focus and an uncommitted "x" at this point, so its focus
    // loss happens while the page is being torn down. The test passes when this does not crash and
    // no line editor is left in the window.
    delete page; // as an MCU change does while the user is typing
    QVERIFY(window.findChildren<QLineEdit *>().isEmpty());
}

void TestItemDelegates::noEditorWithoutCurrentItem()
{
    PageFixture::Chip chip;
    LabelPage page;
    page.Build(chip.uart, &chip.mcu, true);
    // createEditor is called directly here because EditorFor would make a row current again. The
    // index passed is a valid one, row 0 and column 2, so the missing current item is what leads
    // to the null result.
    page.treeParam->setCurrentItem(nullptr);
    QStyleOptionViewItem option;
    QVERIFY(!page.treeParam->itemDelegate()->createEditor(page.treeParam->viewport(), option, page.treeParam->model()->index(0, 2)));
    page.treeGPIO->setCurrentItem(nullptr);
    QVERIFY(!page.treeGPIO->itemDelegate()->createEditor(page.treeGPIO->viewport(), option, page.treeGPIO->model()->index(0, 2)));
}

void TestItemDelegates::gpioPinList_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("current");
    // The pins are expected in number order: P0_2 comes before P0_10, where a plain text sort
    // would put P0_10 first. The empty entry at the top stands for no pin.
    QTest::newRow("pins offering the function") << 0 << "P0_10" << QStringList{"", "P0_2", "P0_10"} << "P0_10";
    QTest::newRow("no pins: one empty entry only (fault guard)") << 2 << "" << QStringList{""} << "";
}

void TestItemDelegates::gpioPinList()
{
    QFETCH(int, row);
    QFETCH(QString, cell);
    QFETCH(QStringList, entries);
    QFETCH(QString, current);
    PageFixture::Chip chip;
    LabelPage page;
    page.periph = chip.uart;
    page.SetupTrees();
    page.SetMCU(&chip.mcu);
    page.FillGPIOTree();
    page.treeGPIO->topLevelItem(row)->setText(2, cell);
    // The spy is connected before the editor exists, so a signal sent while the list is being
    // filled or set to the current pin would be counted.
    QSignalSpy use(&page, &FormBase::sigTreeGPIOUseChanged);
    QVERIFY(!EditorFor(page.treeGPIO, row, 0));
    QVERIFY(!EditorFor(page.treeGPIO, row, 1));
    auto *combo = qobject_cast<QComboBox *>(EditorFor(page.treeGPIO, row, 2));
    QVERIFY(combo);
    QVERIFY(!combo->isEditable());
    QCOMPARE(Entries(combo), entries);
    QCOMPARE(combo->currentText(), current);
    QCOMPARE(use.count(), 0);
    // Both data rows end up at index 0. From P0_10 at index 2 this is a change and gives one
    // signal; in the list with a single empty entry index 0 is already current, so nothing is sent
    // and the checks below are skipped.
    combo->setCurrentIndex(current.isEmpty() && entries.size() > 1 ? 1 : 0);
    if (!current.isEmpty()) {
        QCOMPARE(use.count(), 1);
        // Argument 2 is the pin given up and argument 3 the pin chosen, here "P0_10" and the empty
        // string.
        QCOMPARE(use.first().at(2).toString(), cell);
        QCOMPARE(use.first().at(3).toString(), QString()); // the empty entry: no pin
    }
    delete combo;
}

void TestItemDelegates::gpioLabelEditors()
{
    PageFixture::Chip chip;
    LabelPage page;
    page.periph = chip.uart;
    page.SetupTrees();
    page.SetMCU(&chip.mcu);
    page.FillGPIOTree();
    // A label report names the pin and not the row, so the row needs an assigned pin before its
    // label is edited.
    page.treeGPIO->topLevelItem(0)->setText(2, QStringLiteral("P0_10"));
    page.treeGPIO->topLevelItem(0)->setText(3, QStringLiteral("TX"));

    QWidget *plain = EditorFor(page.treeGPIO, 0, 3);
    QVERIFY(qobject_cast<QLineEdit *>(plain));
    QCOMPARE(static_cast<QLineEdit *>(plain)->text(), QStringLiteral("TX"));
    delete plain;

    page.labelChoices = QStringList{"M0_VSP", "---", "M1_VSP"};
    QSignalSpy label(&page, &FormBase::sigTreeGPIOUserLabelChanged);
    auto *combo = qobject_cast<QComboBox *>(EditorFor(page.treeGPIO, 0, 3));
    QVERIFY(combo);
    QVERIFY(combo->isEditable());
    // An empty entry is put before the page's choices, which moves them down by one: M0_VSP is at
    // 1, the separator at 2 and M1_VSP at 3.
    QCOMPARE(Entries(combo), (QStringList{"", "M0_VSP", "---", "M1_VSP"}));
    QCOMPARE(combo->currentText(), QStringLiteral("TX"));
    QCOMPARE(combo->lineEdit()->placeholderText(), QStringLiteral("自定义或下拉选择"));
    QCOMPARE(label.count(), 0);
    combo->setEditText(QStringLiteral("T"));
    combo->setCurrentIndex(3);
    // One signal for the typed "T" and one for the choice of index 3. The change of index also
    // changes the edit text, and this must not be reported a second time.
    QCOMPARE(label.count(), 2);
    QCOMPARE(label.at(0), (QList<QVariant>{"P0_10", "T"}));
    QCOMPARE(label.at(1), (QList<QVariant>{"P0_10", "M1_VSP"}));
    delete combo;
}

void TestItemDelegates::singleClickShowsChoices()
{
    ShownPage shown(true, QSize(634, 619));
    LabelPage &page = shown.page;
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QSignalSpy use(&page, &FormBase::sigTreeGPIOUseChanged);
    QTreeWidget *tree = page.treeGPIO;
    // Row 1 of the pin table, column 2, the assigned pin. A real click is sent to the viewport,
    // because mouse events of an item view arrive there and not at the view itself.
    const QRect cell = tree->visualRect(tree->model()->index(1, 2));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QComboBox *combo = nullptr;
    QTRY_VERIFY((combo = tree->viewport()->findChild<QComboBox *>()) != nullptr);
    QTRY_VERIFY(combo->view()->isVisible());
    QCOMPARE(Entries(combo), (QStringList{"", "P0_2", "P1_0"}));
    // The popup is closed before the choice is made in code, so the Return below goes to the combo
    // box and not to an open list.
    combo->hidePopup();
    combo->setCurrentIndex(2);
    // The choice is reported at once, while the cell takes the pin after Return ends the editing.
    QCOMPARE(use.count(), 1);
    QCOMPARE(use.first().at(3).toString(), QStringLiteral("P1_0"));
    QTest::keyClick(combo, Qt::Key_Return);
    QTRY_COMPARE(tree->topLevelItem(1)->text(2), QStringLiteral("P1_0"));
}

void TestItemDelegates::keyboardEditing_data()
{
    // keys: "F2", "Enter", "Escape", "Tab", "Up", "Down", "click" (the value cell), "type:<text>".
    QTest::addColumn<QString>("tree"); // "param" or "gpio"
    // Keys are separated by spaces, so the text after "type:" cannot hold one.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("cell");         // the row's value afterwards
    QTest::addColumn<QStringList>("reports");  // what the page was told, in order
    QTest::addColumn<int>("currentRow");       // afterwards

    QTest::newRow("line: F2, typed, Tab writes it and moves on") << "param" << 2 << "F2 type:uart Tab" << "uart"
                                                                  << QStringList{"name=uart"} << 3;
    QTest::newRow("line: Enter, typed, Enter writes it") << "param" << 4 << "Enter type:7 Enter" << "7"
                                                          << QStringList{"priority=7"} << 4;
    QTest::newRow("line: Escape leaves it unwritten and untold (once told at the focus loss)")
        << "param" << 2 << "F2 type:uart Escape" << "uart0" << QStringList{} << 2;
    // The fixture's baud list is 9600, 115200 and the cell starts at 115200, so one Up reaches
    // 9600. The page hears of it at that moment, before Enter writes the cell.
    QTest::newRow("list: Enter opens it without a drop-down, Up steps, Enter writes")
        << "param" << 0 << "Enter Up Enter" << "9600" << QStringList{"baud=9600"} << 0;
    // The page was already told 9600 when Up was pressed, so Escape has to send 115200 as well;
    // otherwise page and cell would disagree.
    QTest::newRow("list: Escape takes the choice back (once the page kept it)")
        << "param" << 0 << "Enter Up Escape" << "115200" << QStringList{"baud=9600", "baud=115200"} << 0;
    QTest::newRow("editable list: typed text stored as typed (once the drop-down took the keys)")
        << "param" << 1 << "click type:800 Enter" << "800" << QStringList{"parity=8", "parity=80", "parity=800"} << 1;
    // "O" is the start of the entry ODD. A completing combo box would turn it into that entry, and
    // both the cell and the report would show the wrong value.
    QTest::newRow("editable list: the start of an entry is not completed to it")
        << "param" << 1 << "F2 type:O Enter" << "O" << QStringList{"parity=O"} << 1;
    QTest::newRow("gpio tree: F2 opens the pin list, Down steps, Tab writes") << "gpio" << 0 << "F2 Down Tab" << "P0_2"
                                                                               << QStringList{"use:P0_2"} << 1;
}

// The trees by the keyboard alone: F2 or Enter opens the row's editor, Escape leaves it, Tab moves on.
void TestItemDelegates::keyboardEditing()
{
    QFETCH(QString, tree);
    QFETCH(int, row);
    QFETCH(QString, keys);
    QFETCH(QString, cell);
    QFETCH(QStringList, reports);
    QFETCH(int, currentRow);
    ShownPage shown(true);
    LabelPage &page = shown.page;
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.reports.clear();
    QTreeWidget *view = tree == QLatin1String("param") ? page.treeParam : page.treeGPIO;
    QSignalSpy use(&page, &FormBase::sigTreeGPIOUseChanged);
    view->setFocus();
    // Column 0 is made current on purpose: F2 and Enter must open the editor of column 2 although
    // the current cell is the name.
    view->setCurrentItem(view->topLevelItem(row), 0);
    const int column = 2; // the value, and the assigned pin

    // Looked up anew at each use, as the focus moves between tree and editor. This is how one key
    // name has two meanings: the first "Enter" reaches the tree and opens the editor, the second
    // reaches the editor and commits.
    auto focused = []() { return QApplication::focusWidget(); };
    for (const QString &key : keys.split(' ')) {
        if (key == QLatin1String("click")) {
            const QRect rect = view->visualRect(view->model()->index(row, column));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
            QTRY_VERIFY(focused() && focused() != view);
        } else if (key.startsWith(QLatin1String("type:"))) {
            QTest::keyClicks(focused(), key.mid(5));
        } else {
            const QMap<QString, Qt::Key> named{{"F2", Qt::Key_F2},   {"Enter", Qt::Key_Return}, {"Escape", Qt::Key_Escape},
                                               {"Tab", Qt::Key_Tab}, {"Up", Qt::Key_Up},        {"Down", Qt::Key_Down}};
            QVERIFY2(named.contains(key), qPrintable(key));
            // Remembered before the key is sent, since the key itself may move the focus. The
            // check below needs to know who received it.
            QWidget *target = focused();
            QTest::keyClick(target, named.value(key));
            if (target == view) {
                // The editor opens in the cell, focused, and a list does not drop down by itself.
                QTRY_VERIFY(focused() && focused() != view);
                if (auto *combo = qobject_cast<QComboBox *>(focused()->parentWidget() ? focused() : nullptr))
                    QVERIFY(!combo->view()->isVisible());
            }
        }
        // Lets queued work, such as closing the editor and returning the focus, happen before the
        // next key picks its target.
        QApplication::processEvents();
    }
    QTRY_COMPARE(view->topLevelItem(row)->text(column), cell);
    // Parameter reports come first and pin changes after them. This keeps the true order because
    // each data row works in one tree.
    QStringList told = page.reports;
    for (const QList<QVariant> &call : use)
        told << QStringLiteral("use:") + call.at(3).toString();
    QCOMPARE(told, reports);
    QCOMPARE(view->indexOfTopLevelItem(view->currentItem()), currentRow);
    // After Escape or Enter the keys are the tree's again.
    if (!keys.endsWith(QLatin1String("Tab")))
        QTRY_COMPARE(focused(), static_cast<QWidget *>(view));
}

void TestItemDelegates::editableListDropsDownOnAltDown()
{
    ShownPage shown(false);
    LabelPage &page = shown.page;
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QTreeWidget *tree = page.treeParam;
    const QRect rect = tree->visualRect(tree->model()->index(1, 2));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QComboBox *combo = nullptr;
    QTRY_VERIFY((combo = tree->viewport()->findChild<QComboBox *>()) != nullptr);
    // A click puts the cursor in the text of an editable list, whereas the fixed pin list in
    // singleClickShowsChoices drops down on a click. An open popup here would take the keys meant
    // for typing.
    QTRY_VERIFY(combo->lineEdit()->hasFocus());
    QCoreApplication::processEvents(); // a drop-down would be shown by now
    QVERIFY(!combo->view()->isVisible());
    QTest::keyClick(combo->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(combo->view()->isVisible());
    combo->hidePopup();
}

// The tip is the only way to read an elided value: it once vanished when the pointer came to rest.
void TestItemDelegates::valueTipStaysOnItsCell()
{
    ShownPage shown(false);
    LabelPage &page = shown.page;
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QWidget *viewport = page.treeParam->viewport();
    const QRect cell = page.treeParam->visualRect(page.treeParam->model()->index(0, 2));
    QTest::mouseMove(viewport, cell.center()); // entering the cell shows the tip at once
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("快"));
    // The view's own tip event, sent when the pointer comes to rest, is answered with the same
    // tip; unanswered, Qt hides the tip a moment later.
    QHelpEvent rest(QEvent::ToolTip, cell.center(), viewport->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(viewport, &rest);
    QVERIFY(rest.isAccepted());
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("快"));
    // Three pixels from the centre is still inside the cell, so a small move must not hide the
    // tip.
    QTest::mouseMove(viewport, cell.center() + QPoint(3, 0));
    QVERIFY(QToolTip::isVisible());
    // Leaving the cell takes it away.
    const QRect name = page.treeParam->visualRect(page.treeParam->model()->index(0, 0));
    QTest::mouseMove(viewport, name.center());
    // Passes when no tip is shown or when a different one is, since the name cell may have a tip
    // of its own.
    QTRY_VERIFY(!QToolTip::isVisible() || QToolTip::text() != QStringLiteral("快"));
}

void TestItemDelegates::gpioMgrEditors_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("pin column: none") << 0 << "P0_1" << "P0_1" << true << "none" << QStringList{};
    QTest::newRow("direction") << 1 << "P0_1" << "Output" << true << "list" << QStringList{"", "Input", "Output", "InOut"};
    QTest::newRow("pull from the page") << 2 << "P0_1" << "PUE" << true << "list" << QStringList{"", "PUE"};
    // PODE is not among the page's options for P0_2. It is added at the end instead of being
    // dropped, so opening the editor does not change the stored value.
    QTest::newRow("pull keeps a foreign value last") << 2 << "P0_2" << "PODE" << true << "list" << QStringList{"", "PODE"};
    QTest::newRow("pull without owner: none") << 2 << "P0_1" << "" << false << "none" << QStringList{};
    QTest::newRow("level") << 3 << "P0_1" << "High" << true << "list" << QStringList{"", "Low", "High"};
    QTest::newRow("label") << 4 << "P0_1" << "LED" << true << "line" << QStringList{};
    QTest::newRow("beyond the table") << 5 << "P0_1" << "" << true << "none" << QStringList{};
}

void TestItemDelegates::gpioMgrEditors()
{
    QFETCH(int, column);
    QFETCH(QString, pin);
    QFETCH(QString, cell);
    QFETCH(bool, owner);
    QFETCH(QString, editor);
    QFETCH(QStringList, entries);
    QTreeWidget table;
    // One column more than the delegate has editors for, so that the row "beyond the table" asks
    // for a valid index, column 5, and still gets none.
    table.setColumnCount(6);
    auto *row = new QTreeWidgetItem(&table, QStringList{pin, "", "", "", "", ""});
    row->setText(column, cell);
    auto *delegate = new GPIOMgrDelegate(&table);
    GpioTableStandIn standIn;
    // Without an owner there is nobody to ask for the pull options, so the pull column has no
    // editor in that case.
    if (owner)
        delegate->SetForm(&standIn);
    table.setItemDelegate(delegate);
    QWidget *widget = EditorFor(&table, 0, column);
    if (editor == QLatin1String("none")) {
        QVERIFY(!widget);
        return;
    }
    QVERIFY(widget);
    if (editor == QLatin1String("line")) {
        QCOMPARE(qobject_cast<QLineEdit *>(widget)->text(), cell);
    } else {
        auto *combo = qobject_cast<QComboBox *>(widget);
        QVERIFY(combo && !combo->isEditable());
        QCOMPARE(Entries(combo), entries);
        QCOMPARE(combo->currentText(), cell);
    }
    // Filling a list and selecting the cell's value must not count as a user's change, so no
    // handler has been called yet.
    QVERIFY(standIn.calls.isEmpty());
    delete widget;
}

void TestItemDelegates::gpioMgrReports()
{
    QTreeWidget table;
    table.setColumnCount(5);
    new QTreeWidgetItem(&table, QStringList{"P0_1", "", "", "", ""});
    auto *delegate = new GPIOMgrDelegate(&table);
    GpioTableStandIn standIn;
    delegate->SetForm(&standIn);
    table.setItemDelegate(delegate);
    // Index 1 is the first real entry in each of the three lists, after the empty one: Input, PUE
    // and Low.
    for (int column : {1, 2, 3}) {
        auto *combo = qobject_cast<QComboBox *>(EditorFor(&table, 0, column));
        QVERIFY(combo);
        combo->setCurrentIndex(1);
        delete combo;
    }
    QCOMPARE(standIn.calls, (QStringList{"dir:P0_1=Input", "pue:P0_1=PUE", "level:P0_1=Low"}));

    // A row removed while its editor is open reports no row.
    standIn.calls.clear();
    auto *combo = qobject_cast<QComboBox *>(EditorFor(&table, 0, 1));
    // takeTopLevelItem only detaches the row, so it is deleted here. The combo box is a child of
    // the viewport and survives, and its next change must reach the handler with a null item, not
    // with a pointer to the freed row.
    delete table.takeTopLevelItem(0);
    combo->setCurrentIndex(2);
    QCOMPARE(standIn.calls, QStringList{"dir:null=Output"});
    delete combo;
}

void TestItemDelegates::taskAndFifo()
{
    QTreeWidget table;
    table.setColumnCount(3);
    new QTreeWidgetItem(&table, QStringList{"task1", "2", "128"});
    // Parented to the table because setItemDelegate does not take ownership. The delegate
    // therefore still exists after the next one replaces it and can be called again at the end of
    // the test.
    auto *tasks = new TaskDelegate(&table);
    table.setItemDelegate(tasks);
    for (int column = 0; column < 3; ++column) {
        QWidget *editor = EditorFor(&table, 0, column);
        QVERIFY(qobject_cast<QLineEdit *>(editor));
        QVERIFY(!static_cast<QLineEdit *>(editor)->validator());
        delete editor;
    }
    auto *fifos = new FifoDelegate(&table);
    table.setItemDelegate(fifos);
    QWidget *editor = EditorFor(&table, 0, 1);
    QVERIFY(qobject_cast<QLineEdit *>(editor));
    delete editor;
    // The row is still there; just the current item is cleared. Both delegates must then refuse an
    // editor, as those of the page's trees do.
    table.setCurrentItem(nullptr);
    QStyleOptionViewItem option;
    QVERIFY(!fifos->createEditor(table.viewport(), option, table.model()->index(0, 0)));
    QVERIFY(!tasks->createEditor(table.viewport(), option, table.model()->index(0, 0)));
}

// The test class is declared in a source file and uses Q_OBJECT, so the generated moc file has to
// be included after it for the slots to be found.
PW_TEST_MAIN(TestItemDelegates)
#include "tst_itemdelegates.moc"
