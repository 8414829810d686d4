// The MCU selector: series and model lists, completion, the property rows and confirmation.

#include "app/formmcusel.h"
#include "app/mainwindow.h"

#include "chipmodel.h"
#include "pwtest.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QCompleter>
#include <QSignalSpy>

namespace {

QStringList Items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list.append(box->itemText(i));
    return list;
}

// The property tree as "label=value" lines.
QStringList Rows(const QTreeWidget *tree)
{
    QStringList list;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        list.append(tree->topLevelItem(i)->text(0) + QLatin1Char('=') + tree->topLevelItem(i)->text(1));
    return list;
}

// Only the series, core, pin count and package vary between the models tested; the other five rows
// are the same for all of them. The position of each entry matters as well as its text: the
// comparison is of whole lists, and selectMcu() reads the package from row 7 of the tree, which is
// the eighth entry here.
QStringList ExpectedRows(const QString &series, const QString &cpu, const QString &pins, const QString &package)
{
    return {QStringLiteral("Product Type=电机控制MCU"),
            QStringLiteral("CPU Core=") + cpu,
            QStringLiteral("Product Series=") + series,
            QStringLiteral("Device Sub Functions=MCPWM/ADC/OPA/CMP/UART"),
            QStringLiteral("Gate Driver Functions=无"),
            QStringLiteral("Pin Count=") + pins,
            QStringLiteral("Flash Size=64KB"),
            QStringLiteral("Package=") + package,
            QStringLiteral("Tempreture=-40~105℃")};
}

// The order is the order of the model box, so a modelRow in propertyRows_data() is an index into
// this list: row 3 is ZQV3M413E6Q7-ABC, the model with 43 pins. The suffixes and the brackets in
// the last name are part of the name and must come through lists, completion and lookup unchanged.
const QStringList kModels41x = {QStringLiteral("ZQV3M410F6P7"), QStringLiteral("ZQV3M411E6Q6-X"),
                                QStringLiteral("ZQV3M412F6S8-XY"), QStringLiteral("ZQV3M413E6Q7-ABC"),
                                QStringLiteral("ZQV3M415C8T6(T&R)")};

} // namespace

// All tests share one selector and one main window, built in initTestCase(). What a test changes
// in the selector is undone by init(), which QtTest runs before each test function and each data
// row, so a test may count on the first series and its first model being chosen when it begins.
class TestFormMcuSel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void listsFollowDatabase();
    void propertyRows_data();
    void propertyRows();
    void seriesWithoutModelsLeavesBoxesEmpty();
    void completion_data();
    void completion();
    void selectMcu_data();
    void selectMcu();
    void confirmEmitsAndHides_data();
    void confirmEmitsAndHides();
    void resetGoesBackToFirstSeries();
    void screenshot();

private:
    // Pointers to the selector's child widgets, found by object name. The selector owns them, so
    // they are valid only until cleanupTestCase() deletes it.
    struct Widgets
    {
        QComboBox *comboSeries = nullptr;
        QComboBox *comboModel = nullptr;
        QLineEdit *edit_mcuSearch = nullptr;
        QPushButton *btnOK = nullptr;
        QTreeWidget *treeInfo = nullptr;
    };
    const Widgets *ui() const { return &w; }

    MainWindow *window = nullptr;
    FormMcuSel *sel = nullptr;
    Widgets w;
};

