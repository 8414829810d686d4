#pragma once

// The CAN page: bit rates, delay compensation, one accept-all filter, the two pins, and the
// transmit and receive-interrupt examples.

#include "formperiphirqexample.h"

class FormPeriphCan : public FormPeriphIrqExample
{
    Q_OBJECT

public:
    explicit FormPeriphCan(QWidget *parent = nullptr);

    QStringList GenInitCode() override;
    QStringList GenExampleCode() override;
    QStringList IrqExampleBody() override;
};
