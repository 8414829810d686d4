// The value rules of the chip database's parameters, by editor kind, and the descriptor as it
// applies to one instance.

#include "project/configrules.h"

#include <cmath>

using ConfigRules::Refusal;

namespace {

bool AppliesTo(const QStringList &restrictTo, const QString &instance)
{
    return restrictTo.isEmpty() || restrictTo.contains(instance);
}

bool IsCurveKind(const QString &kind)
{
    return kind == QLatin1String("MCPWMCURVE") || kind == QLatin1String("TIMPWMCURVE")
           || kind == QLatin1String("MCPWMADC");
}

// A segment of a curve or time pair: a whole number once trimmed.
bool IsIntegerSegment(const QString &segment)
{
    return ConfigRules::IsIntegerText(segment.trimmed());
}

// Expects trimmed text. Fractions and exponents pass, and the upper limit is included: 4294967295
// is accepted, 4294967296 is too large. Qt also reads inf as a number, which the same limit turns
// away.
Refusal NumberRule(const QString &t)
{
    // Qt reads "nan" as a number; it is none in C code.
    if (!ConfigRules::IsNumberText(t) || std::isnan(t.toDouble()))
        return Refusal(Refusal::ExpectedNumber);
    const double number = t.toDouble();
    if (number < 0)
        return Refusal(Refusal::NegativeNumber);
    if (number > 4294967295.0)
        return Refusal(Refusal::NumberTooLarge);
    return Refusal();
}

// The polarity or swap segment of a five-part curve, against the peripheral's own parameter.
Refusal CheckCurveOption(const QList<ParamModel> &list, const QString &paramName, const QString &instance,
                         const QString &segment, Refusal::Id reason)
{
    const QString text = segment.trimmed();
    const ParamModel param = FindParamForInstance(list, paramName, instance);
    // Accepts any text when the peripheral has no such parameter for this instance or the
    // parameter lists no options.
    if (param.Valid() && !param.optionalValues.isEmpty() && param.ValueIndex(text) < 0)
        return Refusal(reason, {text});
    return Refusal();
}

} // namespace

// Works on a copy that keeps only the options meant for this instance. A default that was filtered
// out gives way to the first option left: if A is barred here and B is not, default A becomes B.
// When no option is left, the default stays.
ParamModel FilterParamForInstance(const ParamModel &param, const QString &instance)
{
    ParamModel out = param;
    if (instance.isEmpty() || out.optionalValues.isEmpty())
        return out;
    QList<ValueModel> kept;
    for (const ValueModel &option : param.optionalValues) {
        if (AppliesTo(option.restrictTo, instance))
            kept << option;
    }
    out.optionalValues = kept;
    const QString defaultValue = param.GetDefaultValue();
    if (!defaultValue.isEmpty() && !kept.isEmpty() && out.ValueIndex(defaultValue) < 0)
        out.defaultValue = kept.first().value;
    return out;
}

// A name may occur several times with different restrictions; the first entry that fits wins. An
// empty instance takes the first of that name, unfiltered. When nothing fits, the result is a
// default-made ParamModel, so callers test Valid().
ParamModel FindParamForInstance(const QList<ParamModel> &list, const QString &name, const QString &instance)
{
    for (const ParamModel &param : list) {
        if (param.name == name && (instance.isEmpty() || AppliesTo(param.restrictTo, instance)))
            return FilterParamForInstance(param, instance);
    }
    return ParamModel();
}

