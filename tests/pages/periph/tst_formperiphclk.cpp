// The clock page on a pin page: the main clock it reads from "mclk", the one event it posts per
// notification, the pages that follow the clock once the event is handled (the MCPWM pair
// among them), and its init line.

#include "periphpagetest.h"

#include "pages/framework/formgpio.h"
#include "pages/periph/formperiphclk.h"

#include "pwtest.h"

#include <QEvent>

using namespace PeriphTest;

namespace {

// Stands in for the main window: counts the clock events and has the pin page recompute.
class ClockListener : public QObject
{
public:
    // Set in initTestCase. While it is null, an event is counted but nothing recomputes.
    FormGPIO *pins = nullptr;
    int events = 0;

protected:
    // Qt hands events of user-defined types to this handler. Counting and recomputing happen in
    // the same call, so a test that sees the count rise from its event loop finds the pages
    // already recomputed.
    void customEvent(QEvent *event) override
    {
        if (int(event->type()) != MainClockChangedEvent)
            return;
        ++events;
        if (pins)
            pins->NotifyClockChanged();
    }
};

} // namespace

// One pin page and one listener serve the whole run. init() goes before each test function and
// each data row and builds the pages anew through SetMCU, so every case starts at 96 MHz with the
// event count at 0.
class TestFormPeriphClk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void mclk_data();
    void mclk();
    void everyNotificationPosts();
    void pagesFollowTheClock();
    void loadingPostsOneEvent();
    void pair_data();
    void pair();
    void initLineAndNoHandler();

private:
    // The clock page goes by an empty index, the MCPWM pair by "0" and "0_1".
    FormPeriph *Find(const QString &type, const QString &index) const { return pins->FindPeriph(type, index); }
    // Lets the posted events arrive and starts counting anew.
    void Settle();

    FormGPIO *pins = nullptr;
    ClockListener listener;
};

void TestFormPeriphClk::initTestCase()
{
    pins = new FormGPIO;
    // The listener knows its pin page before it is registered, so even the first event can reach
    // the pages.
    listener.pins = pins;
    SetMainClockListener(&listener);
}

void TestFormPeriphClk::cleanupTestCase()
{
    // The listener is withdrawn before the pin page is deleted, the reverse of the order in
    // initTestCase.
    SetMainClockListener(nullptr);
    delete pins;
}

void TestFormPeriphClk::Settle()
{
    // Delivers what is already queued for the listener without running the event loop. The count
    // is cleared afterwards, or these events would count towards the next test.
    QCoreApplication::sendPostedEvents(&listener, MainClockChangedEvent);
    listener.events = 0;
}

void TestFormPeriphClk::init()
{
    // Building the pages notifies the clock page's default, "HAL_CLK_MCLK_96MHZ".
    g_mcuMainClock = 0;
    // With the global zeroed first, the 96 MHz expected below must come from building the pages
    // and cannot be left over from the previous case.
    pins->SetMCU(Mcu(QStringLiteral("zqv3m41x")));
    QCOMPARE(g_mcuMainClock, qint64(96000000));
    QTRY_VERIFY(listener.events > 0);
    Settle();
}

void TestFormPeriphClk::mclk_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qint64>("hertz");
    // The number is taken from the text after the last underscore, must end in capital MHZ and is
    // multiplied by 1,000,000. Text that does not fit this gives 0.
    QTest::newRow("last section 96MHZ") << "HAL_CLK_MCLK_96MHZ" << qint64(96000000);
    QTest::newRow("48MHZ without any _") << "48MHZ" << qint64(48000000);
    QTest::newRow("lower-case mhz is no number") << "HAL_CLK_MCLK_48mhz" << qint64(0);
    QTest::newRow("no number") << "HAL_CLK_MCLK_FAST" << qint64(0);
    QTest::newRow("empty last section") << "HAL_CLK_MCLK_" << qint64(0);
    // 5000 x 1,000,000 is 5,000,000,000, more than the 4,294,967,295 that 32 bits can hold.
    QTest::newRow("5000 MHz in 64-bit hertz (fault)") << "HAL_CLK_MCLK_5000MHZ" << qint64(5000000000);
}

void TestFormPeriphClk::mclk()
{
    QFETCH(QString, value);
    QFETCH(qint64, hertz);
    // The conversion is checked alone first, then through an edit of the page, which must store
    // the same hertz in the global at once.
    QCOMPARE(MainClockHertz(value), hertz);
    FormPeriph *clk = Find(QStringLiteral("CLK"), QString());
    QVERIFY(clk);
    Edit(*clk, {"mclk=" + value});
    QCOMPARE(g_mcuMainClock, hertz);
    // Posted, not sent: the pages recompute from the event loop.
    QCOMPARE(listener.events, 0);
    // QTRY_COMPARE returns as soon as the count is 1. The extra pass through the event loop gives
    // a second, unwanted event the chance to show up.
    QTRY_COMPARE(listener.events, 1);
    QCoreApplication::processEvents();
    QCOMPARE(listener.events, 1);
}

void TestFormPeriphClk::everyNotificationPosts()
{
    FormPeriph *clk = Find(QStringLiteral("CLK"), QString());
    QVERIFY(clk);
    // The value equals the one already set and the first event is still waiting when the second
    // edit comes, yet neither suppresses or merges an event.
    Edit(*clk, {"mclk=HAL_CLK_MCLK_96MHZ", "mclk=HAL_CLK_MCLK_96MHZ"});
    QTRY_COMPARE(listener.events, 2);
    QCoreApplication::processEvents();
    QCOMPARE(listener.events, 2);
}

