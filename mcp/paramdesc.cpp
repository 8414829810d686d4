/*
 * Turns parameter models of the chip database into JSON, in a catalogue form and in a schema form
 * that adds a path and, where there is one, a current value. ParamsToSchemaJson drives the schema
 * form: it skips descriptors meant for other instances, narrows the rest, looks up stored values
 * and hands each to ParamToSchemaJson. Defaults and options of MCPWM curves pass through
 * UnsetMcpwmCurveValue there, so they come out as full curve texts. One OptionJsonMemo can be
 * passed through all schema calls to share option objects.
 */
#include "mcp/paramdesc.h"

#include "project/records.h"

namespace {

bool AppliesTo(const QStringList &restrictTo, const QString &instance)
{
    // An empty list means no restriction; otherwise the instance name must match exactly, letter
    // case included.
    return restrictTo.isEmpty() || restrictTo.contains(instance);
}

bool IsDualMotorSeries(const MCUModel *mcu)
{
    // Without an MCU or its series the answer is one motor, so callers get just the M0 labels.
    if (!mcu || !mcu->series)
        return false;
    const QString &series = mcu->series->name;
    return series == QLatin1String("zqv3m38x") || series == QLatin1String("zqv3m73x");
}

} // namespace

QStringList UserLabelsForPeriph(const QString &periphType, const MCUModel *mcu)
{
    // For OPA a dual-motor series gives nine entries: four M0 labels, the "---" separator and four
    // M1 labels. A type not tested below gives an empty list.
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

namespace {

QJsonObject OptionJson(const ValueModel &option)
{
    return QJsonObject{{QStringLiteral("value"), option.value},
                       {QStringLiteral("desc"), option.desc},
                       {QStringLiteral("restrictTo"), QJsonArray::fromStringList(option.restrictTo)}};
}

} // namespace

QJsonObject OptionJsonMemo::Of(const ValueModel &option)
{
    // NUL separators keep neighbouring texts apart: value "1" with desc "23" and value "12" with
    // desc "3" get different keys. The key must cover each field OptionJson writes, or two
    // different options would share one object.
    const QChar cut(0);
    QString key = option.value + cut + option.desc;
    for (const QString &instance : option.restrictTo)
        key += cut + instance;
    auto found = made.constFind(key);
    if (found == made.constEnd())
        found = made.insert(key, OptionJson(option));
    return found.value();
}

QJsonArray OptionalValuesToJson(const QList<ValueModel> &options, OptionJsonMemo *memo)
{
    QJsonArray out;
    // Without a memo each option is built anew, with the same result.
    for (const ValueModel &option : options)
        out.append(memo ? memo->Of(option) : OptionJson(option));
    return out;
}

QJsonArray McpwmCurveOptionsToJson(const QList<ValueModel> &options, OptionJsonMemo *memo)
{
    // A copy is rewritten, so the database keeps its own values. This happens before the memo
    // lookup, so the key holds the curve text and not the original one.
    QList<ValueModel> curves = options;
    for (ValueModel &option : curves)
        option.value = UnsetMcpwmCurveValue(option.value);
    return OptionalValuesToJson(curves, memo);
}

QString UnsetMcpwmCurveValue(const QString &text)
{
    // Only the part before the first comma survives: "A,1,2" becomes "A" plus the fixed fields
    // below, and "0" or an empty text becomes the OFF state plus the same fields. Running a result
    // through again changes nothing.
    QString state = text.section(QLatin1Char(','), 0, 0).trimmed();
    if (state.isEmpty() || state == QLatin1String("0"))
        state = QStringLiteral("HAL_MCPWM_OUTPUT_STATE_OFF");
    return QStringLiteral("%1,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,0,0").arg(state);
}

QJsonObject ParamToCatalogJson(const ParamModel &param)
{
    // Curve parameters are not rewritten here: default and options appear as the database has
    // them, unlike in the schema form.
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

QJsonObject ParamToSchemaJson(const ParamModel &param, const QString &path, const QString &current,
                              OptionJsonMemo *memo)
{
    // One flag decides for both default and options, so the two are in the same curve form.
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
                    {QStringLiteral("optionalValues"), curve ? McpwmCurveOptionsToJson(param.optionalValues, memo)
                                                             : OptionalValuesToJson(param.optionalValues, memo)}};
    // The test is for null, not empty: an empty stored value still has to be shown.
    if (!current.isNull())
        out.insert(QStringLiteral("currentValue"), current);
    return out;
}

QJsonArray ParamsToSchemaJson(const QList<ParamModel> &list, const QString &basePath, const QString &instance,
                              const PageConfig *record, OptionJsonMemo *memo)
{
    QJsonArray out;
    for (const ParamModel &param : list) {
        // An empty instance name turns the filter off, and descriptors restricted to particular
        // instances are listed too.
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
        // With base path "periphs.HAL_UART_0" and a parameter named "X" the path is
        // "periphs.HAL_UART_0.X".
        out.append(ParamToSchemaJson(filtered, basePath + QLatin1Char('.') + filtered.name, current, memo));
    }
    return out;
}
