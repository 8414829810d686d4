/*
 * Drives a pin page both through the entry points its menus and trees use and through real mouse
 * and key events, then checks pin state, records, style sheets and geometry. One page is built in
 * initTestCase and shared by most slots. That setup also searches the 48-pin MCU for pins to work
 * on, so the later slots refer to found slot numbers and function names, not fixed ones. init
 * makes the 48-pin MCU current again before each slot, which clears the pins. Tree rows belong to
 * pages that SetMCU rebuilds, so a row pointer holds only until the next SetMCU.
 */
#include "pages/framework/cmytreewidget.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/formmidware.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/ioview.h"
#include "pages/framework/pindiagram.h"
#include "modalanswer.h"
#include "pwtest.h"
#include "scriptedprompt.h"

#include "pages/framework/prompt.h"

#include <functional>

#include "chipmodel.h"

#include <QGraphicsProxyWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTreeWidget>

// The pin page's diagram and pin editing over the fixture chip database.
class TestFormGPIO : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this before every test function and every data row, whereas initTestCase runs
    // once. A slot may therefore leave another MCU or assigned pins behind.
    void init();
    void freshPageShowsNoDiagram();
    void layout_data();
    void layout();
    void smallerPackageHidesTheRest();
    void pictureCountsNoLeads_data();
    void pictureCountsNoLeads();
    void pictureAndLabels_data();
    void pictureAndLabels();
    void reversedModelWithOtherPackage();
    void undrawablePackages_data();
    void undrawablePackages();
    void pinFonts();
    void afMenuSeams();
    void conflictsMarkBothPins();
    void modeMenuSeams();
    void clickOpensMenuAndUpdatesTree();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void staleRowIsIgnored();
    void rebuildDuringQuestion();
    void recordsFollowLoads();
    void plainDirectionsAndLabels();
    void highlightFromPageTree();
    void highlightIsCarriedNowhere_data();
    void highlightIsCarriedNowhere();
    void listsAndKeys();
    void snapshotReadsTheProjectPinPage();

private:
    // Returns null, after a warning, when no loaded series knows the name.
    MCUModel *Mcu(const QString &name) const;
    QTreeWidgetItem *GpioRow(const QString &type, const QString &index, const QString &af) const;
    // QVERIFY returns only from the function it stands in, so after a failure recorded in here the
    // calling slot still runs on.
    void Choose(int slot, const QString &function);

    // The row found lives in a peripheral page's tree and is gone after the next SetMCU, so look
    // it up again after each one.
    QTreeWidgetItem *RowFor(const QString &af) const;
    static bool IsPeripheralAf(const QString &af);

    QList<SeriesModel *> serieses;
    FormGPIO *page = nullptr;
    // On the 48-pin MCU: a peripheral function that two one-GPIO pins offer, and another
    // function of the second pin.
    QString af, otherAf;
    // Slots count from 0, so pin 1 of the package is slot 0. The value -1 means not found yet, and
    // the search in initTestCase depends on it.
    int slotA = -1, slotB = -1, slotPlain = -1;
    QString gpioA, gpioB, gpioPlain;
};

// "NULL" stands for no function, and the GPIO_ prefix marks the plain directions: GPIO_Output
// gives false, while a name without that prefix gives true.
bool TestFormGPIO::IsPeripheralAf(const QString &name)
{
    return name != QLatin1String("NULL") && !name.startsWith(QLatin1String("GPIO_"));
}

// Searches the pages in page order and returns the first row whose column 0 is the function. Pages
// without a GPIO tree are skipped, and null means that no page lists the function.
QTreeWidgetItem *TestFormGPIO::RowFor(const QString &name) const
{
    for (FormPeriph *periph : page->GetPeriphForms()) {
        if (!periph->treeGPIO)
            continue;
        for (int i = 0; i < periph->treeGPIO->topLevelItemCount(); ++i) {
            if (periph->treeGPIO->topLevelItem(i)->text(0) == name)
                return periph->treeGPIO->topLevelItem(i);
        }
    }
    return nullptr;
}

MCUModel *TestFormGPIO::Mcu(const QString &name) const
{
    for (SeriesModel *series : serieses) {
        if (MCUModel *mcu = series->FindMcu(name))
            return mcu;
    }
    qWarning() << "no fixture MCU" << name;
    return nullptr;
}

QTreeWidgetItem *TestFormGPIO::GpioRow(const QString &type, const QString &index, const QString &af) const
{
    FormPeriph *periph = page->FindPeriph(type, index);
    if (!periph || !periph->treeGPIO)
        return nullptr;
    for (int i = 0; i < periph->treeGPIO->topLevelItemCount(); ++i) {
        if (periph->treeGPIO->topLevelItem(i)->text(0) == af)
            return periph->treeGPIO->topLevelItem(i);
    }
    return nullptr;
}

// Picks a function in the pin's function menu through the seam, as the popup would.
void TestFormGPIO::Choose(int slot, const QString &function)
{
    PinItem *pin = page->PinAt(slot);
    QMenu menu;
    QVERIFY(page->BuildAfMenu(&menu, pin));
    QAction *chosen = nullptr;
    for (QAction *action : menu.actions()) {
        // The menu's first entry is the GPIO name as a disabled heading, so the enabled test keeps
        // a heading from being taken for a function.
        if (action->text() == function && action->isEnabled())
            chosen = action;
    }
    // Clearing a pin must work even where its menu offers no enabled "NULL" entry, so one is added
    // by hand. For any other function an absent entry is a failure.
    if (!chosen && function == QLatin1String("NULL"))
        chosen = menu.addAction(function);
    QVERIFY2(chosen, qPrintable(function));
    page->ApplyAfChoice(pin, &menu, chosen);
}

