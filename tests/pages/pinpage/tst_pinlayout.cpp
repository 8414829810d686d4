/*
 * Checks where pin buttons and labels land around a package picture for LayoutPins2Sides and
 * LayoutPins4Sides. Data tables hold a pin count with the expected side, button and label
 * rectangles; the paired test runs the layout for the fixed picture size and compares one place.
 * Further tests cover how four-sided packages split their pins, counts that have to be refused,
 * and sweeps over whole layouts. The origin is the picture's top left corner with y growing
 * downward, so places left of the picture or above it have negative coordinates.
 */
#include "pages/framework/pinlayout.h"
#include "pwtest.h"

// Geometry of the two package layouts around the two package pictures (121 x 242 two-sided,
// 240 x 242 four-sided).
class TestPinLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row;
    // QFETCH needs the column's exact name and type.
    void twoSides_data();
    void twoSides();
    void fourSides_data();
    void fourSides();
    void sideCounts_data();
    void sideCounts();
    void unusableCounts_data();
    void unusableCounts();
    void everySlotOnce_data();
    void everySlotOnce();
};

// Side 4 is the left one, side 2 the right one. With 24 pins a row is 242 / 12 = 20 high, rounded
// down. Left labels start at -78 - 2 - 121 = -201 and right ones at 121 + 78 + 2 = 201, so a gap
// of 2 stays between button and label.
void TestPinLayout::twoSides_data()
{
    QTest::addColumn<int>("pins");
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("side");
    QTest::addColumn<QRectF>("button");
    QTest::addColumn<QRectF>("label");

    // k = 12, r = 20, q = 60 * 1.3 = 78
    // The left labels mirror the right ones (once only the button's width, too narrow for a
    // function and the GPIO that carries it).
    QTest::newRow("24: pin 1 top left") << 24 << 1 << 4 << QRectF(-78, 0, 78, 20) << QRectF(-201, 0, 121, 20);
    QTest::newRow("24: pin 12 bottom left") << 24 << 12 << 4 << QRectF(-78, 220, 78, 20) << QRectF(-201, 220, 121, 20);
    // The upward side hangs on the picture's lower edge: pin 13 starts at 242 - 20 = 222 and pin
    // 24 at 222 - 11 * 20 = 2, which leaves the rounding rest of 2 at the top.
    QTest::newRow("24: pin 13 right, runs upward") << 24 << 13 << 2 << QRectF(121, 222, 78, 20) << QRectF(201, 222, 121, 20);
    QTest::newRow("24: pin 24 top right") << 24 << 24 << 2 << QRectF(121, 2, 78, 20) << QRectF(201, 2, 121, 20);
    // k = 16, r = 15: the right side runs downward
    QTest::newRow("32: pin 17 top right") << 32 << 17 << 2 << QRectF(121, 0, 78, 15) << QRectF(201, 0, 121, 15);
    QTest::newRow("32: pin 32 bottom right") << 32 << 32 << 2 << QRectF(121, 225, 78, 15) << QRectF(201, 225, 121, 15);
    // k = 3, r = 80; the odd pin continues the right side instead of being lost
    QTest::newRow("7: odd last pin placed") << 7 << 7 << 2 << QRectF(121, 240, 78, 80) << QRectF(201, 240, 121, 80);
}

void TestPinLayout::twoSides()
{
    QFETCH(int, pins);
    QFETCH(int, pin);
    QFETCH(int, side);
    QFETCH(QRectF, button);
    QFETCH(QRectF, label);

    const PinLayout layout = LayoutPins2Sides(pins, 121, 242);
    QVERIFY(layout.valid);
    QCOMPARE(layout.places.size(), pins);
    // The checks above return from the test when they fail, so at() is not reached with an index
    // past the end.
    const PinPlace &place = layout.places.at(pin - 1);
    QCOMPARE(place.slot, pin - 1);
    QCOMPARE(place.side, side);
    QCOMPARE(place.button, button);
    QCOMPARE(place.label, label);
}

