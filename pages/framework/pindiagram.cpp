/*
 * Models a chip pin and paints it. PinItem holds the pin's GPIOs, chosen function and colour;
 * CMyButton draws its number or GPIO names and CMyLabel its function text, both turned to suit the
 * side the pin is on. SetPinItem links widget and pin both ways: the widgets read the pin when
 * they paint, and Refresh reaches the widgets from the pin. After a change of function,
 * UpdateColor has to run before Refresh for the button to show the new colour. The style functions
 * edit the style sheet as text and depend on its exact wording.
 */
#include "pindiagram.h"

#include <QPainter>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// Turns the painter so that text runs along the pin's side and returns the rectangle, in the
// turned coordinates, that the widget covers. Side 0 draws nothing.
bool PrepareSidePainter(QPainter &painter, const QWidget *widget, int side, QRect &area)
{
    const int w = widget->width();
    const int h = widget->height();
    // The origin moves to the centre, so that the rotation turns the text about the middle of the
    // widget.
    painter.translate(w / 2, h / 2);
    switch (side) {
    case 3:
        painter.rotate(270);
        // A quarter turn swaps width and height: a widget 20 wide and 60 high is covered by a
        // rectangle at (-30, -10), 60 wide and 20 high.
        area = QRect(-h / 2, -w / 2, h, w);
        return true;
    case 1:
        painter.rotate(90);
        area = QRect(-h / 2, -w / 2, h, w);
        return true;
    case 2:
    case 4:
        area = QRect(-w / 2, -h / 2, w, h);
        return true;
    default:
        return false;
    }
}

} // namespace

// The slot counts from 0; ButtonText shows it plus one.
void PinItem::SetIndex(int slot, int count)
{
    index = slot;
    pinCount = count;
}

void PinItem::SetSideCounts(int s1, int s2, int s3, int s4)
{
    sideCounts[0] = s1;
    sideCounts[1] = s2;
    sideCounts[2] = s3;
    sideCounts[3] = s4;
}

// Clears the pin's contents and its links to the widgets, but leaves sides, reversed and the side
// counts alone. A widget linked before still points to this pin.
void PinItem::Reset()
{
    button = nullptr;
    label = nullptr;
    color = QStringLiteral("white");
    gpios.clear();
    gpio.clear();
    // The text "NULL" stands for no choice, and the comparisons in this class test for exactly
    // that text.
    af = QStringLiteral("NULL");
    mode = QStringLiteral("NULL");
    initValue = QStringLiteral("NULL");
    userLabel.clear();
    index = -1;
    pinCount = 0;
}

// Drops the chosen function but keeps the GPIO list, the user label and the colour, so UpdateColor
// is needed to get back to white.
void PinItem::ClearAF()
{
    gpio.clear();
    af = QStringLiteral("NULL");
    mode = QStringLiteral("NULL");
    initValue = QStringLiteral("NULL");
}

// Takes effect only if this pin has the GPIO and that GPIO offers the function; otherwise the
// earlier selection stays. An empty or "NULL" function selects the GPIO alone.
void PinItem::SelectAF(const QString &gpioName, const QString &function)
{
    for (const GPIOModel &model : qAsConst(gpios)) {
        if (model.name != gpioName)
            continue;
        if (function.isEmpty() || function == QLatin1String("NULL")) {
            gpio = gpioName;
            af = QStringLiteral("NULL");
            return;
        }
        for (const AFModel &candidate : model.afs) {
            if (candidate.name == function) {
                gpio = gpioName;
                af = function;
                return;
            }
        }
    }
}

QStringList PinItem::GpioNames() const
{
    QStringList names;
    for (const GPIOModel &model : gpios)
        names.append(model.name);
    return names;
}

QString PinItem::ButtonText() const
{
    // A pin without GPIOs shows its number counted from 1, or nothing while its index is unset.
    if (gpios.isEmpty())
        return index >= 0 ? QString::number(index + 1) : QString();
    return GpioNames().join(QLatin1Char(','));
}