void TestFormGPIO::initTestCase()
{
    SeriesModel::LoadSerieses(serieses);
    QVERIFY(!serieses.isEmpty());
    page = new FormGPIO;
    page->resize(1200, 800);
    page->show();

    // The pins and the peripheral trees searched below exist only once an MCU is current.
    page->SetMCU(Mcu(QStringLiteral("ZQV3M415C8T6(T&R)")));
    // Maps each function to the slots offering it, in rising slot order. QMap iterates by sorted
    // key, so the same database leads to the same choice on every run.
    QMap<QString, QList<int>> offeredBy;
    for (int slot = 0; slot < 48; ++slot) {
        const PinItem *pin = page->PinAt(slot);
        // With exactly one GPIO on the pin, gpios.first() is the only one it can mean. Pins
        // without a port GPIO, such as supply pins, have nothing to assign.
        if (pin->gpios.size() != 1 || !pin->HasPortGPIO())
            continue;
        // The lowest usable slot is taken for now; it is given up further down if it turns out to
        // be slotA.
        if (slotPlain < 0) {
            slotPlain = slot;
            gpioPlain = pin->gpios.first().name;
        }
        for (const QString &name : pin->gpios.first().GetAFs()) {
            // A function counts only if some page has a row for it, because later tests read the
            // assigned pin from column 2 of that row.
            if (IsPeripheralAf(name) && RowFor(name))
                offeredBy[name].append(slot);
        }
    }
    // Takes the first function that at least two pins offer and whose second pin has a further
    // peripheral function. If slots 5 and 12 offer it but slot 12 has nothing else, the search
    // goes on with the next function. Filling af ends this outer loop; the break ends only the
    // inner one.
    for (auto it = offeredBy.begin(); it != offeredBy.end() && af.isEmpty(); ++it) {
        if (it->size() < 2)
            continue;
        for (const QString &name : page->PinAt(it->at(1))->gpios.first().GetAFs()) {
            // Unlike af, otherAf needs no row in a page tree, since no test looks one up for it.
            // It only has to keep the second pin busy.
            if (IsPeripheralAf(name) && name != it.key()) {
                af = it.key();
                otherAf = name;
                slotA = it->at(0);
                slotB = it->at(1);
                break;
            }
        }
    }
    QVERIFY2(!af.isEmpty(), "the fixture has no peripheral function on two pins");
    gpioA = page->PinAt(slotA)->gpios.first().name;
    gpioB = page->PinAt(slotB)->gpios.first().name;
    // Testing against slotA is enough. slotPlain is the lowest usable slot and slotB never lies
    // below slotA, so slotPlain could equal slotB only if it equalled slotA too. With slotPlain 9,
    // slotA 9 and slotB 20, slotPlain is reset and searched for again.
    if (slotPlain == slotA)
        slotPlain = -1;
    // Does nothing when slotPlain survived the check above, as the loop runs only while it is
    // negative.
    for (int slot = 0; slot < 48 && slotPlain < 0; ++slot) {
        const PinItem *pin = page->PinAt(slot);
        if (slot != slotA && slot != slotB && pin->gpios.size() == 1 && pin->HasPortGPIO()) {
            slotPlain = slot;
            gpioPlain = pin->gpios.first().name;
        }
    }
    qInfo() << "function" << af << "on" << gpioA << gpioB << "other" << otherAf << "plain" << gpioPlain;
}

void TestFormGPIO::init()
{
    // Making the same MCU current again puts every pin back to "NULL" and rebuilds the pages. It
    // also undoes the package changes that slots such as pinFonts leave behind.
    page->SetMCU(Mcu(QStringLiteral("ZQV3M415C8T6(T&R)")));
}

void TestFormGPIO::freshPageShowsNoDiagram()
{
    // Guards a fault: a new page showed an empty pin view before any MCU was chosen.
    FormGPIO fresh;
    // isVisible is false for any child of a hidden window, so the window must be on screen first;
    // otherwise the check on the pin view would pass without proving anything.
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    QVERIFY(!fresh.PinView()->isVisible());
    QCOMPARE(fresh.PeriphList()->topLevelItemCount(), 0);
    QCOMPARE(fresh.MidwareList()->topLevelItemCount(), 0);
    QCOMPARE(fresh.VisiblePinCount(), 0);
    QList<GpioConfig> records;
    fresh.GetPinRecords(records);
    QVERIFY(records.isEmpty());

    fresh.SetMCU(Mcu(QStringLiteral("ZQV3M415C8T6(T&R)")));
    QVERIFY(fresh.PinView()->isVisible());
    // Clearing the MCU must bring back the state of a new page, with the pin view hidden while the
    // window itself stays visible.
    fresh.ClearMCU();
    QVERIFY(!fresh.PinView()->isVisible());
}

// The pin column counts from 1. In these rows side 1 is the bottom, 2 the right and 4 the left
// edge. An empty sidePins means that the count per side is not compared, as for the two-sided
// packages.
void TestFormGPIO::layout_data()
{
    QTest::addColumn<QString>("mcu");
    QTest::addColumn<int>("pins");
    QTest::addColumn<QVector<int>>("sidePins");
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("side");
    QTest::addColumn<QRectF>("button");

    // With 12 pins a side, pin 13 is the first on the right. Upward numbering puts it lowest: 222
    // + 20 = 242, the height at which the bottom buttons of the 48-pin package begin.
    QTest::newRow("24 two-sided, right side upward") << "ZQV3M410F6P7" << 24 << QVector<int>{} << 13 << 2
                                                     << QRectF(121, 222, 78, 20);
    // 30 / 4 gives 7 a side with 2 left over, and those go to the left: 7 + 2 = 9. The three other
    // sides hold 21 pins, so pin 22 is the first on side 4, at its top.
    QTest::newRow("30 QFN, rest on the left") << "ZQV3M411E6Q6-X" << 30 << QVector<int>{7, 7, 7, 9} << 22 << 4
                                              << QRectF(-78, 0, 78, 26);
    // 16 pins a side make pin 17 the first on the right. Numbering runs downward here, so it sits
    // at y 0, where the 24-pin package above has its first right-hand pin at the bottom.
    QTest::newRow("32 two-sided, right side downward") << "ZQV3M412F6S8-XY" << 32 << QVector<int>{} << 17 << 2
                                                       << QRectF(121, 0, 78, 15);
    // These counts do not follow from an even division: 43 / 4 would give 10 a side and 3 over.
    // With 14 pins on the bottom, pin 15 is the first on the right.
    QTest::newRow("43 QFN, special sides") << "ZQV3M413E6Q7-ABC" << 43 << QVector<int>{14, 10, 9, 10} << 15 << 2
                                           << QRectF(240, 218, 78, 24);
    QTest::newRow("48 LQFP, pin 1 bottom left") << "ZQV3M415C8T6(T&R)" << 48 << QVector<int>{12, 12, 12, 12} << 1 << 1
                                                << QRectF(0, 242, 20, 78);
    // Pin 1 is on the left edge instead of the bottom, in the lowest of 12 rows that are 20 high:
    // 11 * 20 = 220.
    QTest::newRow("48 reversed model, pin 1 low on the left") << "ZQV3T521E7K2" << 48 << QVector<int>{12, 12, 12, 12}
                                                              << 1 << 4 << QRectF(-78, 220, 78, 20);
}

