#pragma once

// The form all middleware page classes share, a parameter tree above a second tree, and the
// page of every middleware without a class of its own.

#include "formmidware.h"

class Ui_FormMidwareCommon;

class FormMidwareCommon : public FormMidware
{
    Q_OBJECT

public:
    explicit FormMidwareCommon(QWidget *parent = nullptr);
    ~FormMidwareCommon() override;

    void SetupTrees() override;

protected:
    Ui_FormMidwareCommon *ui = nullptr;
};
