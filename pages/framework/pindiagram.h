#pragma once

// One package pin of the pin diagram: its record (PinItem), its button and its label, and the
// style-sheet helpers that colour and frame pin buttons.

#include "chipmodel.h"

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>

class CMyButton;
class CMyLabel;
class QTreeWidget;

// Sides are numbered 1 bottom, 2 right, 3 top, 4 left; 0 is no side.
class PinItem
{
public:
    CMyButton *button = nullptr; // not owned
    CMyLabel *label = nullptr;   // not owned
    QString color = QStringLiteral("white");
    QList<GPIOModel> gpios;
    QString gpio;
    QString af = QStringLiteral("NULL");
    QString mode = QStringLiteral("NULL");
    QString initValue = QStringLiteral("NULL");
    QString userLabel;
    int index = -1;
    int pinCount = 0;
    int sides = 4;
    QString mcuName = QStringLiteral("NULL");
    int sideCounts[4] = {0, 0, 0, 0};
    bool reversed = false;

    int Index() const { return index; }
    QString AF() const { return af; }
    QString Mode() const { return mode; }
    QString InitValue() const { return initValue; }
    void SetColor(const QString &value) { color = value; }
    void SetMode(const QString &value) { mode = value; }
    void SetInitValue(const QString &value) { initValue = value; }
    void SetButton(CMyButton *widget) { button = widget; }
    void SetLabel(CMyLabel *widget) { label = widget; }
    void SetIndex(int slot, int count);
    void SetMcuName(const QString &name) { mcuName = name; }
    void SetGPIOs(const QList<GPIOModel> &list) { gpios = list; }
    void SetSideCounts(int s1, int s2, int s3, int s4);

    // Back to the defaults; the layout's sides, MCU name, side counts and direction stay.
    void Reset();
    // Drops the function; the user label stays.
    void ClearAF();
    // Selects a bonded GPIO and one of its functions ("NULL" or empty: the GPIO alone). A GPIO
    // the pin lacks, or a function the GPIO does not offer, leaves the pin unchanged.
    void SelectAF(const QString &gpioName, const QString &function);

    QStringList GpioNames() const;
    // The button's text: the pin's GPIO names, or its number for a pin the chip database names
    // nothing for, so no pin of the package stands blank.
    QString ButtonText() const;
    bool HasGPIO(const QString &name) const;
    bool HasPortGPIO() const;
    bool HasAF() const { return af != QLatin1String("NULL"); }

    int Side() const;
    bool IsBottom() const { return Side() == 1; }
    bool IsTop() const { return Side() == 3; }
    bool IsSideways() const { const int s = Side(); return s == 2 || s == 4; }

    // White without a function, green for the plain GPIO directions, yellow otherwise; a pin
    // without GPIOs keeps its colour.
    void UpdateColor();
    // Repaints the label and puts the colour into the button's style sheet.
    void Refresh();

    // What the pin's label shows (the user label, or the function and its modes), after the
    // name of the GPIO that carries it when the pin is bonded to several.
    QString LabelText() const;
};

// The pin's button: the bonded GPIO names, turned to the package side.
class CMyButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CMyButton(QWidget *parent = nullptr);
    ~CMyButton() override;

    void SetPinItem(PinItem *pin);

    PinItem *pinItem = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The pin's label: user label or function, turned to the package side.
class CMyLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CMyLabel(QWidget *parent = nullptr);
    ~CMyLabel() override;

    void SetPinItem(PinItem *pin);

    PinItem *pinItem = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Replaces every background-color part of the widget's style sheet.
void SetStyleBackground(QWidget *widget, const QString &color);
// Thick magenta frame for the selected pin; back to the thin grey frame when off.
void SetStyleSelected(QWidget *widget, bool on);
// Marks a highlighted pin as used (green frame).
void SetStyleUsed(QWidget *widget);

// Column 2 of the first top-level item whose column 0 is name; "" when none.
QString FindTreeItemText(QTreeWidget *tree, const QString &name);
