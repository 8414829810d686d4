// Value rules shared by pages and dialogs: pin-name order, value tests, curve and pair texts,
// the prescaler choice and the clock arithmetic.

#include "pages/framework/mainclock.h"
#include "pages/framework/pagevalues.h"
#include "pages/framework/prescaler.h"

#include "pwtest.h"

#include <limits>

// Each _data function fills a table of named rows and Qt Test runs the function of the same name
// once for each row. The tests keep no members, so they can run alone or in any order.
class TestPageValues : public QObject
{
    Q_OBJECT

private slots:
    void lessGPIOName_data();
    void lessGPIOName();
    void valueTests_data();
    void valueTests();
    void dockPageIndex_data();
    void dockPageIndex();
    void allEmpty();
    void parseCurveValue_data();
    void parseCurveValue();
    void parsePair_data();
    void parsePair();
    void clockDiv_data();
    void clockDiv();
    void pairClockDiv_data();
    void pairClockDiv();
    void clockArithmetic_data();
    void clockArithmetic();
};

void TestPageValues::lessGPIOName_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("less");
    // As text P0_10 would come before P0_2, because '1' sorts before '2'. Compared as numbers, 2
    // is less than 10.
    QTest::newRow("pin number, not text") << "P0_2" << "P0_10" << true;
    QTest::newRow("pin number reversed") << "P0_10" << "P0_2" << false;
    // Port 2 is less than port 10, so the pin numbers 7 and 0 are not consulted.
    QTest::newRow("port decides first") << "P2_7" << "P10_0" << true;
    // A name is not less than itself. Sorting needs this strict order; a comparison that is true
    // for equal names breaks std::sort.
    QTest::newRow("equal names unordered") << "P1_3" << "P1_3" << false;
    // One name without an underscore is enough to compare both as plain text: 'V' sorts after 'P'.
    QTest::newRow("no underscore: text order") << "VDD" << "P0_1" << false;
    QTest::newRow("no underscore: text order 2") << "P0_1" << "VDD" << true;
    QTest::newRow("first letter skipped") << "Q1_0" << "P0_9" << false;
    // The port x reads as 0 and ties with port 0, so the pins decide: 5 is less than 6.
    QTest::newRow("no number counts as 0") << "Px_5" << "P0_6" << true;
    QTest::newRow("leading underscore: empty port reads 0 (fault guard)") << "_1" << "P0_3" << true;
}

void TestPageValues::lessGPIOName()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, less);
    QCOMPARE(LessGPIOName(a, b), less);
}

void TestPageValues::valueTests_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nonZero");
    QTest::addColumn<bool>("validSel");
    // The two tests differ on purpose. IsNonZero rejects just the empty text and the exact text
    // "0", so "00" and "NULL" pass. IsValidSel rejects the empty text and NULL in any letter case,
    // so "0" passes.
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("zero") << "0" << false << true;
    QTest::newRow("zeros") << "00" << true << true;
    QTest::newRow("NULL") << "NULL" << true << false;
    QTest::newRow("null any case") << "nUlL" << true << false;
    QTest::newRow("value") << "HAL_UART_0" << true << true;
}

void TestPageValues::valueTests()
{
    QFETCH(QString, text);
    QFETCH(bool, nonZero);
    QFETCH(bool, validSel);
    QCOMPARE(IsNonZero(text), nonZero);
    QCOMPARE(IsValidSel(text), validSel);
}

void TestPageValues::dockPageIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("valid");
    // Taken as unsigned, -1 becomes 4294967295, so a single upper bound of 3 rejects negative
    // indexes as well.
    QTest::newRow("-1 (compared unsigned)") << -1 << false;
    QTest::newRow("0") << 0 << true;
    QTest::newRow("3") << 3 << true;
    QTest::newRow("4") << 4 << false;
    QTest::newRow("most negative") << std::numeric_limits<int>::min() << false;
}

void TestPageValues::dockPageIndex()
{
    QFETCH(int, index);
    QFETCH(bool, valid);
    QCOMPARE(IsDockPageIndex(index), valid);
}

void TestPageValues::allEmpty()
{
    // An empty list counts as all empty. A single blank is content, since the texts are not
    // trimmed.
    QVERIFY(AllEmpty({}));
    QVERIFY(AllEmpty({QString(), QString()}));
    QVERIFY(!AllEmpty({QString(), QStringLiteral(" ")}));
}

