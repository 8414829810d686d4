// Pin diagram graphics: pin sides and colours, what buttons and labels show, the style-sheet
// helpers, the stepping number edit and the zoomable view.

#include "pagefixture.h"

#include "pages/framework/cmytreewidget.h"
#include "pages/framework/ioview.h"
#include "pages/framework/numberedit.h"
#include "pages/framework/pindiagram.h"

#include "pwtest.h"
#include "scriptedprompt.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsSvgItem>
#include <QSvgRenderer>
#include <QGraphicsTextItem>
#include <QToolTip>
#include <QTreeWidgetItem>
#include <QWheelEvent>

namespace {

// The slot counts from 0, so pin 1 is slot 0. The pins are shared out equally: 48 pins give 12 on
// each side.
PinItem FourSided(int pinCount, int slot, bool reversed)
{
    PinItem pin;
    pin.sides = 4;
    pin.reversed = reversed;
    pin.SetIndex(slot, pinCount);
    const int quarter = pinCount / 4;
    pin.SetSideCounts(quarter, quarter, quarter, quarter);
    return pin;
}

// The event goes to the viewport because a scroll area gets its wheel input there. sendEvent
// returns after the event has been handled, so the zoom can be checked at once and the event may
// live on the stack.
void SendCtrlWheel(GraphicsView *view, int delta)
{
    const QPointF at(10, 10);
    QWheelEvent event(at, view->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &event);
}

} // namespace

// The tests go from plain pin data up to the drawn diagram: PinItem alone, then the widgets that
// show it, then the view that zooms and turns, and last a scene with all of them. Each test builds
// its own objects, so no test depends on another having run.
class TestPinDiagram : public QObject
{
    Q_OBJECT

private slots:
    void sides_data();
    void sides();
    void colour_data();
    void colour();
    void selectAndClear();
    void labelText_data();
    void labelText();
    void styleSheets();
    void findTreeItemText();
    void numberEdit_data();
    void numberEdit();
    void zoomTransform_data();
    void zoomTransform();
    void fitZoom_data();
    void fitZoom();
    void fitFollowsTheViewUntilZoomed();
    void wheelZoom();
    void rotate();
    void scenes();
    void renderPins();
};

void TestPinDiagram::sides_data()
{
    QTest::addColumn<int>("layoutSides");
    QTest::addColumn<int>("pinCount");
    QTest::addColumn<int>("pinNumber");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("side");
    // Sides are numbered 1 bottom, 2 right, 3 top, 4 left, and 0 for none. With 12 pins a side,
    // pins 1 to 12 are at the bottom, and pin 13, slot 12, is the first on the right.
    QTest::newRow("48 pin 1 bottom") << 4 << 48 << 1 << false << 1;
    QTest::newRow("48 pin 13 right") << 4 << 48 << 13 << false << 2;
    QTest::newRow("48 pin 25 top") << 4 << 48 << 25 << false << 3;
    QTest::newRow("48 pin 37 left") << 4 << 48 << 37 << false << 4;
    // Reversed numbering goes round the other way from the same corner: it starts on the left and
    // ends with pin 48 at the bottom.
    QTest::newRow("48 reversed pin 1 left") << 4 << 48 << 1 << true << 4;
    QTest::newRow("48 reversed pin 48 bottom") << 4 << 48 << 48 << true << 1;
    // Two-sided packages use left and right only, divided at half the pin count: 12 of 24.
    QTest::newRow("24 two-sided pin 12 left") << 2 << 24 << 12 << false << 4;
    QTest::newRow("24 two-sided pin 13 right") << 2 << 24 << 13 << false << 2;
    // Slot 24 lies past the last slot, 23. Pin 0 in the next row gives slot -1, the index of a pin
    // that was reset. Both have no side.
    QTest::newRow("beyond the package") << 2 << 24 << 25 << false << 0;
    QTest::newRow("reset pin") << 4 << 48 << 0 << false << 0;
    QTest::newRow("other layouts") << 3 << 24 << 1 << false << 0;
}

