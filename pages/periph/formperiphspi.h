#pragma once

// The SPI page: rate, mode, the four pins, and a full-duplex transfer example.

#include "pages/framework/formperiphcommon.h"

class FormPeriphSpi : public FormPeriphCommon
{
    Q_OBJECT

public:
    explicit FormPeriphSpi(QWidget *parent = nullptr);

    QStringList GenInitCode() override;
    QStringList GenExampleCode() override;
};
