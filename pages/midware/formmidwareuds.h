#pragma once

// The UDS middleware page: the diagnostic service's parameters and nothing else; it adds no
// code to the generated project.

#include "pages/framework/formmidwarecommon.h"

class FormMidwareUds : public FormMidwareCommon
{
    Q_OBJECT

public:
    explicit FormMidwareUds(QWidget *parent = nullptr);
    ~FormMidwareUds() override;

    // Kept as the form made it: one column headed "1", no rows, no editor.
    void InitGPIOTree(QTreeWidget *tree) override;
};
