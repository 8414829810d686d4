/*
 * Turns a pin count and a picture size into button and label rectangles around the package
 * picture, which has its top left corner at 0, 0. Both layout functions first test the count, then
 * the picture, and return early with the problem text set and valid still false. Otherwise they
 * fill the places in slot order and set valid last. The four-sided layout gets its pins per side
 * from FourSideCounts, and PinLayoutBounds afterwards unites whatever was placed.
 */
#include "pinlayout.h"

// The match is case-sensitive and by substring, so a prefixed name such as LQFP48 counts as
// four-sided too.
bool IsFourSidedPackage(const QString &package)
{
    return package.contains(QLatin1String("QFN")) || package.contains(QLatin1String("QFP"));
}

bool IsReversedPinModel(const QString &mcuName)
{
    return mcuName == QLatin1String("ZQV3T521E7K2") || mcuName == QLatin1String("ZQV3T492EJK2");
}

namespace {

// The caller must set layout.sides first, because the second message prints it. On failure only
// the problem text is written.
bool CheckCount(PinLayout &layout, int pinCount, int least)
{
    if (pinCount > MaxLayoutPins) {
        layout.problem = QStringLiteral("%1 pins exceed the %2 pin slots").arg(pinCount).arg(MaxLayoutPins);
        return false;
    }
    if (pinCount < least) {
        layout.problem = QStringLiteral("%1 pins are too few for a %2-sided layout").arg(pinCount).arg(layout.sides);
        return false;
    }
    return true;
}

} // namespace

PinLayout LayoutPins2Sides(int n, int w, int h)
{
    PinLayout layout;
    layout.sides = 2;
    if (!CheckCount(layout, n, 2))
        return layout;
    if (w <= 0 || h <= 0) {
        layout.problem = QStringLiteral("empty package picture");
        return layout;
    }
    // The minimum of 2 pins keeps k at 1 or more, so the division by k is defined.
    const int k = n / 2;
    const int r = h / k;
    const qreal q = (w / 2) * 1.3;
    const bool upward = n == 16 || n == 20 || n == 24 || n == 28;

    // The left labels are as wide as the right ones, and as near their pins: a label of the
    // button's width cut off a function with the GPIO that carries it.
    for (int j = 0; j < k; ++j) {
        const qreal y = j * r;
        layout.places.append({j, 4, QRectF(-q, y, q, r), QRectF(-q - 2 - w, y, w, r)});
    }
    // An odd pin count leaves one pin over; it continues the right side.
    for (int m = 0; m < n - k; ++m) {
        // Upward, 16 pins on a picture 160 high give r = 20: slot 8 sits at y = 140 and slot 15 at
        // y = 0.
        const qreal y = upward ? h - (m + 1) * r : m * r;
        layout.places.append({k + m, 2, QRectF(w, y, q, r), QRectF(q + 2 + w, y, w, r)});
    }
    layout.valid = true;
    return layout;
}

void FourSideCounts(int n, int counts[4])
{
    if (n % 4 == 0) {
        counts[0] = counts[1] = counts[2] = counts[3] = n / 4;
    } else if (n == 43) {
        counts[0] = 14;
        counts[1] = 10;
        counts[2] = 9;
        counts[3] = 10;
    } else {
        // The remainder goes to the left side so the counts still add up to n: 46 pins give 11,
        // 11, 11 and 13.
        counts[0] = counts[1] = counts[2] = n / 4;
        counts[3] = n / 4 + n % 4;
    }
}

PinLayout LayoutPins4Sides(int n, int w, int h, bool reversed)
{
    PinLayout layout;
    layout.sides = 4;
    layout.reversed = reversed;
    if (!CheckCount(layout, n, 4))
        return layout;
    if (w <= 0 || h <= 0) {
        layout.problem = QStringLiteral("empty package picture");
        return layout;
    }
    FourSideCounts(n, layout.sidePins);
    const int s1 = layout.sidePins[0], s2 = layout.sidePins[1], s3 = layout.sidePins[2], s4 = layout.sidePins[3];

    const qreal d = (h / 4) * 1.3;
    const int B = h / 2 + 40;
    const qreal d4 = (w / 4) * 1.3;
    const int B4 = w / 2 + 40;

    // Sized before placing, since a reversed layout writes the last slot first.
    layout.places.resize(n);
    auto place = [&](int position, int side, const QRectF &button, const QRectF &label) {
        // Positions run counterclockwise from the bottom left corner. Reversed, position 0 of 48
        // becomes slot 47.
        const int slot = reversed ? n - 1 - position : position;
        layout.places[slot] = {slot, side, button, label};
    };

    // p runs on through all four loops, so their order (bottom, right, top, left) decides the
    // numbering.
    int p = 0;
    const int a1 = w / s1;
    for (int m = 0; m < s1; ++m, ++p)
        place(p, 1, QRectF(m * a1, h, a1, d), QRectF(m * a1, h + d + 2, a1, B));
    const int b2 = w / s2, c2 = h / s2;
    for (int m = 0; m < s2; ++m, ++p) {
        const qreal y = h - m * c2 - b2;
        place(p, 2, QRectF(w, y, d, b2), QRectF(w + d + 2, y, B, b2));
    }
    const int a3 = w / s3;
    for (int m = 0; m < s3; ++m, ++p) {
        const qreal x = w - (m + 1) * a3;
        place(p, 3, QRectF(x, -d, a3, d), QRectF(x, -B - d, a3, B));
    }
    const int c4 = h / s4;
    for (int m = 0; m < s4; ++m, ++p) {
        const qreal y = m * c4;
        place(p, 4, QRectF(-d4, y, d4, c4), QRectF(-d4 - B4, y, B4, c4));
    }
    layout.valid = true;
    return layout;
}

// A layout that failed has no places, so the result is the picture alone.
QRectF PinLayoutBounds(const PinLayout &layout, int w, int h)
{
    QRectF bounds(0, 0, w, h);
    for (const PinPlace &place : layout.places)
        bounds |= place.button | place.label;
    return bounds;
}
