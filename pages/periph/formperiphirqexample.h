#pragma once

// The common form for peripherals whose interrupt handler calls an example function of its own
// (CAN, UART): the name and head of that function; each page writes the body.

#include "pages/framework/formperiphcommon.h"

class FormPeriphIrqExample : public FormPeriphCommon
{
    Q_OBJECT

public:
    explicit FormPeriphIrqExample(QWidget *parent = nullptr);

    QString IrqExampleName() const override;
    QString IrqExampleHead() const override;
};
