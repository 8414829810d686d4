/*
 * Exercises two ways for a test to get past a dialog that would otherwise wait for a user. One
 * part lets a real modal window open inside exec() and has a ModalAnswer press its button; the
 * other puts a ScriptedPrompt in the place of Prompt::Current(), so that a question returns a
 * queued answer. Either has to be set up before the call it answers, because the test body gets
 * control back only when that call returns. Afterwards Wait() and Error(), or AllUsed() and
 * Unscripted(), tell whether the dialogs that came up matched the script.
 */
#include "modalanswer.h"
#include "pwtest.h"
#include "scriptedprompt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QVBoxLayout>

// The helpers other tests stand on: they must answer what they are told and never hang.
class TestSupport : public QObject
{
    Q_OBJECT
private slots:
    void modalAnswerClicksMessageBoxButton()
    {
        // A QVERIFY that fails in the lambda returns from the lambda alone, so the checks after
        // exec() are still needed to judge the outcome.
        PwTest::ModalAnswer answer([](QWidget *w) { QVERIFY(PwTest::ClickButton(w, QMessageBox::No)); });
        QMessageBox box(QMessageBox::Question, "提示", "继续?", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.exec(), int(QMessageBox::No));
        QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
        QCOMPARE(answer.Seen().size(), 1);
    }

    void modalAnswerChainsTwoDialogs()
    {
        PwTest::ModalAnswer answer([](QWidget *w) { PwTest::ClickButton(w, QMessageBox::Ok); });
        // Queued before either dialog opens: the first handler serves the first exec(), this one
        // the second.
        answer.Then([](QWidget *w) { PwTest::ClickButtonText(w, "确定"); });
        QMessageBox first(QMessageBox::Information, "a", "first", QMessageBox::Ok);
        first.exec();
        QDialog second;
        auto *bar = new QDialogButtonBox(&second);
        bar->addButton("确定", QDialogButtonBox::AcceptRole);
        // A button box only emits accepted(); without this connection the click would not end
        // exec().
        connect(bar, &QDialogButtonBox::accepted, &second, &QDialog::accept);
        (new QVBoxLayout(&second))->addWidget(bar);
        QCOMPARE(second.exec(), int(QDialog::Accepted));
        QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
    }

    void modalAnswersArmedOneAfterAnother()
    {
        PwTest::ModalAnswer first([](QWidget *w) { PwTest::ClickButton(w, QMessageBox::Yes); });
        QCOMPARE(QMessageBox(QMessageBox::Question, "1", "a", QMessageBox::Yes | QMessageBox::No).exec(), int(QMessageBox::Yes));
        QVERIFY2(first.Wait(), qPrintable(first.Error()));
        // The first answerer is still alive: the second dialog must still go to the second one.
        PwTest::ModalAnswer second([](QWidget *w) { PwTest::ClickButton(w, QMessageBox::No); });
        QCOMPARE(QMessageBox(QMessageBox::Question, "2", "b", QMessageBox::Yes | QMessageBox::No).exec(), int(QMessageBox::No));
        QVERIFY2(second.Wait(), qPrintable(second.Error()));
        // An answerer with no handler left records an error when it meets a dialog, as the next
        // test shows, so an empty text means that first kept out of the second one.
        QVERIFY(first.Error().isEmpty());
    }

    void modalAnswerRejectsUnexpectedDialog()
    {
        PwTest::ModalAnswer answer([](QWidget *w) { PwTest::ClickButton(w, QMessageBox::Ok); });
        QMessageBox(QMessageBox::Information, "1", "expected", QMessageBox::Ok).exec();
        QVERIFY(answer.Wait());
        // Nobody waits for this one: it is closed instead of blocking the test.
        QCOMPARE(QMessageBox(QMessageBox::Warning, "2", "unexpected", QMessageBox::Ok | QMessageBox::Cancel).exec(),
                 int(QMessageBox::Cancel));
        // Wait() had already returned true, so this error was added later: an answerer goes on
        // watching after its last handler has run.
        QVERIFY(answer.Error().contains("unexpected"));
    }

