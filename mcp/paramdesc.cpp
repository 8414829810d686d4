#include "mcp/paramdesc.h"

#include "mcp/tooltext.h"
#include "project/records.h"

#include <cmath>

namespace {

bool AppliesTo(const QStringList &restrictTo, const QString &instance)
{
    return restrictTo.isEmpty() || restrictTo.contains(instance);
}

bool IsDualMotorSeries(const MCUModel *mcu)
{
    if (!mcu || !mcu->series)
        return false;
    const QString &series = mcu->series->name;
    return series == QLatin1String("zqv3m38x") || series == QLatin1String("zqv3m73x");
}

bool IsCurveKind(const QString &kind)
{
    return kind == QLatin1String("MCPWMCURVE") || kind == QLatin1String("TIMPWMCURVE")
           || kind == QLatin1String("MCPWMADC");
}

// A segment of a curve or time pair: a whole number once trimmed.
bool IsIntegerSegment(const QString &segment)
{
    return IsIntegerText(segment.trimmed());
}

QString NumberRule(const QString &t)
{
    // Qt reads "nan" as a number; it is none in C code.
    if (!IsNumberText(t) || std::isnan(t.toDouble()))
        return QStringLiteral("expected a number (value is emitted into generated C code as-is)");
    const double number = t.toDouble();
    if (number < 0)
        return QStringLiteral("must not be negative (value is passed to a uint32_t parameter)");
    if (number > 4294967295.0)
        return QStringLiteral("must be <= 4294967295 (uint32_t range)");
    return QString();
}

// The polarity or swap segment of a five-part curve, against the peripheral's own parameter.
QString CheckCurveOption(const QList<ParamModel> &list, const QString &paramName, const QString &instance,
                         const QString &segment, const QString &reason)
{
    const QString text = segment.trimmed();
    const ParamModel param = FindParamForInstance(list, paramName, instance);
    if (param.Valid() && !param.optionalValues.isEmpty() && param.ValueIndex(text) < 0)
        return reason.arg(text);
    return QString();
}

} // namespace

QStringList UserLabelsForPeriph(const QString &periphType, const MCUModel *mcu)
{
    const bool dual = IsDualMotorSeries(mcu);
    QStringList labels;
    if (periphType == QLatin1String("OPA")) {
        labels << "M0_CURRETN_A" << "M0_CURRETN_B" << "M0_CURRETN_C" << "M0_BUS_CURRETN";
        if (dual)
            labels << "---" << "M1_CURRETN_A" << "M1_CURRETN_B" << "M1_CURRETN_C" << "M1_BUS_CURRETN";
    } else if (periphType == QLatin1String("ADC")) {
        labels << "M0_BUS_VOL" << "M0_VSP" << "M0_BEMF_A" << "M0_BEMF_B" << "M0_BEMF_C";
        if (dual)
            labels << "---" << "M1_BUS_VOL" << "M1_VSP" << "M1_BEMF_A" << "M1_BEMF_B" << "M1_BEMF_C";
    } else if (periphType == QLatin1String("MCPWM")) {
        labels << "M0_EVB_MCWPM_U" << "M0_EVB_MCWPM_V" << "M0_EVB_MCWPM_W";
        if (dual)
            labels << "---" << "M1_EVB_MCWPM_U" << "M1_EVB_MCWPM_V" << "M1_EVB_MCWPM_W";
    }
    return labels;
}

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

ParamModel FindParamForInstance(const QList<ParamModel> &list, const QString &name, const QString &instance)
{
    for (const ParamModel &param : list) {
        if (param.name == name && (instance.isEmpty() || AppliesTo(param.restrictTo, instance)))
            return FilterParamForInstance(param, instance);
    }
    return ParamModel();
}

QJsonArray OptionalValuesToJson(const QList<ValueModel> &options)
{
    QJsonArray out;
    for (const ValueModel &option : options)
        out.append(QJsonObject{{QStringLiteral("value"), option.value},
                               {QStringLiteral("desc"), option.desc},
                               {QStringLiteral("restrictTo"), QJsonArray::fromStringList(option.restrictTo)}});
    return out;
}

QJsonArray McpwmCurveOptionsToJson(const QList<ValueModel> &options)
{
    QList<ValueModel> curves = options;
    for (ValueModel &option : curves)
        option.value = UnsetMcpwmCurveValue(option.value);
    return OptionalValuesToJson(curves);
}

QString UnsetMcpwmCurveValue(const QString &text)
{
    QString state = text.section(QLatin1Char(','), 0, 0).trimmed();
    if (state.isEmpty() || state == QLatin1String("0"))
        state = QStringLiteral("HAL_MCPWM_OUTPUT_STATE_OFF");
    return QStringLiteral("%1,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,0,0").arg(state);
}

QJsonObject ParamToCatalogJson(const ParamModel &param)
{
    return QJsonObject{{QStringLiteral("name"), param.name},
                       {QStringLiteral("desc"), param.desc},
                       {QStringLiteral("periphType"), param.periphType},
                       {QStringLiteral("midwareType"), param.midwareType},
                       {QStringLiteral("showType"), param.showType},
                       {QStringLiteral("defaultValue"), param.GetDefaultValue()},
                       {QStringLiteral("readonly"), param.readonly != 0},
                       {QStringLiteral("hidden"), param.hidden != 0},
                       {QStringLiteral("restrictTo"), QJsonArray::fromStringList(param.restrictTo)},
                       {QStringLiteral("optionalValues"), OptionalValuesToJson(param.optionalValues)}};
}

