// Both interface languages over the shipped chip database. With English on, nothing a user can
// reach shows Chinese: every page of the largest MCU of two series, the dialogs the pages and
// menus open, every message box and file dialog, the generation's progress and notice. No
// label, header or combo entry is cut, in either language. A live switch back to Chinese
// restores the Chinese texts.

#include "app/formhome.h"
#include "app/formmcusel.h"
#include "app/mainwindow.h"
#include "generate/formgenerate.h"
#include "pages/framework/cmytreewidget.h"
#include "pages/framework/columnfit.h"
#include "pages/framework/formbase.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/formmidware.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/ioview.h"
#include "pages/framework/pindiagram.h"
#include "pages/midware/formmidwaretable.h"

#include "chipmodel.h"
#include "customdockwidget.h"
#include "pubactions.h"
#include "traymessagedlg.h"

#include "modalanswer.h"
#include "pwtest.h"
#include "scriptedprompt.h"
#include "showntexts.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {

// StoreLanguage writes the interface language here, and the tests that need a known recent-project
// list write that to the same file.
const QString kIni = QStringLiteral("pinwright.ini");

// 1 stands for English and 0 for Chinese. This changes only the stored setting; a window that is
// already open is switched by TestLanguages::SetLanguage, which calls this first.
void StoreLanguage(int language)
{
    CPubActions(false).WriteInt(QStringLiteral("LANGUAGE"), QStringLiteral("LANGUAGE"), language, kIni);
}

// The MCU with the most pins of each core: the largest pages of two series.
QList<MCUModel *> LargestMcus(const QList<SeriesModel *> &serieses)
{
    // A QMap, so that values() comes back sorted by core name: the tests that take first() work on
    // the same MCU in each run.
    QMap<QString, MCUModel *> byCore;
    for (SeriesModel *series : serieses) {
        for (MCUModel *mcu : series->mcus) {
            // A reference to the map's own slot. Looking up a new core inserts a null pointer,
            // which the next test catches, and assigning best writes straight into the map.
            MCUModel *&best = byCore[mcu->cpuCore];
            // An MCU counts with the larger of its two pin numbers: 48 and 64 count as 64. The
            // comparison is strict, so on a tie the MCU met first stays.
            if (!best || qMax(mcu->pinNum, mcu->pinNum2) > qMax(best->pinNum, best->pinNum2))
                best = mcu;
        }
    }
    // One MCU for each core, and an empty list if the database holds none. Callers use first()
    // unchecked, so at least one MCU is a precondition.
    return byCore.values();
}

// Makes a text usable as part of a file name. Each run of other characters becomes a single
// underscore, so "A (B)" gives "A_B_". Texts that differ only in the replaced characters get the
// same name.
QString FileName(const QString &text)
{
    QString name = text;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    return name;
}

// A click on a cell, as the user makes it; a dialog it opens is answered by a ModalAnswer.
void ClickCell(QTreeWidget *tree, QTreeWidgetItem *row, int column)
{
    const QModelIndex cell = tree->model()->index(tree->indexOfTopLevelItem(row), column);
    // Has to come before visualRect(), which answers in viewport coordinates: for a row scrolled
    // out of view the click would land outside the viewport.
    tree->scrollTo(cell);
    const QRect rect = tree->visualRect(cell);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void ClickListItem(QTreeWidget *list, QTreeWidgetItem *item)
{
    list->scrollToItem(item);
    // Right of the check box: the click shows the page without ticking it.
    const QRect rect = list->visualItemRect(item);
    // Four pixels inside the right edge, at half height: with a right edge at 150 the click is at
    // x = 146.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.right() - 4, rect.center().y()));
}

// The rows for which WalkPageEditors expects a click on the value cell to open a dialog. A type
// listed here that opens none fails in ModalAnswer::Wait; a type left out is passed over without a
// word.
bool IsDialogRow(const ParamModel &param)
{
    return param.showType == QLatin1String("MULTICHECK") || param.showType == QLatin1String("TIMPWMCURVE")
           || param.showType == QLatin1String("MCPWMCURVE") || param.showType == QLatin1String("MCPWMADC");
}

// The rows whose value cell gets an editor widget in place instead of a dialog. WalkPageEditors
// fails if the click leaves the cell without one.
bool IsComboRow(const ParamModel &param)
{
    return param.showType == QLatin1String("COMBO_NOEDIT") || param.showType == QLatin1String("COMBO_EDIT");
}

} // namespace

