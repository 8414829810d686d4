/*
 * Converts between clock counts and frequencies, periods or filter times by stateless arithmetic
 * with 32-bit results.
 */
#include "clockrules.h"

#include "pages/framework/mainclock.h"

#include <cmath>
#include <limits>

quint32 ShiftExponent(quint32 exponent)
{
    return qMin<quint32>(exponent, 31);
}

quint32 CountOfFreq(qint64 clock, quint32 freq, quint32 factor)
{
    // Widened before the multiplication, as 3000000000 times 2 would wrap in 32 bits.
    return DivideClock(clock, quint64(freq) * factor);
}

quint32 FreqOfThreshold(qint64 clock, quint32 th, quint32 exponent, quint32 factor)
{
    // th < 2^32 and a shift of at most 31 times 2 stay below 2^64.
    return DivideClock(clock, (quint64(th) << ShiftExponent(exponent)) * factor);
}

quint32 CountOfPeriod(qint64 clock, float periodUs)
{
    // Written as a negation so that a NaN period also gives 0.
    if (!(periodUs > 0.0f) || clock <= 0)
        return 0;
    // Adding 0.5 before floor rounds to the nearest count: 2.5 us at 1 MHz gives 3.
    const double count = std::floor(double(clock) * double(periodUs) / 1000000.0 + 0.5);
    // Clamped while still a double: converting an out-of-range double is undefined.
    constexpr double top = double(std::numeric_limits<quint32>::max());
    if (!(count >= 0.0))
        return 0;
    return count >= top ? std::numeric_limits<quint32>::max() : quint32(count);
}

quint32 FilterUsOfCycles(qint64 clock, quint32 cycles)
{
    // A negative clock becomes a divisor of 0, which is left to DivideClock.
    return DivideClock(qint64(cycles) * 1000000, quint64(qMax<qint64>(clock, 0)));
}

quint32 FilterCyclesOfUs(qint64 clock, quint32 microseconds)
{
    // Whole megahertz only: 72500000 counts as 72, so 10 us gives 720 cycles, and a clock below 1
    // MHz gives 0.
    const qint64 megahertz = clock / 1000000;
    if (megahertz <= 0)
        return 0;
    return SaturateU32(quint64(microseconds) * quint64(megahertz));
}

quint32 ReadUnsigned(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok ? quint32(value) : 0;
}
