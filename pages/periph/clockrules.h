#pragma once

// The integer rules by which the timer-like pages (MCPWM, Hall, Timer) derive counts,
// frequencies and filter lengths from the main clock. Every product is formed in 64 bits, every
// division by a value that can be 0 gives 0, and results saturate to the 32-bit fields they go
// into, so no user value, stored file or MCP patch can crash a page or wrap a result.

#include <QString>
#include <QtGlobal>

// A prescaler exponent as a shift: values of 32 and more (from text, a file or MCP) count as 31.
quint32 ShiftExponent(quint32 exponent);

// clock / (freq * factor): the counter count of a frequency (factor 2 for the MCPWM's up-down
// counter, 1 for the Hall and Timer counters).
quint32 CountOfFreq(qint64 clock, quint32 freq, quint32 factor);

// clock / (th * 2^exponent * factor): the frequency of a threshold behind a prescaler.
quint32 FreqOfThreshold(qint64 clock, quint32 th, quint32 exponent, quint32 factor);

// clock * period / 1,000,000 to the nearest count, halves upward; 0 for a period not above 0.
quint32 CountOfPeriod(qint64 clock, float periodUs);

// Hall input filter: cycles * 1,000,000 / clock, and microseconds * (clock / 1,000,000) with
// the megahertz truncated first.
quint32 FilterUsOfCycles(qint64 clock, quint32 cycles);
quint32 FilterCyclesOfUs(qint64 clock, quint32 microseconds);

// The texts the pages read: unsigned decimal, 0 for text that is no such number.
quint32 ReadUnsigned(const QString &text);
