// The main window core: MCU name matching, the recent list, title, language and closing.

#include "app/formmcusel.h"
#include "app/mainwindow.h"
#include "app/menukeys.h"

#include "chipmodel.h"
#include "customdockwidget.h"
#include "edittool.h"
#include "pubactions.h"
#include "generate/formgenerate.h"
#include "mcp/mcpconfig.h"
#include "pages/framework/mainclock.h"
#include "project/tables.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/formgpio.h"

#include "pwtest.h"
#include "scriptedprompt.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {
// Settings file handed to every settings call in these tests. The window reads and writes the
// recent list in the same file, so a test can prepare its state here and read the result back.
const QString kIni = QStringLiteral("pinwright.ini");

// Reads the list through a fresh settings object, so a test sees what was really stored and not
// what the window holds in its menu.
QStringList Recent()
{
    return CPubActions(false).GetStringList(QStringLiteral("RECENT"), QStringLiteral("PROJECTS"), {}, kIni);
}

// Replaces the stored list only. The menu actions do not follow until updateRecentFileActions()
// runs, so tests that look at the menu call it next.
void SetRecent(const QStringList &list)
{
    CPubActions(false).WriteStringList(QStringLiteral("RECENT"), QStringLiteral("PROJECTS"), list, kIni);
}

// Counts the events of one type that reach an object.
class EventCounter : public QObject
{
public:
    // Needs no clean-up by the test: Qt drops an event filter by itself when the filter object is
    // destroyed, so a counter may live on the stack.
    EventCounter(QObject *target, QEvent::Type type) : type(type) { target->installEventFilter(this); }
    // Runs before the target handles the event. Returning false lets the event go on to the
    // target, so counting does not change what is tested.
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == type ? 1 : 0;
        return false;
    }
    const QEvent::Type type;
    int count = 0;
};
} // namespace

// Drives one real MainWindow through all tests. QtTest runs the slots in the order they are
// declared, and the window keeps its language, selected MCU, visibility and server state between
// them, so a test that changes these puts them back. Two places in the order matter:
// docksAndTitle() expects the title as it is before any project was closed, and
// shutdownToolClosesWithoutAsking() ends the window's life.
class TstMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void withMnemonic_data();
    void withMnemonic();
    void normalizeMcuName_data();
    void normalizeMcuName();
    void findMcu_data();
    void findMcu();
    void docksAndTitle();
    void selectMcuAndClose();
    void recentListCapsAt99();
    void reopeningMovesToHead();
    void missingRecentFileAskedForRemoval();
    void languageSwitchKeepsTitle();
    void liveSwitchReachesLastingWindows_data();
    void liveSwitchReachesLastingWindows();
    void mcuChosenInEnglishShowsEnglishTrees();
    void screenshots();
    void pinOnTopTwiceRestores();
    void closeAnsweredNoKeepsRunning();
    void closeWithFailedSave_data();
    void closeWithFailedSave();
    void clockEventReachesPinPage();
    void startMcpServer_data();
    void startMcpServer();
    void executeTool_data();
    void executeTool();
    void summarizeToolResult_data();
    void summarizeToolResult();
    void shutdownToolClosesWithoutAsking();

private:
    // Gives null for an unknown object name, and the callers use the result unchecked, so a
    // renamed action crashes the test instead of failing it.
    QAction *Action(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }

    // Created in initTestCase(), which runs before any data function too, so the _data() slots may
    // use it.
    MainWindow *window = nullptr;
};

// If a check fails here, QtTest runs none of the tests. That is why later tests may take
// GetSerieses().first() without looking whether the list is empty.
void TstMainWindow::initTestCase()
{
    window = new MainWindow(nullptr);
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
    QVERIFY(!window->GetSerieses().isEmpty());
}

// Runs before each test and again before each data row. It resets the recent list and the project
// path only; the selected MCU, the language and the server are left to the tests.
void TstMainWindow::init()
{
    SetRecent({});
    window->projPath.clear();
}

void TstMainWindow::withMnemonic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("marked");
    QTest::newRow("first letter") << "Save" << "S" << "&Save";
    // The "a" at index 1 comes first, but the one that starts the word at index 5 wins.
    QTest::newRow("a word's first letter before an earlier one") << "Save As" << "A" << "Save &As";
    // The key is an upper-case X and the text has a lower-case x: the match ignores case and the
    // text keeps its own letter.
    QTest::newRow("inside a word, any letter case") << "Exit" << "X" << "E&xit";
    QTest::newRow("Chinese: appended") << "保存" << "S" << "保存(&S)";
    QTest::newRow("Latin letter in a Chinese text") << "scope调试" << "S" << "&scope调试";
    QTest::newRow("letter missing: appended") << "MCP" << "Z" << "MCP(&Z)";
    // The text already has a single "&" before the 1, so it comes back unchanged and no "(&S)" is
    // appended.
    QTest::newRow("a mnemonic is kept") << "&1 /a.pinproj" << "S" << "&1 /a.pinproj";
    // "&&" shows as one ampersand and marks no letter, so B still gets its mark. In the result the
    // first two signs are the plain ampersand and the third marks B.
    QTest::newRow("&& is a plain ampersand") << "A&&B" << "B" << "A&&&B";
}

