#pragma once

// The DSP (math unit) page: enable, and a sine and cosine example.

#include "formperiphnoirq.h"

class FormPeriphDsp : public FormPeriphNoIrq
{
    Q_OBJECT

public:
    explicit FormPeriphDsp(QWidget *parent = nullptr);

    QStringList GenInitCode() override;
    QStringList GenExampleCode() override;
};
