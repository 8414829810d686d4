// Benchmark of the read-only tools a client calls most, on the shipped database's largest MCU:
// the HAL API summary over the whole driver, the whole configuration schema, the pinmux table
// with every function, and the project configuration. Figures only; nothing is asserted on time.

#include "toolcall.h"

#include "pwtest.h"

class BenchReadTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tool_data();
    void tool();

private:
    MainWindow *window = nullptr;
};

void BenchReadTools::initTestCase()
{
    window = new MainWindow(nullptr);
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
    QVERIFY(window->SelectMcu("zqv3m73x", "ZQV3M732V8T6"));
}

void BenchReadTools::cleanupTestCase()
{
    g_mainWindow = nullptr;
    delete window;
}

void BenchReadTools::tool_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QJsonObject>("args");
    QTest::newRow("get-hal-api-summary, every entry") << "get-hal-api-summary" << QJsonObject{{"limit", 100000}};
    QTest::newRow("get-config-schema, whole") << "get-config-schema" << QJsonObject();
    QTest::newRow("get-config-schema, one peripheral") << "get-config-schema" << QJsonObject{{"path", "periphs.HAL_UART_0"}};
    QTest::newRow("get-pinmux-table, with functions") << "get-pinmux-table" << QJsonObject();
    QTest::newRow("get-project-config") << "get-project-config" << QJsonObject();
    QTest::newRow("list-mcus, bare") << "list-mcus" << QJsonObject();
}

void BenchReadTools::tool()
{
    QFETCH(QString, tool);
    QFETCH(QJsonObject, args);
    QVERIFY2(!CallToolText(tool, args).isEmpty(), qPrintable(ToolError(CallTool(tool, args))));
    QBENCHMARK {
        CallToolText(tool, args);
    }
}

PW_TEST_MAIN(BenchReadTools)
#include "bench_readtools.moc"
