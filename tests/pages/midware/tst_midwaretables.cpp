// The middleware pages' own lower trees: the RTOS task and KFIFO buffer tables grown and
// shrunk through their menus and kept through the records, and the empty lower trees of the
// platform, RTT and UDS pages.

#include "midwarefixture.h"

#include "pages/framework/formgpio.h"
#include "pages/midware/formmidwarekfifo.h"
#include "pages/midware/formmidwareplat.h"
#include "pages/midware/formmidwarertos.h"
#include "pages/midware/formmidwarertt.h"
#include "pages/midware/formmidwareuds.h"

#include "modalanswer.h"
#include "pwtest.h"
#include "scriptedprompt.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTranslator>
#include <QTreeWidget>

#include <memory>

using namespace MidwareFixture;

namespace {

// MakePage looks up the middleware in this chip's series, and falls back to a model that has only
// the type as its name when the series offers none.
const QString Mcu41x = QStringLiteral("ZQV3M415C8T6(T&R)");

// Gives the table as one string per row, cells joined by blanks, so a single comparison covers row
// count, order and content: a task led with priority 2 and stack 128 reads "led 2 128".
QStringList RowTexts(const QTreeWidget *table)
{
    QStringList rows;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->topLevelItem(i)->text(c);
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

// Drives the pages the way a user does, by emitting the tree's own signals and typing into the
// cell editor, and then reads the result from the table, from Tasks() or GetFifoList(), or from
// the saved records. Menus and message boxes block until answered, so the object that answers them
// is set up before the action that opens them. Tests that open an editor first show the page and
// wait until it is exposed, because the editor is found through the keyboard focus.
class TestMidwareTables : public QObject
{
    Q_OBJECT

private slots:
    void factoryMakesEachClass_data();
    void factoryMakesEachClass();
    void tableHeaders_data();
    void tableHeaders();
    void menuAddsAndDeletes_data();
    void menuAddsAndDeletes();
    void addedTasksStayWithinTheKernel();
    void doubleClickEditsAnyCell();
    void commitRefusesWhatCannotCompile_data();
    void commitRefusesWhatCannotCompile();
    void taskMeetsTheBuffersOfItsPinPage();
    void countCells_data();
    void countCells();
    void recordsRoundTrip();
    void emptyLowerTrees_data();
    void emptyLowerTrees();
    void englishTableTexts();
    void screenshots();

private:
    // Opens the table's menu as a right-click does and picks an entry ("" closes it unchosen).
    void PickMenu(QTreeWidget *table, const QString &entry, QStringList *seen = nullptr);
    // Types text into a cell's editor as a user does and presses Enter.
    void TypeIntoCell(QTreeWidget *table, int row, int column, const QString &text);
};

void TestMidwareTables::TypeIntoCell(QTreeWidget *table, int row, int column, const QString &text)
{
    QTreeWidgetItem *item = table->topLevelItem(row);
    table->setCurrentItem(item);
    // Stands for the double click; opening the editor is left to the page's own handler for this
    // signal.
    emit table->itemDoubleClicked(item, column);
    QLineEdit *editor = nullptr;
    // The editor is looked for as the widget with the focus, which may arrive only after some
    // events, hence the retry.
    QTRY_VERIFY((editor = qobject_cast<QLineEdit *>(QApplication::focusWidget())) != nullptr);
    // With the old text selected, the first key replaces it; otherwise "9" could be added to the
    // "1" already in the cell.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // A view hides a closed editor and deletes it later, so a hidden one counts as closed.
    QTRY_VERIFY(!table->viewport()->findChild<QLineEdit *>() || !table->viewport()->findChild<QLineEdit *>()->isVisible());
}

void TestMidwareTables::PickMenu(QTreeWidget *table, const QString &entry, QStringList *seen)
{
    // Must exist before the signal is emitted, since the menu holds up the emit until it is
    // closed. The entries are read before one is triggered, because that closes the menu.
    PwTest::ModalAnswer answer([&](QWidget *menu) {
        if (seen)
            *seen = PwTest::MenuItems(menu);
        if (entry.isEmpty())
            menu->close();
        else
            QVERIFY(PwTest::TriggerMenuItem(menu, entry));
    });
    // No mouse press takes place, so the signal does not select the row under the point. What a
    // delete removes depends on the current item the test has set.
    emit table->customContextMenuRequested(QPoint(5, 5));
    QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
}

void TestMidwareTables::factoryMakesEachClass_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("className");
    QTest::newRow("RTOS") << "RTOS" << "FormMidwareRtos";
    QTest::newRow("KFIFO") << "KFIFO" << "FormMidwareKfifo";
    QTest::newRow("RTT") << "RTT" << "FormMidwareRtt";
    QTest::newRow("UDS") << "UDS" << "FormMidwareUds";
    QTest::newRow("PLATFORM") << "PLATFORM" << "FormMidwarePlat";
    // Types are matched by exact letter case, and one that matches no class still gets a page, the
    // common one, rather than null.
    QTest::newRow("letter case differs: common page") << "rtos" << "FormMidwareCommon";
}

void TestMidwareTables::factoryMakesEachClass()
{
    QFETCH(QString, type);
    std::unique_ptr<FormMidware> page(MakePage<FormMidware>(type, Mcu(Mcu41x)));
    QVERIFY(page);
    // The meta object gives the class the factory really made, although the pointer is to the base
    // class.
    QTEST(QString::fromLatin1(page->metaObject()->className()), "className");
}

void TestMidwareTables::tableHeaders_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("widths");
    // Widths are given for all columns but the last, which a tree's header stretches to the free
    // space by default, so its width depends on the window.
    QTest::newRow("RTOS") << "RTOS" << QStringList{"任务名称(右键菜单添加)", "任务优先级", "任务栈大小(WORD)"} << QList<int>{160, 130};
    QTest::newRow("KFIFO") << "KFIFO" << QStringList{"FIFO名称(右键菜单添加)", "FIFO栈大小(Byte)"} << QList<int>{160};
}

