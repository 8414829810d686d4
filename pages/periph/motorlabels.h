#pragma once

// Board label choices for the pins that measure motor signals. Motor 1 exists only on the
// dual-motor series; the platform signal mapping finds the pins by exactly these texts.

#include <QStringList>

class MCUModel;

// "M0_" + each signal, and on a dual-motor series "---" and "M1_" + each signal.
QStringList MotorLabelChoices(const QStringList &motorSignals, const MCUModel *mcu);
