#pragma once

// The page of one motor-control PWM instance: its frequency, threshold, prescaler and period
// kept consistent with the main clock (shared with the paired instance "B"/"B_1"), the
// waveform and ADC sampling-point dialogs for its curve parameters, the motor phase labels
// for its pins and the body of the instance's init function.

#include "pages/framework/formperiphcommon.h"

class FormPeriphMcpwm : public FormPeriphCommon
{
    Q_OBJECT

public:
    explicit FormPeriphMcpwm(QWidget *parent = nullptr);

    void SetParamValues(const PageConfig &record) override;
    void RecalcDerived() override;
    void OnParamChanged(const ParamModel &param, const QString &value) override;
    bool EditSpecialParam(const QString &kind, const ParamModel &param, const QString &value, QString &output) override;
    QString SpecialParamTip(const ParamModel &param, const QString &value) const override;
    QStringList GenInitCode() override;
    QStringList UserLabelChoices() const override;
    QStringList DerivedParams() const override;

    // Threshold, prescaler and period from the frequency; on both pages of a pair.
    void RecalcFromFreq();

private:
    QString SeriesName() const;
    // "polarity" or "swap" of this page's kind in the MCU's database; invalid without an MCU.
    ParamModel CurveParam(const QString &name) const;
    bool EditCurve(const ParamModel &param, const QString &value, QString &output);
    bool EditAdcTrigger(const ParamModel &param, const QString &value, QString &output);
};
