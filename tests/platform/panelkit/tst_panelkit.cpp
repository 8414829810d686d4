/*
 * Checks a self-closing tip and a dock widget's title bar with real widgets. Tips are fetched
 * through Current() and held in a QPointer, which turns null once the dialog is deleted, so
 * closing is judged by deletion. The log is opened in a temporary folder first, because one case
 * looks for the tip's text there.
 */
#include "customdockwidget.h"
#include "pwtest.h"
#include "razaruz.h"
#include "traymessagedlg.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTemporaryDir>

class TestPanelkit : public QObject
{
    Q_OBJECT

    QTemporaryDir m_logDir;

private slots:
    void initTestCase()
    {
        RazAruz::SetLogDirOverride(m_logDir.path());
        QVERIFY(RazAruz::Instance()->InitLog(33));
    }

    void showTipNeverBlocksAndClosesItself()
    {
        QElapsedTimer clock;
        clock.start();
        TrayMessageDlg::showTip("配置保存", "配置保存成功-D:/demo.pinproj", 1, true);
        // showTip must return well before the tip's time is over.
        QVERIFY(clock.elapsed() < 500);
        QPointer<TrayMessageDlg> tip = TrayMessageDlg::Current();
        QVERIFY(tip);
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->Title(), QString("配置保存"));
        QCOMPARE(tip->Text(), QString("配置保存成功-D:/demo.pinproj"));
        tip->grab().save(PwTest::OutputDir() + "/traymessagedlg.png");
        // Runs the event loop while it waits, which the tip needs to close. With 1 as its duration
        // it must last at least 900 ms.
        QTRY_VERIFY_WITH_TIMEOUT(tip.isNull(), 4000);
        QVERIFY(clock.elapsed() >= 900);
    }

    void newTipReplacesTheOldOne()
    {
        TrayMessageDlg::showTip("提示", "first", 5, true);
        QPointer<TrayMessageDlg> first = TrayMessageDlg::Current();
        TrayMessageDlg::showTip("提示", "MCU型号已选择: ZQV3M41X", 2, true);
        // Polled, as the old tip may be deleted only once events run.
        QTRY_VERIFY(first.isNull());
        QCOMPARE(TrayMessageDlg::Current()->Text(), QString("MCU型号已选择: ZQV3M41X"));
        TrayMessageDlg::Current()->close();
    }

    void tipsAreLogged()
    {
        TrayMessageDlg::showTip("提示", "logged notice", 1, true);
        const auto logText = [] {
            QFile log(RazAruz::Instance()->FilePath());
            return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        };
        // An info line may reach the file a little later, so the file is read again until it
        // shows.
        QTRY_VERIFY(logText().contains("提示: logged notice"));
        QVERIFY(logText().contains("[INFO]"));
        TrayMessageDlg::Current()->close();
    }

    void hideTitleRemovesTheTitleBar()
    {
        QMainWindow window;
        auto *dock = new CustomDockWidget("代码编辑", &window, Qt::WindowFlags());
        dock->setWidget(new QWidget(dock));
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(dock->windowTitle(), QString("代码编辑"));
        dock->HideTitle();
        QVERIFY(dock->titleBarWidget());
        // Either a size hint without height or a real height under 5 pixels will do.
        QCOMPARE(dock->titleBarWidget()->sizeHint().height() <= 0 || dock->titleBarWidget()->height() < 5, true);
        dock->HideTitle(); // twice is harmless
        dock->ShowTitle();
        // A null title bar widget means that QDockWidget shows its own title bar again.
        QVERIFY(!dock->titleBarWidget());
    }
};

PW_TEST_MAIN(TestPanelkit)
#include "tst_panelkit.moc"
