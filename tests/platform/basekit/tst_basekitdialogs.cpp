/*
 * Drives the selection, language, theme and font dialogs and the tree styling through real
 * widgets, then checks return values, application state and what was stored. Qt Test runs the
 * slots in declaration order, and they share one application object and the settings in
 * pinwright.ini, so a value left by one slot can be the starting point of a later one. For a modal
 * dialog, a ModalAnswer is set up first, exec() or the static call blocks while its lambda works
 * the widgets, and Wait() then confirms that the answer went through.
 */
#include "ctranslations.h"
#include "modalanswer.h"
#include "pubactions.h"
#include "pwtest.h"
#include "seldatadlg.h"
#include "skindlg.h"
#include "treestyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

class TestBasekitDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Each row is cut at its first comma, so "3,上管低有效,下管高有效" gives "3" and keeps the second comma
    // inside the description. With no comma the whole row is the value and the description is
    // empty.
    void selDataRowsSplitAtFirstComma_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("desc");
        QTest::newRow("plain") << "0x01,Channel 0" << "0x01" << "Channel 0";
        QTest::newRow("description with commas kept whole") << "3,上管低有效,下管高有效" << "3" << "上管低有效,下管高有效";
        QTest::newRow("no comma") << "7" << "7" << "";
        QTest::newRow("empty description") << "8," << "8" << "";
    }
    void selDataRowsSplitAtFirstComma()
    {
        QFETCH(QString, row);
        QFETCH(QString, value);
        QFETCH(QString, desc);
        SelDataDlg dialog;
        dialog.InitData({"数值", "描述"}, {row});
        QCOMPARE(dialog.List()->topLevelItemCount(), 1);
        QCOMPARE(dialog.List()->topLevelItem(0)->text(0), value);
        QCOMPARE(dialog.List()->topLevelItem(0)->text(1), desc);
        QCOMPARE(dialog.List()->headerItem()->text(0), QString("数值"));
        QCOMPARE(dialog.List()->headerItem()->text(1), QString("描述"));
    }

    // The result follows the order of the rows, not the order of selection: preselecting D, B, Z
    // yields B, D. Ticking A and unticking D in the open dialog then leaves A, B.
    void selDataResultsInOptionOrder()
    {
        SelDataDlg dialog;
        dialog.InitData({"数值", "描述"}, {"A,first", "B,second", "C,third", "D,fourth"});
        // Preselected out of order, one unknown value ignored.
        dialog.InitSeled({"D", "B", "Z"});
        QCOMPARE(dialog.GetSelIndex(), QStringList({"B", "D"}));
        // Must exist before exec(), which does not return until the dialog is closed by this
        // lambda.
        PwTest::ModalAnswer answer([&](QWidget *w) {
            auto *list = w->findChild<QTreeWidget *>();
            list->topLevelItem(0)->setCheckState(0, Qt::Checked);
            list->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
            PwTest::ClickButtonText(w, "确定");
        });
        QCOMPARE(dialog.exec(), 1);
        QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
        QCOMPARE(dialog.GetSelIndex(), QStringList({"A", "B"}));
        dialog.grab().save(PwTest::OutputDir() + "/seldatadlg.png");
    }

    void selDataClickTogglesOnce_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("onBox");
        QTest::newRow("on the box") << 0 << true;
        QTest::newRow("on the value text (guards a click there doing nothing)") << 0 << false;
        QTest::newRow("on the description") << 1 << false;
    }
    void selDataClickTogglesOnce()
    {
        QFETCH(int, column);
        QFETCH(bool, onBox);
        SelDataDlg dialog;
        dialog.InitData({"数值", "描述"}, {"0x0001,first value", "0x0002,second"});
        dialog.show();
        // The cell rectangle and the mouse clicks below need a window that is laid out and on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTreeWidget *list = dialog.List();
        QTreeWidgetItem *item = list->topLevelItem(0);
        const QRect cell = list->visualRect(list->model()->index(0, column));
        // Ten pixels in from the left edge falls on the check box; eight pixels in from the right
        // edge stays clear of it. visualRect() gives viewport coordinates, which is why the clicks
        // go to the viewport.
        const QPoint at = onBox ? QPoint(cell.left() + 10, cell.center().y()) : QPoint(cell.right() - 8, cell.center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // If both the view and the dialog reacted to one click, the two toggles would cancel out
        // and the item would still be unchecked here.
        QCOMPARE(item->checkState(0), Qt::Checked);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at, 600); // no double click
        QCOMPARE(item->checkState(0), Qt::Unchecked);
    }

    void selDataCancelReturnsZero()
    {
        SelDataDlg dialog;
        dialog.InitData({"数值", "描述"}, {"A,x"});
        PwTest::ModalAnswer answer([](QWidget *w) { PwTest::ClickButtonText(w, "取消"); });
        QCOMPARE(dialog.exec(), 0);
        QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
    }

    // Has to run before the slots that store a valid language. An absent entry and the
    // out-of-range 9 both read back as 2.
    void languageNothingStoredIsTwo()
    {
        QCOMPARE(CTranslations::GetLanguage("pinwright.ini"), 2);
        CPubActions(false).WriteInt("LANGUAGE", "LANGUAGE", 9, "pinwright.ini");
        QCOMPARE(CTranslations::GetLanguage("pinwright.ini"), 2);
    }

    void chooseLanguageStoresBeforeReturning()
    {
        // Starts at -1, a value that can't be confused with the expected 2 if the lambda never
        // runs.
        int storedWhileOpen = -1;
        PwTest::ModalAnswer answer([&](QWidget *w) {
            w->findChild<QRadioButton *>("radioEnglish")->setChecked(true);
            // Read after the radio button is set but before confirming, to show that selecting
            // alone writes nothing. The 2 expected here relies on no valid language having been
            // stored by earlier slots.
            storedWhileOpen = CTranslations::GetLanguage("pinwright.ini");
            PwTest::ClickButtonText(w, "确定");
        });
        QCOMPARE(CTranslations::ChooseLanguage("pinwright.ini", nullptr), 1);
        QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
        QCOMPARE(storedWhileOpen, 2);
        QCOMPARE(CTranslations::GetLanguage("pinwright.ini"), 1);
    }

    void chooseLanguageCancelKeepsStoredChoice()
    {
        CPubActions(false).WriteInt("LANGUAGE", "LANGUAGE", 1, "pinwright.ini");
        PwTest::ModalAnswer answer([](QWidget *w) {
            w->findChild<QRadioButton *>("radioChinese")->setChecked(true);
            PwTest::ClickButtonText(w, "取消");
        });
        // Cancelling returns 2 even though 1 is stored, so the return value reports the outcome of
        // the dialog and not the setting.
        QCOMPARE(CTranslations::ChooseLanguage("pinwright.ini", nullptr), 2);
        QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
        QCOMPARE(CTranslations::GetLanguage("pinwright.ini"), 1);
    }

    void englishTranslationSwitchesOnAndOff()
    {
        QVERIFY(CTranslations::LoadTranslations(1));
        QCOMPARE(SelDataDlg().windowTitle(), QString("Select"));
        QVERIFY(CTranslations::LoadTranslations(1)); // loading twice keeps one translator
        // After two loads of English, a single switch to 0 must bring the Chinese title back; a
        // leftover second translator would keep it English. A new dialog is built for each title
        // check so that it picks up the current language.
        QVERIFY(CTranslations::LoadTranslations(0));
        QCOMPARE(SelDataDlg().windowTitle(), QString("选择"));
    }

    void chineseAlsoTranslatesQtsOwnButtons()
    {
        if (!QFile::exists(QLibraryInfo::location(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm"))
            QSKIP("Qt's translations are not installed");
        QVERIFY(CTranslations::LoadTranslations(0));
        QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No);
        // The label may carry a mnemonic, as in "是(&Y)", so the ampersand is dropped and just the
        // first character compared.
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&').left(1), QString("是"));
        QVERIFY(CTranslations::LoadTranslations(1));
        QVERIFY(QMessageBox(QMessageBox::Question, "t", "q", QMessageBox::Yes).button(QMessageBox::Yes)->text().contains("Yes"));
        // Leaves Chinese active, since later slots find buttons by their Chinese text.
        QVERIFY(CTranslations::LoadTranslations(0));
    }

    void skinDialogAppliesAndStores()
    {
        const QColor before = QApplication::palette().color(QPalette::Window);
        skindlg dialog;
        dialog.SetIniFile("pinwright.ini");
        PwTest::ModalAnswer answer([](QWidget *w) {
            auto *list = w->findChild<QListWidget *>("listTheme");
            // Relies on the list rows having the same order as Themes().
            list->setCurrentRow(skindlg::Themes().indexOf("dark"));
            PwTest::ClickButtonText(w, "确定");
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
        QCOMPARE(skindlg::StoredTheme("pinwright.ini"), QString("dark"));
        QVERIFY(QApplication::palette().color(QPalette::Window) != before);
        // Lightness runs from 0 to 255, so this proves a dark window colour and not merely a
        // changed one.
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
        // Resets the running application; the ini entry stays "dark" for the next slot.
        skindlg::ApplyTheme("default");
    }

    void storedFontIsApplied()
    {
        CPubActions s(false);
        s.WriteString("FONT", "FAMILY", "WenQuanYi Micro Hei", "pinwright.ini");
        s.WriteInt("FONT", "SIZE", 14, "pinwright.ini");
        skindlg::LoadAppFont("pinwright.ini", QString());
        // QFont::family() returns the requested name, so this comparison does not depend on the
        // font being installed.
        QCOMPARE(QApplication::font().family(), QString("WenQuanYi Micro Hei"));
        QCOMPARE(QApplication::font().pointSize(), 14);
        skindlg::ApplyTheme("default"); // the stored dark theme came along
    }

    void selectFontAppliesAndStoresBeforeReturning()
    {
        PwTest::ModalAnswer answer([](QWidget *w) {
            auto *dialog = qobject_cast<QFontDialog *>(w);
            QVERIFY(dialog);
            // Size 16 differs from the 14 applied by the previous slot, so the checks below can't
            // pass on old state.
            dialog->setCurrentFont(QFont("WenQuanYi Micro Hei", 16));
            dialog->accept();
        });
        QVERIFY(skindlg::SelectFont("pinwright.ini", nullptr));
        QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
        QCOMPARE(QApplication::font().pointSize(), 16);
        QCOMPARE(CPubActions(false).GetInt("FONT", "SIZE", 0, "pinwright.ini"), 16);
        QCOMPARE(CPubActions(false).GetString("FONT", "FAMILY", "", "pinwright.ini"), QString("WenQuanYi Micro Hei"));

        // The second call opens a new dialog and needs its own answer. Rejecting it must return
        // false and leave size 16 in place.
        PwTest::ModalAnswer cancel([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        QVERIFY(!skindlg::SelectFont("pinwright.ini", nullptr));
        QVERIFY2(cancel.Wait(), qPrintable(cancel.Error()));
        QCOMPARE(QApplication::font().pointSize(), 16);
    }

    void treeStyleSetsCustomContextMenu()
    {
        QTreeWidget tree, other;
        InitTreeStyle(&tree, true);
        InitTreeStyle(&other, true);
        QCOMPARE(tree.contextMenuPolicy(), Qt::CustomContextMenu);
        // Pages create dozens of trees at once: no per-tree style sheet or style object.
        QVERIFY(tree.styleSheet().isEmpty());
        // Compares pointers: both trees must share one style object, which a style created per
        // tree would break.
        QCOMPARE(tree.style(), other.style());
        tree.setHeaderLabels({"配置参数", "值", "描述"});
        // Sample content for the saved picture: item 3, for example, shows "参数3" and "30". Item 1
        // alone is expanded and item 2 is current, so open, closed and selected rows all appear.
        // Items are owned by their parent, and the tree deletes them.
        for (int i = 0; i < 5; ++i) {
            auto *item = new QTreeWidgetItem(&tree, {QString("参数%1").arg(i), QString::number(i * 10), "说明"});
            new QTreeWidgetItem(item, {"子项", "1", ""});
            item->setExpanded(i == 1);
        }
        tree.setCurrentItem(tree.topLevelItem(2));
        tree.resize(420, 220);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.grab().save(PwTest::OutputDir() + "/treestyle.png");
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output is included below; without it
// the meta-object code would be missing at link time.
PW_TEST_MAIN(TestBasekitDialogs)
#include "tst_basekitdialogs.moc"
