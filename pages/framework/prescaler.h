#pragma once

// Prescaler choice of the timer-like peripherals: halve the count until the counter holds it,
// one exponent step per halving, within the series' limits.

#include "project/tables.h"

#include <QtGlobal>

// One counter. Beyond the largest exponent the slowest setting (maxDiv, maxCount) is taken.
void CalcClockDiv(const ClockDivLimit &limit, quint32 raw, quint32 &count, quint32 &exponent);

// Two counters sharing one prescaler. Beyond the largest exponent the exponent is clamped and
// the counts stay as halved.
void CalcPairClockDiv(const ClockDivLimit &limit, quint32 a, quint32 b, quint32 &countA, quint32 &countB,
                      quint32 &exponent);
