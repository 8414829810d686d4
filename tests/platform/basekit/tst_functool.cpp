/*
 * Exercises path clean-up, the blocking delay and the tool folder getters of FuncTool. The path
 * cases come from a table and are rewritten in place by AdjustPath. The folder case stores
 * settings through CPubActions and reads them back through the getters, so both sides must agree
 * on section and key names.
 */
#include "functool.h"
#include "pubactions.h"
#include "pwtest.h"

#include <QElapsedTimer>

class TestFuncTool : public QObject
{
    Q_OBJECT
private slots:
    void adjustPath_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty stays empty") << "" << "";
        QTest::newRow("back slashes") << "C:\\work\\proj" << "C:/work/proj/";
        QTest::newRow("mixed separators") << "C:\\work/proj\\" << "C:/work/proj/";
        // The dot dot step takes b away, and like all the non-empty rows the result ends in
        // exactly one slash.
        QTest::newRow("dot dot") << "/a/b/../c" << "/a/c/";
        QTest::newRow("dot") << "/a/./b" << "/a/b/";
        QTest::newRow("one trailing slash") << "/a/b//" << "/a/b/";
        QTest::newRow("doubled inner slashes") << "/a//b" << "/a/b/";
        QTest::newRow("relative") << "proj" << "proj/";
        QTest::newRow("root stays root") << "/" << "/";
        QTest::newRow("network path keeps its double slash") << "\\\\server\\share\\proj" << "//server/share/proj/";
        QTest::newRow("drive root") << "C:\\" << "C:/";
        QTest::newRow("chinese folder") << "D:\\工程\\电机" << "D:/工程/电机/";
    }
    void adjustPath()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        FuncTool::AdjustPath(input);
        QCOMPARE(input, expected);
    }

    void doDelayWaitsAndKeepsTimersRunning()
    {
        int fired = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] { ++fired; });
        timer.start(10);
        QElapsedTimer clock;
        clock.start();
        FuncTool::DoDelay(120);
        const qint64 elapsed = clock.elapsed();
        // The lower bound leaves 5 ms for a coarse timer to wake early.
        QVERIFY2(elapsed >= 115 && elapsed < 1000, qPrintable(QString::number(elapsed)));
        // A 10 ms timer has room for about 12 ticks in 120 ms; asking for 3 tolerates a busy
        // machine.
        QVERIFY(fired >= 3); // the event loop kept running: the window keeps painting
    }

    void toolDirectoriesComeFromSettings()
    {
        // Has to come before the writes, while both keys are still absent.
        QCOMPARE(FuncTool::GetKeilDir(), QString());
        QCOMPARE(FuncTool::GetSeggerDir(), QString());
        CPubActions().WriteString("TOOLS", "KEIL_DIR", "C:/Keil_v5");
        CPubActions().WriteString("TOOLS", "SEGGER_DIR", "C:/Program Files/SEGGER/JLink");
        QCOMPARE(FuncTool::GetKeilDir(), QString("C:/Keil_v5"));
        QCOMPARE(FuncTool::GetSeggerDir(), QString("C:/Program Files/SEGGER/JLink"));
    }
};

PW_TEST_MAIN(TestFuncTool)
#include "tst_functool.moc"