void TestPinDiagram::sides()
{
    QFETCH(int, layoutSides);
    QFETCH(int, pinCount);
    QFETCH(int, pinNumber);
    QFETCH(bool, reversed);
    QFETCH(int, side);
    PinItem pin = FourSided(pinCount, pinNumber - 1, reversed);
    // Set after FourSided has stored quarters as side counts. For 24 pins these are 6 each, yet
    // the two-sided rows expect the change of side after pin 12.
    pin.sides = layoutSides;
    QCOMPARE(pin.Side(), side);
    // For side 0 all three tests must be false, so a pin without a place is neither upright nor
    // sideways.
    QCOMPARE(pin.IsBottom(), side == 1);
    QCOMPARE(pin.IsTop(), side == 3);
    QCOMPARE(pin.IsSideways(), side == 2 || side == 4);
}

void TestPinDiagram::colour_data()
{
    QTest::addColumn<bool>("hasGpio");
    QTest::addColumn<QString>("af");
    QTest::addColumn<QString>("colour");
    QTest::newRow("GPIO direction green") << true << "GPIO_Output" << "rgb(0,255,0)";
    QTest::newRow("GPIO alone green") << true << "GPIO" << "rgb(0,255,0)";
    QTest::newRow("no function white") << true << "NULL" << "white";
    QTest::newRow("peripheral yellow") << true << "UART0_TXD" << "rgb(255,255,0)";
    // The GPIO test is case-sensitive, so a lower case name falls through to the colour for
    // peripherals.
    QTest::newRow("lower case gpio is a peripheral") << true << "gpio_x" << "rgb(255,255,0)";
    QTest::newRow("no GPIOs keep their colour") << false << "UART0_TXD" << "rgb(255, 0, 0)";
}

void TestPinDiagram::colour()
{
    QFETCH(bool, hasGpio);
    QFETCH(QString, af);
    QFETCH(QString, colour);
    PinItem pin;
    // A start colour that UpdateColor does not give in the other rows, so the last row can show
    // that it was left alone.
    pin.color = QStringLiteral("rgb(255, 0, 0)");
    if (hasGpio)
        pin.SetGPIOs({PageFixture::Gpio("P0_1", {"GPIO_Output"}, 0, 1)});
    pin.af = af;
    pin.UpdateColor();
    QCOMPARE(pin.color, colour);
}

void TestPinDiagram::selectAndClear()
{
    PinItem pin;
    // One physical pin can carry several GPIOs. VDD has port and number -1, which marks it as no
    // port GPIO; the pin still counts as having one through P0_1.
    pin.SetGPIOs({PageFixture::Gpio("P0_1", {"GPIO_Input", "UART0_TXD"}, 0, 1), PageFixture::Gpio("VDD", {}, -1, -1)});
    pin.userLabel = QStringLiteral("LED");
    pin.SetMode(QStringLiteral("PUE"));
    QCOMPARE(pin.GpioNames(), (QStringList{"P0_1", "VDD"}));
    QVERIFY(pin.HasGPIO("VDD") && !pin.HasGPIO("vdd"));
    QVERIFY(pin.HasPortGPIO());

    pin.SelectAF(QStringLiteral("P0_1"), QStringLiteral("SPI_CLK")); // not offered: unchanged
    QCOMPARE(pin.gpio, QString());
    QCOMPARE(pin.AF(), QStringLiteral("NULL"));
    pin.SelectAF(QStringLiteral("P0_1"), QStringLiteral("UART0_TXD"));
    QCOMPARE(pin.gpio, QStringLiteral("P0_1"));
    QVERIFY(pin.HasAF());
    // An empty function resets the choice to "NULL" but still moves or keeps the pin on the named
    // GPIO.
    pin.SelectAF(QStringLiteral("P0_1"), QString());
    QCOMPARE(pin.AF(), QStringLiteral("NULL"));
    QCOMPARE(pin.gpio, QStringLiteral("P0_1"));
    QCOMPARE(pin.Mode(), QStringLiteral("PUE")); // never touched by selection

    // Clearing drops the GPIO, the function and the mode. The user label stays, because it
    // describes the board and not the function; only Reset removes it.
    pin.ClearAF();
    QCOMPARE(pin.gpio, QString());
    QCOMPARE(pin.Mode(), QStringLiteral("NULL"));
    QCOMPARE(pin.userLabel, QStringLiteral("LED"));

    PinItem power;
    power.SetGPIOs({PageFixture::Gpio("VDD", {}, -1, -1)});
    QVERIFY(!power.HasPortGPIO());

    // Reset empties what belongs to one pin: index, GPIOs and label. The layout values set here
    // must survive, since they describe the package the pin is drawn for.
    pin.sides = 2;
    pin.reversed = true;
    pin.SetMcuName(QStringLiteral("M"));
    pin.SetIndex(3, 24);
    pin.Reset();
    QCOMPARE(pin.Index(), -1);
    QVERIFY(pin.gpios.isEmpty());
    QCOMPARE(pin.userLabel, QString());
    QCOMPARE(pin.sides, 2);
    QVERIFY(pin.reversed);
    QCOMPARE(pin.mcuName, QStringLiteral("M"));
}