void TstMainWindow::withMnemonic()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, marked);
    QCOMPARE(WithMnemonic(text, key.at(0)), marked);
}

void TstMainWindow::normalizeMcuName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << "ZQV3M410C8T6" << "ZQV3M410C8T6";
    QTest::newRow("case and blanks") << "  zqv3m410c8t6 " << "ZQV3M410C8T6";
    // Groups at the end are taken off repeatedly, not just the last one.
    QTest::newRow("two groups") << "ZQV3M410C8T6(A)(rev B)" << "ZQV3M410C8T6";
    // The blank left of the group survives, so outer blanks are trimmed before the group is
    // removed and not again afterwards.
    QTest::newRow("blank before group stays") << "ZQV3M410C8T6 (A)" << "ZQV3M410C8T6 ";
    // A dash suffix is dropped when one or two characters follow the dash. Three, as in "-REL",
    // count as part of the name.
    QTest::newRow("dash and two") << "ZQV3M410C8T6-TR" << "ZQV3M410C8T6";
    QTest::newRow("dash and one") << "ZQV3M410C8T6-R" << "ZQV3M410C8T6";
    QTest::newRow("dash and three stays") << "ZQV3M410C8T6-REL" << "ZQV3M410C8T6-REL";
    // The group goes first, which leaves "-TR" at the end, where the dash rule can then remove it.
    // In the opposite order "-TR(x)" would be too long for that rule.
    QTest::newRow("group then dash") << "ZQV3M410C8T6-TR(x)" << "ZQV3M410C8T6";
    // Removing a group or suffix that starts at the first character would leave an empty name, so
    // such text is kept whole.
    QTest::newRow("leading group stays") << "(ABC)" << "(ABC)";
    QTest::newRow("leading dash stays") << "-AB" << "-AB";
    QTest::newRow("empty") << "" << "";
}

void TstMainWindow::normalizeMcuName()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QCOMPARE(NormalizeMcuName(name), key);
}

void TstMainWindow::findMcu_data()
{
    // Names are made from the first MCU of the first series: "%1" stands for its name, "%s"
    // in the series column for its series name.
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("mcu");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("tolerant");
    // The tolerant column tells whether the match is expected to be logged as inexact. An exact
    // hit is found without that message.
    QTest::newRow("exact") << "%s" << "%1" << false << true << false;
    // Relies on the real MCU name holding at least one upper-case letter; otherwise the lowered
    // name would be an exact match and no message would come.
    QTest::newRow("case") << "%s" << "%1" << true << true << true;
    QTest::newRow("blanks") << "%s" << "  %1 " << false << true << true;
    QTest::newRow("groups") << "%s" << "%1(ES)(1)" << false << true << true;
    QTest::newRow("dash suffix") << "%s" << "%1-TR" << false << true << true;
    QTest::newRow("long dash suffix") << "%s" << "%1-REEL" << false << false << false;
    // Series names get none of the tolerance that MCU names get. The row needs a series name with
    // a lower-case letter, or else its upper-case form would be the same text.
    QTest::newRow("series compared exactly") << "%S" << "%1" << false << false << false;
    QTest::newRow("unknown series") << "zqv3m99x" << "%1" << false << false << false;
    QTest::newRow("empty name") << "%s" << "" << false << false << false;
}

void TstMainWindow::findMcu()
{
    QFETCH(QString, series);
    QFETCH(QString, mcu);
    QFETCH(bool, lower);
    QFETCH(bool, found);
    QFETCH(bool, tolerant);
    SeriesModel *first = window->GetSerieses().first();
    QVERIFY(!first->mcus.isEmpty());
    const QString real = first->mcus.first()->name;
    // QString::replace() is case-sensitive by default, which keeps "%s" (the name as it is) and
    // "%S" (the name in upper case) apart.
    series.replace(QLatin1String("%s"), first->name).replace(QLatin1String("%S"), first->name.toUpper());
    mcu.replace(QLatin1String("%1"), real);
    if (lower)
        mcu = mcu.toLower();
    // ignoreMessage() also fails the test when the message does not arrive, so this checks the log
    // line. It shows the name as asked for, after lowering, and then the real one.
    if (tolerant)
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("FindMcu tolerant match: %1 -> %2").arg(mcu, real)));
    MCUModel *result = window->FindMcu(series, mcu);
    // Compared before the name is read, so a missing match ends the test here and does not
    // dereference null.
    QCOMPARE(result != nullptr, found);
    if (found)
        QCOMPARE(result->name, real);
}