void TestFormMcuSel::initTestCase()
{
    // The selector only reads the database through the main window.
    window = new MainWindow(nullptr);
    // Set before the selector is built, since the selector reaches the database through this
    // pointer.
    g_mainWindow = window;
    sel = new FormMcuSel(nullptr);
    sel->LoadSeriesList();
    w.comboSeries = sel->findChild<QComboBox *>(QStringLiteral("comboSeries"));
    w.comboModel = sel->findChild<QComboBox *>(QStringLiteral("comboModel"));
    w.edit_mcuSearch = sel->findChild<QLineEdit *>(QStringLiteral("edit_mcuSearch"));
    w.btnOK = sel->findChild<QPushButton *>(QStringLiteral("btnOK"));
    w.treeInfo = sel->findChild<QTreeWidget *>(QStringLiteral("treeInfo"));
    // findChild() gives a null pointer when no child has that name and type, so a renamed widget
    // stops the run here, before a test can use the pointer.
    QVERIFY(w.comboSeries && w.comboModel && w.edit_mcuSearch && w.btnOK && w.treeInfo);
    sel->show();
    // The key clicks in the tests depend on focus, which a widget gets only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(sel));
}

void TestFormMcuSel::init()
{
    // Shown again because a confirmed choice hides the selector, and the next test needs it
    // visible for focus and clicks.
    sel->show();
    sel->Reset();
}

void TestFormMcuSel::cleanupTestCase()
{
    delete sel;
}

void TestFormMcuSel::listsFollowDatabase()
{
    // The lists hold the series in lower case, while the property row "Product Series" shows the
    // same name in upper case; both spellings are checked in this test.
    QCOMPARE(Items(ui()->comboSeries), QStringList({"zqv3m41x", "zqv3m73x", "zqv3m95x"}));
    QCOMPARE(Items(ui()->comboModel), kModels41x);
    QCOMPARE(ui()->comboModel->currentText(), kModels41x.first());
    QCOMPARE(Rows(ui()->treeInfo), ExpectedRows("ZQV3M41X", "Cortex-M0", "24", "TSSOP24"));
    QCOMPARE(ui()->treeInfo->columnWidth(0), 200);

    // Every model of every series is offered, series by series.
    auto *model = sel->Completer()->model();
    // Read from the completer's source model, not from its completions, so what is typed in the
    // search field has no part in it. The result is the five models of the first series followed
    // by the three of the second; the third series has none to add.
    QStringList names;
    for (int i = 0; i < model->rowCount(); ++i)
        names.append(model->index(i, 0).data().toString());
    QCOMPARE(names, kModels41x + QStringList({"ZQV3T521E7K2", "ZQV3M730Q8T6", "ZQV3M732V8T6"}));
    // This setting is why the completion row that types "zqv3t" gets no offers, though "ZQV3T"
    // gets one.
    QCOMPARE(sel->Completer()->caseSensitivity(), Qt::CaseSensitive);
}

void TestFormMcuSel::propertyRows_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("modelRow");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("24 pins") << "zqv3m41x" << 0 << ExpectedRows("ZQV3M41X", "Cortex-M0", "24", "TSSOP24");
    QTest::newRow("43 pins") << "zqv3m41x" << 3 << ExpectedRows("ZQV3M41X", "Cortex-M0", "43", "QFN43");
    // Pin count and package are separate values: this model shows 64 beside LQFP48, so the number
    // cannot be taken from the package name.
    QTest::newRow("larger second pin count shown") << "zqv3m41x" << 4
                                                   << ExpectedRows("ZQV3M41X", "Cortex-M0", "64", "LQFP48");
    QTest::newRow("other series, first model") << "zqv3m73x" << 0
                                               << ExpectedRows("ZQV3M73X", "Cortex-M4F", "48", "LQFP48");
    QTest::newRow("100 pins") << "zqv3m73x" << 2 << ExpectedRows("ZQV3M73X", "Cortex-M4F", "100", "LQFP100");
}

