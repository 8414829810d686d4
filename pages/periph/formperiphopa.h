#pragma once

// The operational amplifier page: gain, output routing and input/output pins, and the motor
// current labels of the pins it amplifies.

#include "formperiphnoirq.h"

class FormPeriphOpa : public FormPeriphNoIrq
{
    Q_OBJECT

public:
    explicit FormPeriphOpa(QWidget *parent = nullptr);

    QStringList GenInitCode() override;
    QStringList UserLabelChoices() const override;
};
