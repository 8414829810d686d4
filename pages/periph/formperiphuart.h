#pragma once

// The UART page: rate, frame mode, polarity, the two pins, and the transmit and
// receive-interrupt examples.

#include "formperiphirqexample.h"

class FormPeriphUart : public FormPeriphIrqExample
{
    Q_OBJECT

public:
    explicit FormPeriphUart(QWidget *parent = nullptr);

    QStringList GenInitCode() override;
    QStringList GenExampleCode() override;
    QStringList IrqExampleBody() override;
};