// The tests share one main window, built in initTestCase, and each sets the language and MCU it
// needs. The walks do not fail by themselves: they add to the two lists of findings, and Report at
// the end of a test turns these into a failure and empties them. A test that walks without calling
// Report would pass its findings on to the next one.
class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pages_data();
    void pages();
    void docksMenusAndDialogs_data();
    void docksMenusAndDialogs();
    void messageBoxesAndFileDialogs();
    void generationProgressAndNotice();
    void liveSwitchBackToChinese_data();
    void liveSwitchBackToChinese();

private:
    void SetLanguage(bool english);
    // Walks a window, a dialog or a part of one, and keeps what is wrong under the step's name:
    // Chinese texts (English only) and cut texts.
    void Walk(QWidget *widget, const QString &step);
    void WalkPrompts(const ScriptedPrompt &prompt, const QString &step);
    // Fails the running test with what the walks found; the whole list also goes to a file in
    // the test output, as a failure message is cut short.
    void Report(const QString &name);
    // Every dialog of a page's parameter rows and every option list of its value cells.
    void WalkPageEditors(FormBase *page, const QString &step);
    PwTest::ModalAnswer::Handler WalkAndClose(const QString &step, const QString &png = QString());

    // Finds a menu action by its object name. An unknown name gives null, which the callers use
    // without a check, so a renamed action has to be renamed here too.
    QAction *Act(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }

    MainWindow *window = nullptr;
    // The language Walk judges by. It starts as true to agree with the setting that initTestCase
    // stores, and SetLanguage keeps it in step with the window.
    bool english = true;
    // Findings since the last Report, mostly as a step's name followed by its Chinese texts.
    // Filled only while English is on.
    QStringList chinese;
    // The same for cut texts, collected in both languages.
    QStringList clipped;
    // Holds the project saved by docksMenusAndDialogs and is deleted together with the test
    // object.
    QTemporaryDir dir;
};