void TstMainWindow::docksAndTitle()
{
    // No blank at the end yet. After CloseProject() the title ends in one, so this check holds
    // only while no earlier test has closed a project.
    QCOMPARE(window->windowTitle(), QStringLiteral("pinwright v1.0.8"));
    // The order fixes the dock numbers used in the other tests: 0 home, 1 peripherals, 2 code
    // generation, 3 code editing.
    const QStringList titles = {QStringLiteral("主页"), QStringLiteral("外设配置"), QStringLiteral("代码生成"),
                                QStringLiteral("代码编辑")};
    for (int i = 0; i < 4; ++i) {
        QVERIFY(window->Dock(i));
        QCOMPARE(window->Dock(i)->windowTitle(), titles.at(i));
        // Without features a dock cannot be closed, moved or floated by the user.
        QCOMPARE(window->Dock(i)->features(), QDockWidget::NoDockWidgetFeatures);
    }
    QVERIFY(window->GetFormGPIO() && window->GetFormGenerate() && window->GetFormEdit() && window->GetFormHome());
    QVERIFY(!window->centralWidget());
    QVERIFY(!Action("actionselectAll")->isVisible());
}

void TstMainWindow::selectMcuAndClose()
{
    // Collect() takes its data from the running program, so with no MCU selected the snapshot has
    // to come out empty.
    ProjectSnapshot empty;
    empty.Collect();
    QVERIFY(!empty.mcu);
    QVERIFY(empty.gpios.isEmpty() && empty.periphs.isEmpty() && empty.midwares.isEmpty());
    QVERIFY(!IsPlatformEnabled());

    SeriesModel *series = window->GetSerieses().first();
    MCUModel *mcu = series->mcus.first();
    // A failed selection returns false, leaves no current MCU, and still writes the "none" text to
    // the status bar.
    QVERIFY(!window->SelectMcu(series->name, QStringLiteral("no such mcu")));
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("已选择MCU: 无"));
    QVERIFY(!window->GetCurrentMcu());

    QVERIFY(window->SelectMcu(series->name, mcu->name));
    QCOMPARE(window->GetCurrentMcu(), mcu);
    QCOMPARE(window->CurrentSeriesName(), series->name);
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("已选择MCU: ") + mcu->name);
    // A menu entry's status tip borrows the bar; the MCU text comes back after it (once stayed empty).
    QStatusTipEvent tip(QStringLiteral("打开"));
    QCoreApplication::sendEvent(window, &tip);
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("打开"));
    // Braces are needed: with round brackets this line would declare a function and not an event.
    // An empty tip is what Qt sends when the pointer leaves a menu entry.
    QStatusTipEvent gone{QString()};
    QCoreApplication::sendEvent(window, &gone);
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("已选择MCU: ") + mcu->name);
    QCOMPARE(window->editConfig.chipIndex, ChipIndexOfSeries(series->name));
    GenSettings gen;
    window->GetFormGenerate()->ReadSettings(gen);
    // The mcu field of the generate settings holds the series name, not the name of the single
    // MCU.
    QCOMPARE(gen.mcu, series->name);
    ProjectSnapshot snap;
    snap.Collect();
    QCOMPARE(snap.mcu, mcu);

    window->projPath = QStringLiteral("/open.pinproj");
    window->CloseProject();
    QVERIFY(!window->GetCurrentMcu());
    QVERIFY(window->projPath.isEmpty());
    // The title is built as the program name, a blank and the path, so an empty path leaves the
    // blank at the end.
    QCOMPARE(window->windowTitle(), QStringLiteral("pinwright v1.0.8 "));
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("已选择MCU: 无"));
    // The same object is read into again, so this also shows that ReadSettings() overwrites an old
    // series name with an empty one.
    window->GetFormGenerate()->ReadSettings(gen);
    QVERIFY(gen.mcu.isEmpty());
}

// Stores more entries than the limit and then adds one. The new path takes the first place and 98
// old ones stay, /p/0 to /p/97, which makes 99; the other 22 are dropped.
void TstMainWindow::recentListCapsAt99()
{
    QStringList many;
    for (int i = 0; i < 120; ++i)
        many << QStringLiteral("/p/%1.pinproj").arg(i);
    SetRecent(many);
    window->projPath = QStringLiteral("/new/one.pinproj");
    window->AddRecentProject();
    const QStringList list = Recent();
    QCOMPARE(list.size(), 99);
    QCOMPARE(list.first(), QStringLiteral("/new/one.pinproj"));
    QCOMPARE(list.at(1), QStringLiteral("/p/0.pinproj"));

    window->updateRecentFileActions();
    int visible = 0;
    // Counts over all the actions, since the unused ones exist as well and are merely hidden.
    for (int i = 0; i < MainWindow::MaxRecentFiles; ++i)
        visible += window->RecentAction(i)->isVisible() ? 1 : 0;
    QCOMPARE(visible, 99);
    QCOMPARE(window->RecentAction(0)->text(), QStringLiteral("&1 /new/one.pinproj"));
    // The shown number is the index plus one, so action 98 reads 99. It holds list entry 98, which
    // is /p/97 because the new project moved the old entries down by one.
    QCOMPARE(window->RecentAction(98)->text(), QStringLiteral("&99 /p/97.pinproj"));
    // The data carries the bare path, without the number and the mnemonic sign of the text.
    QCOMPARE(window->RecentAction(98)->data().toString(), QStringLiteral("/p/97.pinproj"));

    // Goes from 99 entries to one, to show that actions filled earlier are hidden again.
    SetRecent({QStringLiteral("/a.pinproj")});
    window->updateRecentFileActions();
    QVERIFY(window->RecentAction(0)->isVisible());
    QVERIFY(!window->RecentAction(1)->isVisible());

    // No project: nothing is added.
    window->projPath.clear();
    window->AddRecentProject();
    QCOMPARE(Recent(), QStringList{QStringLiteral("/a.pinproj")});
}

