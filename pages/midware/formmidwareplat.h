#pragma once

// The motor-control platform page. It has no code of its own in the init, example or
// interrupt functions; on request it maps the project's other pages and the pins' motor
// labels ("M0_BEMF_A", ...) to the defines of the platform interface header: which peripheral
// instances each motor uses, the main clock, op-amp gains, DAC voltages, MCPWM timing, and per
// motor the ADC channels, data reads and PWM ports of its signals.

#include "pages/framework/formmidwarecommon.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class FormGPIO;

class FormMidwarePlat : public FormMidwareCommon
{
    Q_OBJECT

public:
    // An EPWM block and the fail input (0 or 1) its break-fail flags name.
    struct BreakFailGroup
    {
        QString name;
        int failIndex = 0;
    };

    // The signals a motor label names after its "M0_" or "M1_", as the ADC, OPA and MCPWM
    // pages offer them (spelled so).
    static const QStringList CurrentSignals;
    static const QStringList VoltageSignals;
    static const QStringList PwmSignals;

    explicit FormMidwarePlat(QWidget *parent = nullptr);
    ~FormMidwarePlat() override;

    void InitGPIOTree(QTreeWidget *tree) override;
    // The page contributes no init or example function: all four are empty.
    QString InitFuncName() const override;
    QString InitFuncHead() const override;
    QString ExampleFuncName() const override;
    QString ExampleFuncHead() const override;

    // The body of ZQVconfig_interface.h, rebuilt from the current state of every page and pin.
    QStringList GenerateInterfaceDefines();
    // One "ZQVCFG_" define of key ("0" without a value), or a blank line for an empty key.
    void WriteDefine(QStringList &out, const QString &key) const;

    // --- The mapping, in the order the header build runs it.
    void CollectMotorPeriphs();
    void CollectValues();
    void WritePeriphUse(const QString &motor);
    void MapOpaGain(const QString &opa);
    void MapDacVoltage(const QString &dac);
    void MapMcpwmTiming(const QString &mcpwm);
    void MapCurrentChannels();
    void MapVoltageChannels();
    void MapAdcSequences();
    void WriteAdcDataMacros(const QString &label, const QMap<QString, QString> &channels,
                            const QMap<QString, QString> &sequences);
    void MapPwmPorts();
    bool IsDualMotorSeries() const;
    QList<BreakFailGroup> MapBreakFailIrqs() const;

    // Peripheral ids each motor slot may use, as the slot's "m<i>_periphs" options list them,
    // without "HAL_".
    QVector<QStringList> motorPeriphs;
    QMap<QString, QString> defineValues;
    QMap<QString, QString> defineComments;
    int motorCount = 4;

private:
    // The pin page that owns this page; null for a page made on its own.
    FormGPIO *PinPage() const;
    QList<GpioConfig> PinRecords() const;
    QString PeriphParam(const QString &page, const QString &param) const;
    QString SeriesName() const;
    // "M0", and "M1" on the dual-motor series.
    QStringList Motors() const;
    // Label -> number of the first pin per label whose function matches (a later pin wins),
    // then one entry per motor label: the value format filled with it, or "NULL".
    void MapLabelledPins(const QString &afPrefix, const QString &pattern, int group, const QStringList &signalNames,
                         const QString &keySuffix, const QString &valueFormat);
};
