/*
 * Brings the text in pin, parameter and generation records to one spelling and finds records by
 * name. A pin's mode list goes through GpioConfig::Normalize, which notes a level hidden in the
 * list, cleans the list, moves the level to initValue if that is free, and applies the PODE rule
 * last. "NULL" is the shared mark for nothing set. Lookups compare names exactly and hand back
 * copies, or a default record when no name matches.
 */
#include "project/records.h"

#include <QStringList>

namespace {

const QString kNull = QStringLiteral("NULL");
const QString kPode = QStringLiteral("PODE");
const QString kPue = QStringLiteral("PUE");
const QString kLow = QStringLiteral("DEFAULT_0");
const QString kHigh = QStringLiteral("DEFAULT_1");

bool SameNoCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Steps shared by the two mode normalisers: split at "|" and ",", trim, fix the case of the
// two known flags and drop empty and "NULL" parts. With dropPode every PODE goes.
QStringList ModeParts(const QString &mode, bool dropPode)
{
    QStringList kept;
    // Every pin's record passes here on every collect: the parts are cut out by hand.
    const int size = mode.size();
    // After the last part, from becomes size + 1, so the test must be "<" and not "!=". "pue|NULL,
    // PODE" yields PUE and PODE.
    for (int from = 0; from < size;) {
        int end = from;
        while (end < size && mode.at(end) != QLatin1Char('|') && mode.at(end) != QLatin1Char(','))
            ++end;
        QString part = mode.mid(from, end - from).trimmed();
        from = end + 1;
        if (SameNoCase(part, kPode)) {
            if (dropPode)
                continue;
            part = kPode;
        } else if (SameNoCase(part, kPue)) {
            part = kPue;
        }
        if (part.isEmpty() || SameNoCase(part, kNull))
            continue;
        kept << part;
    }
    return kept;
}

// A mode list left with no parts is written as "NULL", so the normalisers do not return an empty
// string.
QString JoinOrNull(const QStringList &parts)
{
    return parts.isEmpty() ? kNull : parts.join(QLatin1Char(','));
}

// The first match wins. A missing name gives a default record, whose activated flag is false, so
// callers can test it directly.
template <typename Record>
Record FindByName(const QList<Record> &list, const QString &name)
{
    for (const Record &r : list) {
        if (r.name == name)
            return r;
    }
    return Record();
}

} // namespace

QString NormalizeGpioMode(const QString &mode)
{
    return JoinOrNull(ModeParts(mode, false));
}

// Splits at "," only, so "PUE|DEFAULT_0" would stay one part; Normalize therefore runs
// NormalizeGpioMode first, which turns "|" into ",".
QString StripDefaultLevels(const QString &mode)
{
    QStringList kept;
    const QStringList parts = mode.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &raw : parts) {
        const QString part = raw.trimmed();
        if (part.isEmpty() || SameNoCase(part, kNull) || SameNoCase(part, kLow)
            || SameNoCase(part, kHigh))
            continue;
        kept << part;
    }
    return JoinOrNull(kept);
}

// PODE is decided by af, not by the incoming list: "PODE,PUE" becomes "PUE,PODE" for GPIO_InOut
// and "PUE" for other functions. Repeated PODE parts shrink to one.
QString NormalizeGpioModeForAf(const QString &af, const QString &mode)
{
    QStringList parts = ModeParts(mode, true);
    if (af == QLatin1String("GPIO_InOut"))
        parts << kPode;
    return JoinOrNull(parts);
}

// Matches exact case, so "low" gives "NULL".
QString NormalizeInitValue(const QString &value)
{
    if (value == QLatin1String("Low") || value == QLatin1String("0"))
        return kLow;
    if (value == QLatin1String("High") || value == QLatin1String("1"))
        return kHigh;
    if (value == kLow || value == kHigh)
        return value;
    return kNull;
}

bool IsSetValue(const QString &text)
{
    return !text.isEmpty() && text != kNull;
}

void GpioConfig::Normalize(bool applyPodeRule)
{
    // A level written into the mode list only counts when no explicit initial value exists.
    QString levelInMode = kNull;
    // Must run before the mode is rewritten, because StripDefaultLevels removes the level. If both
    // levels occur, DEFAULT_0 wins.
    if (mode.contains(kLow, Qt::CaseInsensitive))
        levelInMode = kLow;
    else if (mode.contains(kHigh, Qt::CaseInsensitive))
        levelInMode = kHigh;

    mode = StripDefaultLevels(NormalizeGpioMode(mode));
    initValue = NormalizeInitValue(initValue);
    if (initValue == kNull && levelInMode != kNull)
        initValue = levelInMode;
    if (applyPodeRule)
        mode = NormalizeGpioModeForAf(af, mode);
}

ParamValue::ParamValue(const QString &name, const QString &value)
    : name(name)
{
    SetValue(value);
}

// Empty text is stored as "0".
void ParamValue::SetValue(const QString &newValue)
{
    value = newValue.isEmpty() ? QStringLiteral("0") : newValue;
}

GenSettings::GenSettings()
    : ide(QStringLiteral("keil_v5"))
{
}

void GenSettings::Normalize()
{
    if (genPlatform) {
        copyLib = false;
        copyProj = false;
        genExample = false;
    }
}

QString FindParamValue(const PageConfig &record, const QString &name)
{
    for (const ParamValue &p : record.params) {
        if (p.name == name)
            return p.value;
    }
    return QString();
}

// A name not in the list is ignored; no parameter is added.
void SetParamValueByName(PageConfig &record, const QString &name, const QString &value)
{
    for (ParamValue &p : record.params) {
        if (p.name == name) {
            p.SetValue(value);
            return;
        }
    }
}

PeriphConfig ProjectSnapshot::FindPeriph(const QString &name) const
{
    return FindByName(periphs, name);
}

MidwareConfig ProjectSnapshot::FindMidware(const QString &name) const
{
    return FindByName(midwares, name);
}

// An absent peripheral reads as disabled, through the default record.
bool ProjectSnapshot::IsPeriphEnabled(const QString &name) const
{
    return FindPeriph(name).activated;
}

bool ProjectSnapshot::IsPeriphTypeEnabled(const QString &periphType) const
{
    for (const PeriphConfig &record : periphs) {
        if (record.activated && record.periphType == periphType)
            return true;
    }
    return false;
}

bool ProjectSnapshot::IsMidwareEnabled(const QString &name) const
{
    return FindMidware(name).activated;
}
