#pragma once

// The Hall sensor timer's page: frequency, threshold and prescaler, and the input filter in
// main-clock cycles and in microseconds, kept consistent with the main clock.

#include "pages/framework/formperiphcommon.h"

class FormPeriphHall : public FormPeriphCommon
{
public:
    explicit FormPeriphHall(QWidget *parent = nullptr);

    void SetParamValues(const PageConfig &record) override;
    void RecalcDerived() override;
    void OnParamChanged(const ParamModel &param, const QString &value) override;
    QStringList GenInitCode() override;
    QStringList DerivedParams() const override;

private:
    // Threshold and prescaler of a frequency (0 and 0 for frequency 0).
    void WriteThresholdOf(quint32 freq);
};
