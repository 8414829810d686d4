#pragma once

// Base of every peripheral page: one peripheral instance of the selected MCU, its parameter
// and GPIO trees, the names and heads of its generated functions and the line builders and
// prescaler calculations the peripheral pages share.

#include "formbase.h"

#include "chipmodel.h"
#include "project/tables.h"

class FormPeriph : public FormBase
{
    Q_OBJECT

public:
    explicit FormPeriph(QWidget *parent = nullptr);
    ~FormPeriph() override;

    // Makes the page class of the model's kind (MakePeriphPage), copies the model in and sets
    // the trees up.
    static FormPeriph *CreatePage(QWidget *parent, const PeriphModel &model);
    // CreatePage, then the MCU, the pin labels, the parameter tree and the GPIO tree: the page as
    // the pin page shows it.
    static FormPeriph *CreateReadyPage(QWidget *parent, const PeriphModel &model, MCUModel *mcu,
                                       const PinLabelLookup &pinLabels = PinLabelLookup());

    QString ModuleName() const override;
    void ReloadParams() override;
    QList<ParamModel> ParamList() const override;

    // --- Appended to the page virtual interface, in this slot order.
    // Interrupt handler name and head; empty when the page has no handler.
    virtual QString IrqFuncName() const;
    virtual QString IrqFuncHead() const;
    virtual QString IrqExampleName() const;
    virtual QString IrqExampleHead() const;
    virtual QStringList IrqExampleBody();
    virtual int Polarity() const;
    virtual quint32 Threshold() const;
    virtual void SetThreshold(quint32 value);
    virtual quint32 Freq() const;

    void BuildParamTree();
    void FillGPIOTree();

    QString InitFuncName() const;
    QString InitFuncHead() const;
    QString ExampleFuncName() const;
    QString ExampleFuncHead() const;

    // The instance id first, then the further arguments.
    void AppendInstanceCall(QStringList &lines, const QString &function, const QStringList &args = {}) const;
    // A blank line, one HAL_<source>Enable per "ie" source and the module enable with "priority";
    // nothing when "ie" names no source.
    void AppendIrqEnable(QStringList &lines) const;
    // function(instance, HAL_GPIO_<pin>); with the pin's board label as a comment. Nothing for no pin.
    void AppendGPIOCall(QStringList &lines, const QString &function, const QString &gpioName) const;
    // AppendGPIOCall for the pin of each function suffix (GetModuleGPIO), in the given order.
    void AppendGPIOCalls(QStringList &lines, const QString &function, const QStringList &suffixes) const;
    // The pins of the function suffixes, "" for each function without one.
    QStringList ModuleGPIOs(const QStringList &suffixes) const;

    // Within this instance's row of TimerDivLimits (exponent 7, any count without one).
    void CalcClockDiv(quint32 raw, quint32 &count, quint32 &exponent) const;
    void CalcPairClockDiv(quint32 a, quint32 b, quint32 &countA, quint32 &countB, quint32 &exponent) const;
    ClockDivLimit DivLimit() const;

    // Accessors of the timer-like pages; writes notify nobody.
    quint32 Div() const;
    void SetDiv(quint32 value);
    void SetFreq(quint32 value);
    // Microseconds with at most two decimals: 20.5, 20, 0.
    void SetPeriod(float microseconds);
    // The text SetPeriod writes.
    static QString PeriodText(float microseconds);

    PeriphModel periph;

protected:
    // "name" read as an unsigned decimal; 0 when missing or no number.
    quint32 UnsignedParam(const QString &name) const;
};