// Adding a path that is already listed moves it: /c goes from third place to first, the other two
// keep their order, and the list stays at three.
void TstMainWindow::reopeningMovesToHead()
{
    SetRecent({QStringLiteral("/a.pinproj"), QStringLiteral("/b.pinproj"), QStringLiteral("/c.pinproj")});
    window->projPath = QStringLiteral("/c.pinproj");
    window->AddRecentProject();
    QCOMPARE(Recent(), (QStringList{"/c.pinproj", "/a.pinproj", "/b.pinproj"}));
    // Paths are compared as text: another spelling is another entry.
    window->projPath = QStringLiteral("\\c.pinproj");
    window->AddRecentProject();
    QCOMPARE(Recent(), (QStringList{"\\c.pinproj", "/c.pinproj", "/a.pinproj", "/b.pinproj"}));
}

void TstMainWindow::missingRecentFileAskedForRemoval()
{
    QTemporaryDir dir;
    // The folder exists but the file is never created, so loading it has to fail.
    const QString missing = dir.filePath(QStringLiteral("gone.pinproj"));
    SetRecent({missing, QStringLiteral("/other.pinproj")});
    window->updateRecentFileActions();

    ScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::No);
    // The cast is needed because RecentAction() gives a const pointer and trigger() is not a const
    // method.
    const_cast<QAction *>(window->RecentAction(0))->trigger();
    QCOMPARE(prompt.MessageTexts(), QStringList{QStringLiteral("配置加载失败，是否从最近工程中删除?")});
    // Answering No keeps both entries, so the same action can be triggered again below.
    QCOMPARE(Recent().size(), 2);

    prompt.AnswerMessage(QMessageBox::Yes);
    const_cast<QAction *>(window->RecentAction(0))->trigger();
    QCOMPARE(Recent(), QStringList{QStringLiteral("/other.pinproj")});
    // This test does not call updateRecentFileActions() after the Yes, so the window itself must
    // have refreshed the menu: the other project moves up to action 0 and action 1 is hidden.
    QCOMPARE(window->RecentAction(0)->data().toString(), QStringLiteral("/other.pinproj"));
    QVERIFY(!window->RecentAction(1)->isVisible());
    // Fails if a scripted answer is left over, that is, if one of the two triggers did not ask.
    QVERIFY(prompt.AllUsed());
}

// Switches to English and back with a project path set. The path is not translatable text, so it
// must survive each rebuilding of the labels and the title.
void TstMainWindow::languageSwitchKeepsTitle()
{
    window->projPath = QStringLiteral("/x/y.pinproj");
    window->UpdateWindowTitle();
    window->SetLanguage(1);
    // The menus keep their mnemonics in either language.
    QTRY_COMPARE(window->findChild<QMenu *>(QStringLiteral("menufile"))->title(), QStringLiteral("&File"));
    // The icon text is kept free of the mnemonic. Left to itself, Qt would derive it from text(),
    // and "保存(&S)" must not show up as such on a tool button.
    QCOMPARE(Action("actionsave")->iconText(), QStringLiteral("Save"));
    QCOMPARE(Action("actionsave")->text(), QStringLiteral("&Save"));
    QCOMPARE(Action("actionsaveas")->text(), QStringLiteral("Save &As"));
    QCOMPARE(window->windowTitle(), QStringLiteral("pinwright v1.0.8 /x/y.pinproj"));
    window->SetLanguage(0);
    QTRY_COMPARE(window->findChild<QMenu *>(QStringLiteral("menufile"))->title(), QStringLiteral("文件(&F)"));
    QCOMPARE(Action("actionsave")->text(), QStringLiteral("保存(&S)"));
    QCOMPARE(Action("actionsave")->iconText(), QStringLiteral("保存"));
    QCOMPARE(window->windowTitle(), QStringLiteral("pinwright v1.0.8 /x/y.pinproj"));
}