void TestLanguages::initTestCase()
{
    QVERIFY(dir.isValid());
    // A restart in English: the window is built with the language already stored.
    StoreLanguage(1);
    window = new MainWindow(nullptr);
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
    // The data rows of pages() and the first MCU the other tests take both come from this list.
    QVERIFY(!window->GetSerieses().isEmpty());
    // Whether a text is cut depends on the width there is, so the walks all start from one
    // requested size.
    window->resize(1366, 768);
    window->show();
    // The tests send mouse clicks and ask isVisible(), which mean something only once the window
    // is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestLanguages::cleanupTestCase()
{
    window->hide();
}

// Switches the setting, the open window and the judgement of Walk together. If only some of them
// changed, a walk could report correct Chinese texts or miss wrong ones.
void TestLanguages::SetLanguage(bool on)
{
    english = on;
    // Stored first, as the language dialog does: the chip-database texts follow the setting.
    StoreLanguage(on ? 1 : 0);
    window->SetLanguage(on ? 1 : 0);
    // New texts change size hints; the layouts are brought up to date before anything is measured
    // or clicked.
    PwTest::SettleLayouts();
}

// Collects and never fails, for two reasons: one run then lists the problems of all steps, and the
// function also runs inside dialog handlers and a timer, where a QVERIFY would leave only the
// callback.
void TestLanguages::Walk(QWidget *widget, const QString &step)
{
    PwTest::SettleLayouts();
    if (english) {
        QList<PwTest::ShownText> texts = PwTest::ShownTexts(widget);
        // The language dialog names Chinese in Chinese, so that a user who cannot read
        // English finds the way back.
        texts.erase(std::remove_if(texts.begin(), texts.end(),
                                   [](const PwTest::ShownText &t) {
                                       // Place and text must both match. Another Chinese text on
                                       // this button, or the same word elsewhere, is still
                                       // reported.
                                       return t.where.endsWith(QLatin1String("radioChinese")) && t.text == QStringLiteral("中文");
                                   }),
                    texts.end());
        const QString cjk = PwTest::CjkReport(texts);
        if (!cjk.isEmpty())
            chinese << step + QStringLiteral(":\n") + cjk;
    }
    // Runs in both languages. The width limit is taken from ColumnFit itself, so that the check
    // follows when that limit changes.
    const QString cut = PwTest::ClippedReport(PwTest::ClippedTexts(widget, ColumnFit::MaxWidth));
    if (!cut.isEmpty())
        clipped << step + QStringLiteral(":\n") + cut;
}

// Checks the boxes and file dialogs that ScriptedPrompt recorded, by title and text. It looks for
// Chinese without asking for the current language, so it belongs only in a test that runs in
// English.
void TestLanguages::WalkPrompts(const ScriptedPrompt &prompt, const QString &step)
{
    // The manual's folder beside the program has a Chinese name in both languages: a path a
    // box names is no text of the interface.
    const QString manualFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/pinwright使用说明");
    QStringList lines;
    for (const ScriptedPrompt::Shown &shown : prompt.All()) {
        // remove() edits the string in place, so it works on a copy of the recorded text. The
        // title is checked as it is.
        for (const QString &text : {shown.title, QString(shown.text).remove(manualFolder)}) {
            // Line breaks are written out as \n, which keeps each finding on one line of the
            // report.
            if (PwTest::HasCjk(text))
                lines << QStringLiteral("\"%1\": %2").arg(shown.title, QString(text).replace('\n', QStringLiteral("\\n")));
        }
    }
    // The same box may come up in several steps; it is listed once.
    lines.removeDuplicates();
    if (!lines.isEmpty())
        chinese << step + QStringLiteral(":\n") + lines.join('\n');
}

// Call it last in a test. The file is written even when nothing was found, which replaces the list
// of an earlier failed run with an empty one.
void TestLanguages::Report(const QString &name)
{
    const QString text = (chinese.isEmpty() ? QString() : QStringLiteral("Chinese in the English interface:\n") + chinese.join('\n') + '\n')
                         + (clipped.isEmpty() ? QString() : QStringLiteral("Cut texts:\n") + clipped.join('\n'));
    const QString file = PwTest::OutputDir() + QStringLiteral("/languages_") + name + QStringLiteral(".txt");
    QFile out(file);
    // A file that cannot be opened is no failure of its own: the message below still carries the
    // text.
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(text.toUtf8());
    // Cleared before the check, because QVERIFY2 returns on failure. Otherwise the next data row
    // would report these findings again.
    chinese.clear();
    clipped.clear();
    QVERIFY2(text.isEmpty(), qPrintable(QStringLiteral("(all of it in %1)\n").arg(file) + text));
}

// Builds the handler that a ModalAnswer runs on the dialog or menu that comes up: walk it, save a
// picture if a name is given, then close it. Step and picture name are captured by value, since
// the handler runs after this function has returned.
PwTest::ModalAnswer::Handler TestLanguages::WalkAndClose(const QString &step, const QString &png)
{
    return [this, step, png](QWidget *dialog) {
        Walk(dialog, step);
        if (!png.isEmpty())
            dialog->grab().save(PwTest::OutputDir() + QLatin1Char('/') + png);
        // A QMenu is no QDialog, so it is asked for first. Dialogs are rejected, not accepted, so
        // that looking at one does not confirm its values.
        if (auto *menu = qobject_cast<QMenu *>(dialog))
            menu->close();
        else if (auto *box = qobject_cast<QDialog *>(dialog))
            box->reject();
        else
            dialog->close();
    };
}

// A failed check here leaves only this function: the running test is marked as failed, but pages()
// goes on with the next page.
void TestLanguages::WalkPageEditors(FormBase *page, const QString &step)
{
    // The right-click menu of the task and buffer tables.
    if (qobject_cast<FormMidwareTable *>(page)) {
        // Set up before the signal is sent. A menu or dialog that runs its own event loop does not
        // return until it is closed, so the answer must already be waiting.
        PwTest::ModalAnswer menu(WalkAndClose(step + QStringLiteral(" table menu")));
        // The signal is emitted directly instead of through a right click; the position is a point
        // near the table's top left corner.
        emit page->treeGPIO->customContextMenuRequested(QPoint(5, 5));
        QVERIFY2(menu.Wait(), qPrintable(step + QStringLiteral(" table menu: ") + menu.Error()));
    }
    QTreeWidget *tree = page->treeParam;
    // Kept for one page only, so each page gets its own pictures.
    QSet<QString> dialogKinds;
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = tree->topLevelItem(i);
        // A disabled row takes no click. Waiting for its dialog or editor would end in a failure.
        if (!(row->flags() & Qt::ItemIsEnabled))
            continue;
        const ParamModel param = FormBase::RowParam(row);
        const QString at = step + QStringLiteral(" ") + row->text(0);
        if (IsDialogRow(param)) {
            // One picture of each kind of dialog.
            const QString png = dialogKinds.contains(param.showType)
                                    ? QString()
                                    : QStringLiteral("en_dialog_%1_%2.png").arg(FileName(step), FileName(param.showType));
            dialogKinds.insert(param.showType);
            // The rows are opened in both languages, but pictures are saved only in English.
            PwTest::ModalAnswer answer(WalkAndClose(at, english ? png : QString()));
            // Column 2 is the value cell, here and for the combo rows below.
            ClickCell(tree, row, 2);
            QVERIFY2(answer.Wait(), qPrintable(at + QStringLiteral(": ") + answer.Error()));
        } else if (IsComboRow(param)) {
            ClickCell(tree, row, 2);
            // The click has made the cell current, so its index widget is the editor that was just
            // opened.
            QWidget *editor = tree->indexWidget(tree->currentIndex());
            QVERIFY2(editor, qPrintable(at + QStringLiteral(": no editor")));
            // The tree is walked as a whole while the editor is open, so the editor is seen in the
            // width its column gives it.
            Walk(tree, at + QStringLiteral(" editor"));
            // Escape is Qt's key for leaving a cell editor without taking its value; the editor is
            // closed before the next row is clicked.
            QTest::keyClick(editor, Qt::Key_Escape);
        }
    }
}