// Sides count 1 bottom, 2 right, 3 top, 4 left, and the pins run counterclockwise from the bottom
// left corner. Bottom and right labels keep a gap of 2 to the button (242 + 78 + 2 = 322); top and
// left ones touch it (-78 - 161 = -239, -78 - 160 = -238).
void TestPinLayout::fourSides_data()
{
    QTest::addColumn<int>("pins");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("side");
    QTest::addColumn<QRectF>("button");
    QTest::addColumn<QRectF>("label");

    // d = d4 = 78, B = 161, B4 = 160
    QTest::newRow("48: pin 1 left end of bottom") << 48 << false << 1 << 1 << QRectF(0, 242, 20, 78)
                                                  << QRectF(0, 322, 20, 161);
    QTest::newRow("48: pin 13 bottom of right") << 48 << false << 13 << 2 << QRectF(240, 222, 78, 20)
                                                << QRectF(320, 222, 161, 20);
    QTest::newRow("48: pin 25 right end of top") << 48 << false << 25 << 3 << QRectF(220, -78, 20, 78)
                                                 << QRectF(220, -239, 20, 161);
    QTest::newRow("48: pin 48 bottom of left") << 48 << false << 48 << 4 << QRectF(-78, 220, 78, 20)
                                               << QRectF(-238, 220, 160, 20);
    // Reversed numbering walks the same positions from the other end: pin 1 takes the rectangles
    // that pin 48 has above, and the other way round.
    QTest::newRow("48 reversed: pin 1 bottom of left") << 48 << true << 1 << 4 << QRectF(-78, 220, 78, 20)
                                                       << QRectF(-238, 220, 160, 20);
    QTest::newRow("48 reversed: pin 48 left end of bottom") << 48 << true << 48 << 1 << QRectF(0, 242, 20, 78)
                                                            << QRectF(0, 322, 20, 161);
    // 14, 10, 9, 10
    QTest::newRow("43: pin 14 last of bottom") << 43 << false << 14 << 1 << QRectF(221, 242, 17, 78)
                                               << QRectF(221, 322, 17, 161);
    // The bottom takes pins 1 to 14, so pin 15 opens the right side at 242 - 24 = 218, with 242 /
    // 10 = 24. Pin 25 opens the top at 240 - 26 = 214, with 240 / 9 = 26.
    QTest::newRow("43: pin 15 first of right") << 43 << false << 15 << 2 << QRectF(240, 218, 78, 24)
                                               << QRectF(320, 218, 161, 24);
    QTest::newRow("43: pin 25 first of top") << 43 << false << 25 << 3 << QRectF(214, -78, 26, 78)
                                             << QRectF(214, -239, 26, 161);
    QTest::newRow("43: pin 34 first of left") << 43 << false << 34 << 4 << QRectF(-78, 0, 78, 24)
                                              << QRectF(-238, 0, 160, 24);
    // 7, 7, 7, 9
    QTest::newRow("30: pin 22 first of left") << 30 << false << 22 << 4 << QRectF(-78, 0, 78, 26)
                                              << QRectF(-238, 0, 160, 26);
    QTest::newRow("30: pin 30 last of left") << 30 << false << 30 << 4 << QRectF(-78, 208, 78, 26)
                                             << QRectF(-238, 208, 160, 26);
}

void TestPinLayout::fourSides()
{
    QFETCH(int, pins);
    QFETCH(bool, reversed);
    QFETCH(int, pin);
    QFETCH(int, side);
    QFETCH(QRectF, button);
    QFETCH(QRectF, label);

    const PinLayout layout = LayoutPins4Sides(pins, 240, 242, reversed);
    QVERIFY(layout.valid);
    QCOMPARE(layout.reversed, reversed);
    const PinPlace &place = layout.places.at(pin - 1);
    QCOMPARE(place.slot, pin - 1);
    QCOMPARE(place.side, side);
    QCOMPARE(place.button, button);
    QCOMPARE(place.label, label);
}

