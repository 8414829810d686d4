/*
 * Halves counts by right shifts, which drop the remainder, and counts the shifts as the exponent;
 * a negative maxDiv acts as 0.
 */
#include "prescaler.h"

void CalcClockDiv(const ClockDivLimit &limit, quint32 raw, quint32 &count, quint32 &exponent)
{
    const quint32 maxDiv = quint32(qMax(limit.maxDiv, 0));
    count = raw;
    exponent = 0;
    // With maxCount 65535, raw 200000 becomes 100000, then 50000, at exponent 2.
    while (count > limit.maxCount) {
        count >>= 1;
        ++exponent;
    }
    if (exponent > maxDiv) {
        exponent = maxDiv;
        count = limit.maxCount;
    }
}

void CalcPairClockDiv(const ClockDivLimit &limit, quint32 a, quint32 b, quint32 &countA, quint32 &countB,
                      quint32 &exponent)
{
    const quint32 maxDiv = quint32(qMax(limit.maxDiv, 0));
    countA = a;
    countB = b;
    exponent = 0;
    // Both counts shift together, even one that already fits, to keep their ratio.
    while (countA > limit.maxCount || countB > limit.maxCount) {
        countA >>= 1;
        countB >>= 1;
        ++exponent;
    }
    if (exponent > maxDiv)
        exponent = maxDiv;
}