void TestMidwareTables::tableHeaders()
{
    QFETCH(QString, type);
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, widths);
    std::unique_ptr<FormMidware> page(MakePage<FormMidware>(type, Mcu(Mcu41x)));
    QTreeWidget *table = page->treeGPIO;
    QCOMPARE(table->columnCount(), headers.size());
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(table->headerItem()->text(c), headers.at(c));
    for (int c = 0; c < widths.size(); ++c)
        QCOMPARE(table->columnWidth(c), widths.at(c));
    // Under this policy Qt turns a right click into customContextMenuRequested. PickMenu emits
    // that signal by hand and would work without the policy, so it is checked here.
    QCOMPARE(table->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(page->treeParam->columnWidth(0), 150);
    // Checked by class name, so the delegate classes need not be visible to this test.
    QVERIFY(table->itemDelegate()->inherits(type == QLatin1String("RTOS") ? "TaskDelegate" : "FifoDelegate"));
}

void TestMidwareTables::menuAddsAndDeletes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("add");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QStringList>("twoAdded");
    QTest::addColumn<QStringList>("afterDeleteAndAdd");

    // After row 0 is deleted one row is left, so the next name would be app_task1. That is taken,
    // and the number moves on to app_task2, while the priority stays at the row count, 1.
    QTest::newRow("RTOS: names follow the row count, past a name taken, guards the duplicate")
        << "RTOS" << "添加任务" << "删除任务" << QStringList{"app_task0 0 64", "app_task1 1 64"}
        << QStringList{"app_task1 1 64", "app_task2 1 64"};
    QTest::newRow("KFIFO: names follow the row count, past a name taken, guards the duplicate")
        << "KFIFO" << "添加FIFO" << "删除FIFO" << QStringList{"kfifo0 128", "kfifo1 128"}
        << QStringList{"kfifo1 128", "kfifo2 128"};
}

void TestMidwareTables::menuAddsAndDeletes()
{
    QFETCH(QString, type);
    QFETCH(QString, add);
    QFETCH(QString, remove);
    std::unique_ptr<FormMidware> page(MakePage<FormMidware>(type, Mcu(Mcu41x)));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QTreeWidget *table = page->treeGPIO;

    QStringList entries;
    PickMenu(table, add, &entries);
    // Exactly these two entries in this order; PickMenu fills the list while the menu is open.
    QCOMPARE(entries, (QStringList{add, remove}));
    PickMenu(table, add);
    QTEST(RowTexts(table), "twoAdded");

    PickMenu(table, QString()); // closed without a choice
    QTEST(RowTexts(table), "twoAdded");
    PickMenu(table, remove); // nothing selected: nothing goes
    QTEST(RowTexts(table), "twoAdded");

    table->setCurrentItem(table->topLevelItem(0));
    PickMenu(table, remove);
    PickMenu(table, add);
    QTEST(RowTexts(table), "afterDeleteAndAdd");
}