void TstMainWindow::liveSwitchReachesLastingWindows_data()
{
    // The windows that live for the whole run, each by one of its labels.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    // The label column is "host:objectName". The part before the colon picks the window and the
    // rest is the name of the QLabel in it.
    QTest::newRow("generate page, guards staying Chinese") << "generate:label" << "工程名称" << "Project Name";
    QTest::newRow("MCU selector") << "mcusel:label" << "MCU系列" << "MCU Series";
}

void TstMainWindow::liveSwitchReachesLastingWindows()
{
    QFETCH(QString, label);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    // Whatever does not start with "generate" is looked up in the MCU selector, so a row for a
    // third window needs a further case here.
    QWidget *host = label.startsWith("generate") ? static_cast<QWidget *>(window->GetFormGenerate())
                                                 : static_cast<QWidget *>(g_formMcuSel);
    auto *shown = host->findChild<QLabel *>(label.section(':', 1));
    QVERIFY(shown);
    // Expects Chinese at the start, so it fails if an earlier test did not switch the language
    // back.
    QCOMPARE(shown->text(), chinese);
    window->SetLanguage(1);
    QTRY_COMPARE(shown->text(), english);
    // The generate page also gets a picture taken while English is on, which is why this stands
    // between the two switches.
    if (host == window->GetFormGenerate()) {
        window->resize(1095, 698);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->Dock(2)->raise();
        PwTest::SettleLayouts();
        QVERIFY(window->grab().save(PwTest::OutputDir() + QStringLiteral("/generate_live_en.png")));
        window->Dock(0)->raise();
        window->hide();
    }
    window->SetLanguage(0);
    QTRY_COMPARE(shown->text(), chinese);
}

void TstMainWindow::mcuChosenInEnglishShowsEnglishTrees()
{
    // The language is set twice, in the settings file and in the running window, and both are put
    // back at the end. Changing only one would leave the two in disagreement for later tests.
    CPubActions(false).WriteInt(QStringLiteral("LANGUAGE"), QStringLiteral("LANGUAGE"), 1, kIni);
    window->SetLanguage(1);
    const SeriesModel *series = window->GetSerieses().first();
    QVERIFY(window->SelectMcu(series->name, series->mcus.first()->name));
    window->resize(1095, 698);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->Dock(1)->raise();
    PwTest::SettleLayouts();
    QVERIFY(window->grab().save(PwTest::OutputDir() + QStringLiteral("/pinpage_mcu_chosen_en.png")));
    // Wrong headers are collected and not checked one by one, so a failure names all of them at
    // once.
    QStringList shownWrong;
    for (FormPeriph *page : window->GetFormGPIO()->GetPeriphForms()) {
        // The GPIO page's second tree is a table of its own, with headers of its own.
        QTreeWidget *second = page->periph.periphType == QLatin1String("GPIO") ? nullptr : page->treeGPIO;
        for (QTreeWidget *tree : {page->treeParam, second}) {
            // The null test stands in the loop condition, so the tree left out for the GPIO page
            // simply gives no rounds.
            for (int i = 0; tree && i < tree->columnCount(); ++i) {
                const QString text = tree->headerItem()->text(i);
                // Any character in the range 4E00 to 9FFF, the main block of Chinese characters,
                // means that a header was not translated.
                if (text.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))))
                    shownWrong << page->periph.name + ": " + text;
            }
        }
    }
    window->hide();
    window->CloseProject();
    CPubActions(false).WriteInt(QStringLiteral("LANGUAGE"), QStringLiteral("LANGUAGE"), 0, kIni);
    window->SetLanguage(0);
    // Checked last on purpose: a failing check returns at once, and the window, project and
    // language must be restored before that.
    QVERIFY2(shownWrong.isEmpty(), qPrintable(shownWrong.join('\n')));
}

// Saves pictures of the home page in both languages and, between them, follows the Edit menu and
// its tool bar from page to page. The window must be shown, since isVisible() is false for each
// child of a hidden window and the tool bar checks would prove nothing.
void TstMainWindow::screenshots()
{
    window->resize(1095, 698);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->Dock(0)->raise();
    QVERIFY(window->grab().save(PwTest::OutputDir() + QStringLiteral("/mainwindow_zh.png")));

    // The Edit menu and the editing tool bar belong to the code editing page alone.
    QMenu *edit = window->findChild<QMenu *>(QStringLiteral("menuedit"));
    auto *editBar = window->findChild<QToolBar *>(QStringLiteral("toolBar_2"));
    QVERIFY(!edit->isEnabled());
    QVERIFY(!editBar->isVisible());
    window->Dock(3)->raise();
    // The menu state may follow the page change only after events have run, so the test waits for
    // it and then checks the bar directly.
    QTRY_VERIFY(edit->isEnabled());
    QVERIFY(editBar->isVisible());
    window->Dock(2)->raise();
    QTRY_VERIFY(!edit->isEnabled());
    QVERIFY(!editBar->isVisible());
    // Back to the home page, so that the English picture shows the same page as the Chinese one.
    window->Dock(0)->raise();
    window->SetLanguage(1);
    QTRY_COMPARE(window->findChild<QMenu *>(QStringLiteral("menufile"))->title(), QStringLiteral("&File"));
    PwTest::SettleLayouts();
    QVERIFY(window->grab().save(PwTest::OutputDir() + QStringLiteral("/mainwindow_en.png")));
    window->SetLanguage(0);
    window->hide();
}