void TestPageValues::parseCurveValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("t0");
    QTest::addColumn<int>("t1");
    // Fewer than five fields fail, and the outputs then keep what the caller had put in them:
    // "keep" and -7 here.
    QTest::newRow("four fields") << "a,b,c,1" << false << "keep" << -7 << -7;
    QTest::newRow("empty") << "" << false << "keep" << -7 << -7;
    QTest::newRow("six fields, extra ignored") << "a,b,c,1,2,3" << true << "a" << 1 << 2;
    // Only the number of fields decides success. A count that is no number reads as 0 and the call
    // still returns true.
    QTest::newRow("counts no number") << "a,b,c,x,y" << true << "a" << 0 << 0;
    QTest::newRow("negative counts") << "S, P,W,-120,80" << true << "S" << -120 << 80;
    // Empty fields must hold their places; if they were skipped, ",,,5,6" would have two fields
    // and fail.
    QTest::newRow("empty fields kept") << ",,,5,6" << true << "" << 5 << 6;
}

void TestPageValues::parseCurveValue()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, state);
    QFETCH(int, t0);
    QFETCH(int, t1);
    // The start values match no parsed result in the table, so an output that was left alone can
    // be told from one that was written.
    QString s = QStringLiteral("keep"), pol = QStringLiteral("keep"), swap = QStringLiteral("keep");
    int a = -7, b = -7;
    QCOMPARE(ParseCurveValue(text, s, pol, swap, a, b), ok);
    QCOMPARE(s, state);
    QCOMPARE(a, t0);
    QCOMPARE(b, t1);
    if (QByteArray(QTest::currentDataTag()) == "negative counts")
        QCOMPARE(pol, QStringLiteral(" P")); // fields are not trimmed
}

void TestPageValues::parsePair_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    // Without a comma nothing is written and the outputs stay at -1. With a comma both are written
    // even when the result is false, as the next row shows.
    QTest::newRow("no comma leaves outputs") << "5" << false << -1 << -1;
    QTest::newRow("both zero") << "0,0" << false << 0 << 0;
    QTest::newRow("second only") << "0,7" << true << 0 << 7;
    QTest::newRow("empty first") << ",3" << true << 0 << 3;
    QTest::newRow("third field ignored") << "4,5,6" << true << 4 << 5;
    // Both texts read as 0, and a pair of zeros counts as no value.
    QTest::newRow("no numbers") << "x,y" << false << 0 << 0;
}

void TestPageValues::parsePair()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, a);
    QFETCH(int, b);
    int outA = -1, outB = -1;
    QCOMPARE(ParsePair(text, outA, outB), ok);
    QCOMPARE(outA, a);
    QCOMPARE(outB, b);
}

namespace {
// Only the two limits matter to these tests: the largest exponent, and the largest count the
// counter can hold. The texts are fixed.
ClockDivLimit Limit(int maxDiv, quint32 maxCount)
{
    return ClockDivLimit{QStringLiteral("s"), QStringLiteral("i"), maxDiv, maxCount};
}
// Serves twice: as the limit that no 32-bit count can exceed, and as the value at which
// DivideClock saturates.
const quint32 Unlimited = std::numeric_limits<quint32>::max();
} // namespace

void TestPageValues::clockDiv_data()
{
    QTest::addColumn<int>("maxDiv");
    QTest::addColumn<quint32>("maxCount");
    QTest::addColumn<quint32>("raw");
    QTest::addColumn<quint32>("count");
    QTest::addColumn<quint32>("exponent");
    QTest::newRow("fits") << 7 << 65535u << 65535u << 65535u << 0u;
    // 100000 is above 65535, and one halving gives 50000, which fits; the exponent counts the
    // halvings.
    QTest::newRow("one halving") << 7 << 65535u << 100000u << 50000u << 1u;
    // 20000000 needs nine halvings to fit (78125 after eight, 39062 after nine), but the exponent
    // stops at 7. The count is then set to its limit, 65535, for the longest time that can be set.
    QTest::newRow("nine halvings: slowest setting") << 7 << 65535u << 20000000u << 65535u << 7u;
    // 8000000 / 64 = 125000 is still too large, 8000000 / 128 = 62500 fits, so the last allowed
    // exponent is used without clamping the count.
    QTest::newRow("exactly seven halvings") << 7 << 65535u << 8000000u << 62500u << 7u;
    QTest::newRow("no table row: unchanged") << 7 << Unlimited << 4000000000u << 4000000000u << 0u;
    QTest::newRow("zero count") << 7 << 65535u << 0u << 0u << 0u;
}

