/*
 * Drives the editor page as a user would, through its actions, widgets and keys, and then compares
 * editor text, output pane and the bytes on disk. Before each test init writes a fresh small
 * project into a temporary folder, and each test creates its own page, so only the static
 * silent-mode flag could carry over, and init resets it. Builds and notices of outside file
 * changes arrive through the event loop, so tests wait for them with signal spies and the QTRY
 * macros. Tests that expect a dialog set up its answer before they trigger the action.
 */
#include "codeeditor.h"
#include "edittool.h"
#include "formedit.h"
#include "modalanswer.h"
#include "pwtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTranslator>
#include <QTreeWidget>

namespace {

// Creates the parent folders first, because QFile does not. The file is closed on return, so the
// bytes are on disk for whatever reads them next. A failing QVERIFY ends only this helper, not the
// calling test.
void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so a comparison with expected content fails instead
// of crashing.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names of the direct children only, in the order shown, so that comparisons also check the
// sorting.
QStringList Children(QTreeWidgetItem *item)
{
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i)
        names.append(item->child(i)->text(0));
    return names;
}

} // namespace

class TestFormEdit : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Root of the current test's project, without a trailing slash. MakeProject sets it.
    QString m_proj;

    // A small generated project: sources, headers and a makefile project under gcc/.
    void MakeProject(const QByteArray &makefile = "all:\n\t@echo built-ok\nclean:\n\t@echo cleaned-ok\n")
    {
        m_proj = m_tmp.path() + "/demo";
        // Files left by an earlier test, such as added.c or gbk.c, would otherwise show up in the
        // tree and in search results.
        QDir(m_proj).removeRecursively();
        Write(m_proj + "/Source/main.c", "#include \"hardware_init.h\"\nint main(void)\n{\n    Hardware_init();\n}\n");
        Write(m_proj + "/Source/interrupt.c", "void MCPWM0_IRQHandler(void)\n{\n    Hardware_init_flag = 1;\n}\n");
        Write(m_proj + "/Include/hardware_init.h", "void Hardware_init(void);\n");
        Write(m_proj + "/gcc/makefile", makefile);
        Write(m_proj + "/readme.txt", "demo\n");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
    }

    // QtTest calls this before every test function and every data row. Some tests end with silent
    // mode on; resetting it here keeps them independent of the order they run in.
    void init()
    {
        MakeProject();
        EditTool::SetSilentMode(false);
    }

    void projectTreeListsFoldersFirst()
    {
        FormEdit page;
        page.CreateProjRoot(m_proj, "demo", "gcc");
        QCOMPARE(page.FileTree()->topLevelItemCount(), 1);
        QTreeWidgetItem *root = page.FileTree()->topLevelItem(0);
        QCOMPARE(root->text(0), QString("demo"));
        // Folders come before files, and case is ignored when sorting: by character code, Include
        // and Source would stand before gcc. Other tests rely on this order when they take child 2
        // as Source.
        QCOMPARE(Children(root), QStringList({"gcc", "Include", "Source", "readme.txt"}));
        QCOMPARE(Children(root->child(2)), QStringList({"interrupt.c", "main.c"}));
        page.DeInit();
        QCOMPARE(page.FileTree()->topLevelItemCount(), 0);
        QVERIFY(page.ProjectDir().isEmpty());
    }

    // Calling CreateProjRoot for the project already shown refreshes the tree but keeps open
    // editors, their unsaved edits and the expanded folders. A different folder saves and closes
    // the old editors.
    void showingTheSameProjectAgainKeepsEditors()
    {
        FormEdit page;
        page.CreateProjRoot(m_proj, "demo", "gcc");
        page.FileTree()->topLevelItem(0)->child(2)->setExpanded(true); // Source
        QVERIFY(page.OpenFile(m_proj + "/Source/main.c"));
        page.CurrentEditor()->insertPlainText("x");
        Write(m_proj + "/Source/added.c", "int added;\n");
        // The trailing slash must not make this look like another project, since that would close
        // the editor.
        page.CreateProjRoot(m_proj + "/", "demo", "gcc");
        QCOMPARE(page.OpenFiles().size(), 1);
        QVERIFY(page.CurrentEditor()->document()->isModified());
        QTreeWidgetItem *source = page.FileTree()->topLevelItem(0)->child(2);
        QCOMPARE(Children(source), QStringList({"added.c", "interrupt.c", "main.c"}));
        QVERIFY(source->isExpanded());
        // Another project: the old one's editors are saved and closed.
        page.CreateProjRoot(m_tmp.path(), "other", "gcc");
        QVERIFY(page.OpenFiles().isEmpty());
        QVERIFY(Read(m_proj + "/Source/main.c").startsWith("x#include"));
    }

    // The editor works with Unicode text and \n line ends, while the file keeps GBK and \r\n.
    // Saving has to convert both back, also for the line typed here.
    void savingKeepsEncodingAndLineEnds()
    {
        const QString path = m_proj + "/Source/gbk.c";
        Write(path, "/* \xD6\xD0\xCE\xC4 */\r\nint a;\r\n");
        FormEdit page;
        page.CreateProjRoot(m_proj, "demo", "gcc");
        QVERIFY(page.OpenFile(path));
        CodeEditor *editor = page.CurrentEditor();
        QCOMPARE(editor->Encoding(), QString("GBK"));
        QCOMPARE(editor->toPlainText(), QString("/* 中文 */\nint a;\n"));
        editor->moveCursor(QTextCursor::End);
        editor->insertPlainText("int 变量;\n");
        // An asterisk at the end of the tab title marks unsaved edits; a successful save removes
        // it.
        QVERIFY(page.Editors()->tabText(0).endsWith("*"));
        QVERIFY(page.SaveAll());
        QCOMPARE(Read(path), QByteArray("/* \xD6\xD0\xCE\xC4 */\r\nint a;\r\nint \xB1\xE4\xC1\xBF;\r\n"));
        QCOMPARE(page.Editors()->tabText(0), QString("gbk.c"));
    }

    // The byte order mark is not part of the editor text, so the x typed at position 0 must land
    // after the mark in the file and not before it.
    void utf8BomSurvivesSave()
    {
        const QString path = m_proj + "/Source/bom.c";
        Write(path, "\xEF\xBB\xBFint a;\n");
        FormEdit page;
        QVERIFY(page.OpenFile(path));
        QCOMPARE(page.CurrentEditor()->toPlainText(), QString("int a;\n"));
        page.CurrentEditor()->insertPlainText("x");
        QVERIFY(page.SaveAll());
        QCOMPARE(Read(path), QByteArray("\xEF\xBB\xBFxint a;\n"));
    }

    // One edit typed at the start of the file; the bytes on disk afterwards.
    void saveKeepsWhatTheFileHeld_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("encoding");
        // Copies the string's 16-bit units as they lie in memory, two bytes for each, so the
        // expected data is little-endian only on a little-endian machine.
        const auto le = [](const QString &s) {
            return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
        };
        QTest::newRow("utf-16 crlf keeps crlf (guards line ends lost)")
            << le("a;\r\nb;\r\n") << "x" << le("xa;\r\nb;\r\n") << "UTF-16LE";
        // A single character that GBK lacks switches the whole file to UTF-8, so the existing 中
        // also changes from two bytes to three. The next row shows that typing alone does not
        // cause the switch.
        QTest::newRow("gbk text with a character gbk lacks goes utf-8 (guards '?' written)")
            << QByteArray("/* \xD6\xD0 */\n") << "✓" << QByteArray("✓/* 中 */\n") << "UTF-8";
        QTest::newRow("gbk text gbk can hold stays gbk")
            << QByteArray("/* \xD6\xD0 */\n") << "文" << QByteArray("\xCE\xC4/* \xD6\xD0 */\n") << "GBK";
    }
    void saveKeepsWhatTheFileHeld()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, typed);
        const QString path = m_proj + "/Source/kept.c";
        Write(path, before);
        FormEdit page;
        QVERIFY(page.OpenFile(path));
        page.CurrentEditor()->insertPlainText(typed);
        QVERIFY(page.SaveAll());
        // QTEST compares with the named column of the current data row, so "after" and "encoding"
        // need no QFETCH.
        QTEST(Read(path), "after");
        QTEST(page.CurrentEditor()->Encoding(), "encoding");
    }

    void closeAllEditorsSavesAndCloses()
    {
        FormEdit page;
        page.CreateProjRoot(m_proj, "demo", "gcc");
        QVERIFY(page.OpenFile(m_proj + "/Source/main.c"));
        QVERIFY(page.OpenFile(m_proj + "/Include/hardware_init.h"));
        // Opening a file that is already open brings its tab to the front. The edit below
        // therefore goes to main.c and not to the header opened last.
        QVERIFY(page.OpenFile(m_proj + "/Source/main.c")); // already open: same tab
        QCOMPARE(page.OpenFiles().size(), 2);
        page.CurrentEditor()->moveCursor(QTextCursor::End);
        page.CurrentEditor()->insertPlainText("// user edit\n");
        // No box may appear: a generation run is waiting on this call.
        page.CloseAllEditors();
        QVERIFY(page.OpenFiles().isEmpty());
        QVERIFY(Read(m_proj + "/Source/main.c").endsWith("// user edit\n"));
    }

    // One editor that cannot be saved must stay open with its text and its modified mark, be named
    // in the output pane, and not stop the other editors from being saved and closed.
    void closeAllKeepsAnEditorItCannotSave()
    {
        FormEdit page;
        QVERIFY(page.OpenFile(m_proj + "/Source/main.c"));
        QVERIFY(page.OpenFile(m_proj + "/readme.txt"));
        page.CurrentEditor()->insertPlainText("kept ");
        // Tabs stand in the order of opening, so index 0 is main.c, the file whose folder is
        // removed next.
        page.Editors()->setCurrentIndex(0);
        page.CurrentEditor()->insertPlainText("unsaved ");
        QVERIFY(QDir(m_proj + "/Source").removeRecursively()); // main.c can no longer be written
        page.CloseAllEditors();
        QCOMPARE(page.OpenFiles().size(), 1);
        QVERIFY(page.CurrentEditor()->toPlainText().startsWith("unsaved "));
        QVERIFY(page.CurrentEditor()->document()->isModified());
        QVERIFY(page.OutputText().contains("main.c"));
        QCOMPARE(Read(m_proj + "/readme.txt"), QByteArray("kept demo\n"));
    }

    void editsAreSavedWhenTheProgramQuits()
    {
        FormEdit page;
        QVERIFY(page.OpenFile(m_proj + "/readme.txt"));
        page.CurrentEditor()->insertPlainText("quit ");
        // Raises the signal by name, since really quitting would end the test run. The direct
        // connection means that the slots have finished when the call returns.
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
        QCOMPARE(Read(m_proj + "/readme.txt"), QByteArray("quit demo\n"));
    }

    void outsideChangesReachUnmodifiedEditors()
    {
        FormEdit page;
        const QString main = m_proj + "/Source/main.c";
        const QString readme = m_proj + "/readme.txt";
        QVERIFY(page.OpenFile(readme));
        QVERIFY(page.OpenFile(main));
        CodeEditor *mainEditor = page.CurrentEditor();
        // Our own save is no outside change: the undo history stays.
        mainEditor->insertPlainText("// mine\n");
        QVERIFY(page.SaveAll());
        // Gives a late change notice for our own save time to arrive. If the page took it for an
        // outside change and reloaded the file, the undo history would be gone.
        QTest::qWait(100);
        QVERIFY(mainEditor->document()->isUndoAvailable());

        Write(main, "/* written by a tool */\n");
        // The notice comes through the event loop, so the check is repeated until the new text
        // appears or the time runs out.
        QTRY_COMPARE(mainEditor->toPlainText(), QString("/* written by a tool */\n"));
        page.Editors()->setCurrentIndex(0);
        page.CurrentEditor()->insertPlainText("unsaved ");
        Write(readme, "changed outside\n");
        // For an editor with unsaved edits the page reports the file in the output pane and leaves
        // the text alone. Waiting for that report first makes sure that the text is checked after
        // the change was noticed.
        QTRY_VERIFY(page.OutputText().contains("readme.txt"));
        QCOMPARE(page.CurrentEditor()->toPlainText(), QString("unsaved demo\n")); // edits are not thrown away
    }

    void binaryFileIsRefused()
    {
        // The size is given because the data contains zero bytes. The literal is split because the
        // E would otherwise be read as part of the hex escape.
        Write(m_proj + "/gcc/demo.bin", QByteArray("\x7F" "ELF\0\0\0", 7));
        FormEdit page;
        EditTool::SetSilentMode(true);
        QVERIFY(!page.OpenFile(m_proj + "/gcc/demo.bin"));
        QVERIFY(page.OutputText().contains("demo.bin"));
        QVERIFY(page.OpenFiles().isEmpty());
    }

    // from and to are character positions in the text; equal values mean a bare cursor with no
    // selection.
    void toggleComment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one line") << "a = 1;\nb = 2;\n" << 0 << 0 << "// a = 1;\nb = 2;\n";
        QTest::newRow("keeps indentation") << "    a = 1;\n" << 2 << 2 << "    // a = 1;\n";
        // Position 4 lies inside "b;", so the second line is included. In the row that ends at
        // position 3, the selection stops at the very start of that line and leaves it out.
        QTest::newRow("two lines") << "a;\nb;\nc;\n" << 0 << 4 << "// a;\n// b;\nc;\n";
        QTest::newRow("uncomments when all commented") << "// a;\n  // b;\n" << 0 << 9 << "a;\n  b;\n";
        // One line without a comment is enough to make the toggle add marks everywhere, so the
        // line already commented gets a second one.
        QTest::newRow("mixed lines get commented") << "// a;\nb;\n" << 0 << 7 << "// // a;\n// b;\n";
        QTest::newRow("selection ending at line start leaves that line") << "a;\nb;\n" << 0 << 3 << "// a;\nb;\n";
        QTest::newRow("empty lines untouched") << "a;\n\nb;\n" << 0 << 6 << "// a;\n\n// b;\n";
    }
    void toggleComment()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, expected);
        const QString path = m_proj + "/Source/t.c";
        Write(path, text.toUtf8());
        FormEdit page;
        QVERIFY(page.OpenFile(path));
        QTextCursor cursor = page.CurrentEditor()->textCursor();
        cursor.setPosition(from);
        // KeepAnchor leaves the anchor at from and moves only the cursor, which creates the
        // selection.
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        page.CurrentEditor()->setTextCursor(cursor);
        page.HandleActionTriggered(FormEdit::ToggleComment);
        QCOMPARE(page.CurrentEditor()->toPlainText(), expected);
        page.HandleActionTriggered(FormEdit::Undo);
        QCOMPARE(page.CurrentEditor()->toPlainText(), text); // one undo step for the whole toggle
        page.HandleActionTriggered(FormEdit::Redo);
        QCOMPARE(page.CurrentEditor()->toPlainText(), expected);
    }

    void findAllListsMatchesAndJumps()
    {
        FormEdit page;
        page.CreateProjRoot(m_proj, "demo", "gcc");
        page.FindEdit()->setText("Hardware_init");
        page.HandleActionTriggered(FormEdit::FindAll);
        QTreeWidget *results = page.FindResults();
        QStringList rows;
        for (int i = 0; i < results->topLevelItemCount(); ++i)
            rows.append(results->topLevelItem(i)->text(0) + ":" + results->topLevelItem(i)->text(1));
        QCOMPARE(rows, QStringList({"Include/hardware_init.h:1", "Source/interrupt.c:3", "Source/main.c:4"}));
        emit results->itemActivated(results->topLevelItem(2), 0);
        QCOMPARE(page.CurrentEditor()->Path(), QFileInfo(m_proj + "/Source/main.c").absoluteFilePath());
        QCOMPARE(page.CurrentEditor()->CurrentLine(), 4);
        page.resize(1000, 640);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The picture is only for looking at; whether it could be saved is not checked.
        page.grab().save(PwTest::OutputDir() + "/formedit_findall.png");
    }

    void findNextWrapsAround()
    {
        FormEdit page;
        QVERIFY(page.OpenFile(m_proj + "/Source/main.c"));
        page.HandleActionTriggered(FormEdit::Find);
        page.FindEdit()->setText("main");
        QTest::keyClick(page.FindEdit(), Qt::Key_Return);
        QCOMPARE(page.CurrentEditor()->textCursor().selectedText(), QString("main"));
        // The end position of the match. The second search starts there, finds nothing up to the
        // end of the file, and has to come back to this same match.
        const int first = page.CurrentEditor()->textCursor().position();
        QTest::keyClick(page.FindEdit(), Qt::Key_Return); // only one match: wraps onto it again
        QCOMPARE(page.CurrentEditor()->textCursor().position(), first);
    }

    void backAndForwardRetraceFiles()
    {
        FormEdit page;
        page.CreateProjRoot(m_proj, "demo", "gcc");
        const QString a = QFileInfo(m_proj + "/Source/main.c").absoluteFilePath();
        const QString b = QFileInfo(m_proj + "/Include/hardware_init.h").absoluteFilePath();
        QVERIFY(page.OpenFile(a, 3));
        QVERIFY(page.OpenFile(b));
        page.HandleActionTriggered(FormEdit::Backward);
        QCOMPARE(page.CurrentEditor()->Path(), a);
        QCOMPARE(page.CurrentEditor()->CurrentLine(), 3);
        page.HandleActionTriggered(FormEdit::Backward); // nothing before: stays
        QCOMPARE(page.CurrentEditor()->Path(), a);
        page.HandleActionTriggered(FormEdit::Forward);
        QCOMPARE(page.CurrentEditor()->Path(), b);
    }

    void buildRunsMakeBetweenSignals_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("build") << int(FormEdit::Build) << QStringList({"built-ok", "编译完成"});
        QTest::newRow("rebuild cleans first") << int(FormEdit::Rebuild) << QStringList({"cleaned-ok", "built-ok", "编译完成"});
    }
    // startBuild must come once and before the action returns, with IsBuilding() true until
    // endBuild. The spies are connected before the action, or the start signal would be missed.
    void buildRunsMakeBetweenSignals()
    {
        QFETCH(int, action);
        QFETCH(QStringList, expected);
        FormEdit page;
        page.CreateProjRoot(m_proj, "demo", "gcc");
        QSignalSpy started(&page, &FormEdit::startBuild);
        QSignalSpy ended(&page, &FormEdit::endBuild);
        page.HandleActionTriggered(action);
        QCOMPARE(started.count(), 1);
        QVERIFY(page.IsBuilding());
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        QVERIFY(!page.IsBuilding());
        int at = 0;
        for (const QString &piece : expected) {
            // Each search starts where the last piece was found, so the pieces must appear in the
            // expected order. For a rebuild, cleaned-ok has to come before built-ok.
            at = page.OutputText().indexOf(piece, at);
            QVERIFY2(at >= 0, qPrintable(piece + " missing or out of order in:\n" + page.OutputText()));
        }
    }

    void failedBuildIsReportedAsFailure()
    {
        // The recipe prints a line and then exits with 3, which makes make itself fail. The
        // printed line must still reach the output pane, and the success text must not.
        MakeProject("all:\n\t@echo broken-step\n\t@exit 3\n");
        FormEdit page;
        page.CreateProjRoot(m_proj, "demo", "gcc");
        QSignalSpy ended(&page, &FormEdit::endBuild);
        page.HandleActionTriggered(FormEdit::Build);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        QVERIFY(page.OutputText().contains("broken-step"));
        QVERIFY(page.OutputText().contains("编译失败"));
        QVERIFY(!page.OutputText().contains("编译完成"));
    }

    void buildOutputCharacterSplitAcrossReadsStaysWhole()
    {
        // The compiler's output arrives in pieces; one may end inside a character.
        MakeProject("all:\n\t@printf '\\344\\270'; sleep 0.3; printf '\\255\\346\\226\\207\\n'\n");
        // The makefile prints the bytes E4 B8, pauses, and then prints AD and the rest. 中 is E4 B8
        // AD in UTF-8, so decoding each piece by itself would spoil it; the incomplete bytes have
        // to be kept for the next read.
        FormEdit page;
        page.CreateProjRoot(m_proj, "demo", "gcc");
        QSignalSpy ended(&page, &FormEdit::endBuild);
        page.HandleActionTriggered(FormEdit::Build);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        // On a line of its own too (guards make's first line glued to the command line).
        QVERIFY2(page.OutputText().split('\n').contains(QStringLiteral("中文")), qPrintable(page.OutputText()));
    }

    void noticesInsteadOfBuildOrProbe_data()
    {
        QTest::addColumn<QString>("ide");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("text");
        QTest::newRow("keil project is not built here") << "keil_v5" << int(FormEdit::Build) << "keil_v5";
        QTest::newRow("download without probe tool") << "gcc" << int(FormEdit::Download) << "未配置调试探针工具";
        QTest::newRow("scope without probe tool") << "gcc" << int(FormEdit::Scope) << "未配置调试探针工具";
    }
    void noticesInsteadOfBuildOrProbe()
    {
        QFETCH(QString, ide);
        QFETCH(int, action);
        QFETCH(QString, text);
        FormEdit page;
        page.CreateProjRoot(m_proj, "demo", ide);
        QSignalSpy started(&page, &FormEdit::startBuild);
        QString shown;
        // Set up before the action, because a modal box holds up the call that shows it until
        // someone answers. The text is copied while the box still exists.
        PwTest::ModalAnswer answer([&](QWidget *w) {
            shown = static_cast<QMessageBox *>(w)->text();
            PwTest::ClickButton(w, QMessageBox::Ok);
        });
        page.HandleActionTriggered(action);
        QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
        QVERIFY2(shown.contains(text), qPrintable(shown));
        QCOMPARE(started.count(), 0);

        // Silent mode: the same notice goes to the output pane only.
        EditTool::SetSilentMode(true);
        PwTest::ModalAnswer none([](QWidget *w) { PwTest::ClickButton(w, QMessageBox::Ok); }, 300);
        page.HandleActionTriggered(action);
        // Here a successful wait is the failure: it would mean that a box was shown.
        QVERIFY2(!none.Wait(), "a message box appeared in silent mode");
        // Two occurrences: one from the first run, which showed the box, and one from the silent
        // run. The output pane therefore gets the notice in both modes.
        QCOMPARE(page.OutputText().count(text), 2);
    }

    void environmentSettingsEditTheRecord()
    {
        EditConfig config;
        config.chipIndex = 3;
        FormEdit page;
        // The page gets a pointer and writes into the caller's record. config is declared before
        // page, so it outlives it.
        page.InitEditConfig(&config);
        PwTest::ModalAnswer answer([](QWidget *w) {
            // The dialog's controls are found by object name and type, so renaming one in the
            // dialog breaks this test.
            w->findChild<QComboBox *>("comboLink")->setCurrentIndex(1);
            w->findChild<QSpinBox *>("spinClock")->setValue(4000);
            w->findChild<QCheckBox *>("checkEraseAll")->setChecked(true);
            w->grab().save(PwTest::OutputDir() + "/formedit_envsettings.png");
            PwTest::ClickButtonText(w, "确定");
        });
        page.HandleActionTriggered(FormEdit::EnvSettings);
        QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
        QCOMPARE(config.link, 1);
        QCOMPARE(config.clock, 4000);
        QVERIFY(config.eraseAll);
        // A field the test did not touch in the dialog must keep its value when the settings are
        // accepted.
        QCOMPARE(config.chipIndex, 3);
    }

    void followsALanguageChange()
    {
        FormEdit page;
        QTabWidget *outputTabs = nullptr;
        // The page is searched for a tab widget other than the editor tabs, since the test takes
        // the output tabs from the widget tree.
        for (QTabWidget *tabs : page.findChildren<QTabWidget *>())
            if (tabs != page.Editors())
                outputTabs = tabs;
        QCOMPARE(outputTabs->tabText(0), QString("输出"));
        QTranslator english;
        QVERIFY(english.load(":/pinwright_en"));
        QCoreApplication::installTranslator(&english);
        QTRY_COMPARE(outputTabs->tabText(0), QString("Output")); // the change event is posted
        QCOMPARE(page.FileTree()->headerItem()->text(0), QString("Project files"));
        // Taking the translator away must bring the original texts back in the same widget, so the
        // page has to set its texts at every language change and not only when it is built.
        QCoreApplication::removeTranslator(&english);
        QTRY_COMPARE(outputTabs->tabText(0), QString("输出"));
    }

    void highlighterUsesKeywordList()
    {
        QVERIFY(CHighlighter::Keywords().contains("volatile"));
        QVERIFY(CHighlighter::Keywords().contains("uint32_t"));
        QPlainTextEdit edit;
        new CHighlighter(edit.document());
        edit.setPlainText("/* a\n b */ volatile int x; // c\n");
        const QTextBlock second = edit.document()->findBlockByNumber(1);
        const auto formats = second.layout()->formats();
        bool commentOpen = false, keyword = false;
        for (const auto &range : formats) {
            if (range.start == 0 && range.format.fontItalic())
                commentOpen = true; // the block comment carried over from the line above
            // Both the range and the weight are checked: exactly the word volatile must be bold,
            // although it follows the end of a comment on the same line.
            if (second.text().mid(range.start, range.length) == "volatile" && range.format.fontWeight() == QFont::Bold)
                keyword = true;
        }
        QVERIFY(commentOpen);
        QVERIFY(keyword);
    }
};

PW_TEST_MAIN(TestFormEdit)
#include "tst_formedit.moc"
