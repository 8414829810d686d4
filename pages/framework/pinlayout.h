#pragma once

// Where each pin of a package sits around the package picture. Pure geometry, kept apart from
// the pin page so that it can be checked without a window.

#include <QRectF>
#include <QString>
#include <QVector>

struct PinPlace
{
    int slot = -1; // 0-based pin slot (package pin - 1)
    int side = 0;  // 1 bottom, 2 right, 3 top, 4 left
    QRectF button; // scene rectangle; also the proxy's maximum size
    QRectF label;
};

struct PinLayout
{
    bool valid = false; // false: the package cannot be drawn, see problem
    QString problem;
    int sides = 2;
    bool reversed = false;
    int sidePins[4] = {0, 0, 0, 0}; // four-sided layouts only
    QVector<PinPlace> places;       // in slot order, one per laid-out pin
};

// The slots the pin page has; larger packages are not drawn.
constexpr int MaxLayoutPins = 101;

bool IsFourSidedPackage(const QString &package);
// The two models whose numbering runs clockwise on a four-sided layout.
bool IsReversedPinModel(const QString &mcuName);

// pictureWidth and pictureHeight are the package picture's size; pins sit outside it.
PinLayout LayoutPins2Sides(int pinCount, int pictureWidth, int pictureHeight);
PinLayout LayoutPins4Sides(int pinCount, int pictureWidth, int pictureHeight, bool reversed);
// Pins on the bottom, right, top and left side of a four-sided package.
void FourSideCounts(int pinCount, int counts[4]);

// What the view must show of a layout: the package picture (at 0, 0) and every pin's button and label.
QRectF PinLayoutBounds(const PinLayout &layout, int pictureWidth, int pictureHeight);