void TestPinDiagram::labelText_data()
{
    QTest::addColumn<QString>("af");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("userLabel");
    QTest::addColumn<QStringList>("gpios"); // bonded to the pin; the last carries the function
    QTest::addColumn<QString>("text");
    const QStringList one{"P0_1"};
    const QStringList two{"P0_1", "P2_7"};
    // A user label stands in for the function and its modes, so without a function there is
    // nothing for it to name.
    QTest::newRow("label without function shows nothing") << "NULL" << "NULL" << "LED" << one << "";
    // The text is the function, two blanks, then the modes joined by commas. PODE is left out of
    // the modes.
    QTest::newRow("PODE dropped") << "GPIO_Output" << "PUE,PODE" << "" << one << "GPIO_Output  PUE";
    QTest::newRow("user label wins") << "UART0_TXD" << "PUE" << "TX" << one << "TX";
    // The empty entry between the commas is dropped. The two blanks stay although no function
    // precedes them.
    QTest::newRow("modes only") << "NULL" << "PUE,,PDE" << "" << one << "  PUE,PDE";
    // Once PODE is dropped no mode is left, so the separating blanks go as well.
    QTest::newRow("only PODE: no blanks") << "UART0_TXD" << "PODE" << "" << one << "UART0_TXD";
    // With two GPIOs on a pin the text must say which one is in use, so its name and a colon come
    // first. A pin with one GPIO needs no such prefix.
    QTest::newRow("shared pin names its carrier (once only the function)") << "UART0_TXD" << "PUE" << "" << two
                                                                           << "P2_7: UART0_TXD  PUE";
    QTest::newRow("shared pin with a user label names its carrier") << "UART0_TXD" << "NULL" << "TX" << two
                                                                    << "P2_7: TX";
    QTest::newRow("shared pin without function shows no carrier") << "NULL" << "PUE" << "" << two << "  PUE";
}

void TestPinDiagram::labelText()
{
    QFETCH(QString, af);
    QFETCH(QString, mode);
    QFETCH(QString, userLabel);
    QFETCH(QStringList, gpios);
    QFETCH(QString, text);
    PinItem pin;
    for (const QString &name : gpios) {
        GPIOModel gpio;
        gpio.name = name;
        pin.gpios.append(gpio);
    }
    // In the rows with two names this selects P2_7, the second, so a label that took the first
    // GPIO would fail.
    pin.gpio = gpios.last();
    // Set directly, because SelectAF takes only functions the GPIO offers and these models were
    // given just a name.
    pin.af = af;
    pin.mode = mode;
    pin.userLabel = userLabel;
    QCOMPARE(pin.LabelText(), text);
}