bool PinItem::HasGPIO(const QString &name) const
{
    for (const GPIOModel &model : gpios) {
        if (model.name == name)
            return true;
    }
    return false;
}

bool PinItem::HasPortGPIO() const
{
    for (const GPIOModel &model : gpios) {
        if (model.group >= 0 && model.pad >= 0)
            return true;
    }
    return false;
}

// Works out the side from the index; 0 means the pin has no place and nothing is painted. With 64
// pins, four sides and no side counts, each side gets 16: index 20 lies on side 2, and with
// reversed set it becomes 43, on side 3.
int PinItem::Side() const
{
    if (index < 0)
        return 0;
    if (sides == 4) {
        int s[4] = {sideCounts[0], sideCounts[1], sideCounts[2], sideCounts[3]};
        // An even split stands in when no side counts are set and the pins divide by four.
        if (s[0] == 0 && s[1] == 0 && s[2] == 0 && s[3] == 0 && pinCount % 4 == 0)
            s[0] = s[1] = s[2] = s[3] = pinCount / 4;
        const int p = reversed ? pinCount - 1 - index : index;
        if (p < 0)
            return 0;
        if (p < s[0])
            return 1;
        if (p < s[0] + s[1])
            return 2;
        if (p < s[0] + s[1] + s[2])
            return 3;
        // The last side takes whatever remains up to pinCount, without consulting its own count.
        if (p < pinCount)
            return 4;
        return 0;
    }
    if (sides == 2) {
        // The first half lies on side 4 and the rest on side 2: of 8 pins, 0 to 3 and 4 to 7.
        if (index < pinCount / 2)
            return 4;
        if (index < pinCount)
            return 2;
    }
    return 0;
}

void PinItem::UpdateColor()
{
    // A pin without GPIOs keeps the colour it has.
    if (gpios.isEmpty())
        return;
    if (af == QLatin1String("NULL"))
        color = QStringLiteral("white");
    else if (af.startsWith(QLatin1String("GPIO")))
        color = QStringLiteral("rgb(0,255,0)");
    else
        color = QStringLiteral("rgb(255,255,0)");
}

void PinItem::Refresh()
{
    if (label)
        label->update();
    if (button)
        SetStyleBackground(button, color);
}

QString PinItem::LabelText() const
{
    const bool hasFunction = af != QLatin1String("NULL");
    // A pin bonded to several GPIOs names the one that carries the function.
    const QString carrier = hasFunction && gpios.size() > 1 && !gpio.isEmpty() ? gpio + QStringLiteral(": ") : QString();
    // A user label replaces the function name and the modes, but shows only while a function is
    // chosen.
    if (!userLabel.isEmpty() && hasFunction)
        return carrier + userLabel;
    QString text = hasFunction ? carrier + af : QString();
    const QString modeText = mode == QLatin1String("NULL") ? QString() : mode;
    // Skipping empty parts makes an unset mode an empty list, so nothing is appended for it.
    QStringList modes = modeText.split(QLatin1Char(','), Qt::SkipEmptyParts);
    modes.removeAll(QStringLiteral("PODE"));
    if (!modes.isEmpty())
        text += QStringLiteral("  ") + modes.join(QLatin1Char(','));
    return text;
}

CMyButton::CMyButton(QWidget *parent)
    : QPushButton(parent)
{
    setFlat(false);
    // The double spaces matter: SetStyleSelected and SetStyleUsed search for " border-color: gray;
    // " and " border-width: 1px; ", each with a space at both ends, so the spacing has to stay.
    setStyleSheet(QStringLiteral(" border-color: gray;  border-width: 1px;  border-radius: 6px;  border-style: solid;  "
                                 "background-color: white"));
}

CMyButton::~CMyButton() = default;

