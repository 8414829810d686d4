#pragma once

// The independent watchdog page: the reset time, and feeding it as the example.

#include "formperiphnoirq.h"

class FormPeriphIwdg : public FormPeriphNoIrq
{
    Q_OBJECT

public:
    explicit FormPeriphIwdg(QWidget *parent = nullptr);

    QStringList GenInitCode() override;
    QStringList GenExampleCode() override;
};