void TestPinDiagram::styleSheets()
{
    CMyButton button;
    PinItem pin;
    // The link goes both ways: the button knows its pin, and the pin keeps the button so that
    // Refresh can reach it.
    button.SetPinItem(&pin);
    QCOMPARE(pin.button, &button);
    // The whole text is compared, blanks included. The checks below look for pieces such as "
    // border-color: gray; " with the same blanks, so a change in spacing breaks them too.
    SetStyleBackground(&button, QStringLiteral("rgb(255,255,0)"));
    QCOMPARE(button.styleSheet(), QStringLiteral(" border-color: gray;  border-width: 1px;  border-radius: 6px;  border-style: solid;"
                                                 " background-color: rgb(255,255,0)"));
    SetStyleSelected(&button, true);
    QVERIFY(button.styleSheet().contains(QLatin1String(" border-color: magenta; ")));
    QVERIFY(button.styleSheet().contains(QLatin1String(" border-width: 3px; ")));
    // Deselecting must restore both the colour and the width of the border.
    SetStyleSelected(&button, false);
    QVERIFY(button.styleSheet().startsWith(QLatin1String(" border-color: gray;  border-width: 1px; ")));
    // Used is set while the button is still selected: green replaces magenta. Deselecting then
    // gives gray, not green, and the background is kept through all of it.
    SetStyleSelected(&button, true);
    SetStyleUsed(&button);
    QVERIFY(button.styleSheet().contains(QLatin1String(" border-color: green; ")));
    SetStyleSelected(&button, false);
    QVERIFY(button.styleSheet().contains(QLatin1String(" border-color: gray; ")));
    QVERIFY(button.styleSheet().endsWith(QLatin1String(" background-color: rgb(255,255,0)")));

    // Changing the colour alone does not alter the button; Refresh carries it into the style
    // sheet.
    pin.color = QStringLiteral("white");
    pin.Refresh();
    QVERIFY(button.styleSheet().endsWith(QLatin1String(" background-color: white")));

    CMyLabel label;
    label.SetPinItem(&pin);
    QCOMPARE(pin.label, &label);
    // On the diagram's background in every theme (once white, under a dark theme's light text).
    QCOMPARE(label.styleSheet(), QStringLiteral(" background-color: transparent"));
}

void TestPinDiagram::findTreeItemText()
{
    CMyTreeWidget tree;
    tree.setColumnCount(3);
    // The tree given to the constructor owns the rows, so they are not deleted here.
    new QTreeWidgetItem(&tree, QStringList{"a", "x", "1"});
    new QTreeWidgetItem(&tree, QStringList{"a", "x", "2"});
    // The search compares the first column with regard to case and returns the third column of the
    // first match. No match and no tree both give an empty text.
    QCOMPARE(FindTreeItemText(&tree, "a"), QStringLiteral("1"));
    QCOMPARE(FindTreeItemText(&tree, "A"), QString());
    QCOMPARE(FindTreeItemText(nullptr, "a"), QString());
}

void TestPinDiagram::numberEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    // Blanks around the number are ignored when it is read and are gone from the result.
    QTest::newRow("up with blanks") << " 41 " << int(Qt::Key_Up) << "42";
    QTest::newRow("down below zero") << "0" << int(Qt::Key_Down) << "-1";
    // Text that is no number counts as 0, so a step down gives -1 and a step up gives 1.
    QTest::newRow("no number, down") << "abc" << int(Qt::Key_Down) << "-1";
    QTest::newRow("no number, up") << "" << int(Qt::Key_Up) << "1";
    QTest::newRow("other keys type") << "4" << int(Qt::Key_5) << "45";
}

void TestPinDiagram::numberEdit()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, after);
    NumberEdit edit;
    edit.setText(text);
    // Puts the cursor at the end with nothing selected, so a typed 5 is added after the 4 instead
    // of replacing it.
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(edit.text(), after);
    // A step leaves the new number selected, so typing straight afterwards replaces it.
    if (key != Qt::Key_5)
        QCOMPARE(edit.selectedText(), after);
}

void TestPinDiagram::zoomTransform_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<qreal>("scale");
    // Zoom is a logarithmic scale around 250: the factor is 2 to the power (zoom - 250) / 50. So
    // 50 steps double the size, and 150 steps down give 2 to the power -3, or 0.125.
    QTest::newRow("start 1:1") << 0 << qreal(1);
    QTest::newRow("300 is 2:1") << 50 << qreal(2);
    QTest::newRow("200 is 1:2") << -50 << qreal(0.5);
    QTest::newRow("100 is 1:8") << -150 << qreal(0.125);
}

