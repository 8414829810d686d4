#pragma once

// The whole configuration against the rules of project/configrules.h, as the generation run
// checks it before it writes anything: the values of every page that generates code, the pins,
// and the interrupt priorities.

#include "project/configrules.h"

// One value the rules refuse, and where it is.
struct ConfigFinding
{
    QString page;          // the record's name ("RTOS", "HAL_TIMER_0"); "gen" for the generation settings
    QString path;          // as validate-config names it: "midwares[RTOS].tasks[1].name"
    int field = -1;        // a ConfigRules::Refusal::Id of a field name; -1 for a parameter, named by paramName
    QString paramName;
    int row = -1;          // the task or FIFO row, from 0; -1 for other values
    QString value;
    ConfigRules::Refusal reason;

    // "RTOS / 任务名称 第2行 = "my task": reason", in the interface language.
    QString Text() const;
    // "midwares[RTOS].tasks[1].name = "my task": reason", for MCP answers.
    QString English() const;
};

// One function on several pins, or a pin holding a function it does not offer.
struct PinConflict
{
    QString function;
    QStringList pins;
    bool shared = true;

    ConfigRules::Refusal Reason() const;
};

// Activated peripherals that share one interrupt handler but give it different priorities.
struct IrqPriorityClash
{
    QString handler;
    QStringList pages;
    QStringList priorities; // one per page

    ConfigRules::Refusal Reason() const;
};

namespace ConfigRules {

// The IDE, the parameters of every activated page, the RTOS tasks while RTOS is activated and
// the KFIFO buffers while KFIFO is, in that order; nothing when every value passes.
QList<ConfigFinding> CheckConfiguration(const GenSettings &settings, const QList<PeriphConfig> &periphs,
                                        const QList<MidwareConfig> &midwares, const MCUModel *mcu);
// Functions other than the plain GPIO directions carried by more than one pin (pins in record
// order), then pins whose function is none of the pin's own, in record order.
QList<PinConflict> FindPinConflicts(const QList<GpioConfig> &pins, const MCUModel *mcu);
// Activated peripherals that share an interrupt handler and give it different "priority" values,
// one per handler in handler order.
QList<IrqPriorityClash> IrqPriorityClashes(const QList<PeriphConfig> &periphs, const MCUModel *mcu);

} // namespace ConfigRules