QJsonObject ParamToSchemaJson(const ParamModel &param, const QString &path, const QString &current)
{
    const bool curve = param.showType == QLatin1String("MCPWMCURVE");
    QJsonObject out{{QStringLiteral("path"), path},
                    {QStringLiteral("name"), param.name},
                    {QStringLiteral("desc"), param.desc},
                    {QStringLiteral("showType"), param.showType},
                    {QStringLiteral("defaultValue"),
                     curve ? UnsetMcpwmCurveValue(param.GetDefaultValue()) : param.GetDefaultValue()},
                    {QStringLiteral("writable"), param.readonly == 0},
                    {QStringLiteral("required"), true},
                    {QStringLiteral("hidden"), param.hidden != 0},
                    {QStringLiteral("optionalValues"), curve ? McpwmCurveOptionsToJson(param.optionalValues)
                                                             : OptionalValuesToJson(param.optionalValues)}};
    if (!current.isNull())
        out.insert(QStringLiteral("currentValue"), current);
    return out;
}

QJsonArray ParamsToSchemaJson(const QList<ParamModel> &list, const QString &basePath, const QString &instance,
                              const PageConfig *record)
{
    QJsonArray out;
    for (const ParamModel &param : list) {
        if (!instance.isEmpty() && !AppliesTo(param.restrictTo, instance))
            continue;
        const ParamModel filtered = FilterParamForInstance(param, instance);
        QString current; // null: no current value at all
        if (record) {
            // A record that stores no such parameter still gives one, the empty text.
            current = FindParamValue(*record, filtered.name);
            if (current.isNull())
                current = QLatin1String("");
        }
        out.append(ParamToSchemaJson(filtered, basePath + QLatin1Char('.') + filtered.name, current));
    }
    return out;
}

QString ValidateParamValue(const QList<ParamModel> &list, const ParamModel &param, const QString &instance,
                           const QString &value)
{
    const QString &kind = param.showType;
    if (kind == QLatin1String("LINEEDIT") || kind == QLatin1String("COMBO_EDIT") || IsCurveKind(kind)) {
        const QString t = value.trimmed();
        if (t.isEmpty() || (t == QLatin1String("0") && IsCurveKind(kind)))
            return QString();
        if (kind == QLatin1String("MCPWMCURVE"))
            return ValidateMcpwmCurve(list, param, instance, value);
        if (kind == QLatin1String("TIMPWMCURVE"))
            return IsIntegerText(t) ? QString() : QStringLiteral("expected an integer");
        if (kind == QLatin1String("MCPWMADC"))
            return CheckTimePair(value);
        if (kind == QLatin1String("COMBO_EDIT") && !param.optionalValues.isEmpty() && param.ValueIndex(value) >= 0)
            return QString();
        // A default that is text and no number (an enumeration name) makes the field free text.
        const QString defaultValue = param.GetDefaultValue().trimmed();
        if (!defaultValue.isEmpty() && !IsNumberText(defaultValue))
            return QString();
        return NumberRule(t);
    }

    if (param.optionalValues.isEmpty())
        return QString();
    const QString notSupported = QStringLiteral("not one of the supported values");
    if (kind == QLatin1String("MULTICHECK")) {
        if (value.isEmpty() || value == QLatin1String("0"))
            return QString();
        for (const QString &part : value.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            if (param.ValueIndex(part.trimmed()) < 0)
                return notSupported;
        }
        return QString();
    }
    return param.ValueIndex(value) < 0 ? notSupported : QString();
}

QString ValidateMcpwmCurve(const QList<ParamModel> &list, const ParamModel &param, const QString &instance,
                           const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 3 && parts.size() != 5)
        return QStringLiteral("expected 3 or 5 comma-separated segments (state[,polarity,swap],t0,t1)");
    const QString state = parts.at(0).trimmed();
    if (!param.optionalValues.isEmpty() && param.ValueIndex(state) < 0)
        return QStringLiteral("unknown output state: %1").arg(state);

    if (parts.size() == 3) {
        // The short form of a curve that is not set: a state and two time points.
        if (IsIntegerSegment(parts.at(1)) && IsIntegerSegment(parts.at(2)))
            return QString();
        return QStringLiteral("unset curve must be '<state>,0,0'");
    }
    QString reason = CheckCurveOption(list, QStringLiteral("polarity"), instance, parts.at(1),
                                      QStringLiteral("unknown polarity: %1"));
    if (reason.isEmpty())
        reason = CheckCurveOption(list, QStringLiteral("swap"), instance, parts.at(2),
                                  QStringLiteral("unknown swap: %1"));
    if (!reason.isEmpty())
        return reason;
    const QString &t0 = parts.at(3);
    const QString &t1 = parts.at(4);
    if (!IsIntegerSegment(t0) || !IsIntegerSegment(t1))
        return QStringLiteral("t0/t1 must be integers: %1,%2").arg(t0, t1);
    if (t0.trimmed().toInt() > t1.trimmed().toInt())
        return QStringLiteral("t0 must be <= t1: %1 > %2").arg(t0, t1);
    return QString();
}

QString CheckTimePair(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() == 2 && IsIntegerSegment(parts.at(0)) && IsIntegerSegment(parts.at(1)))
        return QString();
    return QStringLiteral("expected 't0,t1' with integers");
}