void TestFormGPIO::layout()
{
    QFETCH(QString, mcu);
    QFETCH(int, pins);
    QFETCH(QVector<int>, sidePins);
    QFETCH(int, pin);
    QFETCH(int, side);
    QFETCH(QRectF, button);

    page->SetMCU(Mcu(mcu));
    QVERIFY(page->PinView()->isVisible());
    QCOMPARE(page->VisiblePinCount(), pins);
    // Runs over all slots, not just the package's pins, so a button or label left visible from the
    // larger package that init made current is caught.
    for (int slot = 0; slot < FormGPIO::PinSlotCount; ++slot) {
        QCOMPARE(page->PinButtonProxy(slot)->isVisible(), slot < pins);
        QCOMPARE(page->PinLabelProxy(slot)->isVisible(), slot < pins);
    }
    if (!sidePins.isEmpty()) {
        const int *counts = page->SidePins();
        // The extra parentheses keep the commas inside the braces from being read as separators
        // between macro arguments.
        QCOMPARE((QVector<int>{counts[0], counts[1], counts[2], counts[3]}), sidePins);
    }
    QCOMPARE(page->PinButtonProxy(pin - 1)->geometry(), button);
    QCOMPARE(page->PinAt(pin - 1)->Side(), side);
    QCOMPARE(page->PinButton(pin - 1)->pinItem, page->PinAt(pin - 1));

    QList<GpioConfig> records;
    page->GetPinRecords(records);
    // A record is written for each visible pin, assigned or not, so the position in the list
    // equals the slot.
    QCOMPARE(records.size(), pins);
}

void TestFormGPIO::pictureCountsNoLeads_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("vertical"); // a left or right edge
    QTest::addColumn<int>("at");        // the column or row inside the lead band
    QTest::newRow("two-sided, left edge, guards 12 stubs for any count") << ":/images/zqv_24pin.png" << true << 4;
    QTest::newRow("two-sided, right edge") << ":/images/zqv_24pin.png" << true << 117;
    QTest::newRow("four-sided, left edge") << ":/images/zqv_48pin.png" << true << 4;
    QTest::newRow("four-sided, top edge") << ":/images/zqv_48pin.png" << false << 4;
    QTest::newRow("four-sided, bottom edge") << ":/images/zqv_48pin.png" << false << 238;
}

// The lead band along an edge is one stretch without gaps: the picture draws no lead count.
void TestFormGPIO::pictureCountsNoLeads()
{
    QFETCH(QString, picture);
    QFETCH(bool, vertical);
    QFETCH(int, at);
    const QImage image(picture);
    QVERIFY(!image.isNull());
    const int length = vertical ? image.height() : image.width();
    int changes = 0;
    bool before = false;
    // 20 pixels at each end are left out, so what the corners look like does not matter. An edge
    // 240 long is read from 20 to 219.
    for (int i = 20; i < length - 20; ++i) {
        const bool lead = qAlpha(vertical ? image.pixel(at, i) : image.pixel(i, at)) > 128;
        // Can fail only on the first sample. Without it a fully transparent band would show no
        // changes and pass, though it holds no lead at all.
        QVERIFY2(lead || i > 20, "the band does not start where the body does");
        // The first sample has no predecessor, so it must not count as a change against the
        // initial false. After that, each gap within the range adds two changes, one where it
        // starts and one where it ends.
        if (i > 20 && lead != before)
            ++changes;
        before = lead;
    }
    QCOMPARE(changes, 0);
}

void TestFormGPIO::pictureAndLabels_data()
{
    QTest::addColumn<QString>("mcu");
    QTest::newRow("24 pins, two sides") << "ZQV3M410F6P7";
    QTest::newRow("48 pins, four sides") << "ZQV3M415C8T6(T&R)";
    QTest::newRow("100 pins, four sides, guards the blank pin the database names nothing for") << "ZQV3M732V8T6";
}

// Every pin of the package carries its name on its button, whatever the picture holds.
void TestFormGPIO::pictureAndLabels()
{
    QFETCH(QString, mcu);
    page->SetMCU(Mcu(mcu));
    QStringList blank;
    for (int slot = 0; slot < page->VisiblePinCount(); ++slot) {
        // Unnamed pins are collected instead of failing at once, so the message can list them all,
        // numbered from 1 as on the package.
        if (page->PinAt(slot)->ButtonText().trimmed().isEmpty())
            blank << QString::number(slot + 1);
    }
    page->PinView()->resize(900, 900);
    // The picture is saved before the names are judged, so it is there to look at when the next
    // check fails.
    QVERIFY(page->PinView()->grab().save(PwTest::OutputDir() + QStringLiteral("/package_%1pins.png").arg(page->VisiblePinCount())));
    QVERIFY2(blank.isEmpty(), qPrintable("pins without a name: " + blank.join(", ")));
}