namespace ConfigRules {

// Decimal and within the range of int: -5 passes, 0x10 and 3000000000 do not.
bool IsIntegerText(const QString &text)
{
    bool ok = false;
    text.toInt(&ok, 10);
    return !text.isEmpty() && ok;
}

bool IsNumberText(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return !text.isEmpty() && ok;
}

// An empty Refusal means the value is accepted. The options in param are used as they stand, so it
// has to be filtered for the instance beforehand; list and instance only serve to find a curve's
// polarity and swap parameters.
Refusal CheckParamValue(const QList<ParamModel> &list, const ParamModel &param, const QString &instance,
                        const QString &value)
{
    const QString &kind = param.showType;
    if (kind == QLatin1String("LINEEDIT") || kind == QLatin1String("COMBO_EDIT") || IsCurveKind(kind)) {
        const QString t = value.trimmed();
        // An empty field is accepted for these typed kinds, and for curves and time pairs a plain
        // 0 counts as not set.
        if (t.isEmpty() || (t == QLatin1String("0") && IsCurveKind(kind)))
            return Refusal();
        if (kind == QLatin1String("MCPWMCURVE"))
            return CheckMcpwmCurve(list, param, instance, value);
        if (kind == QLatin1String("TIMPWMCURVE"))
            return IsIntegerText(t) ? Refusal() : Refusal(Refusal::ExpectedInteger);
        if (kind == QLatin1String("MCPWMADC"))
            return CheckTimePair(value);
        // Listed options are accepted before the number rule, since an option may be a name rather
        // than a number.
        if (kind == QLatin1String("COMBO_EDIT") && !param.optionalValues.isEmpty() && param.ValueIndex(value) >= 0)
            return Refusal();
        // A default that is text and no number (an enumeration name) makes the field free text.
        const QString defaultValue = param.GetDefaultValue().trimmed();
        if (!defaultValue.isEmpty() && !IsNumberText(defaultValue))
            return Refusal();
        return NumberRule(t);
    }

    if (param.optionalValues.isEmpty())
        return Refusal();
    // A|B is checked part by part and one unknown part refuses the whole value; empty parts, as in
    // A||B, are passed over.
    if (kind == QLatin1String("MULTICHECK")) {
        if (value.isEmpty() || value == QLatin1String("0"))
            return Refusal();
        for (const QString &part : value.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            if (param.ValueIndex(part.trimmed()) < 0)
                return Refusal(Refusal::NotSupportedValue);
        }
        return Refusal();
    }
    return param.ValueIndex(value) < 0 ? Refusal(Refusal::NotSupportedValue) : Refusal();
}

Refusal CheckMcpwmCurve(const QList<ParamModel> &list, const ParamModel &param, const QString &instance,
                        const QString &value)
{
    // The split keeps empty segments: S,,5 with a known state S has three parts and is refused as
    // an unset curve, because the middle one is no integer.
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 3 && parts.size() != 5)
        return Refusal(Refusal::CurveSegments);
    const QString state = parts.at(0).trimmed();
    if (!param.optionalValues.isEmpty() && param.ValueIndex(state) < 0)
        return Refusal(Refusal::UnknownOutputState, {state});

    if (parts.size() == 3) {
        // The short form of a curve that is not set: a state and two time points.
        if (IsIntegerSegment(parts.at(1)) && IsIntegerSegment(parts.at(2)))
            return Refusal();
        return Refusal(Refusal::UnsetCurve);
    }
    Refusal reason = CheckCurveOption(list, QStringLiteral("polarity"), instance, parts.at(1), Refusal::UnknownPolarity);
    if (!reason)
        reason = CheckCurveOption(list, QStringLiteral("swap"), instance, parts.at(2), Refusal::UnknownSwap);
    if (reason)
        return reason;
    const QString &t0 = parts.at(3);
    const QString &t1 = parts.at(4);
    // Has to precede the comparison, where toInt would turn unreadable text into 0.
    if (!IsIntegerSegment(t0) || !IsIntegerSegment(t1))
        return Refusal(Refusal::CurveTimes, {t0, t1});
    // Equal times pass: 100,100 is accepted and 200,100 is not.
    if (t0.trimmed().toInt() > t1.trimmed().toInt())
        return Refusal(Refusal::CurveOrder, {t0, t1});
    return Refusal();
}

// Unlike a curve's times, the pair has no required order: 200,100 is accepted.
Refusal CheckTimePair(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() == 2 && IsIntegerSegment(parts.at(0)) && IsIntegerSegment(parts.at(1)))
        return Refusal();
    return Refusal(Refusal::ExpectedTimePair);
}

} // namespace ConfigRules
