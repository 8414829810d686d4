/*
 * Builds the label list from one set of signal names, prefixing it once per motor; an exact match
 * on the series name decides whether the second block follows.
 */
#include "motorlabels.h"

#include "chipmodel.h"

namespace {

bool IsDualMotorSeries(const MCUModel *mcu)
{
    // Without a model or series the answer is false, so only the M0_ labels are offered.
    if (!mcu || !mcu->series)
        return false;
    const QString &series = mcu->series->name;
    return series == QLatin1String("zqv3m38x") || series == QLatin1String("zqv3m73x");
}

QStringList Prefixed(const QString &prefix, const QStringList &motorSignals)
{
    QStringList labels;
    for (const QString &signal : motorSignals)
        labels.append(prefix + signal);
    return labels;
}

} // namespace

QStringList MotorLabelChoices(const QStringList &motorSignals, const MCUModel *mcu)
{
    QStringList choices = Prefixed(QStringLiteral("M0_"), motorSignals);
    if (IsDualMotorSeries(mcu))
        choices << QStringLiteral("---") << Prefixed(QStringLiteral("M1_"), motorSignals);
    return choices;
}