void TestFormGPIO::smallerPackageHidesTheRest()
{
    page->SetMCU(Mcu(QStringLiteral("ZQV3M415C8T6(T&R)")));
    // Assigns the last pin of the 48-pin package, a slot the 24-pin package does not have. Neither
    // its button nor its function may show up after the change.
    Choose(47, QStringLiteral("GPIO_Output"));
    page->SetMCU(Mcu(QStringLiteral("ZQV3M410F6P7")));
    for (int slot = 24; slot < FormGPIO::PinSlotCount; ++slot)
        QVERIFY2(!page->PinButtonProxy(slot)->isVisible(), qPrintable(QString::number(slot)));
    QList<GpioConfig> records;
    page->GetPinRecords(records);
    QCOMPARE(records.size(), 24);
    for (const GpioConfig &record : records)
        QCOMPARE(record.af, QStringLiteral("NULL"));
}

void TestFormGPIO::reversedModelWithOtherPackage()
{
    // A copy is changed, so the model in the fixture keeps its own package for the other tests.
    MCUModel other = *Mcu(QStringLiteral("ZQV3T521E7K2"));
    other.package = QStringLiteral("SOP48");
    page->SetMCU(&other);
    // The package name differs from the fixture's, yet pin 1 stays on the left and pin 48 takes
    // the place that pin 1 has on the LQFP package. The reversal therefore does not hang on the
    // original package name.
    QCOMPARE(page->PinAt(0)->Side(), 4);
    QCOMPARE(page->PinAt(47)->Side(), 1);
    QCOMPARE(page->PinButtonProxy(47)->geometry(), QRectF(0, 242, 20, 78));
    // The model set above is local to this test, so the page is moved off it before it is
    // destroyed.
    page->SetMCU(nullptr);
}

void TestFormGPIO::undrawablePackages_data()
{
    QTest::addColumn<int>("pins");
    QTest::addColumn<QString>("package");
    QTest::newRow("120 pins: more than the slots, nothing written past them") << 120 << "LQFP120";
    QTest::newRow("1 pin two-sided") << 1 << "SOT1";
    QTest::newRow("3 pins four-sided") << 3 << "QFN3";
    QTest::newRow("no pins") << 0 << "QFN0";
}

void TestFormGPIO::undrawablePackages()
{
    QFETCH(int, pins);
    QFETCH(QString, package);
    MCUModel fake = *Mcu(QStringLiteral("ZQV3M415C8T6(T&R)"));
    fake.name = QStringLiteral("FAKE");
    fake.pinNum = pins;
    fake.package = package;
    // Must be registered before SetMCU raises the warning. Qt Test also fails the test if the
    // message never comes, so this checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be drawn")));
    page->SetMCU(&fake);
    // A package that cannot be drawn leaves the page as if it had no MCU: no view, no visible pins
    // and no records, rather than a partly filled diagram.
    QVERIFY(!page->PinView()->isVisible());
    QCOMPARE(page->VisiblePinCount(), 0);
    QList<GpioConfig> records;
    page->GetPinRecords(records);
    QVERIFY(records.isEmpty());
    page->SetMCU(nullptr);
}

void TestFormGPIO::pinFonts()
{
    page->SetMCU(Mcu(QStringLiteral("ZQV3M732V8T6")));
    QCOMPARE(page->PinButton(0)->font().family(), QStringLiteral("微软雅黑"));
    QCOMPARE(page->PinButton(0)->font().pointSize(), 4);
    QCOMPARE(page->PinLabel(99)->font().pointSize(), 4);

    page->SetMCU(Mcu(QStringLiteral("ZQV3M730Q8T6")));
    const QFont app = QApplication::font();
    const QFont pin = page->PinLabel(0)->font();
    // A QFont sized in pixels reports a point size of -1, so the comparison has to use whichever
    // unit the application font was given in. Either way the label is one unit smaller.
    if (app.pointSizeF() > 0)
        QCOMPARE(pin.pointSizeF(), app.pointSizeF() - 1);
    else
        QCOMPARE(pin.pixelSize(), app.pixelSize() - 1);
}