// Qt Test runs this after initTestCase, so the window and its database can be asked. Two cores in
// two languages give four rows, the English ones first.
void TestLanguages::pages_data()
{
    QTest::addColumn<bool>("inEnglish");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("mcu");
    for (bool inEnglish : {true, false}) {
        for (MCUModel *mcu : LargestMcus(window->GetSerieses())) {
            const QString name = (inEnglish ? QStringLiteral("English ") : QStringLiteral("Chinese, nothing cut: ")) + mcu->name;
            // The rows carry names, which pages() hands to SelectMcu.
            QTest::newRow(qPrintable(name)) << inEnglish << mcu->series->name << mcu->name;
        }
    }
}

void TestLanguages::pages()
{
    QFETCH(bool, inEnglish);
    QFETCH(QString, series);
    QFETCH(QString, mcu);
    SetLanguage(inEnglish);
    QVERIFY(window->SelectMcu(series, mcu));
    // The pin page must be the front tab: behind another dock its lists take no clicks and the
    // page would not count as visible.
    window->Dock(1)->raise();
    FormGPIO *pins = window->GetFormGPIO();
    for (CMyTreeWidget *list : {pins->PeriphList(), pins->MidwareList()}) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            ClickListItem(list, item);
            // The host's layout holds the page now shown as its first item. An empty layout gives
            // null, which the check below reports under the list entry's name.
            auto *page = qobject_cast<FormBase *>(pins->PageHost()->layout()->itemAt(0)
                                                      ? pins->PageHost()->layout()->itemAt(0)->widget()
                                                      : nullptr);
            QVERIFY2(page && page->isVisible(), qPrintable(item->text(0)));
            const QString step = mcu + QStringLiteral(" ") + item->text(0);
            // The whole window is walked, not just the page, so the lists and the status bar are
            // checked with each page as well.
            Walk(window, step);
            if (inEnglish)
                QVERIFY(window->grab().save(PwTest::OutputDir()
                                            + QStringLiteral("/en_page_%1_%2.png").arg(FileName(mcu), FileName(item->text(0)))));
            // Comes after the picture, which therefore shows the page as the click left it, with
            // no editor open.
            WalkPageEditors(page, step);
        }
    }
    // The pin menus.
    for (int slot = 0; slot < FormGPIO::PinSlotCount; ++slot) {
        // Looks for the first visible slot whose pin has GPIO functions; the break at the end of
        // the loop stops after that one pin. Visibility is asked first, so PinAt is used only for
        // slots in use.
        if (!pins->PinButtonProxy(slot)->isVisible() || pins->PinAt(slot)->gpios.isEmpty())
            continue;
        QMenu af;
        // The result tells whether there is a menu to show; without one only the mode menu is
        // walked.
        if (pins->BuildAfMenu(&af, pins->PinAt(slot))) {
            // show() returns at once, unlike exec(), so the menu can be walked from here without a
            // ModalAnswer.
            af.show();
            Walk(&af, mcu + QStringLiteral(" function menu"));
            af.hide();
        }
        QMenu mode;
        pins->BuildModeMenu(&mode, pins->PinAt(slot));
        mode.show();
        Walk(&mode, mcu + QStringLiteral(" mode menu"));
        mode.hide();
        break;
    }
    Report((inEnglish ? QStringLiteral("en_") : QStringLiteral("zh_")) + FileName(mcu));
}

void TestLanguages::docksMenusAndDialogs_data()
{
    QTest::addColumn<bool>("inEnglish");
    QTest::newRow("English") << true;
    QTest::newRow("Chinese, nothing cut") << false;
}