void TestPinDiagram::zoomTransform()
{
    QFETCH(int, steps);
    QFETCH(qreal, scale);
    IOView view(QStringLiteral("pinView"));
    QCOMPARE(view.objectName(), QStringLiteral("pinView"));
    // Both calls take a positive number of steps. The row with 0 calls neither and so checks the
    // view as constructed.
    if (steps > 0)
        view.zoomIn(steps);
    else if (steps < 0)
        view.zoomOut(-steps);
    QCOMPARE(view.zoom, 250 + steps);
    const QTransform t = view.view()->transform();
    QVERIFY(qFuzzyCompare(t.m11(), scale));
    QVERIFY(qFuzzyCompare(t.m22(), scale));
    QCOMPARE(t.m12(), qreal(0));
}

void TestPinDiagram::fitZoom_data()
{
    QTest::addColumn<QSizeF>("rect");
    QTest::addColumn<QSizeF>("viewport");
    QTest::addColumn<qreal>("rotation");
    QTest::addColumn<qreal>("zoom");
    QTest::newRow("same size: 1:1") << QSizeF(400, 300) << QSizeF(400, 300) << qreal(0) << qreal(250);
    QTest::newRow("twice the viewport: 1:2") << QSizeF(800, 600) << QSizeF(400, 300) << qreal(0) << qreal(200);
    // The width allows 400 / 800 = 0.5 and the height 300 / 300 = 1. The smaller factor is taken
    // so that both ways fit, which gives 250 - 50 = 200.
    QTest::newRow("the narrower way decides") << QSizeF(800, 300) << QSizeF(400, 300) << qreal(0) << qreal(200);
    QTest::newRow("half the viewport: 2:1") << QSizeF(200, 150) << QSizeF(400, 300) << qreal(0) << qreal(300);
    // Turned by 90 degrees the 300 x 800 rectangle takes up 800 x 300, the case of the row above
    // with the same zoom, 200.
    QTest::newRow("turned a quarter: width and height change places") << QSizeF(300, 800) << QSizeF(400, 300)
                                                                      << qreal(90) << qreal(200);
    QTest::newRow("turned back a quarter likewise") << QSizeF(300, 800) << QSizeF(400, 300) << qreal(-270) << qreal(200);
    // The factor 0.01 would need a zoom far below 0, so the result is held at 100, the smallest
    // zoom the view allows.
    QTest::newRow("never below the smallest zoom") << QSizeF(40000, 30000) << QSizeF(400, 300) << qreal(0) << qreal(100);
    // Before layout the viewport can be 0 x 0, from which no factor can be worked out; the default
    // zoom is given.
    QTest::newRow("no viewport yet: 1:1") << QSizeF(400, 300) << QSizeF(0, 0) << qreal(0) << qreal(250);
}

void TestPinDiagram::fitZoom()
{
    QFETCH(QSizeF, rect);
    QFETCH(QSizeF, viewport);
    QFETCH(qreal, rotation);
    QFETCH(qreal, zoom);
    QVERIFY2(qFuzzyCompare(IOView::FitZoom(rect, viewport, rotation), zoom),
             qPrintable(QString::number(IOView::FitZoom(rect, viewport, rotation))));
}