void TestFormGPIO::afMenuSeams()
{
    PinItem *pin = page->PinAt(slotA);
    QMenu menu;
    QVERIFY(page->BuildAfMenu(&menu, pin));
    QCOMPARE(menu.title(), gpioA);
    QStringList texts;
    for (QAction *action : menu.actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    QCOMPARE(texts.first(), gpioA);
    QVERIFY(!menu.actions().first()->isEnabled());
    QVERIFY(texts.contains(af));
    // The plain directions close their group with a separator.
    int inOut = -1;
    for (int i = 0; i < menu.actions().size(); ++i) {
        if (menu.actions().at(i)->text() == QLatin1String("GPIO_InOut"))
            inOut = i;
    }
    QVERIFY(inOut >= 0);
    // value() yields null past the end of the list, so a menu that ends with GPIO_InOut fails the
    // check instead of reading beyond the list.
    QVERIFY(menu.actions().value(inOut + 1) && menu.actions().value(inOut + 1)->isSeparator());

    Choose(slotA, af);
    QCOMPARE(pin->gpio, gpioA);
    QCOMPARE(pin->af, af);
    // A peripheral function colours the pin yellow and a plain direction green. Colours are
    // compared as text, so the spacing inside rgb() matters here and in the conflict test.
    QCOMPARE(pin->color, QStringLiteral("rgb(255,255,0)"));
    Choose(slotPlain, QStringLiteral("GPIO_Output"));
    QCOMPARE(page->PinAt(slotPlain)->color, QStringLiteral("rgb(0,255,0)"));

    QMenu again;
    page->BuildAfMenu(&again, pin);
    // Goes over the heading and the separators too, so exactly the entries named like the assigned
    // function may be ticked.
    for (QAction *action : again.actions())
        QCOMPARE(action->isChecked(), action->text() == af);

    // Supply pins get no menu.
    int supply = -1;
    for (int slot = 0; slot < 48 && supply < 0; ++slot) {
        if (!page->PinAt(slot)->HasPortGPIO())
            supply = slot;
    }
    QVERIFY(supply >= 0);
    QMenu none;
    QVERIFY(!page->BuildAfMenu(&none, page->PinAt(supply)));
    QVERIFY(none.actions().isEmpty());
}

void TestFormGPIO::conflictsMarkBothPins()
{
    Choose(slotA, af);
    Choose(slotB, af);
    // The first pin turns red although only the second was edited: giving out a function twice has
    // to repaint every pin that holds it.
    QCOMPARE(page->PinAt(slotA)->color, QStringLiteral("rgb(255, 0, 0)"));
    QCOMPARE(page->PinAt(slotB)->color, QStringLiteral("rgb(255, 0, 0)"));
    QVERIFY(page->PinButton(slotA)->styleSheet().contains(QStringLiteral("background-color: rgb(255, 0, 0)")));

    Choose(slotB, QStringLiteral("NULL"));
    QCOMPARE(page->PinAt(slotB)->af, QStringLiteral("NULL"));
    QCOMPARE(page->PinAt(slotB)->color, QStringLiteral("white"));
    // Freeing one pin must also lift the mark from the other, which goes back to plain yellow
    // without being touched.
    QCOMPARE(page->PinAt(slotA)->color, QStringLiteral("rgb(255,255,0)"));
}

void TestFormGPIO::modeMenuSeams()
{
    // A database that lists "NULL" last, and an option whose name is part of another's.
    PinItem pin;
    GPIOModel gpio;
    gpio.name = QStringLiteral("PX_0");
    gpio.group = 0;
    gpio.pad = 0;
    gpio.pupd = QStringLiteral("PU|PUE|PODE|NULL");
    pin.gpios = {gpio};
    pin.gpio = gpio.name;
    pin.af = QStringLiteral("GPIO_Output");
    pin.mode = QStringLiteral("PUE");

    // Returns the entries together with their texts, a star marking the ticked ones, so that one
    // comparison covers content, order and ticks.
    auto build = [&](QMenu &menu) {
        const QList<QAction *> entries = page->BuildModeMenu(&menu, &pin);
        QStringList shown;
        for (QAction *a : entries)
            shown << a->text() + (a->isChecked() ? "*" : "");
        return qMakePair(entries, shown);
    };
    auto choose = [&](QMenu &menu, const QList<QAction *> &entries, const QString &text) {
        for (QAction *a : entries) {
            if (a->text() == text) {
                a->toggle(); // what the popup does to a checkable entry
                page->ApplyModeChoice(&pin, &menu, a, entries);
                return;
            }
        }
        QFAIL(qPrintable(text));
    };

    {
        // The blocks build on each other: each menu starts from the mode the block before it left,
        // so they cannot be reordered. The mode goes from PUE to "PU,PUE", "NULL", "PUE" and back
        // to "NULL".
        QMenu menu;
        const auto built = build(menu);
        QVERIFY2(built.second == (QStringList{"PU", "PUE*", "NULL"}),
                 qPrintable("substring match must not tick PU: " + built.second.join(' ')));
        choose(menu, built.first, QStringLiteral("PU"));
        // Ticking a second option adds to the first, and the result follows the menu's order, not
        // the order of choosing.
        QCOMPARE(pin.mode, QStringLiteral("PU,PUE"));
    }
    {
        QMenu menu;
        const auto built = build(menu);
        choose(menu, built.first, QStringLiteral("NULL"));
        QVERIFY2(pin.mode == QLatin1String("NULL"), qPrintable("NULL listed last still clears: " + pin.mode));
    }
    {
        QMenu menu;
        const auto built = build(menu);
        QCOMPARE(built.second, (QStringList{"PU", "PUE", "NULL*"}));
        // "NULL" and the real options exclude each other: choosing PUE drops the tick on "NULL",
        // so the mode is PUE alone.
        choose(menu, built.first, QStringLiteral("PUE"));
        QCOMPARE(pin.mode, QStringLiteral("PUE"));
    }
    {
        QMenu menu;
        const auto built = build(menu);
        // PUE was the only tick, so choosing it again unticks it. With nothing ticked the mode
        // falls back to "NULL", not to an empty text.
        choose(menu, built.first, QStringLiteral("PUE"));
        QCOMPARE(pin.mode, QStringLiteral("NULL"));
    }
    // GPIO_InOut always keeps PODE last, though the menu never offers it.
    pin.af = QStringLiteral("GPIO_InOut");
    {
        QMenu menu;
        const auto built = build(menu);
        QVERIFY(!built.second.join(' ').contains(QStringLiteral("PODE")));
        choose(menu, built.first, QStringLiteral("PUE"));
        QCOMPARE(pin.mode, QStringLiteral("PUE,PODE"));
    }
}

void TestFormGPIO::clickOpensMenuAndUpdatesTree()
{
    QTreeWidgetItem *row = RowFor(af);
    QVERIFY(row);
    QCOMPARE(row->text(2), QString());

    // A lambda cannot capture a member by name, so a local copy is passed into it by value.
    const QString function = af;
    // The answer has to be in place before the mouse event, because the menu opens while that
    // event is being handled.
    PwTest::ModalAnswer answer([function](QWidget *w) { PwTest::TriggerMenuItem(w, function); });
    QTest::mouseRelease(page->PinButton(slotA), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
    QCOMPARE(page->PinAt(slotA)->af, af);
    // Retries for a while, since the row may be updated only after events have been processed.
    QTRY_COMPARE(row->text(2), gpioA);

    // The context menu event opens the mode menu.
    PwTest::ModalAnswer mode([](QWidget *w) { PwTest::TriggerMenuItem(w, QStringLiteral("PUE")); });
    QContextMenuEvent context(QContextMenuEvent::Mouse, QPoint(3, 3));
    QCoreApplication::sendEvent(page->PinButton(slotA), &context);
    QVERIFY2(mode.Wait(), qPrintable(mode.Error()));
    QCOMPARE(page->PinAt(slotA)->mode, QStringLiteral("PUE"));
    QList<GpioConfig> records;
    page->GetPinRecords(records);
    QCOMPARE(records.at(slotA).mode, QStringLiteral("PUE"));
}

void TestFormGPIO::overwriteQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No leaves both pins and shows the old pin again") << false;
    QTest::newRow("Yes moves the function") << true;
}

void TestFormGPIO::overwriteQuestion()
{
    QFETCH(bool, yes);
    // The function starts on the first pin, while the second holds another one. Moving it
    // therefore means overwriting something, which is what raises the question.
    Choose(slotA, af);
    Choose(slotB, otherAf); // a pin that could carry af, busy with another function
    QTreeWidgetItem *row = RowFor(af);
    QVERIFY(row);
    row->setText(2, gpioB); // what the pin editor wrote

    ScriptedPrompt prompt;
    prompt.AnswerMessage(yes ? QMessageBox::Yes : QMessageBox::No);
    // The arguments are the row, its function, the pin it was on and the pin it should go to.
    page->treeGPIOUseChanged(row, af, gpioA, gpioB);
    QCOMPARE(prompt.MessageTexts(), QStringList{QStringLiteral("%1已复用为%2，是否覆盖设置?").arg(gpioB, otherAf)});
    QCOMPARE(prompt.Messages().first().title, QStringLiteral("请确认"));
    if (yes) {
        // The old pin is cleared, so the function is held once and the new pin shows yellow, not
        // the red of a conflict.
        QCOMPARE(page->PinAt(slotA)->af, QStringLiteral("NULL"));
        QCOMPARE(page->PinAt(slotB)->af, af);
        QCOMPARE(page->PinAt(slotB)->color, QStringLiteral("rgb(255,255,0)"));
    } else {
        QCOMPARE(page->PinAt(slotA)->af, af);
        QCOMPARE(page->PinAt(slotA)->gpio, gpioA);
        QCOMPARE(page->PinAt(slotB)->af, otherAf);
        QCOMPARE(page->PinAt(slotB)->gpio, gpioB);
        // The row already showed the new pin, so declining has to write the old one back;
        // otherwise the tree and the diagram would disagree.
        QCOMPARE(row->text(2), gpioA);
    }
}

void TestFormGPIO::staleRowIsIgnored()
{
    Choose(slotB, otherAf);
    QTreeWidgetItem *row = RowFor(af);
    QVERIFY(row);
    // The signal must come from the page that holds the row, so the owner is looked up by row and
    // function.
    FormPeriph *owner = nullptr;
    for (FormPeriph *periph : page->GetPeriphForms()) {
        if (periph->HoldsGPIORow(row, af))
            owner = periph;
    }
    QVERIFY(owner);
    // Queued as the pin editor sends it; the MCU change deletes the page and its rows first.
    emit owner->sigTreeGPIOUseChanged(row, af, gpioA, gpioB);
    page->SetMCU(Mcu(QStringLiteral("ZQV3M415C8T6(T&R)")));
    ScriptedPrompt prompt; // any question would fail the test
    // The first pass delivers the queued signal, the second whatever that delivery may have posted
    // in turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(prompt.Messages().isEmpty());
    QCOMPARE(page->PinAt(slotB)->af, QStringLiteral("NULL"));
}

// Answers Yes, but first rebuilds the pages, as an MCP patch arriving during the question would.
class RebuildingPrompt : public Prompt
{
public:
    // Installs itself for as long as the object lives, and the destructor takes it out again, so
    // no later question reaches a destroyed prompt.
    explicit RebuildingPrompt(std::function<void()> rebuild) : rebuild(std::move(rebuild)) { Prompt::Install(this); }
    ~RebuildingPrompt() override { Prompt::Install(nullptr); }
    QMessageBox::StandardButton Message(QWidget *, QMessageBox::Icon, const QString &, const QString &,
                                        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        ++asked;
        // Runs before the answer is returned, so the caller resumes with a row pointer that no
        // longer points to anything.
        rebuild();
        return QMessageBox::Yes;
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString ExistingDirectory(QWidget *, const QString &, const QString &) override { return {}; }

    std::function<void()> rebuild;
    int asked = 0;
};

void TestFormGPIO::rebuildDuringQuestion()
{
    Choose(slotA, af);
    Choose(slotB, otherAf);
    QTreeWidgetItem *row = RowFor(af);
    QVERIFY(row);
    RebuildingPrompt prompt([this] { page->SetMCU(Mcu(QStringLiteral("ZQV3M415C8T6(T&R)"))); });
    page->treeGPIOUseChanged(row, af, gpioA, gpioB);
    QCOMPARE(prompt.asked, 1);
    // The row and its page are gone: nothing is moved onto the fresh pins.
    QCOMPARE(page->PinAt(slotA)->af, QStringLiteral("NULL"));
    QCOMPARE(page->PinAt(slotB)->af, QStringLiteral("NULL"));
}

void TestFormGPIO::recordsFollowLoads()
{
    QMap<QString, GpioConfig> pins;
    // The spelling differs from the stored form on purpose: "pue" must come back as PUE and "High"
    // as DEFAULT_1.
    pins.insert(gpioA, {gpioA, af, QStringLiteral("pue"), QStringLiteral("High"), QStringLiteral("TX")});
    pins.insert(gpioPlain, {gpioPlain, QStringLiteral("NOT_OFFERED"), QStringLiteral("PUE"), QStringLiteral("DEFAULT_0"),
                            QStringLiteral("RX")});
    // No pin of this package has this name. The entry must be dropped without adding a record, so
    // the count below stays at 48.
    pins.insert(QStringLiteral("P9_9"), {QStringLiteral("P9_9"), af, QString(), QString(), QString()});
    page->LoadPins(pins);

    QList<GpioConfig> records;
    page->GetPinRecords(records);
    QCOMPARE(records.size(), 48);
    int untouched = 0;
    // Finds the lowest slot the load did not touch: if slotA is 0 and slotPlain is 1, this stops
    // at 2.
    while (untouched == slotA || untouched == slotPlain)
        ++untouched;
    QCOMPARE(records[untouched].name, QString());
    QCOMPARE(records[untouched].af, QStringLiteral("NULL"));
    QCOMPARE(records[slotA].name, gpioA);
    QCOMPARE(records[slotA].af, af);
    QCOMPARE(records[slotA].mode, QStringLiteral("PUE"));
    QCOMPARE(records[slotA].initValue, QStringLiteral("DEFAULT_1"));
    QCOMPARE(records[slotA].userLabel, QStringLiteral("TX"));
    // A function the GPIO does not offer leaves the selection but still sets the rest.
    QCOMPARE(records[slotPlain].af, QStringLiteral("NULL"));
    QCOMPARE(records[slotPlain].mode, QStringLiteral("PUE"));
    QCOMPARE(records[slotPlain].userLabel, QStringLiteral("RX"));
    QCOMPARE(RowFor(af)->text(2), gpioA);

    PeriphConfig clk;
    clk.name = QStringLiteral("CLK");
    PeriphConfig uart;
    uart.name = QStringLiteral("HAL_UART_0");
    uart.activated = true;
    // The same peripheral a second time, now switched off. The checks below expect it on, so a
    // later inactive duplicate does not undo the earlier entry.
    PeriphConfig uartAgain = uart;
    uartAgain.activated = false;
    page->LoadPeriphs({clk, uart, uartAgain});
    QList<PeriphConfig> periphs;
    page->GetPeriphRecords(periphs);
    QCOMPARE(periphs.size(), page->GetPeriphForms().size());
    for (const PeriphConfig &p : periphs) {
        // CLK and GPIO count as active whatever was loaded: clk sets no flag above, and GPIO is
        // not in the list at all.
        if (p.name == QLatin1String("CLK") || p.name == QLatin1String("GPIO") || p.name == QLatin1String("HAL_UART_0"))
            QVERIFY2(p.activated, qPrintable(p.name));
        else
            QVERIFY2(!p.activated, qPrintable(p.name));
    }
    QCOMPARE(page->GetPeriphParam(QStringLiteral("NO_SUCH_PAGE"), QStringLiteral("x")), QStringLiteral("0"));
}

void TestFormGPIO::plainDirectionsAndLabels()
{
    // A direction keeps the pull mode and level; "NULL" removes only a direction.
    PinItem *plain = page->PinAt(slotPlain);
    plain->mode = QStringLiteral("PUE");
    plain->initValue = QStringLiteral("DEFAULT_1");
    // GPIO_InOut adds PODE to the pull mode already set, and the change to GPIO_Output below takes
    // it away again, while PUE and the level survive both.
    page->SetPinAF(gpioPlain, QStringLiteral("GPIO_InOut"));
    QCOMPARE(plain->af, QStringLiteral("GPIO_InOut"));
    QCOMPARE(plain->mode, QStringLiteral("PUE,PODE"));
    QCOMPARE(plain->initValue, QStringLiteral("DEFAULT_1"));
    page->SetPinAF(gpioPlain, QStringLiteral("GPIO_Output"));
    QCOMPARE(plain->af, QStringLiteral("GPIO_Output"));
    QCOMPARE(plain->mode, QStringLiteral("PUE"));
    page->SetPinAF(gpioPlain, QStringLiteral("NULL"));
    QCOMPARE(plain->af, QStringLiteral("NULL"));

    Choose(slotA, af);
    page->SetPinAF(gpioA, QStringLiteral("NULL"));
    QCOMPARE(page->PinAt(slotA)->af, af);

    page->SetPinLabel(gpioA, QStringLiteral("板上标签"));
    QCOMPARE(page->PinAt(slotA)->userLabel, QStringLiteral("板上标签"));
    QCOMPARE(page->PinAt(slotA)->LabelText(), QStringLiteral("板上标签"));
    // A label for an unknown pin has nowhere to go; the call only has to return.
    page->SetPinLabel(QStringLiteral("P9_9"), QStringLiteral("nowhere"));
}

void TestFormGPIO::highlightFromPageTree()
{
    Choose(slotA, af);
    // The pin in both lists gets the green frame, the one in the first list only gets magenta, and
    // unlisted pins stay gray. Two empty lists take all frames away.
    page->treeGPIOSelChanged({gpioA, gpioB}, {gpioA});
    QVERIFY(page->PinButton(slotA)->styleSheet().contains(QStringLiteral(" border-color: green; ")));
    QVERIFY(page->PinButton(slotB)->styleSheet().contains(QStringLiteral(" border-color: magenta; ")));
    QVERIFY(page->PinButton(slotPlain)->styleSheet().contains(QStringLiteral(" border-color: gray; ")));
    page->treeGPIOSelChanged({}, {});
    QVERIFY(page->PinButton(slotA)->styleSheet().contains(QStringLiteral(" border-color: gray; ")));
    QVERIFY(page->PinButton(slotB)->styleSheet().contains(QStringLiteral(" border-width: 1px; ")));
}

void TestFormGPIO::highlightIsCarriedNowhere_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another page shown") << "page";
    QTest::newRow("project closed: no MCU") << "close";
    QTest::newRow("same MCU made current again, guards the frame on the reused slot") << "same";
    QTest::newRow("another MCU") << "other";
}

void TestFormGPIO::highlightIsCarriedNowhere()
{
    QFETCH(QString, change);
    page->treeGPIOSelChanged({gpioA, gpioB}, {gpioA});
    QVERIFY(page->PinButton(slotB)->styleSheet().contains(QStringLiteral(" border-color: magenta; ")));
    if (change == QLatin1String("page")) {
        CMyTreeWidget *list = page->PeriphList();
        QTreeWidgetItem *other = list->topLevelItem(list->topLevelItemCount() - 1);
        // The last row may lie outside the visible part of the list, and a click is delivered only
        // at a position inside the viewport.
        list->scrollToItem(other);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(other).center());
        QVERIFY(other->data(0, Qt::UserRole).value<FormPeriph *>()->isVisible());
    } else if (change == QLatin1String("close")) {
        page->ClearMCU();
        page->SetMCU(Mcu(QStringLiteral("ZQV3M415C8T6(T&R)")));
    } else if (change == QLatin1String("same")) {
        page->SetMCU(Mcu(QStringLiteral("ZQV3M415C8T6(T&R)")));
    } else {
        page->SetMCU(Mcu(QStringLiteral("ZQV3M732V8T6")));
    }
    // Covers the hidden slots as well, since a frame left on one of them would show up with the
    // next larger package.
    for (int i = 0; i < FormGPIO::PinSlotCount; ++i) {
        const QString sheet = page->PinButton(i)->styleSheet();
        QVERIFY2(!sheet.contains(QStringLiteral(" border-color: magenta; ")) && !sheet.contains(QStringLiteral(" border-width: 3px; ")),
                 qPrintable(QStringLiteral("pin %1 still framed: %2").arg(i + 1).arg(sheet)));
    }
    if (change == QLatin1String("close"))
        QVERIFY(page->PinView()->grab().save(PwTest::OutputDir() + QStringLiteral("/pins_after_reopen.png")));
    page->SetMCU(Mcu(QStringLiteral("ZQV3M415C8T6(T&R)")));
}

