#pragma once

// The DAC page: output routing, initial voltage, and a saw-tooth example.

#include "formperiphnoirq.h"

class FormPeriphDac : public FormPeriphNoIrq
{
    Q_OBJECT

public:
    explicit FormPeriphDac(QWidget *parent = nullptr);

    QStringList GenInitCode() override;
    QStringList GenExampleCode() override;
};