// The menu's new rows are what the generation takes: past five tasks the priority stays at the
// kernel's highest.
void TestMidwareTables::addedTasksStayWithinTheKernel()
{
    std::unique_ptr<FormMidwareRtos> page(MakePage<FormMidwareRtos>(QStringLiteral("RTOS"), Mcu(Mcu41x)));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    for (int i = 0; i < 6; ++i)
        PickMenu(page->treeGPIO, QStringLiteral("添加任务"));
    QStringList prios;
    for (const TaskConfig &task : page->Tasks())
        prios << QString::number(task.prio);
    // The new priority is the number of rows before the add, held at 4: the sixth task would get 5
    // and gets 4.
    QCOMPARE(prios, (QStringList{"0", "1", "2", "3", "4", "4"}));
}

void TestMidwareTables::doubleClickEditsAnyCell()
{
    std::unique_ptr<FormMidwareRtos> page(MakePage<FormMidwareRtos>(QStringLiteral("RTOS"), Mcu(Mcu41x)));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->AddTaskRow({QStringLiteral("led"), 1, 64});
    QTreeWidgetItem *row = page->treeGPIO->topLevelItem(0);
    page->treeGPIO->setCurrentItem(row);
    // Column 2 is the stack size; the name in column 0 is not the only cell that opens an editor.
    emit page->treeGPIO->itemDoubleClicked(row, 2);
    QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QCOMPARE(editor->text(), QStringLiteral("64"));
    editor->setText(QStringLiteral("256"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The value is written back through the event loop after Enter, hence the retry. value(0)
    // gives a default task on an empty list, so a lost row fails the comparison instead of
    // stopping the program.
    QTRY_COMPARE(page->Tasks().value(0).size, 256);
}

void TestMidwareTables::commitRefusesWhatCannotCompile_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("rows"); // the table before, cells joined by blanks
    QTest::addColumn<int>("row");          // the cell typed into
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");      // the reason shown; "" when the cell takes the text
    const QStringList tasks{"led 1 64", "comm 2 128"};
    const QStringList fifos{"RX 64", "tx 32"};
    QTest::newRow("task name with a blank")
        << "RTOS" << tasks << 0 << 0 << "my task" << "“my task”不是C标识符：只能由字母、数字和下划线组成，且不能以数字开头";
    QTest::newRow("task named main") << "RTOS" << tasks << 0 << 0 << "main" << "“main”已被生成的代码、驱动或C库使用";
    // The task's name also names a user code block in main.c, so it must differ from the blocks
    // already there.
    QTest::newRow("task named after main.c's block") << "RTOS" << tasks << 0 << 0 << "Defines"
                                                     << "“Defines”是main.c中另一个用户代码块的名称";
    QTest::newRow("second task of one name") << "RTOS" << tasks << 1 << 0 << "led" << "生成的名称“led”与任务led的相同";
    // The range ends at configMAX_PRIORITIES - 1, which is 4. A later row types 4 and is taken, so
    // both sides of the limit are covered; the stack rows do the same with 70000 and 65535.
    QTest::newRow("priority past configMAX_PRIORITIES") << "RTOS" << tasks << 0 << 1 << "9"
                                                        << "任务优先级9超出范围0~4（configMAX_PRIORITIES为5）";
    QTest::newRow("stack past the kernel's 16 bits") << "RTOS" << tasks << 0 << 2 << "70000" << "任务栈大小70000超出范围1~65535（字）";
    QTest::newRow("stack that is no number") << "RTOS" << tasks << 0 << 2 << "abc" << "“abc”不是十进制整数";
    // The generated name is in lower case: RX and rx both give rx_buf, so names that differ in the
    // table can still clash in the code.
    QTest::newRow("buffer differing in letter case only") << "KFIFO" << fifos << 1 << 0 << "rx" << "生成的名称“rx_buf”与FIFO RX的相同";
    QTest::newRow("buffer name with a blank")
        << "KFIFO" << fifos << 1 << 0 << "Uart Rx" << "“Uart Rx”不是C标识符：只能由字母、数字和下划线组成，且不能以数字开头";
    QTest::newRow("empty buffer") << "KFIFO" << fifos << 1 << 1 << "0" << "FIFO大小0超出范围1~2147483647字节";
    QTest::newRow("a good task name is taken") << "RTOS" << tasks << 0 << 0 << "motor_ctrl" << "";
    QTest::newRow("the highest priority is taken") << "RTOS" << tasks << 0 << 1 << "4" << "";
    QTest::newRow("the largest stack is taken") << "RTOS" << tasks << 0 << 2 << "65535" << "";
    QTest::newRow("a good buffer name is taken") << "KFIFO" << fifos << 1 << 0 << "TxFifo" << "";
}

// A refused value never reaches the table: the cell keeps its text, the page's records keep
// the old item, and a box says why.
void TestMidwareTables::commitRefusesWhatCannotCompile()
{
    QFETCH(QString, type);
    QFETCH(QStringList, rows);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    std::unique_ptr<FormMidware> page(MakePage<FormMidware>(type, Mcu(Mcu41x)));
    MidwareConfig record;
    for (const QString &cells : rows) {
        // Cells are separated by blanks, so the names in the starting rows must not contain any;
        // the typed text may.
        const QStringList parts = cells.split(' ');
        if (type == QLatin1String("RTOS"))
            record.tasks << TaskConfig{parts.at(0), parts.at(1).toInt(), parts.at(2).toInt()};
        else
            record.fifos << FifoConfig{parts.at(0), parts.at(1).toInt()};
    }
    page->LoadItemList(record);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // Set up before the typing, so that a message box is answered with Ok and recorded instead of
    // waiting for a user.
    ScriptedPrompt prompt;
    prompt.SetDefaultAnswer(QMessageBox::Ok);
    const QString before = page->treeGPIO->topLevelItem(row)->text(column);

    TypeIntoCell(page->treeGPIO, row, column, typed);
    if (box.isEmpty()) {
        QCOMPARE(page->treeGPIO->topLevelItem(row)->text(column), typed);
        // Lets pending events run, so that a box opened only after the commit would have been
        // recorded by the next line.
        QTest::qWait(0);
        QVERIFY(prompt.Messages().isEmpty());
        return;
    }
    // The box may come after the editor has closed, so the test waits for it. The texts are
    // compared as a whole, including the value refused and the range.
    QTRY_COMPARE(prompt.Messages().size(), 1);
    QCOMPARE(prompt.Messages().at(0).text, box);
    QCOMPARE(prompt.Messages().at(0).title, QStringLiteral("无效的值"));
    QCOMPARE(prompt.Messages().at(0).icon, QMessageBox::Warning);
    QCOMPARE(page->treeGPIO->topLevelItem(row)->text(column), before);
    MidwareConfig collected;
    page->SaveItemList(collected);
    // Only the list of the page's own type is filled, so the sum is the row count of either kind:
    // the refusal has neither dropped nor added a row.
    QCOMPARE(collected.tasks.size() + collected.fifos.size(), rows.size());
}

// On the pin page a task meets the KFIFO page's buffers, and the reason is shown in English
// while the English translation is installed.
void TestMidwareTables::taskMeetsTheBuffersOfItsPinPage()
{
    FormGPIO pins;
    pins.SetMCU(Mcu(Mcu41x));
    auto *rtos = qobject_cast<FormMidwareRtos *>(pins.FindMidware(QStringLiteral("RTOS")));
    auto *kfifo = qobject_cast<FormMidwareKfifo *>(pins.FindMidware(QStringLiteral("KFIFO")));
    rtos->AddTaskRow({QStringLiteral("led"), 1, 64});
    kfifo->AddFifoItem({QStringLiteral("rx"), 64});
    // Without a parent the page becomes a window of its own, which can be exposed and take the
    // focus. setParent hides a widget, so show() has to follow. The page goes back to its host at
    // the end, which makes the pin page its owner again.
    rtos->setParent(nullptr);
    rtos->show();
    QVERIFY(QTest::qWaitForWindowExposed(rtos));
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/pinwright_en")));
    // Installed after the pages were built, so the English text shows that the reason is
    // translated when the value is refused and not when the page is made.
    QCoreApplication::installTranslator(&english);
    ScriptedPrompt prompt;
    prompt.SetDefaultAnswer(QMessageBox::Ok);
    // The FIFO rx makes a variable g_rx in the generated code. The task's name is a valid
    // identifier and unlike any name in either table, and is refused only for that clash.
    TypeIntoCell(rtos->treeGPIO, 0, 0, QStringLiteral("g_rx"));
    QTRY_COMPARE(prompt.Messages().size(), 1);
    // Taken out as soon as the box has been recorded. If the test returns earlier, the
    // QTranslator's destructor removes it.
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(prompt.Messages().at(0).text, QStringLiteral("gives 'g_rx', as FIFO rx does"));
    QCOMPARE(prompt.Messages().at(0).title, QStringLiteral("Invalid value"));
    QCOMPARE(rtos->Tasks().value(0).name, QStringLiteral("led"));
    rtos->setParent(pins.PageHost());
}

void TestMidwareTables::countCells_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("text") << "x" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("hex is no decimal") << "0x10" << 0;
    // 4294967295 is 2^32 - 1 and would become -1 if cut to a 32-bit int. It has to read 0, like
    // text that is no number.
    QTest::newRow("past the record's int reads 0, not negative") << "4294967295" << 0;
}

