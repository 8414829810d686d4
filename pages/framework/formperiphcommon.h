#pragma once

// The form all peripheral page classes share, a parameter tree above a GPIO tree, and the page
// of every peripheral kind without a class of its own.

#include "formperiph.h"

class Ui_FormPeriphCommon;

class FormPeriphCommon : public FormPeriph
{
    Q_OBJECT

public:
    explicit FormPeriphCommon(QWidget *parent = nullptr);
    ~FormPeriphCommon() override;

    void SetupTrees() override;

protected:
    Ui_FormPeriphCommon *ui = nullptr;
};