void TestPinDiagram::fitFollowsTheViewUntilZoomed()
{
    IOView view(QStringLiteral("v"));
    QGraphicsScene scene;
    scene.addRect(0, 0, 800, 800);
    view.view()->setScene(&scene);
    view.resize(300, 300);
    view.show();
    // The viewport gets its real size when the window is shown. A fit worked out before that would
    // use the wrong size.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.FitRect(QRectF(0, 0, 800, 800));
    const qreal small = view.zoom;
    QVERIFY(small < IOView::DefaultZoom);
    // The whole rectangle is in sight.
    const QRectF seen = view.view()->mapToScene(view.view()->viewport()->rect()).boundingRect();
    QVERIFY2(seen.contains(QRectF(0, 0, 800, 800)), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())));
    // A larger window shows it larger, as long as the user has not zoomed.
    view.resize(600, 600);
    // The resize may reach the viewport through the event loop, so the check is repeated until the
    // zoom has grown or the time is up.
    QTRY_VERIFY(view.zoom > small);
    // Zooming by hand ends the fitting, and from here the chosen zoom must outlast a resize.
    view.zoomIn(6);
    const qreal chosen = view.zoom;
    view.resize(300, 300);
    // Gives a pending resize the chance to arrive; without it the zoom might be unchanged only
    // because nothing had happened yet.
    QCoreApplication::processEvents();
    QCOMPARE(view.zoom, chosen);
    QVERIFY(!view.IsFitting());
    view.Refit(); // Ctrl+0 on the pin page
    QVERIFY(view.IsFitting());
    // The window is back at 300 x 300, so fitting again must lead to the zoom first measured at
    // that size.
    QTRY_COMPARE(view.zoom, small);
}

void TestPinDiagram::wheelZoom()
{
    // Created first so that its message count, checked near the end, covers each step of the test.
    ScriptedPrompt prompt;
    IOView view(QStringLiteral("v"));
    // One wheel notch of 120 changes the zoom by 6: four notches down give 250 - 24 = 226, and one
    // up gives 232.
    for (int i = 0; i < 4; ++i)
        SendCtrlWheel(view.view(), -120);
    QCOMPARE(view.zoom, qreal(226));
    SendCtrlWheel(view.view(), 120);
    QCOMPARE(view.zoom, qreal(232));
    // At the smallest zoom a further step says so in a tip: a box would stop the wheel until it
    // was closed (once it did).
    view.zoom = 100;
    SendCtrlWheel(view.view(), -120);
    QCOMPARE(view.zoom, qreal(100));
    QCOMPARE(QToolTip::text(), QStringLiteral("图层已缩放至最小"));
    // The direct call stops at the same limit as the wheel. Without an argument zoomOut and zoomIn
    // move by one step, as the 101 below shows.
    view.zoomOut();
    QCOMPARE(view.zoom, qreal(100));
    QCOMPARE(prompt.Messages().size(), 0);
    view.zoomIn();
    QCOMPARE(view.zoom, qreal(101));
}

void TestPinDiagram::rotate()
{
    IOView view(QStringLiteral("v"));
    // Four quarter turns add up to 360, which is brought back to 0 instead of growing with each
    // turn.
    for (int i = 0; i < 4; ++i)
        view.Rotate(90);
    QCOMPARE(view.rotation, qreal(0));
    view.Rotate(90);
    view.Rotate(-90);
    QCOMPARE(view.rotation, qreal(0));
    view.Rotate(-90);
    view.zoomIn(50);
    // m12 holds the scale times the sine of the angle: 2 x sin(-90) = -2. A wrong direction of
    // turning would change the sign.
    QTransform t = view.view()->transform();
    QVERIFY(qFuzzyCompare(t.m12(), qreal(-2)));  // scaled by 2, turned by -90 degrees
    view.resetView();
    QCOMPARE(view.zoom, qreal(250));
    QCOMPARE(view.rotation, qreal(-90)); // the rotation stays
    t = view.view()->transform();
    // At zoom 250 the scale is 1, so -1 shows that resetView rebuilt the transform with the
    // rotation still in it.
    QVERIFY(qFuzzyCompare(t.m12(), qreal(-1)));
}