void TestMidwareTables::countCells()
{
    QFETCH(QString, cell);
    QFETCH(int, value);
    std::unique_ptr<FormMidwareRtos> rtos(MakePage<FormMidwareRtos>(QStringLiteral("RTOS"), Mcu(Mcu41x)));
    rtos->AddTaskRow({QStringLiteral("t"), 0, 0});
    // Set on the item directly, past the editor, which refuses such values. This tests how Tasks()
    // reads a cell that holds one anyway.
    rtos->treeGPIO->topLevelItem(0)->setText(1, cell);
    rtos->treeGPIO->topLevelItem(0)->setText(2, cell);
    QCOMPARE(rtos->Tasks().value(0).prio, value);
    QCOMPARE(rtos->Tasks().value(0).size, value);

    std::unique_ptr<FormMidwareKfifo> kfifo(MakePage<FormMidwareKfifo>(QStringLiteral("KFIFO"), Mcu(Mcu41x)));
    kfifo->AddFifoItem({QStringLiteral("f"), 0});
    kfifo->treeGPIO->topLevelItem(0)->setText(1, cell);
    QCOMPARE(kfifo->GetFifoList().value(0).size, value);
    // The size reaches the generated code as read, so a bad cell gives 0 there and not its raw
    // text. The define takes the FIFO's name in capitals: f gives F_SIZE.
    QCOMPARE(kfifo->GenInitCode().value(0), QStringLiteral("    #define F_SIZE %1").arg(value));
}

