#pragma once

// The RTT middleware page: rtt_debug.h with the project's print and write macros, the set-up
// of the data channel and an example that streams a small record of test values over it.

#include "pages/framework/formmidwarecommon.h"

#include <QStringList>

class FormMidwareRtt : public FormMidwareCommon
{
    Q_OBJECT

public:
    explicit FormMidwareRtt(QWidget *parent = nullptr);
    ~FormMidwareRtt() override;

    QStringList GenInitCode() override;
    // Empty when "ch1_desc" holds no complete field.
    QStringList GenExampleCode() override;
    void InitGPIOTree(QTreeWidget *tree) override;

    // The 45 body lines of rtt_debug.h.
    QStringList GenDebugHeader() const;

    // The C types of the data record a description names: pairs of a type letter and a byte
    // count ("i2u4f4"); an unknown letter gives an empty type, an unpaired last character
    // nothing.
    static QStringList RecordFieldTypes(const QString &desc);
};
