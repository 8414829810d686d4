#pragma once

// The comparator page: inputs, filter, hysteresis and the comparator's pins.

#include "formperiphnoirq.h"

class FormPeriphCmp : public FormPeriphNoIrq
{
    Q_OBJECT

public:
    explicit FormPeriphCmp(QWidget *parent = nullptr);

    QStringList GenInitCode() override;
};