    void modalAnswerPicksMenuEntry()
    {
        QMenu menu;
        menu.addAction("添加");
        QAction *remove = menu.addAction("删除");
        // Declared before answer, whose handler holds it by reference, so it outlives the
        // answerer.
        QStringList items;
        PwTest::ModalAnswer answer([&](QWidget *w) {
            items = PwTest::MenuItems(w);
            PwTest::TriggerMenuItem(w, "删除");
        });
        // exec() returns the triggered action, so the pointer shows that this entry was chosen and
        // not just that the menu closed.
        QCOMPARE(menu.exec(QPoint(10, 10)), remove);
        QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
        QCOMPARE(items, QStringList({"添加", "删除"}));
    }

    void modalAnswerReportsMissingDialogWithoutHanging()
    {
        QElapsedTimer clock;
        clock.start();
        PwTest::ModalAnswer answer([](QWidget *) {}, 200);
        QVERIFY(!answer.Wait());
        QVERIFY(answer.Error().contains("no modal dialog"));
        QVERIFY(clock.elapsed() < 3000);
    }

    void modalAnswerClosesDialogLeftOpenByHandler()
    {
        PwTest::ModalAnswer answer([](QWidget *) {}, 5000);
        QMessageBox box(QMessageBox::Warning, "t", "left open", QMessageBox::Ok);
        box.exec(); // returns only because the answerer rejects it after its grace period
        // The dialog did close, but not through the handler, and that still counts as a failure.
        QVERIFY(!answer.Wait());
        QVERIFY(answer.Error().contains("left"));
    }

    void scriptedPromptAnswersInOrder()
    {
        ScriptedPrompt prompt;
        prompt.AnswerMessage(QMessageBox::Yes);
        prompt.AnswerFile("/tmp/a.pinproj");
        QCOMPARE(Prompt::Question(nullptr, "提示", "确认退出程序?"), QMessageBox::Yes);
        QCOMPARE(Prompt::Current().SaveFileName(nullptr, "保存", "/tmp", "*.pinproj"), QString("/tmp/a.pinproj"));
        QVERIFY(prompt.AllUsed());
        // All() records both kinds in order, while Messages() holds only the box; the file request
        // is therefore entry 1 here.
        QCOMPARE(prompt.All().size(), 2);
        QCOMPARE(prompt.Messages().at(0).icon, QMessageBox::Question);
        QCOMPARE(prompt.Messages().at(0).title, QString("提示"));
        QCOMPARE(prompt.MessageTexts(), QStringList({"确认退出程序?"}));
        QCOMPARE(prompt.All().at(1).kind, ScriptedPrompt::Kind::SaveFile);
    }

    void scriptedPromptRecordsUnscriptedAsCancel()
    {
        ScriptedPrompt prompt;
        // The question below is meant to find no answer, so it must not fail this test by itself.
        prompt.SetFailOnUnscripted(false);
        prompt.AnswerFile("/x");
        // a file answer does not answer a message box: the kinds must match the script
        QCOMPARE(Prompt::Question(nullptr, "t", "q", QMessageBox::Yes | QMessageBox::Cancel), QMessageBox::Cancel);
        QCOMPARE(prompt.Unscripted(), 1);
        // The file answer is not used up by the mismatched question, which is why Unused() can
        // still name it.
        QVERIFY(!prompt.AllUsed());
        QVERIFY(prompt.Unused().contains("/x"));
    }

    void scriptedPromptUninstallsItself()
    {
        {
            ScriptedPrompt prompt;
            QCOMPARE(&Prompt::Current(), static_cast<Prompt *>(&prompt));
        }
        // The cast gives null for a Prompt of another class, so the test need not know which one
        // is installed now.
        QVERIFY(dynamic_cast<ScriptedPrompt *>(&Prompt::Current()) == nullptr);
    }
};

PW_TEST_MAIN(TestSupport)
#include "tst_testsupport.moc"
