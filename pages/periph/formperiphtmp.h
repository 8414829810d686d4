#pragma once

// The temperature sensor page. Its "adc_ch" names the ADC slot that converts the sensor, found
// on the ADC pages whenever the values are collected or the page is shown; the example reads
// the temperature from that slot.

#include "formperiphnoirq.h"

class FormPeriphTmp : public FormPeriphNoIrq
{
    Q_OBJECT

public:
    explicit FormPeriphTmp(QWidget *parent = nullptr);

    void RefreshLinkedParams() override;
    QStringList GenInitCode() override;
    QStringList GenExampleCode() override;

    // "adc_ch" while no ADC page samples the sensor.
    static QString NotConfiguredText();
};