void TstMainWindow::pinOnTopTwiceRestores()
{
    // The whole set of flags is kept, so the last comparison also catches a toggle that drops or
    // adds some other flag.
    const Qt::WindowFlags before = window->windowFlags();
    window->TogglePinOnTop();
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(Action("actiontop")->iconText(), QStringLiteral("取消置顶"));
    window->TogglePinOnTop();
    QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(window->windowFlags(), before);
    QCOMPARE(Action("actiontop")->iconText(), QStringLiteral("置顶"));
    // Changing window flags makes Qt hide a window, and it has to be shown again to stay in use.
    // Hiding it here leaves a known state for the next test.
    window->hide();
}

void TstMainWindow::closeAnsweredNoKeepsRunning()
{
    // Port 0 lets the system choose a free port. The number is kept so the test can tell a server
    // that went on running from one that was stopped and started anew.
    QVERIFY(window->mcpServer->Start(0));
    const quint16 port = window->mcpServer->serverPort();
    window->projPath = QStringLiteral("/kept.pinproj");
    ScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::No);
    // A close event starts out accepted, so finding it not accepted proves that the window refused
    // it.
    QCloseEvent event;
    QCoreApplication::sendEvent(window, &event);
    QVERIFY(!event.isAccepted());
    QCOMPARE(prompt.Messages().size(), 1);
    QCOMPARE(prompt.Messages().at(0).title, QStringLiteral("提示"));
    QCOMPARE(prompt.Messages().at(0).text, QStringLiteral("确认退出程序?"));
    QVERIFY(window->mcpServer->isListening());
    QCOMPARE(window->mcpServer->serverPort(), port);
    // A refused close must not record the open project in the recent list either.
    QVERIFY(Recent().isEmpty());
    window->mcpServer->Stop();
}

void TstMainWindow::closeWithFailedSave_data()
{
    QTest::addColumn<bool>("headless");
    QTest::addColumn<int>("answer"); // to the failed-save box
    QTest::addColumn<bool>("quits");
    QTest::newRow("window: back to the program, guards the silent loss") << false << int(QMessageBox::No) << false;
    QTest::newRow("window: quit without saving") << false << int(QMessageBox::Yes) << true;
    // No box appears in this case, so the answer is not used and -1 is only a filler.
    QTest::newRow("headless: logged as an error, shutdown goes on") << true << -1 << true;
}

void TstMainWindow::closeWithFailedSave()
{
    QFETCH(bool, headless);
    QFETCH(int, answer);
    QFETCH(bool, quits);
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    // Opening and closing is enough to leave an empty file behind. A folder of the same name can
    // then no longer be made.
    blocker.close();
    // A file where the project's folder should be: the save cannot be made.
    SeriesModel *series = window->GetSerieses().first();
    QVERIFY(window->SelectMcu(series->name, series->mcus.first()->name));
    window->projPath = dir.filePath(QStringLiteral("blocker/p.pinproj"));
    window->headless = headless;
    QVERIFY(window->mcpServer->Start(0));
    ScriptedPrompt prompt;
    if (!headless) {
        // Answers are used in the order they are queued: the exit question comes first, the failed
        // save second.
        prompt.AnswerMessage(QMessageBox::Yes); // the exit question
        prompt.AnswerMessage(QMessageBox::StandardButton(answer));
    } else {
        // Without a window there is nobody to ask, so the reason goes to the log as a critical
        // message, and the test fails if that message is missing.
        QTest::ignoreMessage(QtCriticalMsg,
                             qPrintable(QStringLiteral("Exit without saving: Cannot create directory: %1").arg(dir.filePath("blocker"))));
    }
    QCloseEvent event;
    QCoreApplication::sendEvent(window, &event);
    // Put back before the first check, because a failing check returns early and would leave the
    // shared window headless.
    window->headless = false;
    QCOMPARE(event.isAccepted(), quits);
    // The server has to share the fate of the program: stopped when the window closes, still
    // listening when the user goes back.
    QCOMPARE(window->mcpServer->isListening(), !quits);
    if (!headless) {
        QCOMPARE(prompt.Messages().size(), 2);
        QVERIFY2(prompt.Messages().at(1).text.contains(QStringLiteral("Cannot create directory: %1").arg(dir.filePath("blocker"))),
                 qPrintable(prompt.Messages().at(1).text));
        QCOMPARE(prompt.Messages().at(1).icon, QMessageBox::Question);
    }
    QVERIFY(prompt.AllUsed());
    // Needed for the row that goes back to the program, where the server is still running.
    window->mcpServer->Stop();
    window->CloseProject();
    // The clock event the MCU's clock page posted is not left for the next test.
    QCoreApplication::sendPostedEvents(window, MainClockChangedEvent);
}

