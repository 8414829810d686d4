#pragma once

// Counting rules shared by the three waveform dialogs. All products of counts, clocks and
// nanoseconds are formed in 64 bits and saturated when narrowed back to a 32-bit count.

#include <QString>
#include <QtGlobal>

namespace Waveform {

// Field text as a count: every blank removed, a signed decimal 32-bit integer, 0 when no number.
int CountFromText(const QString &text);
// Nearest integer to a chart position, halves upward; NaN gives 0.
int NearestCount(double x);
// Saturates a wide value into the signed 32-bit range.
int SaturateInt(qint64 value);
// Maximum count TH = clock / (2 * frequency); 0 when the frequency is not above 0.
int MaxCount(qint64 mainClock, int frequency);
// Dead-time count of ns nanoseconds at the clock's whole megahertz.
int DeadCount(int ns, qint64 mainClock);
// numerator / denominator as a double, 0 when the denominator is 0 (no "nan" or "inf" shown).
double Ratio(double numerator, double denominator);
// "%.2f" of a fraction, as the duty fields show it.
QString Fixed2(double value);

} // namespace Waveform
