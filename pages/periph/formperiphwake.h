#pragma once

// The wake-up page: parameters and interrupt handler only; it writes no init or example code.

#include "pages/framework/formperiphcommon.h"

class FormPeriphWake : public FormPeriphCommon
{
    Q_OBJECT

public:
    explicit FormPeriphWake(QWidget *parent = nullptr);
};
