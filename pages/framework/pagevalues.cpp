/*
 * Turns pin names, selections and comma-separated values into an order, yes/no answers and
 * numbers. Numeric parts go through DecimalOrZero, so an unreadable number becomes 0 and does not
 * fail the parse.
 */
#include "pagevalues.h"

namespace {

// A text that is no decimal number counts as 0.
int DecimalOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

bool LessGPIOName(const QString &a, const QString &b)
{
    const int ua = a.indexOf(QLatin1Char('_'));
    const int ub = b.indexOf(QLatin1Char('_'));
    // Without "_" in both names there is no port and pin to compare, so plain text order applies.
    if (ua < 0 || ub < 0)
        return a < b;
    // A name that starts with "_" has an empty port text (mid with -1 would read to the end).
    const int portA = DecimalOrZero(a.mid(1, qMax(ua - 1, 0)));
    const int portB = DecimalOrZero(b.mid(1, qMax(ub - 1, 0)));
    if (portA != portB)
        return portA < portB;
    // P0_2 comes before P0_10 because 2 < 10; text order would reverse them.
    return DecimalOrZero(a.mid(ua + 1)) < DecimalOrZero(b.mid(ub + 1));
}

bool IsNonZero(const QString &text)
{
    return !text.isEmpty() && text != QLatin1String("0");
}

bool IsValidSel(const QString &text)
{
    return !text.isEmpty() && text.toLower() != QLatin1String("null");
}

bool IsDockPageIndex(int index)
{
    // The cast turns a negative index into a huge number, so one comparison rejects both ends.
    return unsigned(index) <= 3u;
}

bool AllEmpty(const QStringList &texts)
{
    for (const QString &text : texts) {
        if (!text.isEmpty())
            return false;
    }
    return true;
}

bool ParseCurveValue(const QString &text, QString &state, QString &polarity, QString &swap, int &t0, int &t1)
{
    const QStringList fields = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (fields.size() < 5)
        return false;
    state = fields.at(0);
    polarity = fields.at(1);
    swap = fields.at(2);
    t0 = DecimalOrZero(fields.at(3));
    t1 = DecimalOrZero(fields.at(4));
    return true;
}

bool ParsePair(const QString &text, int &a, int &b)
{
    if (!text.contains(QLatin1Char(',')))
        return false;
    const QStringList fields = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    // The comma found above guarantees two fields, as empty parts are kept: "5," gives 5 and 0.
    a = DecimalOrZero(fields.at(0));
    b = DecimalOrZero(fields.at(1));
    return a != 0 || b != 0;
}