void TestLanguages::docksMenusAndDialogs()
{
    QFETCH(bool, inEnglish);
    SetLanguage(inEnglish);
    const QString lang = inEnglish ? QStringLiteral("en") : QStringLiteral("zh");
    // Starts from an empty list, so the project saved below is the one entry and earlier runs
    // leave no trace in the pictures.
    CPubActions(false).WriteStringList(QStringLiteral("RECENT"), QStringLiteral("PROJECTS"), {}, kIni);
    MCUModel *mcu = LargestMcus(window->GetSerieses()).first();
    QVERIFY(window->SelectMcu(mcu->series->name, mcu->name));
    const QString project = dir.filePath(QStringLiteral("walk.pinproj"));
    QVERIFY(window->SaveProj(project));
    // The project goes into the list first; then the home page and the menu read it again. In
    // another order the walks below would see them without an entry.
    window->AddRecentProject();
    window->GetFormHome()->RefreshRecentProjects();
    window->updateRecentFileActions();

    // The names are in the order of the Dock() indices and serve only for steps and picture files.
    const char *const docks[] = {"home", "pins", "generate", "editor"};
    for (int i = 0; i < 4; ++i) {
        window->Dock(i)->raise();
        Walk(window, QStringLiteral("dock ") + QLatin1String(docks[i]));
        QVERIFY(window->grab().save(PwTest::OutputDir() + QStringLiteral("/%1_dock_%2.png").arg(lang, QLatin1String(docks[i]))));
    }
    window->Dock(0)->raise();

    // The MCU selector, with the properties of the MCU shown.
    g_formMcuSel->SelectMcu(mcu->series->name, mcu->name);
    // Shown without a modal loop, so it is walked directly and hidden again by hand.
    g_formMcuSel->show();
    QVERIFY(QTest::qWaitForWindowExposed(g_formMcuSel));
    Walk(g_formMcuSel, QStringLiteral("MCU selector"));
    QVERIFY(g_formMcuSel->grab().save(PwTest::OutputDir() + QStringLiteral("/%1_mcu_selector.png").arg(lang)));
    g_formMcuSel->hide();

    // The dialogs of the menus.
    for (QAction *action : {Act("actionsetup"), Act("actionmcp"), Act("actionlanguage"), Act("actionskin")}) {
        const QString step = QStringLiteral("dialog of ") + action->objectName();
        // As in WalkPageEditors, the answer has to wait before the action is triggered. The
        // picture is named after language and action, for example en_actionsetup.png.
        PwTest::ModalAnswer answer(WalkAndClose(step, QStringLiteral("%1_%2.png").arg(lang, action->objectName())));
        action->trigger();
        QVERIFY2(answer.Wait(), qPrintable(step + QStringLiteral(": ") + answer.Error()));
    }
    // The code editing page's notices (the program's boxes of its own).
    window->Dock(3)->raise();
    for (QAction *action : {Act("actionbuild"), Act("actiondownload"), Act("actionscope")}) {
        const QString step = QStringLiteral("notice of ") + action->objectName();
        PwTest::ModalAnswer answer(WalkAndClose(step));
        action->trigger();
        QVERIFY2(answer.Wait(), qPrintable(step + QStringLiteral(": ") + answer.Error()));
    }
    window->Dock(0)->raise();
    // The window is shared, so the project is closed before the next test starts.
    window->CloseProject();
    Report(lang + QStringLiteral("_docks_and_dialogs"));
}