void TestFormGPIO::listsAndKeys()
{
    CMyTreeWidget *list = page->PeriphList();
    QVERIFY(list->topLevelItemCount() > 3);
    // The first page is shown after an MCU change.
    QCOMPARE(page->GetPeriphForms().first()->isVisible(), true);

    // The call works as a toggle: the first switches every page on, the second switches all off
    // except CLK and GPIO, which cannot be turned off.
    page->SetSelectAll();
    for (FormPeriph *p : page->GetPeriphForms())
        QVERIFY(p->enabled);
    page->SetSelectAll();
    for (FormPeriph *p : page->GetPeriphForms())
        QCOMPARE(p->enabled, p->periph.name == QLatin1String("CLK") || p->periph.name == QLatin1String("GPIO"));

    // CLK stays on whatever its check box says.
    int clk = -1;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // List rows and page forms share one order, so a single index serves for both here and
        // below.
        if (page->GetPeriphForms().at(i)->periph.name == QLatin1String("CLK"))
            clk = i;
    }
    QVERIFY(clk >= 0);
    list->topLevelItem(clk)->setCheckState(0, Qt::Unchecked);
    page->periphClicked(list->topLevelItem(clk), 0);
    QCOMPARE(list->topLevelItem(clk)->checkState(0), Qt::Checked);
    QVERIFY(page->GetPeriphForms().at(clk)->enabled);
    QVERIFY(page->GetPeriphForms().at(clk)->isVisible());

    // The box is the page's flag however it is ticked: the space bar too (once it changed the
    // box only, and the page stayed off). A click in another column shows no page.
    QTreeWidgetItem *third = list->topLevelItem(2);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    list->setFocus();
    list->setCurrentItem(third);
    QVERIFY(!page->GetPeriphForms().at(2)->enabled);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(third->checkState(0), Qt::Checked);
    QVERIFY(page->GetPeriphForms().at(2)->enabled);
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(!page->GetPeriphForms().at(2)->enabled);
    third->setCheckState(0, Qt::Checked);
    QVERIFY(page->GetPeriphForms().at(2)->enabled);
    page->periphClicked(third, 1);
    QVERIFY(!page->GetPeriphForms().at(2)->isVisible());
    page->periphClicked(third, 0);
    QVERIFY(page->GetPeriphForms().at(2)->isVisible());

    // One page is shown, one line highlighted: a middleware's line takes the highlight from
    // the peripheral's (once both stayed highlighted).
    CMyTreeWidget *midwares = page->MidwareList();
    QVERIFY(midwares->topLevelItemCount() > 0);
    // Makes the row current, which a real click would do before the handler is called directly on
    // the next line.
    midwares->setCurrentItem(midwares->topLevelItem(0));
    page->midwareClicked(midwares->topLevelItem(0), 0);
    QVERIFY(page->GetMidwareForms().first()->isVisible());
    QVERIFY(list->selectedItems().isEmpty());
    list->setCurrentItem(third);
    page->periphClicked(third, 0);
    QVERIFY(midwares->selectedItems().isEmpty());
    QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem *>{third});

    const qreal before = page->PinView()->rotation;
    // Adding Shift must leave the view alone; only plain Ctrl+R turns it by 90 degrees, and Ctrl+L
    // turns it back.
    QTest::keyClick(page, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(page->PinView()->rotation, before);
    QTest::keyClick(page, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(page->PinView()->rotation, before + 90);
    QTest::keyClick(page, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(page->PinView()->rotation, before);
}

void TestFormGPIO::snapshotReadsTheProjectPinPage()
{
    // The project pin page is shared by the whole program, so it is cleared first to make the
    // empty snapshot independent of earlier tests.
    SetProjectPinPage(nullptr);
    ProjectSnapshot none;
    none.Collect();
    QVERIFY(!none.mcu);
    QVERIFY(none.gpios.isEmpty() && none.periphs.isEmpty() && none.midwares.isEmpty());
    {
        // Lives only in this block, so its destructor runs before the second snapshot is
        // collected.
        FormGPIO project;
        project.SetMCU(Mcu(QStringLiteral("ZQV3M415C8T6(T&R)")));
        SetProjectPinPage(&project);
        ProjectSnapshot snap;
        snap.Collect();
        QCOMPARE(snap.mcu, project.GetMCU());
        QCOMPARE(snap.gpios.size(), project.VisiblePinCount());
        QCOMPARE(snap.periphs.size(), project.GetPeriphForms().size());
        QCOMPARE(snap.midwares.size(), project.GetMidwareForms().size());
    }
    // Fault guard: a destroyed project pin page is forgotten, not read through a dangling pointer.
    ProjectSnapshot after;
    after.Collect();
    QVERIFY(!after.mcu);
    QVERIFY(!IsPlatformEnabled());
}

// The moc output included below is needed because the Q_OBJECT class is declared in a source file,
// not in a header.
PW_TEST_MAIN(TestFormGPIO)
#include "tst_formgpio.moc"
