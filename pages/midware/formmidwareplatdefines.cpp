// The body of the platform interface header, ZQVconfig_interface.h, built from the maps of
// the platform page.

#include "formmidwareplat.h"

namespace {

constexpr int NameWidth = 40;

QString Padded(const QString &name)
{
    // leftJustified() does not shorten, so a name of 40 characters or more leaves no blank before
    // the value. A "(" right after the name would make C read a macro with parameters; names must
    // stay shorter than NameWidth.
    return name.leftJustified(NameWidth, QLatin1Char(' '));
}

QString ValueOrNull(const QMap<QString, QString> &values, const QString &key)
{
    // "NULL" stands in only for an absent key; a stored empty text is returned as it is.
    return values.value(key, QStringLiteral("NULL"));
}

// The ids of every motor slot's options, slot 0 first, each once.
QStringList Union(const QVector<QStringList> &lists)
{
    QStringList ids;
    for (const QStringList &list : lists) {
        for (const QString &id : list) {
            // A peripheral that several motors may use appears once, so its defines are not
            // repeated in the header.
            if (!ids.contains(id))
                ids << id;
        }
    }
    return ids;
}

QStringList Starting(const QStringList &ids, const QString &prefix)
{
    QStringList found;
    for (const QString &id : ids) {
        if (id.startsWith(prefix))
            found << id;
    }
    return found;
}

} // namespace

void FormMidwarePlat::WriteDefine(QStringList &out, const QString &key) const
{
    if (key.isEmpty()) {
        out << QString();
        return;
    }
    // The parentheses keep a value such as "40-ZQVCFG_MCPWM_0_Period" together when the define is
    // used inside a larger expression.
    QString line = QStringLiteral("#define ") + Padded(QStringLiteral("ZQVCFG_") + key) + QLatin1Char('(')
                   + defineValues.value(key, QStringLiteral("0")) + QLatin1Char(')');
    const auto comment = defineComments.constFind(key);
    if (comment != defineComments.constEnd())
        line += QStringLiteral("  // ") + *comment;
    out << line;
}

QStringList FormMidwarePlat::GenerateInterfaceDefines()
{
    QStringList out;
    const auto blank = [&out]() { out << QString(); };
    // Unlike WriteDefine(), this and macroDefine leave out the "ZQVCFG_" prefix and fall back on
    // "NULL". macroDefine also writes the value without parentheses.
    const auto channelDefine = [&out, this](const QString &key) {
        out << QStringLiteral("#define ") + Padded(key) + QLatin1Char('(') + ValueOrNull(defineValues, key) + QLatin1Char(')');
    };
    const auto macroDefine = [&out, this](const QString &key) {
        out << QStringLiteral("#define ") + Padded(key) + ValueOrNull(defineValues, key);
    };
    const QStringList motors = Motors();

    CollectMotorPeriphs();
    // Must precede the signal mapping further down, whose entries its clearing would wipe out.
    CollectValues();

    for (int i = 0; i < motorPeriphs.size(); ++i) {
        // A slot without options prints nothing, not even its blank line. For the others the
        // options decide which flags appear, and one that WritePeriphUse() did not store prints as
        // 0.
        if (motorPeriphs.at(i).isEmpty())
            continue;
        blank();
        for (const QString &id : motorPeriphs.at(i))
            WriteDefine(out, QStringLiteral("M%1_USE_%2").arg(QString::number(i), id));
    }

    blank();
    WriteDefine(out, QStringLiteral("MCLK"));
    blank();

    // Op-amp, DAC and MCPWM defines are limited to instances that some motor slot offers, although
    // CollectValues() stored values for a fixed set of them.
    const QStringList ids = Union(motorPeriphs);
    for (const QString &id : Starting(ids, QStringLiteral("OPA")))
        WriteDefine(out, id + QStringLiteral("_mode"));
    blank();

    // Each mapping call fills the keys that the loop after it reads; run later, the loop would
    // print "NULL" throughout.
    MapCurrentChannels();
    for (const QString &motor : motors) {
        for (const QString &signal : CurrentSignals)
            channelDefine(motor + QLatin1Char('_') + signal + QStringLiteral("_CHANNEL"));
    }
    blank();

    MapVoltageChannels();
    for (const QString &motor : motors) {
        for (const QString &signal : VoltageSignals)
            channelDefine(motor + QLatin1Char('_') + signal + QStringLiteral("_CHANNEL"));
    }
    blank();

    MapAdcSequences();
    for (const QString &motor : motors) {
        for (const QString &signal : VoltageSignals)
            macroDefine(QStringLiteral("GET_%1_%2_DATA").arg(motor, signal));
    }
    blank();

    for (const QString &id : Starting(ids, QStringLiteral("DAC")))
        WriteDefine(out, id + QStringLiteral("_VoltagemV"));
    blank();

    for (const QString &id : Starting(ids, QStringLiteral("MCPWM"))) {
        // Six lines per instance, the suffixes matching the keys of MapMcpwmTiming(); a misspelt
        // one would print 0.
        for (const char *timing : {"_Freq", "_Period", "_PDead", "_NDead", "_TMR0", "_TMR1"})
            WriteDefine(out, id + QLatin1String(timing));
        blank();
    }

    MapPwmPorts();
    for (const QString &motor : motors) {
        for (const QString &signal : PwmSignals)
            macroDefine(motor + QLatin1Char('_') + signal);
    }
    blank();

    for (const BreakFailGroup &group : MapBreakFailIrqs()) {
        // For EPWM0 with index 1 the flag define names HAL_MCPWM_IrqFail1Flg and the clear define
        // HAL_MCPWM_IrqFail1Clear.
        const QString k = QString::number(group.failIndex);
        out << QStringLiteral("#define ") + Padded(group.name + QStringLiteral("_BREAK_FAIL_FLG")) + QStringLiteral("HAL_MCPWM_IrqFail") + k + QStringLiteral("Flg");
        out << QStringLiteral("#define ") + Padded(group.name + QStringLiteral("_BREAK_FAIL_CLR")) + QStringLiteral("HAL_MCPWM_IrqFail") + k + QStringLiteral("Clear");
    }
    return out;
}
