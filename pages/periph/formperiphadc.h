#pragma once

// The ADC page: trigger, reference, sampling quantities and the 20-position sampling sequence,
// the channel and trigger pins, and the motor signal labels of the pins it measures. The TMP
// page looks up its sensor's slot here.

#include "pages/framework/formperiphcommon.h"

class FormPeriphAdc : public FormPeriphCommon
{
    Q_OBJECT

public:
    static constexpr int SequenceLength = 20;

    explicit FormPeriphAdc(QWidget *parent = nullptr);

    QStringList GenInitCode() override;
    QStringList UserLabelChoices() const override;

    // The lowest sequence position that samples temperature sensor tmpIndex: this page's
    // instance id and "HAL_ADC_SAMP_SEQUENCE_<i>". False, outputs untouched, when none does.
    bool FindTmpSequence(const QString &tmpIndex, QString &adcName, QString &sequence) const;
};
