// The pin page's package layout: the picture, the caption and the places of the pin buttons and
// labels, from the geometry of pinlayout.h.

#include "formgpio.h"

#include "pinlayout.h"

#include "pages/framework/ioview.h"
#include "pages/framework/pindiagram.h"

#include "chipmodel.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsTextItem>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <algorithm>

namespace {

// Nominal package pictures; used when a picture cannot be loaded, so the layout still fits.
const QSize kTwoSidedPicture(121, 242);
const QSize kFourSidedPicture(240, 242);

} // namespace

void SetTextAlignment(QGraphicsTextItem *item, Qt::Alignment alignment)
{
    if (!item)
        return;
    QTextBlockFormat format;
    format.setAlignment(alignment);
    QTextCursor cursor = item->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    cursor.clearSelection();
    item->setTextCursor(cursor);
}

void FormGPIO::UpdatePinView()
{
    shownPins = 0;
    // A highlight belongs to the page it was made on; the slots are reused by the next MCU.
    ClearPinHighlights();
    if (!mcu) {
        for (int i = 0; i < PinSlotCount; ++i) {
            pinButtons[i]->hide();
            pinLabels[i]->hide();
        }
        view->hide();
        return;
    }
    const int n = mcu->pinNum;
    const bool fourSided = IsFourSidedPackage(mcu->package);
    const bool reversedModel = IsReversedPinModel(mcu->name);

    for (int i = 0; i < PinSlotCount; ++i) {
        pinButtons[i]->hide();
        pinLabels[i]->hide();
    }
    // A package the slots cannot hold is not drawn at all rather than drawn wrongly.
    const PinLayout check = (fourSided || reversedModel) ? LayoutPins4Sides(n, kFourSidedPicture.width(),
                                                                            kFourSidedPicture.height(), reversedModel)
                                                         : LayoutPins2Sides(n, kTwoSidedPicture.width(),
                                                                            kTwoSidedPicture.height());
    if (!check.valid) {
        qWarning("FormGPIO: MCU %s cannot be drawn: %s", mcu->name.toLocal8Bit().constData(),
                 check.problem.toLocal8Bit().constData());
        view->hide();
        return;
    }
    view->show();

    for (int p = 1; p <= n; ++p) {
        PinItem *pin = pinItems[p - 1];
        pin->SetIndex(p - 1, n);
        pin->SetMcuName(mcu->name);
        pin->SetGPIOs(mcu->FindGPIOsByIndex(p));
        // The two clockwise models are always drawn on four sides, whatever their package says.
        pin->sides = fourSided || reversedModel ? 4 : 2;
        PinButton(p - 1)->SetPinItem(pin);
        PinLabel(p - 1)->SetPinItem(pin);
        pin->ClearAF();
        pin->UpdateColor();
        pin->Refresh();
        SetPinFont(PinButton(p - 1), PinLabel(p - 1));
    }

    if (reversedModel)
        UpdatePins4Sides(n, true);
    else if (fourSided)
        UpdatePins4Sides(n, false);
    else
        UpdatePins2Sides(n);
}

namespace {

QSize SetPackagePicture(IOScene *scene, const QString &resource, const QSize &nominal)
{
    QPixmap picture(resource);
    if (picture.isNull()) {
        qWarning("FormGPIO: package picture %s missing", resource.toLocal8Bit().constData());
        picture = QPixmap(nominal);
        picture.fill(Qt::lightGray);
    }
    scene->PixmapItem()->setPixmap(picture);
    scene->PixmapItem()->setPos(0, 0);
    return picture.size();
}

void SetCaption(IOScene *scene, const QString &text, int points, int w, int h)
{
    QGraphicsTextItem *caption = scene->TextItem();
    caption->setFont(QFont(QStringLiteral("微软雅黑"), points));
    caption->setPlainText(text);
    caption->setZValue(caption->zValue() + 0.1);
    caption->setPos(0, h * 5 * 0.125);
    caption->setTextWidth(w);
    SetTextAlignment(caption, Qt::AlignCenter);
}

void Place(QGraphicsProxyWidget *proxy, const QRectF &rect)
{
    proxy->setMaximumSize(rect.size());
    proxy->setGeometry(rect);
}

} // namespace