void TestPinDiagram::scenes()
{
    IOScene scene;
    // The pixmap item exists from the start with no picture, so a package image can be set later
    // without adding an item.
    QVERIFY(scene.PixmapItem() && scene.PixmapItem()->pixmap().isNull());
    QCOMPARE(scene.TextItem()->toPlainText(), QStringLiteral("ZQV3"));
    QCOMPARE(scene.TextItem()->font().pointSize(), 7);

    CLUParamScene clu;
    // A valid renderer shows that the SVG was found and could be parsed; an item alone would also
    // exist for a missing one.
    QVERIFY(clu.svgItem && clu.svgItem->renderer()->isValid());
    QCOMPARE(clu.rect1->rect(), QRectF(25, 44, 21, 15));
    QCOMPARE(clu.rect2->rect(), QRectF(25, 196, 21, 15));
    QVERIFY(clu.rect1->flags() & QGraphicsItem::ItemIsSelectable);
    QCOMPARE(clu.rect2->brush().color(), QColor(176, 226, 255));

    // The pin layout's geometry is computed from these sizes.
    QCOMPARE(QPixmap(QStringLiteral(":images/zqv_24pin.png")).size(), QSize(121, 242));
    QCOMPARE(QPixmap(QStringLiteral(":images/zqv_48pin.png")).size(), QSize(240, 242));
    QVERIFY(!QIcon(QStringLiteral(":/images/editable2.png")).isNull());
}

void TestPinDiagram::renderPins()
{
    IOView view(QStringLiteral("pinView"));
    IOScene scene;
    view.view()->setScene(&scene);
    const QPixmap package(QStringLiteral(":images/zqv_48pin.png"));
    scene.PixmapItem()->setPixmap(package);

    // Four pins, one per side, with the texts turned to their side.
    const struct { int slot; QRectF button; QRectF label; QString af; QString userLabel; } places[] = {
        {0, {20, 250, 22, 60}, {20, 312, 22, 90}, "UART0_TXD", "TX"},
        {12, {250, 200, 60, 22}, {312, 200, 90, 22}, "GPIO_Output", ""},
        {24, {200, -68, 22, 60}, {200, -160, 22, 90}, "NULL", ""},
        {36, {-68, 20, 60, 22}, {-160, 20, 90, 22}, "SPI_CLK", ""},
    };
    // The places leave a gap round the 240 x 242 picture. At the bottom the button runs from y 250
    // to 310 and its label starts at 312. At the top and on the left the coordinates are negative,
    // so there the label ends at -70 and the button begins at -68.
    QList<PinItem *> pins;
    for (const auto &place : places) {
        auto *pin = new PinItem;
        pins << pin;
        // With 12 pins a side, the slots 0, 12, 24 and 36 are the first pins of the bottom, right,
        // top and left side.
        pin->SetIndex(place.slot, 48);
        pin->SetSideCounts(12, 12, 12, 12);
        // The second GPIO makes each pin a shared one, so the labels show the carrier too: slot 0
        // reads "P0_0: TX" and slot 12 "P0_12: GPIO_Output  PUE".
        pin->SetGPIOs({PageFixture::Gpio(QStringLiteral("P0_%1").arg(place.slot), {place.af}, 0, place.slot),
                       PageFixture::Gpio(QStringLiteral("P1_%1").arg(place.slot), {}, 1, place.slot)});
        pin->SelectAF(pin->gpios.first().name, place.af);
        pin->userLabel = place.userLabel;
        pin->mode = QStringLiteral("PUE");
        auto *button = new CMyButton;
        auto *label = new CMyLabel;
        button->SetPinItem(pin);
        label->SetPinItem(pin);
        // The colour must be worked out first, since Refresh only passes on the colour the pin
        // holds.
        pin->UpdateColor();
        pin->Refresh();
        // The scene owns the proxy and with it the widget, so buttons and labels are not deleted
        // by hand, unlike the pins at the end.
        QGraphicsProxyWidget *b = scene.addWidget(button);
        b->setGeometry(place.button);
        QGraphicsProxyWidget *l = scene.addWidget(label);
        l->setGeometry(place.label);
    }
    view.resize(720, 720);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.view()->centerOn(package.width() / 2.0, package.height() / 2.0);
    // The picture is meant to be looked at: the test checks that it could be saved, not what it
    // shows.
    QVERIFY(view.grab().save(PwTest::OutputDir() + QStringLiteral("/framework_pin_graphics.png")));
    qDeleteAll(pins);
}

PW_TEST_MAIN(TestPinDiagram)
#include "tst_pindiagram.moc"
