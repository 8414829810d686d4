#pragma once

// The quadrature encoder page: counter limit, counting mode, the index and channel pins, and a
// counter read example.

#include "pages/framework/formperiphcommon.h"

class FormPeriphQep : public FormPeriphCommon
{
    Q_OBJECT

public:
    explicit FormPeriphQep(QWidget *parent = nullptr);

    QStringList GenInitCode() override;
    QStringList GenExampleCode() override;
};