void FormGPIO::UpdatePins2Sides(int pinCount)
{
    const QSize size = SetPackagePicture(pinScene, QStringLiteral(":images/zqv_24pin.png"), kTwoSidedPicture);
    SetCaption(pinScene, mcu ? mcu->name : QString(), 6, size.width(), size.height());

    const PinLayout layout = LayoutPins2Sides(pinCount, size.width(), size.height());
    if (!layout.valid) {
        qWarning("FormGPIO::UpdatePins2Sides: %s", layout.problem.toLocal8Bit().constData());
        return;
    }
    const qreal q = (size.width() / 2) * 1.3;
    qDebug() << "FormGPIO::UpdatePins2Sides" << q << q;
    for (const PinPlace &place : layout.places) {
        Place(pinButtons[place.slot], place.button);
        Place(pinLabels[place.slot], place.label);
        pinButtons[place.slot]->show();
        pinLabels[place.slot]->show();
    }
    shownPins = layout.places.size();
    ShowWholePackage(PinLayoutBounds(layout, size.width(), size.height()));
}

void FormGPIO::UpdatePins4Sides(int pinCount, bool reversed)
{
    const QSize size = SetPackagePicture(pinScene, QStringLiteral(":images/zqv_48pin.png"), kFourSidedPicture);
    SetCaption(pinScene, mcu ? mcu->name : QString(), 7, size.width(), size.height());

    const PinLayout layout = LayoutPins4Sides(pinCount, size.width(), size.height(), reversed);
    if (!layout.valid) {
        qWarning("FormGPIO::UpdatePins4Sides: %s", layout.problem.toLocal8Bit().constData());
        return;
    }
    std::copy(layout.sidePins, layout.sidePins + 4, sidePins);
    for (const PinPlace &place : layout.places) {
        Place(pinButtons[place.slot], place.button);
        Place(pinLabels[place.slot], place.label);
        PinItem *pin = pinItems[place.slot];
        pin->reversed = reversed;
        pin->SetSideCounts(sidePins[0], sidePins[1], sidePins[2], sidePins[3]);
        PinButton(place.slot)->update();
        PinLabel(place.slot)->update();
        pinButtons[place.slot]->show();
        pinLabels[place.slot]->show();
    }
    shownPins = layout.places.size();
    ShowWholePackage(PinLayoutBounds(layout, size.width(), size.height()));
}

void FormGPIO::ShowWholePackage(const QRectF &bounds)
{
    // The scene is only as large as the package: the places of a larger package drawn before
    // would otherwise stay scrollable.
    pinScene->setSceneRect(bounds);
    view->FitRect(bounds);
}

void FormGPIO::SetPinFont(QWidget *button, QWidget *label)
{
    if (!button || !label)
        return;
    QFont font;
    if (mcu && mcu->pinNum >= 100) {
        font = QFont(QStringLiteral("微软雅黑"), 4);
    } else {
        font = QApplication::font();
        // The application font may be sized in pixels; shrink whichever unit it uses.
        if (font.pointSizeF() > 1)
            font.setPointSizeF(font.pointSizeF() - 1);
        else if (font.pixelSize() > 1)
            font.setPixelSize(font.pixelSize() - 1);
    }
    // Unchanged fonts are left alone: setting one re-lays out the pin's proxy.
    if (button->font() != font)
        button->setFont(font);
    if (label->font() != font)
        label->setFont(font);
}

void FormGPIO::RefreshPinFonts()
{
    for (int i = 0; i < PinSlotCount; ++i) {
        CMyButton *button = PinButton(i);
        CMyLabel *label = PinLabel(i);
        if (!button || !label)
            continue;
        SetPinFont(button, label);
        button->update();
        label->update();
    }
}
