#pragma once

// The clock page: its "mclk" choice sets the MCU main clock, announced to the other pages by
// the main-clock event, and gives the clock call of the generated initialisation. It has no
// interrupt handler.

#include "pages/framework/formperiphcommon.h"

class FormPeriphClk : public FormPeriphCommon
{
public:
    explicit FormPeriphClk(QWidget *parent = nullptr);

    void OnParamChanged(const ParamModel &param, const QString &value) override;
    QStringList GenInitCode() override;
    QString IrqFuncName() const override;
    QString IrqFuncHead() const override;
};

// The megahertz of a "mclk" value: the text after its last "_" without "MHZ"; 0 when no number.
qint64 MainClockHertz(const QString &mclk);