void TestFormMcuSel::propertyRows()
{
    QFETCH(QString, series);
    QFETCH(int, modelRow);
    QFETCH(QStringList, rows);

    // Keyboard choices on the closed boxes, as a user makes them.
    ui()->comboSeries->setFocus();
    // Works only downwards from the first series, where init() left the box. The loop ends on a
    // match alone, so a data row must name a series that is in the list.
    while (ui()->comboSeries->currentText() != series)
        QTest::keyClick(ui()->comboSeries, Qt::Key_Down);
    ui()->comboModel->setFocus();
    // The model box starts at row 0 after a series change, so modelRow presses reach the row
    // wanted: 2 presses in zqv3m73x go from ZQV3T521E7K2 past ZQV3M730Q8T6 to ZQV3M732V8T6.
    for (int i = 0; i < modelRow; ++i)
        QTest::keyClick(ui()->comboModel, Qt::Key_Down);
    QCOMPARE(ui()->comboModel->currentIndex(), modelRow);
    QCOMPARE(Rows(ui()->treeInfo), rows);
}

void TestFormMcuSel::seriesWithoutModelsLeavesBoxesEmpty()
{
    ui()->comboSeries->setFocus();
    // End jumps to the last entry of a closed combo box, which is the series without models. Both
    // the model box and the property tree must then be emptied, or they would go on showing the
    // MCU chosen before.
    QTest::keyClick(ui()->comboSeries, Qt::Key_End);
    QCOMPARE(ui()->comboSeries->currentText(), QStringLiteral("zqv3m95x"));
    QCOMPARE(ui()->comboModel->count(), 0);
    QCOMPARE(ui()->treeInfo->topLevelItemCount(), 0);

    // OK still emits once with no model to choose; the second argument, the model, is then an
    // empty string, which receivers of the signal have to expect.
    QSignalSpy spy(sel, &FormMcuSel::sig_selected);
    QTest::mouseClick(ui()->btnOK, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toString(), QString());
}

void TestFormMcuSel::completion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("pins");
    QTest::newRow("prefix in other series") << "ZQV3T" << QStringList({"ZQV3T521E7K2"}) << "zqv3m73x"
                                            << "ZQV3T521E7K2" << "48";
    QTest::newRow("prefix of two") << "ZQV3M73" << QStringList({"ZQV3M730Q8T6", "ZQV3M732V8T6"}) << "zqv3m73x"
                                   << "ZQV3M730Q8T6" << "99";
    QTest::newRow("name with brackets") << "ZQV3M415" << QStringList({"ZQV3M415C8T6(T&R)"}) << "zqv3m41x"
                                        << "ZQV3M415C8T6(T&R)" << "64";
    // The three empty strings are never compared: completion() returns early when no offers are
    // expected.
    QTest::newRow("other letter case offers nothing") << "zqv3t" << QStringList() << QString() << QString()
                                                      << QString();
    QTest::newRow("middle of a name offers nothing") << "521E7" << QStringList() << QString() << QString()
                                                     << QString();
}

void TestFormMcuSel::completion()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    QFETCH(QString, series);
    QFETCH(QString, model);
    QFETCH(QString, pins);

    QLineEdit *edit = ui()->edit_mcuSearch;
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QCompleter *completer = sel->Completer();
    // Shows that the typed text reached the completer, so an empty offer list below means that
    // nothing matched and not that the keys were lost.
    QCOMPARE(completer->completionPrefix(), typed);

    QStringList shown;
    // A completer gives out one completion at a time, so each row is made current in turn to
    // collect the whole list in order.
    for (int i = 0; i < completer->completionCount(); ++i) {
        completer->setCurrentRow(i);
        shown.append(completer->currentCompletion());
    }
    QCOMPARE(shown, offered);
    // Typing without a match must leave the choice alone: the series is still the one that init()
    // set.
    if (offered.isEmpty()) {
        QVERIFY(!completer->popup()->isVisible());
        QCOMPARE(ui()->comboSeries->currentText(), QStringLiteral("zqv3m41x"));
        return;
    }

    // Pick the first offer from the popup list.
    QAbstractItemView *popup = completer->popup();
    QTRY_VERIFY(popup->isVisible());
    // The first Down moves onto the first offer and Return accepts it. For "ZQV3M73" that is
    // ZQV3M730Q8T6, whose 99 pins tell it from the second offer with 100.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(ui()->comboSeries->currentText(), series);
    QCOMPARE(ui()->comboModel->currentText(), model);
    QVERIFY(Rows(ui()->treeInfo).contains(QStringLiteral("Pin Count=") + pins));
}