void TstMainWindow::clockEventReachesPinPage()
{
    // The clock page's post goes to the main window, which listens from its construction on.
    EventCounter clockEvents(window, QEvent::Type(MainClockChangedEvent));
    // Posting only queues the event. It is delivered while QTRY_COMPARE runs the event loop, and
    // the counter sees it on its way to the window.
    PostMainClockChanged();
    QTRY_COMPARE(clockEvents.count, 1);
    // Other custom events are ignored; the clock event must not crash with no MCU selected.
    QCoreApplication::postEvent(window, new QEvent(QEvent::Type(2011)));
    QCoreApplication::processEvents();
    QVERIFY(!window->GetCurrentMcu());
}

void TstMainWindow::startMcpServer_data()
{
    QTest::addColumn<int>("ena");
    QTest::addColumn<QString>("settingsPort"); // "free": a free port; "" leaves the key out
    QTest::addColumn<QString>("cliPort");      // "free", or a number for MainWindow::mcpPort
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("log");          // "%p": the port that was tried

    QTest::newRow("settings port") << 1 << "free" << "0" << true << "MCP server started port=%p";
    // Port 1 in the settings must not be tried, because a command-line port above 0 comes first.
    QTest::newRow("command-line port wins") << 1 << "1" << "free" << true << "MCP server started port=%p";
    QTest::newRow("disabled") << 0 << "free" << "free" << false << "";
    QTest::newRow("ENA other than 1 disables") << 2 << "free" << "0" << false << "";
    // Cut down to 16 bits, 70000 would become 4464, which could well start. The log has to name
    // the full number.
    QTest::newRow("settings port above 65535 fails, not truncated")
        << 1 << "70000" << "0" << false << "MCP server start FAILED port=70000";
    // A listening call would take 0 as "any free port", but as a settings value it must be
    // refused.
    QTest::newRow("settings port 0 fails") << 1 << "0" << "0" << false << "MCP server start FAILED port=0";
}

void TstMainWindow::startMcpServer()
{
    QFETCH(int, ena);
    QFETCH(QString, settingsPort);
    QFETCH(QString, cliPort);
    QFETCH(bool, listening);
    QFETCH(QString, log);

    // The system picks a port for the probe, whose destructor closes it on return, so the number
    // can be used for the real server.
    auto freePort = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return int(probe.serverPort());
    };
    CPubActions settings(false);
    settings.WriteInt(QStringLiteral("MCP"), QStringLiteral("ENA"), ena, kIni);
    const int sPort = settingsPort == QLatin1String("free") ? freePort() : settingsPort.toInt();
    settings.WriteInt(QStringLiteral("MCP"), QStringLiteral("PORT"), sPort, kIni);
    window->mcpPort = cliPort == QLatin1String("free") ? freePort() : cliPort.toInt();
    // Repeats the expected choice of port: with 0 on the command line the settings decide.
    const int tried = window->mcpPort > 0 ? window->mcpPort : sPort;

    if (!log.isEmpty()) {
        log.replace(QLatin1String("%p"), QString::number(tried));
        // A start is logged as information and a failure as a warning. The disabled rows have an
        // empty log and expect no message.
        QTest::ignoreMessage(listening ? QtInfoMsg : QtWarningMsg, qPrintable(log));
    }
    window->StartMcpServer();
    QCOMPARE(window->mcpServer->isListening(), listening);
    if (listening) {
        QCOMPARE(int(window->mcpServer->serverPort()), tried);
        // Already listening: a second start does nothing.
        window->StartMcpServer();
        QCOMPARE(int(window->mcpServer->serverPort()), tried);
    } else {
        // A server that does not listen reports port 0.
        QCOMPARE(int(window->mcpServer->serverPort()), 0);
    }
    window->mcpServer->Stop();
    // Back to 0, which means no command-line port, so the settings port counts again.
    window->mcpPort = 0;
}

void TstMainWindow::executeTool_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("cacheMiss");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    // The ids are a string in one row and a number in the next, because a JSON-RPC answer must
    // return the id with its type unchanged.
    QTest::newRow("unknown, string id") << QJsonValue("a1") << "Load-Project" << false << -32601
                                        << "Unknown tool: Load-Project";
    QTest::newRow("unknown, number id") << QJsonValue(5) << "nope" << false << -32601 << "Unknown tool: nope";
    // The flag is looked at before the tool name, so this row gives its own code and the test
    // expects no "unknown tool" warning.
    QTest::newRow("flagged call wins over unknown name")
        << QJsonValue(6) << "nope" << true << -32047 << "MCP_RECONCILIATION_CACHE_MISS";
}

