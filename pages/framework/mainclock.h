#pragma once

// The MCU main clock and the integer rules every clock-derived value follows.

#include <QtGlobal>

class QObject;

// Main clock in hertz, 0 until the clock page sets it. Only the clock page writes it (and then
// calls PostMainClockChanged); clock-derived pages and dialogs read it.
extern qint64 g_mcuMainClock;

// The event type PostMainClockChanged posts.
constexpr int MainClockChangedEvent = 2010;

// Where MainClockChangedEvent goes: the main window names itself when it is built, and has the
// pin page tell every peripheral page to recompute when the event arrives. A listener that is
// destroyed is forgotten.
void SetMainClockListener(QObject *listener);

// Posts MainClockChangedEvent to the listener; nothing when there is none.
void PostMainClockChanged();

// Clamps a wide intermediate into a 32-bit unsigned field: negatives become 0, too large values
// the field's maximum.
quint32 SaturateU32(qint64 value);
quint32 SaturateU32(quint64 value);

// numerator / divisor for counts, frequencies and thresholds: 0 when the divisor is 0, the
// quotient saturated to 32 bits. The divisor is taken wide so that products such as 2 * f or
// th * 2^div * 2 never wrap before they divide.
quint32 DivideClock(qint64 numerator, quint64 divisor);

// Period in microseconds of a frequency in hertz, 0 for frequency 0.
float PeriodUs(quint32 freq);