// Collected by the pin page, then applied to freshly built pages: the tables come back whole
// and replace what the pages held.
void TestMidwareTables::recordsRoundTrip()
{
    FormGPIO pins;
    pins.SetMCU(Mcu(Mcu41x));
    auto *rtos = qobject_cast<FormMidwareRtos *>(pins.FindMidware(QStringLiteral("RTOS")));
    auto *kfifo = qobject_cast<FormMidwareKfifo *>(pins.FindMidware(QStringLiteral("KFIFO")));
    QVERIFY(rtos && kfifo);
    rtos->AddTaskRow({QStringLiteral("led"), 2, 128});
    rtos->AddTaskRow({QStringLiteral("comm"), 1, 256});
    kfifo->AddFifoItem({QStringLiteral("RxFifo"), 64});

    QList<MidwareConfig> records;
    pins.GetMidwareRecords(records);
    QList<MidwareConfig> saved;
    // Each record may hold only its own kind of list: tasks under RTOS, buffers under KFIFO, and
    // neither under any other name.
    for (const MidwareConfig &record : qAsConst(records)) {
        if (record.name == QLatin1String("RTOS")) {
            QCOMPARE(record.tasks.size(), 2);
            QCOMPARE(record.tasks.at(1).name, QStringLiteral("comm"));
            QCOMPARE(record.tasks.at(1).prio, 1);
            QCOMPARE(record.tasks.at(1).size, 256);
            QVERIFY(record.fifos.isEmpty());
        } else if (record.name == QLatin1String("KFIFO")) {
            QCOMPARE(record.fifos.size(), 1);
            QCOMPARE(record.fifos.at(0).name, QStringLiteral("RxFifo"));
            QCOMPARE(record.fifos.at(0).size, 64);
            QVERIFY(record.tasks.isEmpty());
        } else {
            QVERIFY2(record.tasks.isEmpty() && record.fifos.isEmpty(), qPrintable(record.name));
        }
        saved << record;
    }

    pins.SetMCU(Mcu(Mcu41x));
    // Setting the MCU builds the pages anew, so the pointers from before must not be used any more
    // and are fetched again.
    rtos = qobject_cast<FormMidwareRtos *>(pins.FindMidware(QStringLiteral("RTOS")));
    kfifo = qobject_cast<FormMidwareKfifo *>(pins.FindMidware(QStringLiteral("KFIFO")));
    QVERIFY(rtos->Tasks().isEmpty());
    // A row that is not in the records: if loading added to the table instead of replacing it,
    // "stale" would still be there below.
    rtos->AddTaskRow({QStringLiteral("stale"), 0, 64});
    pins.LoadMidwares(saved);
    QCOMPARE(RowTexts(rtos->treeGPIO), (QStringList{"led 2 128", "comm 1 256"}));
    QCOMPARE(RowTexts(kfifo->treeGPIO), (QStringList{"RxFifo 64"}));
}