void CMyButton::SetPinItem(PinItem *pin)
{
    pinItem = pin;
    // The link back is what lets PinItem::Refresh repaint this button.
    if (pin)
        pin->button = this;
}

void CMyButton::paintEvent(QPaintEvent *event)
{
    // The base class paints the background first, so the pin's text ends up on top.
    QPushButton::paintEvent(event);
    if (!pinItem)
        return;
    QPainter painter(this);
    // The pin colours are all light, in every theme.
    painter.setPen(Qt::black);
    QRect area;
    if (PrepareSidePainter(painter, this, pinItem->Side(), area))
        painter.drawText(area, Qt::AlignCenter, pinItem->ButtonText());
}

CMyLabel::CMyLabel(QWidget *parent)
    : QLabel(parent)
{
    // On the diagram's own background, in the theme's text colour, so that it reads in every theme.
    setStyleSheet(QStringLiteral(" background-color: transparent"));
}

CMyLabel::~CMyLabel() = default;

void CMyLabel::SetPinItem(PinItem *pin)
{
    pinItem = pin;
    if (pin)
        pin->label = this;
}

void CMyLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!pinItem)
        return;
    QPainter painter(this);
    QRect area;
    const int side = pinItem->Side();
    if (!PrepareSidePainter(painter, this, side, area))
        return;
    // Every label starts at its pin: on the left side that is its right end.
    const Qt::Alignment align = side == 4 ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | (side == 1 ? Qt::AlignBottom : Qt::AlignVCenter);
    // Alignment applies in the turned coordinates, where left is the start of the text.
    painter.drawText(area, int(align), pinItem->LabelText());
}

namespace {

// Every setStyleSheet re-polishes the widget; a pin repainted in its own colour skips that.
void ApplySheet(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

} // namespace

void SetStyleBackground(QWidget *widget, const QString &color)
{
    if (!widget)
        return;
    QStringList parts = widget->styleSheet().split(QLatin1Char(';'));
    for (QString &part : parts) {
        // Replaces the background entry and leaves the border entries as they are; a sheet without
        // one stays unchanged.
        if (part.contains(QLatin1String("background-color")))
            part = QStringLiteral(" background-color: ") + color;
    }
    ApplySheet(widget, parts.join(QLatin1Char(';')));
}

// Selecting turns a gray border magenta and thick, and leaves a green one green. Deselecting turns
// either colour back to thin gray.
void SetStyleSelected(QWidget *widget, bool on)
{
    if (!widget)
        return;
    QString sheet = widget->styleSheet();
    if (on) {
        sheet.replace(QLatin1String(" border-color: gray; "), QLatin1String(" border-color: magenta; "));
        sheet.replace(QLatin1String(" border-width: 1px; "), QLatin1String(" border-width: 3px; "));
    } else {
        sheet.replace(QLatin1String(" border-color: magenta; "), QLatin1String(" border-color: gray; "));
        sheet.replace(QLatin1String(" border-color: green; "), QLatin1String(" border-color: gray; "));
        sheet.replace(QLatin1String(" border-width: 3px; "), QLatin1String(" border-width: 1px; "));
    }
    ApplySheet(widget, sheet);
}

void SetStyleUsed(QWidget *widget)
{
    if (!widget)
        return;
    QString sheet = widget->styleSheet();
    // Only a magenta border turns green, so the widget has to be selected before it is marked as
    // used.
    sheet.replace(QLatin1String(" border-color: magenta; "), QLatin1String(" border-color: green; "));
    sheet.replace(QLatin1String(" border-width: 1px; "), QLatin1String(" border-width: 3px; "));
    ApplySheet(widget, sheet);
}

// Looks through the top-level items and returns column 2 of the first whose column 0 equals name,
// or an empty text if there is none.
QString FindTreeItemText(QTreeWidget *tree, const QString &name)
{
    if (!tree)
        return QString();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->text(0) == name)
            return item->text(2);
    }
    return QString();
}