// Drives the program into its message boxes and file dialogs, which a ScriptedPrompt answers and
// records. The texts are checked in one go at the end, so the prompt has to live through the whole
// test.
void TestLanguages::messageBoxesAndFileDialogs()
{
    SetLanguage(true);
    ScriptedPrompt prompt;
    // Boxes without a prepared answer are expected here and get the default, No, which refuses the
    // exit and the generation over an existing folder.
    prompt.SetFailOnUnscripted(false);
    prompt.SetDefaultAnswer(QMessageBox::No);
    QTemporaryDir work;
    const QString broken = work.filePath(QStringLiteral("broken.pinproj"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file exists and can be read but breaks off inside a tag, so it is the parsing that
        // fails.
        file.write("<pinproj><mcu");
    }

    // Each step shows at least one box or file dialog; a step that shows none has lost its way.
    const auto shows = [&prompt](const char *step, const std::function<void()> &action) {
        // Compares the number of recorded prompts before and after the action. qFail only marks
        // the test as failed, so the remaining steps still run; the currentTestFailed() checks
        // further down then stop it.
        const int before = prompt.All().size();
        action();
        if (prompt.All().size() == before)
            QTest::qFail(qPrintable(QStringLiteral("no box or file dialog for: %1").arg(QLatin1String(step))), __FILE__, __LINE__);
    };
    shows("exit, answered No", [&] { window->close(); });
    // The No must really have kept the window open, as everything after this needs it.
    QVERIFY(window->isVisible());
    shows("open, a file that does not load", [&] {
        // The file name is queued before the action asks for it.
        prompt.AnswerFile(broken);
        Act("actionopen")->trigger();
    });
    shows("a recent project that no longer loads", [&] {
        // The broken project becomes the only entry, and the menu is rebuilt from the list, so
        // RecentAction(0) is that entry.
        CPubActions(false).WriteStringList(QStringLiteral("RECENT"), QStringLiteral("PROJECTS"), {broken}, kIni);
        window->updateRecentFileActions();
        // RecentAction hands out a const pointer, while trigger() is not const.
        const_cast<QAction *>(window->RecentAction(0))->trigger();
    });
    shows("opening it from the home page", [&] { window->OpenProj(broken); });
    shows("new, cancelled", [&] {
        // An empty name stands for a file dialog that was cancelled.
        prompt.AnswerFile(QString());
        window->NewProj(QString(), QString());
    });
    shows("the manual", [&] { Act("actionhelp")->trigger(); });
    shows("about", [&] { Act("actionabout")->trigger(); });
    QVERIFY(!QTest::currentTestFailed());

    // The pin page: the diagram zoomed out past its smallest size, a pin taken by another
    // function.
    MCUModel *mcu = LargestMcus(window->GetSerieses()).first();
    QVERIFY(window->SelectMcu(mcu->series->name, mcu->name));
    // With an MCU chosen there is something to save.
    shows("save as into a folder that does not exist", [&] {
        // The parent folder is missing, so the file cannot be created and the save has to report
        // it.
        prompt.AnswerFile(work.filePath(QStringLiteral("missing/x.pinproj")));
        Act("actionsaveas")->trigger();
    });
    shows("open over the unsaved project", [&] {
        prompt.AnswerFile(QString());
        Act("actionopen")->trigger();
    });
    window->Dock(1)->raise();
    FormGPIO *pins = window->GetFormGPIO();
    // A graphics view receives its wheel events through the viewport, so they are sent there.
    QWidget *view = pins->PinView()->view()->viewport();
    // Zoomed out past the smallest size: a tip says so.
    QToolTip::hideText();
    // Ends as soon as the tip appears. The limit of 400 steps keeps the test from running on
    // forever if it never does.
    for (int i = 0; i < 400 && !QToolTip::isVisible(); ++i) {
        // One wheel notch towards the user (120 units) with Ctrl held.
        QWheelEvent wheel(QPointF(10, 10), view->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
    }
    QVERIFY2(QToolTip::isVisible(), "no tip at the smallest zoom");
    if (PwTest::HasCjk(QToolTip::text()))
        chinese << QStringLiteral("tip at the smallest zoom: ") + QToolTip::text();
    QToolTip::hideText();
    pins->PinView()->resetView();
    // Searches two peripheral pages for functions that can use the same pin, gives the pin to one
    // and then asks for it from the other. One such conflict is enough: once asked is true, the
    // loops run out.
    const int before = prompt.Messages().size();
    bool asked = false;
    for (FormPeriph *page : pins->GetPeriphForms()) {
        // The null test for treeGPIO stands before the row count, as a page may have no such
        // table. GPIO pages are left out on both sides of the search.
        for (int r = 0; !asked && page->treeGPIO && page->periph.periphType != QLatin1String("GPIO") && r < page->treeGPIO->topLevelItemCount(); ++r) {
            QTreeWidgetItem *row = page->treeGPIO->topLevelItem(r);
            // Column 1 lists the pins a function can use, separated by a comma and a space: "PA1,
            // PB3" gives two candidates, an empty cell none.
            for (const QString &pin : row->text(1).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
                // A pin another function of another page already has.
                for (FormPeriph *other : pins->GetPeriphForms()) {
                    if (other == page || asked || !other->treeGPIO || other->periph.periphType == QLatin1String("GPIO"))
                        continue;
                    for (int o = 0; o < other->treeGPIO->topLevelItemCount() && !asked; ++o) {
                        QTreeWidgetItem *taken = other->treeGPIO->topLevelItem(o);
                        // The cell is split before comparing, so that PA1 does not match PA10.
                        if (!taken->text(1).split(QStringLiteral(", ")).contains(pin))
                            continue;
                        // The order makes the conflict: first the other page's function gets the
                        // pin, then this page's row chooses it in column 2.
                        pins->SetPinAF(pin, taken->text(0));
                        page->OnGPIOUseEdited(page->treeGPIO->model()->index(r, 2), pin);
                        // Waits for the message, which may come only after events have been
                        // processed.
                        QTRY_VERIFY(prompt.Messages().size() > before);
                        asked = true;
                    }
                }
                if (asked)
                    break;
            }
        }
    }
    QVERIFY2(asked, "no pin shared by two pages' functions");

    // The generate page: no name, a directory that does not exist, the directory chooser, a
    // target that exists, an RTOS without tasks.
    window->Dock(2)->raise();
    FormGenerate *gen = window->GetFormGenerate();
    GenSettings settings;
    // Starts from the page's present settings, so that each step changes just the field it is
    // about.
    gen->ReadSettings(settings);
    settings.projName.clear();
    gen->ShowSettings(settings);
    // The slot is called by name, as a click on the button would reach it. Within one thread the
    // call is direct, so its boxes are counted by the time it returns.
    shows("generate without a name", [&] { QMetaObject::invokeMethod(gen, "on_btnGenerate_clicked"); });
    shows("open the folder without a name", [&] { QMetaObject::invokeMethod(gen, "on_btnOpen_clicked"); });
    settings.projName = QStringLiteral("walk");
    // A path under the temporary folder that is never created.
    settings.projDir = work.filePath(QStringLiteral("absent/"));
    gen->ShowSettings(settings);
    shows("open a folder that does not exist", [&] { QMetaObject::invokeMethod(gen, "on_btnOpen_clicked"); });
    shows("choose the folder, cancelled", [&] {
        prompt.AnswerFile(QString());
        QMetaObject::invokeMethod(gen, "on_btnBrowse_clicked");
    });
    settings.projDir = work.path() + QLatin1Char('/');
    gen->ShowSettings(settings);
    shows("generate into a folder that exists, answered No", [&] { QMetaObject::invokeMethod(gen, "on_btnGenerate_clicked"); });
    FormMidware *rtos = pins->FindMidware(QStringLiteral("RTOS"));
    QVERIFY(rtos);
    // Enabled without adding a task, then switched off again below, because the page outlives this
    // test.
    rtos->enabled = true;
    shows("generate with an RTOS without tasks", [&] { QMetaObject::invokeMethod(gen, "on_btnGenerate_clicked"); });
    rtos->enabled = false;
    QVERIFY(!QTest::currentTestFailed());
    window->CloseProject();
    window->Dock(0)->raise();

    WalkPrompts(prompt, QStringLiteral("message boxes and file dialogs"));
    Report(QStringLiteral("en_prompts"));
}

// Runs a real generation into a temporary folder and watches its progress dialog from a timer, as
// the call that starts the generation returns only afterwards.
void TestLanguages::generationProgressAndNotice()
{
    SetLanguage(true);
    MCUModel *mcu = LargestMcus(window->GetSerieses()).first();
    QVERIFY(window->SelectMcu(mcu->series->name, mcu->name));
    QTemporaryDir target;
    FormGenerate *gen = window->GetFormGenerate();
    GenSettings settings;
    gen->ReadSettings(settings);
    settings.projName = QStringLiteral("progress");
    // This subfolder does not exist yet, so no question about overwriting may come up; the check
    // after the run fails on any prompt.
    settings.projDir = target.filePath(QStringLiteral("progress/"));
    settings.ide = QStringLiteral("gcc");
    settings.genExample = true;
    gen->ShowSettings(settings);
    window->Dock(2)->raise();

    // The progress dialog is looked at while it shows each step.
    QStringList labels;
    // Declared after labels, which its slot fills by reference, so the timer is destroyed first.
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this, [&] {
        // The dialog is created during the generation and cannot be reached from here, so it is
        // looked for among the visible top-level windows.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *progress = qobject_cast<QProgressDialog *>(top); progress && progress->isVisible()) {
                Walk(progress, QStringLiteral("progress"));
                labels.append(progress->labelText());
            }
        }
    });
    // The timer fires only while the generation lets events through. A step shorter than 20 ms may
    // go unseen, so the check below asks for at least five different labels and not for an exact
    // list.
    sampler.start(20);
    ScriptedPrompt prompt;
    QMetaObject::invokeMethod(gen, "on_btnGenerate_clicked");
    sampler.stop();
    QVERIFY2(prompt.All().isEmpty(), qPrintable(prompt.MessageTexts().join('\n')));
    // The same step is usually sampled several times.
    labels.removeDuplicates();
    QVERIFY2(labels.size() >= 5, qPrintable(labels.join('\n')));
    // Checked before the walk, which needs an existing notice.
    QVERIFY(TrayMessageDlg::Current());
    Walk(TrayMessageDlg::Current(), QStringLiteral("completion notice"));
    window->CloseProject();
    window->Dock(0)->raise();
    Report(QStringLiteral("en_generation"));
}