void TestMidwareTables::emptyLowerTrees_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("columns");
    QTest::newRow("PLATFORM: no columns") << "PLATFORM" << 0;
    QTest::newRow("RTT: no columns") << "RTT" << 0;
    // Its one column bears "1", the text a tree widget's header shows when none has been set.
    QTest::newRow("UDS: the form's one column") << "UDS" << 1;
}

void TestMidwareTables::emptyLowerTrees()
{
    QFETCH(QString, type);
    QFETCH(int, columns);
    std::unique_ptr<FormMidware> page(MakePage<FormMidware>(type, Mcu(Mcu41x)));
    QVERIFY(page->treeGPIO);
    // The first pass checks the tree as built, the second after a reload. The reload that ends the
    // second pass comes before the last check, so parameters added again instead of replaced would
    // show up as too many rows.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(page->treeGPIO->columnCount(), columns);
        QCOMPARE(page->treeGPIO->topLevelItemCount(), 0);
        if (columns == 1)
            QCOMPARE(page->treeGPIO->headerItem()->text(0), QStringLiteral("1"));
        page->ReloadParams(); // what a language change runs
    }
    // The upper tree is the middleware's parameters, as on every page.
    QCOMPARE(page->treeParam->topLevelItemCount(), page->mcu->series->FindMidwareParams(type).size());
}

// A page built while the English translation is installed shows its table and menu in English.
void TestMidwareTables::englishTableTexts()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/pinwright_en")));
    // Has to come before MakePage, because the header texts are set while the page is built.
    QCoreApplication::installTranslator(&english);
    std::unique_ptr<FormMidware> rtos(MakePage<FormMidware>(QStringLiteral("RTOS"), Mcu(Mcu41x)));
    std::unique_ptr<FormMidware> kfifo(MakePage<FormMidware>(QStringLiteral("KFIFO"), Mcu(Mcu41x)));
    QCOMPARE(rtos->treeGPIO->headerItem()->text(0), QStringLiteral("Task name (add with the right-click menu)"));
    QCOMPARE(kfifo->treeGPIO->headerItem()->text(1), QStringLiteral("FIFO size (Byte)"));
    rtos->show();
    QVERIFY(QTest::qWaitForWindowExposed(rtos.get()));
    QStringList entries;
    // The empty entry closes the menu without a choice, so only its texts are read and the table
    // stays as it is.
    PickMenu(rtos->treeGPIO, QString(), &entries);
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(entries, (QStringList{"Add task", "Delete task"}));
}

void TestMidwareTables::screenshots()
{
    FormGPIO pins;
    pins.SetMCU(Mcu(Mcu41x));
    auto *rtos = qobject_cast<FormMidwareRtos *>(pins.FindMidware(QStringLiteral("RTOS")));
    auto *kfifo = qobject_cast<FormMidwareKfifo *>(pins.FindMidware(QStringLiteral("KFIFO")));
    rtos->AddTaskRow({QStringLiteral("app_task0"), 0, 64});
    rtos->AddTaskRow({QStringLiteral("motor_ctrl"), 3, 256});
    kfifo->AddFifoItem({QStringLiteral("RxFifo"), 128});
    for (const char *name : {"RTOS", "KFIFO", "RTT", "UDS", "PLATFORM"}) {
        FormMidware *page = pins.FindMidware(QLatin1String(name));
        // Each page is taken out of the pin page to be shown as a window, and handed back after
        // its picture so that the pin page owns it again.
        page->setParent(nullptr);
        page->resize(533, 500);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        // The layouts must have reached the new size before the grab, or the picture could show
        // the widgets at their old places.
        PwTest::SettleLayouts();
        const QString path = PwTest::OutputDir() + QStringLiteral("/midware_%1.png").arg(QString::fromLatin1(name).toLower());
        // Fails only when the picture cannot be saved; how the page looks is not compared with
        // anything.
        QVERIFY2(page->grab().save(path), qPrintable(path));
        page->setParent(pins.PageHost());
    }
}

PW_TEST_MAIN(TestMidwareTables)
#include "tst_midwaretables.moc"
