#pragma once

// The I2C page: rate, clock and data pins, the bus reset, and a write example.

#include "pages/framework/formperiphcommon.h"

class FormPeriphI2c : public FormPeriphCommon
{
    Q_OBJECT

public:
    explicit FormPeriphI2c(QWidget *parent = nullptr);

    QStringList GenInitCode() override;
    QStringList GenExampleCode() override;
};