void TestPageValues::clockDiv()
{
    QFETCH(int, maxDiv);
    QFETCH(quint32, maxCount);
    QFETCH(quint32, raw);
    QFETCH(quint32, count);
    QFETCH(quint32, exponent);
    // No row expects 1 or 99, so both outputs must be written, also for a count of 0.
    quint32 outCount = 1, outExp = 99;
    CalcClockDiv(Limit(maxDiv, maxCount), raw, outCount, outExp);
    QCOMPARE(outCount, count);
    QCOMPARE(outExp, exponent);
}

void TestPageValues::pairClockDiv_data()
{
    QTest::addColumn<quint32>("a");
    QTest::addColumn<quint32>("b");
    QTest::addColumn<quint32>("countA");
    QTest::addColumn<quint32>("countB");
    QTest::addColumn<quint32>("exponent");
    QTest::newRow("both fit") << 1000u << 2000u << 1000u << 2000u << 0u;
    QTest::newRow("one halving for both") << 100000u << 70000u << 50000u << 35000u << 1u;
    // The two counters share one prescaler. The second needs a halving (70000 to 35000), so the
    // first is halved too, from 10 to 5, although it fitted.
    QTest::newRow("second counter decides") << 10u << 70000u << 5u << 35000u << 1u;
    // Nine halvings turn 20000000 into 39062 and 512 into 1. The exponent is clamped to 7 but the
    // counts keep all nine halvings, unlike the single counter, which goes to its limit.
    QTest::newRow("nine halvings: clamped, counts stay halved") << 20000000u << 512u << 39062u << 1u << 7u;
}

void TestPageValues::pairClockDiv()
{
    QFETCH(quint32, a);
    QFETCH(quint32, b);
    QFETCH(quint32, countA);
    QFETCH(quint32, countB);
    QFETCH(quint32, exponent);
    quint32 outA = 0, outB = 0, outExp = 0;
    CalcPairClockDiv(Limit(7, 65535), a, b, outA, outB, outExp);
    QCOMPARE(outA, countA);
    QCOMPARE(outB, countB);
    QCOMPARE(outExp, exponent);
}

void TestPageValues::clockArithmetic_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<quint64>("divisor");
    QTest::addColumn<quint32>("quotient");
    QTest::newRow("plain") << qint64(96000000) << quint64(2 * 20000) << 2400u;
    QTest::newRow("divisor 0 gives 0") << qint64(96000000) << quint64(0) << 0u;
    // The quint64 factor makes the product 6000000000 in 64 bits. It is larger than the clock, so
    // the whole quotient is 0.
    QTest::newRow("2 x f beyond 32 bits does not wrap") << qint64(96000000) << quint64(2) * 3000000000u << 0u;
    // 2 to the power 40 does not fit 32 bits and is held at 4294967295 instead of losing its upper
    // bits.
    QTest::newRow("quotient saturates") << (qint64(1) << 40) << quint64(1) << Unlimited;
    QTest::newRow("negative clock gives 0") << qint64(-5) << quint64(1) << 0u;
}

void TestPageValues::clockArithmetic()
{
    QFETCH(qint64, numerator);
    QFETCH(quint64, divisor);
    QFETCH(quint32, quotient);
    QCOMPARE(DivideClock(numerator, divisor), quotient);
    // A frequency of 0 gives a period of 0, not infinity. For 20000 Hz the period is 1000000 /
    // 20000 = 50 microseconds.
    QCOMPARE(PeriodUs(0), 0.0f);
    QCOMPARE(PeriodUs(20000), 50.0f);
    QCOMPARE(g_mcuMainClock, qint64(0)); // nothing but the clock page sets it
}

PW_TEST_CORE_MAIN(TestPageValues)
#include "tst_pagevalues.moc"