void TestFormPeriphClk::pagesFollowTheClock()
{
    FormPeriph *clk = Find(QStringLiteral("CLK"), QString());
    FormPeriph *mcpwm = Find(QStringLiteral("MCPWM"), QStringLiteral("0"));
    FormPeriph *hall = Find(QStringLiteral("HALL"), QStringLiteral("0"));
    FormPeriph *timer = Find(QStringLiteral("TIMER"), QStringLiteral("0"));
    QVERIFY(clk && mcpwm && hall && timer);
    Edit(*hall, {"!filter_mclk=240"});
    Edit(*timer, {"!freq=1000"});
    CheckValues(*mcpwm, {"freq=16000", "th=3000", "period=62.5"});

    Edit(*clk, {"mclk=HAL_CLK_MCLK_48MHZ"});
    // The edit has changed the global but the event is still queued, so the threshold is the one
    // for 96 MHz.
    CheckValues(*mcpwm, {"th=3000"});
    QTRY_COMPARE(listener.events, 1);
    // At 48 MHz the MCPWM threshold is 48,000,000 / (2 x 16000) = 1500. The frequency is kept, so
    // the period stays 62.5.
    CheckValues(*mcpwm, {"th=1500", "div=0", "period=62.5"});
    // The Hall page keeps its filter cycles and converts them again: 240 cycles at 48 per
    // microsecond are 5 us.
    CheckValues(*hall, {"th=4800000", "div=0", "filter_us=5"});
    CheckValues(*timer, {"th=48000", "div=0", "period=1000"});
}

void TestFormPeriphClk::loadingPostsOneEvent()
{
    PeriphConfig record;
    record.activated = true;
    record.name = QStringLiteral("CLK");
    record.periphType = QStringLiteral("CLK");
    record.params.append(ParamValue{QStringLiteral("mclk"), QStringLiteral("HAL_CLK_MCLK_24MHZ")});
    pins->LoadPeriphs({record});
    // Loading sets the global synchronously, as an edit does. Only the recomputation of the other
    // pages waits for the event.
    QCOMPARE(g_mcuMainClock, qint64(24000000));
    QTRY_COMPARE(listener.events, 1);
    QCoreApplication::processEvents();
    QCOMPARE(listener.events, 1);
    // 24,000,000 / (2 x 16000) = 750.
    CheckValues(*Find(QStringLiteral("MCPWM"), QStringLiteral("0")), {"th=750"});
}

void TestFormPeriphClk::pair_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("first");  // page "0"
    QTest::addColumn<QStringList>("second"); // page "0_1"

    // The two pages share one prescaler. 1 kHz needs 48000 counts, which do not fit, so div
    // becomes 1 and leaves 24000. The untouched page at 16 kHz must follow with 3000 / 2 = 1500,
    // while its period does not change.
    QTest::newRow("edit on 0 rewrites both with one div")
        << "0" << QStringList{"freq=1000"} << QStringList{"th=24000", "div=1", "period=1000"}
        << QStringList{"th=1500", "div=1", "period=62.5"};
    QTest::newRow("edit on 0_1 rewrites both with one div")
        << "0_1" << QStringList{"freq=1000"} << QStringList{"th=1500", "div=1", "period=62.5"}
        << QStringList{"th=24000", "div=1", "period=1000"};
    QTest::newRow("both fit without prescaler") << "0" << QStringList{"freq=8000"} << QStringList{"th=6000", "div=0"}
                                                << QStringList{"th=3000", "div=0"};
    // The page at frequency 0 asks for no prescaler, so its partner keeps 3000 with div 0.
    QTest::newRow("frequency 0 on one page") << "0_1" << QStringList{"freq=0"} << QStringList{"th=3000", "div=0"}
                                             << QStringList{"th=0", "div=0", "period=0"};
    // The frequency is only written here; the shared prescaler is worked out when the
    // recalculation runs.
    QTest::newRow("the clock event recalculates the pair")
        << "0" << QStringList{"!freq=1000", "@recalc"} << QStringList{"th=24000", "div=1"}
        << QStringList{"th=1500", "div=1"};
}

void TestFormPeriphClk::pair()
{
    QFETCH(QString, edited);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    FormPeriph *page0 = Find(QStringLiteral("MCPWM"), QStringLiteral("0"));
    FormPeriph *page01 = Find(QStringLiteral("MCPWM"), QStringLiteral("0_1"));
    QVERIFY(page0 && page01);
    // Just one page is edited but both are checked, since the partner must be rewritten as well.
    Edit(edited == QLatin1String("0") ? *page0 : *page01, edits);
    CheckValues(*page0, first);
    CheckValues(*page01, second);
}

void TestFormPeriphClk::initLineAndNoHandler()
{
    FormPeriph *clk = Find(QStringLiteral("CLK"), QString());
    // The cast proves that the factory made the special page class and not a plain FormPeriph.
    QVERIFY(dynamic_cast<FormPeriphClk *>(clk));
    QCOMPARE(clk->GenInitCode(), QStringList{"    HAL_CLK_SetMcuFreq(HAL_CLK_MCLK_96MHZ);"});
    QCOMPARE(clk->IrqFuncName(), QString());
    QCOMPARE(clk->IrqFuncHead(), QString());
}

PW_TEST_MAIN(TestFormPeriphClk)
#include "tst_formperiphclk.moc"
