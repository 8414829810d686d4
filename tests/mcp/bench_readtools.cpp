// Benchmark of the read-only tools a client calls most, on the shipped database's largest MCU
// with a project of active peripherals: each call beside the floor of its own answer, that
// answer's JSON parsed and written again, measured in alternation. Run by
// ctest -V -R bench_readtools; it asserts nothing about time.

#include "toolcall.h"

#include "benchfigures.h"
#include "pwtest.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// Microseconds per repetition of body, repeated until a sample takes about 2 ms.
template <typename Body>
double MicrosEach(int repeat, Body body)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeat; ++i)
        body();
    return timer.nsecsElapsed() / 1e3 / repeat;
}

} // namespace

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
    QJsonArray periphs;
    for (const char *name : {"HAL_UART_0", "HAL_CAN_0", "HAL_ADC_0", "HAL_TIMER_0", "HAL_MCPWM_0"})
        periphs.append(QJsonObject{{"name", name}, {"activated", true}});
    const QJsonObject applied = CallTool("apply-config", {{"patch", QJsonObject{{"periphs", periphs}}}});
    QVERIFY2(applied.value("applied").toBool(), QJsonDocument(applied).toJson().constData());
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
    QTest::addColumn<QString>("goal");
    QTest::newRow("get-config-schema, one peripheral")
        << "get-config-schema" << QJsonObject{{"path", "periphs.HAL_UART_0"}} << "<= 3x";
    QTest::newRow("get-config-schema, one GPIO") << "get-config-schema" << QJsonObject{{"path", "gpios.P0_0"}} << "<= 3x";
    QTest::newRow("get-config-schema, whole") << "get-config-schema" << QJsonObject() << "-";
    QTest::newRow("get-pinmux-table, with functions") << "get-pinmux-table" << QJsonObject() << "-";
    QTest::newRow("list-mcus, bare") << "list-mcus" << QJsonObject() << "-";
    QTest::newRow("get-project-config") << "get-project-config" << QJsonObject() << "-";
    QTest::newRow("get-capabilities") << "get-capabilities" << QJsonObject() << "-";
    QTest::newRow("get-hal-api-summary, every entry")
        << "get-hal-api-summary" << QJsonObject{{"limit", 100000}} << "-";
}

void BenchReadTools::tool()
{
    QFETCH(QString, tool);
    QFETCH(QJsonObject, args);
    QFETCH(QString, goal);
    const QString text = CallToolText(tool, args);
    QVERIFY2(!text.isEmpty(), qPrintable(ToolError(CallTool(tool, args))));
    const QByteArray answer = text.toUtf8();
    const auto floor = [&answer] { return QJsonDocument::fromJson(answer).toJson(QJsonDocument::Compact).size(); };

    // Enough repetitions that one sample of the call takes about 2 ms.
    const double once = MicrosEach(1, [&] { CallToolText(tool, args); });
    const int repeat = std::max(1, int(2000 / std::max(once, 1.0)));
    QList<double> program, floors;
    for (int round = 0; round < 15; ++round) {
        program << MicrosEach(repeat, [&] { CallToolText(tool, args); });
        floors << MicrosEach(repeat, floor);
    }
    const QByteArray what = QStringLiteral("%1 (%2 bytes)").arg(QString::fromUtf8(QTest::currentDataTag())).arg(answer.size()).toUtf8();
    BenchFigures::Time(what.constData(), BenchFigures::Median(program), "its answer parsed and written again",
                       BenchFigures::Median(floors), "us", goal.toUtf8().constData());
}

PW_TEST_MAIN(BenchReadTools)
#include "bench_readtools.moc"
