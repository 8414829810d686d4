/*
 * Turns field text, chart positions, clocks and times into 32-bit counts, clamping or falling back
 * to 0 instead of overflowing or dividing by zero.
 */
#include "waveformmath.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace Waveform {

int CountFromText(const QString &text)
{
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    bool ok = false;
    // "1 200" gives 1200; "12a" or a number beyond 32 bits fails to convert and gives 0.
    const int value = compact.toInt(&ok, 10);
    return ok ? value : 0;
}

int SaturateInt(qint64 value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

int NearestCount(double x)
{
    if (std::isnan(x))
        return 0;
    // 2.5 gives 3 and -2.5 gives -2. The limits are tested as doubles because converting an
    // out-of-range double to int is undefined.
    const double rounded = std::floor(x + 0.5);
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}

int MaxCount(qint64 mainClock, int frequency)
{
    if (frequency <= 0)
        return 0;
    return SaturateInt(mainClock / (qint64(2) * frequency));
}

int DeadCount(int ns, qint64 mainClock)
{
    // A clock of 96500000 Hz counts as 96 MHz, so 500 ns give 500 * 96 / 1000 = 48.
    const qint64 mhz = mainClock / 1000000;
    return SaturateInt(qint64(ns) * mhz / 1000);
}

double Ratio(double numerator, double denominator)
{
    if (denominator == 0)
        return 0;
    return numerator / denominator;
}

QString Fixed2(double value)
{
    return QString::asprintf("%.2f", value);
}

} // namespace Waveform
