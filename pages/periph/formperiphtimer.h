#pragma once

// A general timer's page: frequency, period, threshold and prescaler kept consistent with the
// main clock, the PWM dialog for its channel counts, and its init lines.

#include "pages/framework/formperiphcommon.h"

class FormPeriphTimer : public FormPeriphCommon
{
    Q_OBJECT

public:
    explicit FormPeriphTimer(QWidget *parent = nullptr);

    void SetParamValues(const PageConfig &record) override;
    void RecalcDerived() override;
    void OnParamChanged(const ParamModel &param, const QString &value) override;
    bool EditSpecialParam(const QString &kind, const ParamModel &param, const QString &value, QString &output) override;
    QStringList GenInitCode() override;
    QStringList DerivedParams() const override;

private:
    // Period, threshold and prescaler of a frequency (all 0 for frequency 0).
    void WriteDerivedOf(quint32 freq);
};
