/*
 * Judges typed integers in stages: lone signs and malformed text are settled first, then the value
 * is tested against the range, and only a value outside it goes to the prefix search. That search
 * decides between text worth continuing and text to refuse.
 */
#include "myintvalidator.h"

namespace {

// Whether some digits appended to a prefix of magnitude m (sign given) can land in [lo, hi].
bool Reachable(qint64 m, bool negative, qint64 lo, qint64 hi)
{
    // Each round covers the values reachable with that many more digits. In [100, 200], a typed 2
    // gives 2..2, 20..29, then 200..299, which meets the range; a typed 3 never does.
    qint64 scale = 1;
    for (int extra = 0; extra <= 11; ++extra) {
        const qint64 from = m * scale;
        const qint64 to = from + scale - 1;
        // A minus sign swaps the ends: prefix 1 with one more digit covers -19..-10.
        const qint64 a = negative ? -to : from;
        const qint64 b = negative ? -from : to;
        if (a <= hi && b >= lo)
            return true;
        if (m == 0) // leading zeros never grow the value
            return false;
        scale *= 10;
    }
    return false;
}

} // namespace

MyIntValidator::MyIntValidator(QObject *parent) : QIntValidator(parent) {}

MyIntValidator::MyIntValidator(int bottom, int top, QObject *parent) : QIntValidator(bottom, top, parent) {}

QValidator::State MyIntValidator::validate(QString &input, int &) const
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return Intermediate;
    if (text == QLatin1String("-"))
        return bottom() < 0 ? Intermediate : Invalid;
    if (text == QLatin1String("+"))
        return top() >= 0 ? Intermediate : Invalid;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = (negative || text.startsWith(QLatin1Char('+'))) ? text.mid(1) : text;
    // Ten digits are enough for any int, and they always fit the qint64 below.
    if (digits.isEmpty() || digits.size() > 10)
        return Invalid;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    const qint64 magnitude = digits.toLongLong();
    const qint64 value = negative ? -magnitude : magnitude;
    if (value >= bottom() && value <= top())
        return Acceptable;
    return Reachable(magnitude, negative, bottom(), top()) ? Intermediate : Invalid;
}

void MyIntValidator::fixup(QString &) const {}