void TestLanguages::liveSwitchBackToChinese_data()
{
    QTest::addColumn<QString>("what");
    // Only the beginning of the expected text: the status bar entry matches whatever follows the
    // colon.
    QTest::addColumn<QString>("chinese");
    QTest::newRow("dock tab") << "tab" << QStringLiteral("外设配置");
    QTest::newRow("status bar") << "status" << QStringLiteral("已选择MCU: ");
    QTest::newRow("page title") << "title" << QStringLiteral("CLK 配置参数");
    QTest::newRow("GPIO table header") << "gpio" << QStringLiteral("引脚名称");
    QTest::newRow("pin tip") << "pin" << QStringLiteral("引脚 1\n左键选择复用功能，\n右键选择引脚模式");
    QTest::newRow("RTOS task table header") << "rtos" << QStringLiteral("任务名称(右键菜单添加)");
    QTest::newRow("MCU selector title") << "selector" << QStringLiteral("选择MCU型号-开始项目");
    QTest::newRow("selector data") << "product" << QStringLiteral("电机控制MCU");
    QTest::newRow("selector label keeps its Chinese-interface spelling") << "temperature" << QStringLiteral("Tempreture");
}

// Reads one text in English, in Chinese and in English again, always from the same window, so it
// covers texts that a live switch would leave behind.
void TestLanguages::liveSwitchBackToChinese()
{
    QFETCH(QString, what);
    // Hides the member list of the same name. No walk runs in this test, so the list is not
    // needed.
    QFETCH(QString, chinese);
    SetLanguage(true);
    MCUModel *mcu = LargestMcus(window->GetSerieses()).first();
    QVERIFY(window->SelectMcu(mcu->series->name, mcu->name));
    FormGPIO *pins = window->GetFormGPIO();
    // Fetches the text afresh on each call, as the retrying checks below need. It returns an empty
    // text if the widget is not found; that passes the English check but fails the Chinese one.
    auto shown = [&]() -> QString {
        if (what == QLatin1String("tab")) {
            // A QMainWindow keeps the tab bars of its docks as direct children. The one with four
            // tabs belongs to the main docks, and tab 1 is the pin page.
            for (QTabBar *bar : window->findChildren<QTabBar *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (bar->count() == 4)
                    return bar->tabText(1);
            }
            return QString();
        }
        if (what == QLatin1String("status"))
            return window->statusBar()->currentMessage();
        if (what == QLatin1String("title")) {
            for (FormPeriph *page : pins->GetPeriphForms()) {
                if (page->periph.name == QLatin1String("CLK"))
                    return page->treeParam->headerItem()->text(0);
            }
            return QString();
        }
        if (what == QLatin1String("gpio")) {
            for (FormPeriph *page : pins->GetPeriphForms()) {
                if (page->periph.periphType == QLatin1String("GPIO"))
                    return page->treeGPIO->headerItem()->text(0);
            }
            return QString();
        }
        if (what == QLatin1String("rtos")) {
            FormMidware *rtos = pins->FindMidware(QStringLiteral("RTOS"));
            return rtos ? rtos->treeGPIO->headerItem()->text(0) : QString();
        }
        if (what == QLatin1String("selector"))
            return g_formMcuSel->windowTitle();
        if (what == QLatin1String("product") || what == QLatin1String("temperature")) {
            auto *info = g_formMcuSel->findChild<QTreeWidget *>(QStringLiteral("treeInfo"));
            // The product text is the value in the first row; the temperature label is the first
            // column of the last row.
            const int row = what == QLatin1String("product") ? 0 : info->topLevelItemCount() - 1;
            return info->topLevelItem(row)->text(what == QLatin1String("product") ? 1 : 0);
        }
        return pins->PinButtonProxy(0)->toolTip();
    };
    // The selector's rows depend on the MCU chosen in it, so it is chosen before the first
    // reading.
    g_formMcuSel->SelectMcu(mcu->series->name, mcu->name);
    const QString before = shown();
    // Guards the test itself: a text already in its Chinese-interface form would prove nothing.
    // The second condition is for "Tempreture", which has no Chinese characters for HasCjk to
    // find.
    QVERIFY2(!PwTest::HasCjk(before) && before != chinese, qPrintable(before));
    SetLanguage(false);
    QTRY_VERIFY2(shown().startsWith(chinese), qPrintable(shown()));
    SetLanguage(true);
    // The way back to English must give exactly the first text again, not just one without
    // Chinese.
    QTRY_COMPARE(shown(), before);
    window->CloseProject();
}

PW_TEST_MAIN(TestLanguages)
#include "tst_languages.moc"
