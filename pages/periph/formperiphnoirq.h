#pragma once

// The common form for peripherals that raise no interrupt (TMP, OPA, CMP, DAC, IWDG, DSP):
// their instance gets no interrupt handler, whatever the chip database names.

#include "pages/framework/formperiphcommon.h"

class FormPeriphNoIrq : public FormPeriphCommon
{
    Q_OBJECT

public:
    explicit FormPeriphNoIrq(QWidget *parent = nullptr);

    QString IrqFuncName() const override;
    QString IrqFuncHead() const override;
};