void TestFormMcuSel::selectMcu_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("shownSeries");
    QTest::addColumn<QString>("shownModel");
    QTest::newRow("known pair") << "zqv3m73x" << "ZQV3M732V8T6" << "zqv3m73x" << "ZQV3M732V8T6";
    QTest::newRow("unknown model keeps first of series") << "zqv3m73x" << "NOPE" << "zqv3m73x" << "ZQV3T521E7K2";
    // Series and model are resolved one after the other. The unknown series leaves zqv3m41x from
    // init() in place, and the model is then looked up in that series, where it exists.
    QTest::newRow("unknown series keeps series") << "zqv3m99x" << "ZQV3M412F6S8-XY" << "zqv3m41x"
                                                 << "ZQV3M412F6S8-XY";
    QTest::newRow("model of another series not taken") << "zqv3m41x" << "ZQV3M730Q8T6" << "zqv3m41x"
                                                       << "ZQV3M410F6P7";
}

void TestFormMcuSel::selectMcu()
{
    QFETCH(QString, series);
    QFETCH(QString, model);
    QFETCH(QString, shownSeries);
    QFETCH(QString, shownModel);

    sel->SelectMcu(series, model);
    QCOMPARE(ui()->comboSeries->currentText(), shownSeries);
    QCOMPARE(ui()->comboModel->currentText(), shownModel);
    QCOMPARE(ui()->treeInfo->topLevelItemCount(), 9);
    // Row 7 is the package. Comparing it with the database entry of the pair shown proves that the
    // tree was refilled for that model and did not keep the rows from Reset().
    QCOMPARE(ui()->treeInfo->topLevelItem(7)->text(1),
             window->FindMcu(shownSeries, shownModel)->package);
}

void TestFormMcuSel::confirmEmitsAndHides_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("model");
    QTest::newRow("41x 32 pins") << "zqv3m41x" << "ZQV3M412F6S8-XY";
    QTest::newRow("73x 99 pins") << "zqv3m73x" << "ZQV3M730Q8T6";
}

void TestFormMcuSel::confirmEmitsAndHides()
{
    QFETCH(QString, series);
    QFETCH(QString, model);

    sel->SelectMcu(series, model);
    // The spy is made after SelectMcu(), so it counts only what the click on OK emits.
    QSignalSpy spy(sel, &FormMcuSel::sig_selected);
    QTest::mouseClick(ui()->btnOK, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), QVariantList({series, model}));
    QVERIFY(!sel->isVisible());
}

void TestFormMcuSel::resetGoesBackToFirstSeries()
{
    sel->SelectMcu(QStringLiteral("zqv3m73x"), QStringLiteral("ZQV3M730Q8T6"));
    ui()->edit_mcuSearch->setText(QStringLiteral("ZQV"));
    sel->Reset();
    QCOMPARE(ui()->edit_mcuSearch->text(), QString());
    QCOMPARE(ui()->comboSeries->currentText(), QStringLiteral("zqv3m41x"));
    QCOMPARE(ui()->comboModel->currentText(), kModels41x.first());
    QCOMPARE(Rows(ui()->treeInfo), ExpectedRows("ZQV3M41X", "Cortex-M0", "24", "TSSOP24"));
}

void TestFormMcuSel::screenshot()
{
    sel->SelectMcu(QStringLiteral("zqv3m41x"), QStringLiteral("ZQV3M415C8T6(T&R)"));
    // Compared before the picture is taken, so the saved image has these dimensions whenever it is
    // written.
    QCOMPARE(sel->size(), QSize(445, 675));
    QVERIFY(sel->grab().save(PwTest::OutputDir() + QStringLiteral("/formmcusel.png")));
}

PW_TEST_MAIN(TestFormMcuSel)
#include "tst_formmcusel.moc"
