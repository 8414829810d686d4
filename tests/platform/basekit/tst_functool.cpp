#include "functool.h"
#include "pwtest.h"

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
        QTest::newRow("dot dot") << "/a/b/../c" << "/a/c/";
        QTest::newRow("one trailing slash") << "/a/b//" << "/a/b/";
    }
    void adjustPath()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        FuncTool::AdjustPath(input);
        QCOMPARE(input, expected);
    }
};

PW_TEST_MAIN(TestFuncTool)
#include "tst_functool.moc"