// In the plain rows a side gets pins / 4 and the left one also takes the remainder: 30 / 4 = 7,
// then 30 - 3 * 7 = 9. By that rule 43 would split into 10, 10, 10, 13, so its row pins down the
// exception.
void TestPinLayout::sideCounts_data()
{
    QTest::addColumn<int>("pins");
    QTest::addColumn<QVector<int>>("counts");
    QTest::newRow("48") << 48 << QVector<int>{12, 12, 12, 12};
    QTest::newRow("43 special") << 43 << QVector<int>{14, 10, 9, 10};
    QTest::newRow("30 rest on the left") << 30 << QVector<int>{7, 7, 7, 9};
    QTest::newRow("100") << 100 << QVector<int>{25, 25, 25, 25};
}

void TestPinLayout::sideCounts()
{
    QFETCH(int, pins);
    QFETCH(QVector<int>, counts);
    const PinLayout layout = LayoutPins4Sides(pins, 240, 242, false);
    QVERIFY(layout.valid);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QVector<int>{layout.sidePins[0], layout.sidePins[1], layout.sidePins[2], layout.sidePins[3]}), counts);
}

// One pin on two sides gives 1 / 2 = 0 rows, and three pins on four sides give 3 / 4 = 0, so no
// row height can be worked out. 102 is the first four-sided count too many, as everySlotOnce still
// expects 101 to work.
void TestPinLayout::unusableCounts_data()
{
    QTest::addColumn<int>("pins");
    QTest::addColumn<int>("sides");
    QTest::newRow("102 pins: more than the slots, no overflow") << 102 << 4;
    QTest::newRow("200 pins two-sided: no overflow") << 200 << 2;
    QTest::newRow("1 pin two-sided: no division by zero") << 1 << 2;
    QTest::newRow("0 pins two-sided") << 0 << 2;
    QTest::newRow("3 pins four-sided: a side would be empty") << 3 << 4;
    QTest::newRow("negative count") << -4 << 4;
}

void TestPinLayout::unusableCounts()
{
    QFETCH(int, pins);
    QFETCH(int, sides);
    const PinLayout layout = sides == 2 ? LayoutPins2Sides(pins, 121, 242) : LayoutPins4Sides(pins, 240, 242, false);
    // A refused layout carries a reason and no places, so a loop over its places has nothing to
    // draw.
    QVERIFY(!layout.valid);
    QVERIFY(!layout.problem.isEmpty());
    QVERIFY(layout.places.isEmpty());
}

void TestPinLayout::everySlotOnce_data()
{
    QTest::addColumn<int>("pins");
    QTest::addColumn<int>("sides");
    QTest::addColumn<bool>("reversed");
    for (int n : {24, 32, 99})
        QTest::newRow(qPrintable(QStringLiteral("%1 two-sided").arg(n))) << n << 2 << false;
    for (int n : {30, 43, 48, 101})
        QTest::newRow(qPrintable(QStringLiteral("%1 four-sided").arg(n))) << n << 4 << false;
    QTest::newRow("48 reversed") << 48 << 4 << true;
}

void TestPinLayout::everySlotOnce()
{
    QFETCH(int, pins);
    QFETCH(int, sides);
    QFETCH(bool, reversed);
    const PinLayout layout = sides == 2 ? LayoutPins2Sides(pins, 121, 242) : LayoutPins4Sides(pins, 240, 242, reversed);
    QVERIFY(layout.valid);
    QCOMPARE(layout.places.size(), pins);
    for (int slot = 0; slot < pins; ++slot) {
        QCOMPARE(layout.places.at(slot).slot, slot);
        QVERIFY(layout.places.at(slot).side >= 1);
        // This has to hold before the next check means anything, because an empty rectangle
        // intersects nothing. Touching edges do not count as intersecting in QRectF, so a button
        // may sit flush against the picture.
        QVERIFY(!layout.places.at(slot).button.isEmpty());
        // Nothing is drawn over the package picture.
        QVERIFY(!layout.places.at(slot).button.intersects(QRectF(0, 0, sides == 2 ? 121 : 240, 242)));
    }
}

// The Q_OBJECT class lives in this source file, so its moc output has to be included after it.
PW_TEST_CORE_MAIN(TestPinLayout)
#include "tst_pinlayout.moc"