void TstMainWindow::executeTool()
{
    QFETCH(QJsonValue, id);
    QFETCH(QString, tool);
    QFETCH(bool, cacheMiss);
    QFETCH(int, code);
    QFETCH(QString, message);
    if (!cacheMiss)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("MCP tool unknown tool=%1").arg(tool)));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("MCP tool error code=%1 msg=%2").arg(code).arg(message)));
    const QJsonObject r = window->mcpServer->ExecuteTool(id, tool, QJsonObject(), cacheMiss);
    QCOMPARE(r.value(QStringLiteral("jsonrpc")).toString(), QStringLiteral("2.0"));
    QCOMPARE(r.value(QStringLiteral("id")), id);
    QCOMPARE(r.value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toInt(), code);
    QCOMPARE(r.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString(), message);
    // A call that ends in an error must not leave the edit tool in silent mode, as that state
    // outlives the call.
    QVERIFY(!EditTool::IsSilentMode());
}

void TstMainWindow::summarizeToolResult_data()
{
    QTest::addColumn<QJsonObject>("response");
    QTest::addColumn<QString>("summary");
    // The sample answers are built by the server object itself, so the summary is tested on the
    // form the tools really send.
    McpConfig &mcp = *window->mcpServer;
    const QString t512(512, QLatin1Char('x'));
    QTest::newRow("short text") << mcp.MakeTextResult(1, QStringLiteral("hi")) << "ok text=hi";
    QTest::newRow("512 stays whole") << mcp.MakeTextResult(1, t512) << QStringLiteral("ok text=") + t512;
    // One character past the limit: the first 512 are kept, the y is lost, and the note gives the
    // full length of 513.
    QTest::newRow("513 is cut") << mcp.MakeTextResult(1, t512 + QLatin1Char('y'))
                                << QStringLiteral("ok text=") + t512 + QStringLiteral("...(truncated, len=513)");
    // With no content item there is no text to quote, so the summary is the bare "ok" without
    // "text=".
    QJsonObject empty{{"jsonrpc", "2.0"}, {"id", 1}, {"result", QJsonObject{{"content", QJsonArray()}}}};
    QTest::newRow("empty content") << empty << "ok";
    QJsonObject error{{"jsonrpc", "2.0"}, {"id", 1}, {"error", QJsonObject{{"code", -32000}, {"message", "No project loaded"}}}};
    QTest::newRow("error") << error << "error code=-32000 message=No project loaded";
}

void TstMainWindow::summarizeToolResult()
{
    QFETCH(QJsonObject, response);
    QFETCH(QString, summary);
    QCOMPARE(SummarizeToolResult(response), summary);
}

void TstMainWindow::shutdownToolClosesWithoutAsking()
{
    // Runs last: the window closes for good.
    QVERIFY(window->mcpServer->Start(0));
    window->projPath.clear();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    ScriptedPrompt prompt; // any box would fail the test
    QTest::ignoreMessage(QtInfoMsg, "MCP shutdown requested save=0");
    // Called directly, without a network request, so the answer can be examined before the window
    // closes.
    const QJsonObject response =
        window->mcpServer->HandleShutdown(QJsonValue(7), QJsonObject{{QStringLiteral("save"), false}});
    QCOMPARE(response.value(QStringLiteral("id")).toInt(), 7);
    // The tool's result is JSON kept as a string in the first content item, so it has to be parsed
    // a second time.
    const QJsonObject result = QJsonDocument::fromJson(response.value(QStringLiteral("result"))
                                                           .toObject()
                                                           .value(QStringLiteral("content"))
                                                           .toArray()
                                                           .first()
                                                           .toObject()
                                                           .value(QStringLiteral("text"))
                                                           .toString()
                                                           .toUtf8())
                                   .object();
    QCOMPARE(result.value(QStringLiteral("success")).toBool(), true);
    QCOMPARE(result.value(QStringLiteral("message")).toString(), QStringLiteral("Shutting down"));
    QCOMPARE(result.value(QStringLiteral("saved")).toBool(), false);
    // Tells a save left out on request apart from a save that failed: saved is false in both
    // cases.
    QCOMPARE(result.value(QStringLiteral("saveSkipped")).toBool(), true);
    QVERIFY(window->quitRequested);
    // This flag makes the later close skip saving, since the close happens only after the answer
    // was given.
    QVERIFY(window->skipSaveOnClose);
    // Still open right after the response; closed 200 ms later, server stopped, nothing asked.
    QVERIFY(window->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 3000);
    QVERIFY(!window->mcpServer->isListening());
    QCOMPARE(prompt.Messages().size(), 0);
}

// The moc file is included below because a Q_OBJECT class declared in a .cpp file needs its
// generated code in the same file.
PW_TEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
