// Patch validation and the "validate-config" tool: every finding of a patch against the open
// project and the chip database. Nothing is changed.

#include "mcp/configpatch.h"

#include "app/mainwindow.h"
#include "mcp/configviews.h"
#include "mcp/mcpconfig.h"
#include "mcp/paramdesc.h"
#include "project/configrules.h"
#include "mcp/tooltext.h"
#include "pages/framework/formgpio.h"
#include "project/configcheck.h"

#include "chipmodel.h"

#include <QJsonArray>

namespace {

// The text for "no function" or "no value". It stands in for an absent "af" and is what the init
// value and mode checks compare with.
const QString kNull = QStringLiteral("NULL");
const QString kInOut = QStringLiteral("GPIO_InOut");

enum class Kind { String, Boolean, Integer, Array };

// Integer uses the same reader as the applier, so a number accepted here is never turned into 0
// there: 2.0 fits, 2.5 and 3000000000 do not.
bool HasKind(const QJsonValue &value, Kind kind)
{
    int unused = 0;
    switch (kind) {
    case Kind::String:
        return value.isString();
    case Kind::Boolean:
        return value.isBool();
    case Kind::Integer:
        return ReadPatchInt(value, &unused);
    case Kind::Array:
        return value.isArray();
    }
    return false;
}

const char *KindText(Kind kind)
{
    switch (kind) {
    case Kind::String:
        return "a string";
    case Kind::Boolean:
        return "a boolean";
    case Kind::Integer:
        return "an integer";
    case Kind::Array:
        return "an array";
    }
    return "";
}

// One row of a type table. The tables drive only the type checks, and a member that is in no table
// produces no finding.
struct TypedMember
{
    const char *key;
    Kind kind;
};

const TypedMember kGenMembers[] = {
    {"projName", Kind::String},   {"projDir", Kind::String},  {"ide", Kind::String},
    {"mcu", Kind::String},        {"copyLib", Kind::Boolean}, {"copyProj", Kind::Boolean},
    {"genExample", Kind::Boolean}, {"genPlatform", Kind::Boolean},
};
// "eraseAll" is an integer here as in the applier, so a JSON true is reported as INVALID_TYPE.
const TypedMember kEditMembers[] = {{"link", Kind::Integer}, {"clock", Kind::Integer}, {"eraseAll", Kind::Integer}};
const TypedMember kPinMembers[] = {{"name", Kind::String},
                                   {"af", Kind::String},
                                   {"mode", Kind::String},
                                   {"initValue", Kind::String},
                                   {"userLabel", Kind::String}};

// The pins as the applier will see them when it places a peripheral's pins: the project's
// pins with the patch's "gpios" section applied, then every peripheral pin element met so far.
// Taken from the pin page only when a pin element first needs it.
class PinResolution
{
public:
    // Keeps a reference, not a copy: the patch must outlive this object.
    explicit PinResolution(const QJsonObject &patch) : patch(patch) {}

    // Until the map exists, elements are queued in the order they arrive; afterwards they are
    // applied directly. Either way the map ends the same, so it makes no difference when the first
    // Resolve comes. No label map is passed, because labels do not affect which pin a function is
    // found on.
    void Apply(const QJsonObject &element)
    {
        if (built)
            ApplyPeriphPin(map, element, nullptr);
        else
            pending.append(element);
    }

    // Answers for the state before the element being checked, so the caller has to call Resolve
    // first and Apply afterwards.
    QString Resolve(const QString &af)
    {
        Build();
        return GpioCarryingAf(map, af);
    }

    // The pins once the whole patch is applied.
    const PatchPinMap &Final()
    {
        Build();
        return map;
    }

private:
    void Build()
    {
        if (built)
            return;
        // The layers go on in the applier's order: stored pins, then the "gpios" section, then the
        // queued peripheral elements. Another order could make an element without "gpio" land on a
        // different pin.
        QList<GpioConfig> records;
        if (FormGPIO *pins = g_mainWindow->GetFormGPIO())
            pins->GetPinRecords(records);
        map = PinMapFromRecords(records);
        if (patch.contains(QLatin1String("gpios")))
            ApplyPatchPins(map, patch.value(QLatin1String("gpios")));
        // Calls ApplyPeriphPin itself and not Apply: built is still false, so Apply would append
        // to the very list this loop walks.
        for (const QJsonObject &element : pending)
            ApplyPeriphPin(map, element, nullptr);
        pending.clear();
        built = true;
    }

    const QJsonObject &patch;
    bool built = false;
    PatchPinMap map;
    QList<QJsonObject> pending;
};

// Collects findings over one run and does not stop at the first. The checks share state:
// assignedPins and the pin resolution fill up while the sections are walked and are read by the
// conflict check at the end. An object is therefore meant for a single Run, and the patch and the
// chip it refers to must outlive it.
class Validator
{
public:
    Validator(const QJsonObject &patch, const MCUModel &mcu)
        : patch(patch), mcu(mcu), scope(ConfigRules::NameScopeOf(&mcu)), resolution(patch)
    {
    }

    QJsonObject Run()
    {
        // This is the top-level member only; an "mcu" inside "gen" gets just the type check of its
        // table.
        if (patch.contains(QLatin1String("mcu")))
            Error(QStringLiteral("mcu"), QStringLiteral("READONLY"),
                  QStringLiteral("Changing MCU through config patch is not supported; use new-project/load-project"));
        // The value checks run as soon as the section is an object, even if some members had the
        // wrong type; those are skipped one by one inside.
        if (CheckSettings("gen", kGenMembers))
            CheckGenValues(patch.value(QLatin1String("gen")).toObject());
        CheckSettings("edit", kEditMembers);
        // Needs no test for the sections: an absent or mistyped one reads as an empty object and
        // yields nothing.
        CheckSettingValues();
        // Pins come before peripherals so that, when both assign the same GPIO, assignedPins keeps
        // the "gpios" path for the conflict report.
        if (patch.contains(QLatin1String("gpios")))
            CheckPins(patch.value(QLatin1String("gpios")));
        if (patch.contains(QLatin1String("periphs")))
            CheckPeriphs(patch.value(QLatin1String("periphs")));
        if (patch.contains(QLatin1String("midwares")))
            CheckMidwares(patch.value(QLatin1String("midwares")));
        // Has to wait for both sections, as it works on the final pins. A patch that names neither
        // is not told about conflicts the project already has.
        if (patch.contains(QLatin1String("gpios")) || patch.contains(QLatin1String("periphs")))
            CheckPinConflicts();
        if (patch.contains(QLatin1String("periphs")))
            CheckIrqPriorities(patch.value(QLatin1String("periphs")));
        return Report(errors, warnings);
    }

    // Static, so that a report can also be made when there is no chip to build a Validator with.
    // Warnings alone leave "valid" true.
    static QJsonObject Report(const QJsonArray &errors, const QJsonArray &warnings)
    {
        return QJsonObject{{QStringLiteral("valid"), errors.isEmpty()},
                           {QStringLiteral("errors"), errors},
                           {QStringLiteral("warnings"), warnings}};
    }

private:
    void Error(const QString &path, const QString &code, const QString &message)
    {
        AddDiagnostic(errors, QStringLiteral("error"), path, code, message);
    }

    void Warning(const QString &path, const QString &code, const QString &message)
    {
        AddDiagnostic(warnings, QStringLiteral("warning"), path, code, message);
    }

    // INVALID_TYPE for a member present with another JSON type; true when it is absent or fits.
    bool CheckMember(const QJsonObject &object, const QString &base, const char *key, Kind kind)
    {
        // Only a missing key counts as absent. An explicit null is present and fits no kind, so it
        // is reported.
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined() || HasKind(value, kind))
            return true;
        Error(base + QLatin1Char('.') + QLatin1String(key), QStringLiteral("INVALID_TYPE"),
              QStringLiteral("%1 must be %2").arg(QLatin1String(key), QLatin1String(KindText(kind))));
        return false;
    }

    // True when the section is present and an object, whatever its members hold.
    template <size_t N>
    bool CheckSettings(const char *section, const TypedMember (&members)[N])
    {
        const QString key = QLatin1String(section);
        if (!patch.contains(key))
            return false;
        const QJsonValue value = patch.value(key);
        if (!value.isObject()) {
            Error(key, QStringLiteral("INVALID_TYPE"), QStringLiteral("%1 must be an object").arg(key));
            return false;
        }
        for (const TypedMember &member : members)
            CheckMember(value.toObject(), key, member.key, member.kind);
        return true;
    }

    // INVALID_VALUE for a value the rules refuse, with the value and the reason.
    void Invalid(const QString &path, const char *key, const QString &value, const ConfigRules::Refusal &reason)
    {
        // A refusal tests true only when the rule objects, so callers can pass every result
        // without looking. All texts go into one arg call: a "%3" inside the user's value is not
        // taken for a placeholder.
        if (reason)
            Error(path, QStringLiteral("INVALID_VALUE"),
                  QStringLiteral("Invalid value for %1: %2 (%3)").arg(QLatin1String(key), value, reason.English()));
    }

    // OUT_OF_RANGE for a number the rules refuse.
    void OutOfRange(const QString &path, const ConfigRules::Refusal &reason)
    {
        if (reason)
            Error(path, QStringLiteral("OUT_OF_RANGE"), reason.English());
    }

    void CheckGenValues(const QJsonObject &gen)
    {
        // Only strings go on to the rules. Another type has its INVALID_TYPE from CheckSettings,
        // and an absent member is not a finding.
        const QJsonValue name = gen.value(QLatin1String("projName"));
        if (name.isString())
            Invalid(QStringLiteral("gen.projName"), "projName", name.toString(), ConfigRules::CheckProjectName(name.toString()));
        const QJsonValue ide = gen.value(QLatin1String("ide"));
        if (ide.isString())
            Invalid(QStringLiteral("gen.ide"), "ide", ide.toString(), ConfigRules::CheckIde(ide.toString()));
    }

    // Values of the right type that the project still could not keep as given: a directory the
    // system would cut at a NUL, a link or clock the project file would read back as 0.
    void CheckSettingValues()
    {
        // Each step of this chain turns a missing or mistyped value into an empty one, so dir is a
        // string only when the patch really gives one.
        const QJsonValue dir = patch.value(QLatin1String("gen")).toObject().value(QLatin1String("projDir"));
        if (dir.isString()) {
            if (const ConfigRules::Refusal refusal = ConfigRules::CheckPathText(dir.toString()))
                Error(QStringLiteral("gen.projDir"), QStringLiteral("INVALID_PATH"),
                      QStringLiteral("projDir ") + refusal.English());
        }
        const QJsonObject edit = patch.value(QLatin1String("edit")).toObject();
        for (const char *key : {"link", "clock"}) {
            const QJsonValue value = edit.value(QLatin1String(key));
            // Skips an absent member as well as a mistyped one; the latter was already reported by
            // the type table.
            if (!HasKind(value, Kind::Integer))
                continue;
            if (const ConfigRules::Refusal refusal = ConfigRules::CheckEditSetting(PatchInt(value)))
                Error(QStringLiteral("edit.") + QLatin1String(key), QStringLiteral("OUT_OF_RANGE"),
                      QLatin1String(key) + QLatin1Char(' ') + refusal.English());
        }
    }

    bool CheckArray(const QJsonValue &value, const QString &path, const QString &name)
    {
        if (value.isArray())
            return true;
        Error(path, QStringLiteral("INVALID_TYPE"), QStringLiteral("%1 must be an array").arg(name));
        return false;
    }

    void CheckPins(const QJsonValue &gpios)
    {
        if (!CheckArray(gpios, QStringLiteral("gpios"), QStringLiteral("gpios")))
            return;
        // The project's pins as they are before the patch. CheckPin falls back on them for the
        // function and mode that an entry leaves out.
        QList<GpioConfig> records;
        if (FormGPIO *pins = g_mainWindow->GetFormGPIO())
            pins->GetPinRecords(records);
        // Shared by all entries of the section, which is how a repeated GPIO is noticed.
        QSet<QString> seen;
        const QJsonArray entries = gpios.toArray();
        for (int i = 0; i < entries.size(); ++i)
            CheckPin(entries.at(i).toObject(), QStringLiteral("gpios[%1]").arg(i), records, seen);
    }

    void CheckPin(const QJsonObject &entry, const QString &path, const QList<GpioConfig> &records, QSet<QString> &seen)
    {
        // A wrong type does not end the checks; the member is then read as empty text below.
        for (const TypedMember &member : kPinMembers)
            CheckMember(entry, path, member.key, member.kind);
        const QString name = entry.value(QLatin1String("name")).toString();
        const GPIOModel gpio = mcu.FindGPIO(name);
        // Ends the entry, since every later check asks what this GPIO supports.
        if (gpio.name.isEmpty()) {
            Error(path + QLatin1String(".name"), QStringLiteral("UNKNOWN_GPIO"), QStringLiteral("GPIO not found: %1").arg(name));
            return;
        }
        // Reported on the second and later entries for the pin, which still go through the
        // remaining checks.
        if (seen.contains(name))
            Error(path + QLatin1String(".name"), QStringLiteral("DUPLICATE_GPIO"),
                  QStringLiteral("GPIO configured more than once: %1").arg(name));
        seen.insert(name);

        const bool hasAf = entry.contains(QLatin1String("af"));
        const bool hasMode = entry.contains(QLatin1String("mode"));
        // What the patch itself says, with NULL standing for an absent "af". The function the pin
        // will really have is effectiveAf further down.
        const QString af = hasAf ? entry.value(QLatin1String("af")).toString() : kNull;
        // The first path for a pin is kept. An entry that releases the pin puts no function on it,
        // so it cannot be blamed for a conflict.
        if (hasAf && IsSetValue(af) && !assignedPins.contains(name))
            assignedPins.insert(name, path);
        const QString mode = hasMode ? entry.value(QLatin1String("mode")).toString() : QString();
        const QString initValue = entry.value(QLatin1String("initValue")).toString();
        if (!gpio.GetAFs().contains(af))
            Error(path + QLatin1String(".af"), QStringLiteral("UNSUPPORTED_AF"),
                  QStringLiteral("%1 does not support AF %2").arg(name, af));

        const GpioConfig *record = nullptr;
        for (const GpioConfig &candidate : records) {
            if (candidate.name == name) {
                record = &candidate;
                break;
            }
        }
        // The patch's function first, then the stored one, then NULL. If the project has
        // GPIO_InOut and the entry gives only the mode "PUE", the mode is judged against
        // GPIO_InOut and PODE_DERIVED is warned about.
        QString effectiveAf = kNull;
        if (hasAf)
            effectiveAf = af;
        else if (record && !record->af.isEmpty())
            effectiveAf = record->af;
        // A given mode counts even when it is empty; only a missing one falls back on the stored
        // mode.
        const QString effectiveMode = hasMode ? mode : (record ? record->mode : QString());

        // Only a mode from the patch is checked flag by flag; a stored one is not questioned again
        // here.
        if (!mode.isEmpty()) {
            QStringList allowed;
            for (const QString &option : gpio.GetPupds())
                allowed << option.toUpper();
            // Both separators are accepted: "PUE|PODE" is split just like "PUE,PODE".
            QString flags = mode;
            flags.replace(QLatin1Char('|'), QLatin1Char(','));
            QStringList items = NormalizeGpioModeForAf(effectiveAf, StripDefaultLevels(flags))
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
            // An open-drain flag the open-drain rule added is no flag the client wrote.
            if (!mode.contains(QLatin1String("PODE"), Qt::CaseInsensitive))
                items.removeAll(QStringLiteral("PODE"));
            for (const QString &raw : items) {
                const QString item = raw.trimmed();
                // Compared in upper case on both sides, so the case of a flag does not matter.
                // Empty items and NULL ask for nothing.
                if (item.isEmpty() || item == kNull || allowed.contains(item.toUpper()))
                    continue;
                Error(path + QLatin1String(".mode"), QStringLiteral("UNSUPPORTED_MODE"),
                      QStringLiteral("%1 does not support mode %2").arg(name, item));
            }
        }

        // Taken from the effective mode, so a stored PODE counts too. Changing only the function
        // from GPIO_InOut to GPIO_Output on such a pin brings the PODE_IGNORED warning.
        const bool openDrain = effectiveMode.contains(QLatin1String("PODE"), Qt::CaseInsensitive);
        if (effectiveAf == kInOut && !openDrain)
            Warning(path + QLatin1String(".mode"), QStringLiteral("PODE_DERIVED"),
                    QStringLiteral("open-drain is implied by af=GPIO_InOut (HAL_GPIO_MODE_INOUT embeds the PODE bit); "
                                   "PODE will be added to mode"));
        else if (effectiveAf != kInOut && openDrain)
            Warning(path + QLatin1String(".mode"), QStringLiteral("PODE_IGNORED"),
                    QStringLiteral("PODE only applies to af=GPIO_InOut and has no effect with af=%1; it will be "
                                   "removed from mode")
                        .arg(effectiveAf.isEmpty() ? kNull : effectiveAf));
        if (effectiveAf == QLatin1String("GPIO_Output") && effectiveMode.contains(QLatin1String("PUE"), Qt::CaseInsensitive))
            Warning(path + QLatin1String(".mode"), QStringLiteral("PUE_IGNORED"),
                    QStringLiteral("PUE only applies to input modes; with af=GPIO_Output it has no effect on generated "
                                   "code; the value is kept in mode and will take effect if af changes to an input mode"));
        // Normalising to NULL means there is no value to ignore, so "NULL" or an unknown text does
        // not bring this warning. The unknown text gets its error below.
        if (effectiveAf == QLatin1String("GPIO_Input") && !initValue.isEmpty()
            && NormalizeInitValue(initValue.trimmed()) != kNull)
            Warning(path + QLatin1String(".initValue"), QStringLiteral("INIT_VALUE_IGNORED"),
                    QStringLiteral("initValue only applies to output modes; with af=GPIO_Input it has no effect on "
                                   "generated code"));
        // Looks at the entry's own mode and initValue, not the stored ones: releasing a pin with
        // {"af": "NULL"} alone is no reason to warn.
        if (effectiveAf == kNull && (!mode.isEmpty() || !initValue.isEmpty()))
            Warning(path, QStringLiteral("PIN_RELEASED"),
                    QStringLiteral("pin is released (af=NULL); mode/initValue will not generate any GPIO configuration"));
        // The normaliser gives NULL both for "no value" and for a text it does not know. Comparing
        // the original text with NULL tells the two apart, so only the unknown text is an error.
        if (!initValue.isEmpty() && NormalizeInitValue(initValue) == kNull && initValue.trimmed() != kNull)
            Error(path + QLatin1String(".initValue"), QStringLiteral("UNSUPPORTED_INIT_VALUE"),
                  QStringLiteral("Unsupported initValue: %1").arg(initValue));

        static const char *const kRisky[] = {"swd", "reset", "rst", "xosc", "xtal"};
        // Searches the GPIO name and the patch's function together, in lower case and anywhere in
        // the text. The loop stops at the first word found, so an entry gets at most one such
        // warning.
        const QString lowered = name.toLower() + QLatin1Char(' ') + af.toLower();
        for (const char *word : kRisky) {
            if (lowered.contains(QLatin1String(word))) {
                Warning(path, QStringLiteral("SPECIAL_PIN_RISK"),
                        QStringLiteral("Special/debug/reset/clock pin risk: %1 %2").arg(name, af));
                break;
            }
        }
    }

    // "periphs[name]" for a named entry, "periphs[index]" for one without a name.
    static QString EntryPath(const char *section, const QString &name, int index)
    {
        // The path goes by name where there is one, so two entries with the same name report under
        // the same path.
        return QStringLiteral("%1[%2]").arg(QLatin1String(section), name.isEmpty() ? QString::number(index) : name);
    }

    // False when "params" has the wrong type, which ends the entry's checks.
    bool CheckParams(const QJsonObject &entry, const QString &path, const QList<ParamModel> &list,
                     const QString &instance)
    {
        // An absent "params" is nothing to complain about, so the entry's other checks go on.
        if (!entry.contains(QLatin1String("params")))
            return true;
        const QJsonValue value = entry.value(QLatin1String("params"));
        if (!value.isObject() && !value.isArray()) {
            Error(path + QLatin1String(".params"), QStringLiteral("INVALID_TYPE"),
                  QStringLiteral("params must be an object or an array of {name,value}"));
            return false;
        }
        // Both accepted shapes become one object here, so the loop below does not care which one
        // the client sent.
        const QJsonObject params = ParamsValueToObject(value);
        for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
            const QString paramPath = path + QLatin1String(".params.") + it.key();
            // The lookup depends on the instance as well as the name, so what counts is whether
            // this peripheral or middleware has the parameter, not only its type.
            const ParamModel param = FindParamForInstance(list, it.key(), instance);
            if (!param.Valid()) {
                Error(paramPath, QStringLiteral("UNKNOWN_PARAM"), QStringLiteral("Param not found: %1").arg(it.key()));
                // A bad parameter ends only its own check. The function still returns true, and
                // the entry's pins or lists are examined as well.
                continue;
            }
            // A number or flag would be stored as "0" and generate something nobody asked for.
            if (!it.value().isString()) {
                Error(paramPath, QStringLiteral("INVALID_PARAM_VALUE"),
                      QStringLiteral("Invalid value for %1: %2 (expected a JSON string)")
                          .arg(it.key(), JsonValueToText(it.value())));
                continue;
            }
            const QString text = it.value().toString();
            // The rule answers with a refusal whose text is empty when the value is accepted.
            const QString reason = ConfigRules::CheckParamValue(list, param, instance, text).English();
            if (!reason.isEmpty())
                Error(paramPath, QStringLiteral("INVALID_PARAM_VALUE"),
                      QStringLiteral("Invalid value for %1: %2 (%3)").arg(it.key(), text, reason));
        }
        return true;
    }

    // What the applier does with the entry's pins, whether or not the entry is checked.
    void FollowPins(const QJsonObject &entry)
    {
        // Used for entries whose own checks end early. The applier would still place these pins,
        // so leaving them out could make a later element without "gpio" resolve to the wrong pin.
        const QJsonValue gpios = entry.value(QLatin1String("gpios"));
        if (!gpios.isArray())
            return;
        for (const QJsonValue &element : gpios.toArray())
            resolution.Apply(element.toObject());
    }

    void CheckPeriphs(const QJsonValue &periphs)
    {
        if (!CheckArray(periphs, QStringLiteral("periphs"), QStringLiteral("periphs")))
            return;
        const QJsonArray entries = periphs.toArray();
        for (int k = 0; k < entries.size(); ++k) {
            const QJsonObject entry = entries.at(k).toObject();
            const QString name = entry.value(QLatin1String("name")).toString();
            const QString path = EntryPath("periphs", name, k);
            const PeriphModel periph = mcu.FindPeriph(name);
            if (periph.name.isEmpty()) {
                Error(path + QLatin1String(".name"), QStringLiteral("UNKNOWN_PERIPH"),
                      QStringLiteral("Peripheral not found: %1").arg(name));
                // The applier places the pins of a peripheral it has no record for, so they are
                // followed despite the error.
                FollowPins(entry);
                continue;
            }
            CheckMember(entry, path, "activated", Kind::Boolean);
            // CheckPeriphPins, which normally feeds the pin resolution, is not reached after a
            // refusal, so FollowPins does it here.
            if (!CheckParams(entry, path, mcu.FindParams(periph.periphType), name)) {
                FollowPins(entry);
                continue;
            }
            if (entry.contains(QLatin1String("gpios")))
                CheckPeriphPins(entry.value(QLatin1String("gpios")), path, periph, name);
        }
    }

    void CheckPeriphPins(const QJsonValue &gpios, const QString &path, const PeriphModel &periph, const QString &name)
    {
        if (!CheckArray(gpios, path + QLatin1String(".gpios"), QStringLiteral("gpios")))
            return;
        // Unset slots in the chip's list are left out, so that "NULL" is not accepted as a
        // function of the peripheral.
        QStringList functions;
        for (const QString &af : periph.pins) {
            if (IsSetValue(af))
                functions << af;
        }
        // An empty list after this means that the peripheral prescribes no labels, and
        // CheckPeriphPin then accepts any text. "---" is not accepted as a label.
        QStringList labels = UserLabelsForPeriph(periph.periphType, &mcu);
        labels.removeAll(QStringLiteral("---"));
        const QJsonArray elements = gpios.toArray();
        for (int j = 0; j < elements.size(); ++j) {
            const QJsonObject element = elements.at(j).toObject();
            const QString elementPath = QStringLiteral("%1.gpios[%2]").arg(path).arg(j);
            // Checked before it is applied: an element without "gpio" must be resolved on the pins
            // as they stand before it, not on its own effect.
            CheckPeriphPin(element, elementPath, functions, labels, name);
            resolution.Apply(element);
            // An element without "gpio" lands on the pin that carries the function already.
            const QString gpio = element.value(QLatin1String("gpio")).toString();
            // The first entry that names the pin stays, so an earlier "gpios[i]" path is not
            // replaced.
            if (!gpio.isEmpty() && !element.value(QLatin1String("af")).toString().isEmpty() && !assignedPins.contains(gpio))
                assignedPins.insert(gpio, elementPath);
        }
    }

    void CheckPeriphPin(const QJsonObject &element, const QString &path, const QStringList &functions,
                        const QStringList &labels, const QString &name)
    {
        const QString af = element.value(QLatin1String("af")).toString();
        // Nothing below can be judged without the function, so the check ends here.
        if (af.isEmpty()) {
            Error(path + QLatin1String(".af"), QStringLiteral("MISSING_FIELD"), QStringLiteral("af is required"));
            return;
        }
        // Does not end the check, so a wrong pin or label in the same element is reported in the
        // same run.
        if (!functions.contains(af))
            Error(path + QLatin1String(".af"), QStringLiteral("UNKNOWN_AF"),
                  QStringLiteral("AF not in periph %1: %2").arg(name, af));
        const QString gpio = element.value(QLatin1String("gpio")).toString();
        if (!gpio.isEmpty()) {
            // The name and the function must match on one GPIO. A pin that does not exist and a
            // pin that lacks the function therefore give the same error.
            bool serves = false;
            for (const GPIOModel &candidate : mcu.gpios) {
                if (candidate.name == gpio && candidate.GetAFs().contains(af))
                    serves = true;
            }
            if (!serves)
                Error(path + QLatin1String(".gpio"), QStringLiteral("UNSUPPORTED_GPIO"),
                      QStringLiteral("%1 cannot serve AF %2").arg(gpio, af));
        } else {
            // The pin found may come from the project, from the patch's "gpios" section or from an
            // earlier peripheral element. The client is warned because it did not name the pin
            // itself.
            const QString resolved = resolution.Resolve(af);
            if (!resolved.isEmpty())
                Warning(path + QLatin1String(".gpio"), QStringLiteral("GPIO_RESOLVED_BY_AF"),
                        QStringLiteral("gpio omitted; will apply to %1, currently assigned to AF %2").arg(resolved, af));
            else
                Error(path + QLatin1String(".gpio"), QStringLiteral("MISSING_FIELD"),
                      QStringLiteral("gpio is required: no pin is currently assigned to AF %1; assign it via gpios[] or "
                                     "set gpio explicitly")
                          .arg(af));
        }
        // An empty label is accepted, as it only clears what is there. The test is skipped where
        // the peripheral has no list of labels.
        if (element.contains(QLatin1String("userLabel")) && !labels.isEmpty()) {
            const QString label = element.value(QLatin1String("userLabel")).toString();
            if (!label.isEmpty() && !labels.contains(label))
                Error(path + QLatin1String(".userLabel"), QStringLiteral("INVALID_LABEL"),
                      QStringLiteral("userLabel for %1 must be one of: %2").arg(name, labels.join(QStringLiteral(", "))));
        }
    }

    void CheckMidwares(const QJsonValue &midwares)
    {
        if (!CheckArray(midwares, QStringLiteral("midwares"), QStringLiteral("midwares")))
            return;
        const SeriesModel *series = mcu.series;
        const QJsonArray entries = midwares.toArray();
        for (int k = 0; k < entries.size(); ++k) {
            const QJsonObject entry = entries.at(k).toObject();
            const QString name = entry.value(QLatin1String("name")).toString();
            const QString path = EntryPath("midwares", name, k);
            // A chip without a series knows no middleware: the default model has no name, so the
            // entry ends at the next test. That test is also what allows series to be dereferenced
            // below without another null check.
            const MidwareModel midware = series ? series->FindMidware(name) : MidwareModel();
            if (midware.name.isEmpty()) {
                Error(path + QLatin1String(".name"), QStringLiteral("UNKNOWN_MIDWARE"),
                      QStringLiteral("Midware not found: %1").arg(name));
                continue;
            }
            CheckMember(entry, path, "activated", Kind::Boolean);
            // A "params" of the wrong type ends the entry, and its task and buffer lists are then
            // not examined.
            if (!CheckParams(entry, path, series->FindMidwareParams(midware.midwareType), name))
                continue;
            CheckItems(entry, path, "tasks", true);
            CheckItems(entry, path, "fifos", false);
        }
    }

    // The task and buffer lists as the patch leaves them: an entry's list replaces the page's.
    template <typename Item>
    QList<Item> Projected(const char *midware, const char *key, QList<Item> MidwareConfig::*list,
                          QList<Item> (*read)(const QJsonValue &)) const
    {
        // A list given in the patch comes first, because it will replace the stored one. The
        // member pointer and the reader let one body serve tasks and buffers alike, and the reader
        // is the applier's own, so both see the same items.
        const QJsonArray entries = patch.value(QLatin1String("midwares")).toArray();
        for (const QJsonValue &value : entries) {
            const QJsonObject entry = value.toObject();
            if (entry.value(QLatin1String("name")).toString() == QLatin1String(midware) && entry.contains(QLatin1String(key)))
                return read(entry.value(QLatin1String(key)));
        }
        // The patch does not give this list, so the page's present one will remain and is what the
        // names have to be compared with.
        QList<MidwareConfig> records;
        if (FormGPIO *pins = g_mainWindow->GetFormGPIO())
            pins->GetMidwareRecords(records);
        // Walked as const so that the loop does not detach the shared list and copy it.
        for (const MidwareConfig &record : qAsConst(records)) {
            if (record.name == QLatin1String(midware))
                return record.*list;
        }
        return QList<Item>();
    }

    // The RTOS task list ({name, prio, size}) or the KFIFO list ({name, size}), by the rules,
    // among the other list as the patch leaves it.
    void CheckItems(const QJsonObject &entry, const QString &path, const char *key, bool withPrio)
    {
        if (!entry.contains(QLatin1String(key)))
            return;
        const QString listPath = path + QLatin1Char('.') + QLatin1String(key);
        if (!CheckMember(entry, path, key, Kind::Array))
            return;
        const QJsonValue list = entry.value(QLatin1String(key));
        // The list being checked is read straight from this entry; the other one is projected,
        // because the name rules look at tasks and buffers together. A patch that renames a task
        // and a buffer at once is thus judged by the new names of both.
        const QList<TaskConfig> tasks = withPrio ? PatchTasks(list) : Projected("RTOS", "tasks", &MidwareConfig::tasks, PatchTasks);
        const QList<FifoConfig> fifos = withPrio ? Projected("KFIFO", "fifos", &MidwareConfig::fifos, PatchFifos) : PatchFifos(list);
        const QJsonArray items = list.toArray();
        // The readers give one item per JSON element, so index j is valid in the parsed list of
        // the key being checked. It is not for the other list, which may be shorter.
        for (int j = 0; j < items.size(); ++j) {
            const QJsonObject item = items.at(j).toObject();
            const QString itemPath = QStringLiteral("%1[%2]").arg(listPath).arg(j);
            // An absent name passes the type check and goes to the rule as empty text. A mistyped
            // one gets only the type error.
            if (CheckMember(item, itemPath, "name", Kind::String)) {
                const QString name = item.value(QLatin1String("name")).toString();
                Invalid(itemPath + QLatin1String(".name"), "name", name,
                        withPrio ? ConfigRules::CheckTaskName(name, j, tasks, fifos, scope)
                                 : ConfigRules::CheckFifoName(name, j, fifos, tasks, scope));
            }
            // withPrio is tested first: for buffers, tasks is the other list and must not be
            // indexed with j. An absent priority is judged as 0.
            if (withPrio && CheckMember(item, itemPath, "prio", Kind::Integer))
                OutOfRange(itemPath + QLatin1String(".prio"), ConfigRules::CheckTaskPriority(tasks.at(j).prio));
            // An absent size reads as 0 as well: no task or buffer has room in it.
            if (CheckMember(item, itemPath, "size", Kind::Integer))
                OutOfRange(itemPath + QLatin1String(".size"), withPrio ? ConfigRules::CheckTaskStack(tasks.at(j).size)
                                                                       : ConfigRules::CheckFifoSize(fifos.at(j).size));
        }
    }

    // The pin conflicts the generation run refuses, once the patch is applied: an error where the
    // patch put a function on one of the pins, a warning where the conflict was there before it.
    void CheckPinConflicts()
    {
        // The rule takes a plain list, so the final map is flattened first. Pins that the patch
        // never touched are included, since a new function may clash with one of them.
        QList<GpioConfig> pins;
        for (const GpioConfig &pin : resolution.Final())
            pins.append(pin);
        for (const PinConflict &conflict : ConfigRules::FindPinConflicts(pins, &mcu)) {
            QString path;
            // The path is that of the first pin in the conflict that the patch assigned; once it
            // is set, later pins do not change it. It stays empty when the patch assigned none of
            // them.
            for (const QString &pin : conflict.pins) {
                if (path.isEmpty())
                    path = assignedPins.value(pin);
            }
            // A function the patch gives a pin that cannot serve it has its own error already.
            if (!conflict.shared && !path.isEmpty())
                continue;
            // With no path there is no entry to point at, so the finding is filed under the whole
            // "gpios" section. As a warning it does not make the patch invalid.
            if (path.isEmpty())
                Warning(QStringLiteral("gpios"), QStringLiteral("PIN_CONFLICT"), conflict.Reason().English());
            else
                Error(path, QStringLiteral("PIN_CONFLICT"), conflict.Reason().English());
        }
    }

    // Pages that give one interrupt different priorities once the patch is applied, where the
    // patch names one of them.
    void CheckIrqPriorities(const QJsonValue &periphs)
    {
        // A local copy on which the patch is tried out: the page's records stay as they are.
        QList<PeriphConfig> records;
        if (FormGPIO *pins = g_mainWindow->GetFormGPIO())
            pins->GetPeriphRecords(records);
        QSet<QString> named;
        for (const QJsonValue &value : periphs.toArray()) {
            const QJsonObject entry = value.toObject();
            // Recorded even when no record has this name. It decides below which pages the patch
            // may be warned about.
            named.insert(entry.value(QLatin1String("name")).toString());
            for (PeriphConfig &record : records) {
                if (record.name != entry.value(QLatin1String("name")).toString())
                    continue;
                // A value of another type leaves the stored state, as it already has its type
                // error from CheckPeriphs.
                if (entry.value(QLatin1String("activated")).isBool())
                    record.activated = entry.value(QLatin1String("activated")).toBool();
                // Uses the applier's own function, so the priorities compared are the ones that
                // would be stored. Later entries for the same peripheral build on earlier ones.
                if (entry.value(QLatin1String("params")).isObject() || entry.value(QLatin1String("params")).isArray())
                    ApplyParamsObject(record, ParamsValueToObject(entry.value(QLatin1String("params"))));
                // Only the first record of the name is changed, as FindRecord in the applier does
                // it.
                break;
            }
        }
        for (const IrqPriorityClash &clash : ConfigRules::IrqPriorityClashes(records, &mcu)) {
            // One warning per clash, placed on the first of its pages that the patch names. A
            // clash between pages the patch does not mention is passed over.
            for (const QString &page : clash.pages) {
                if (!named.contains(page))
                    continue;
                Warning(QStringLiteral("periphs[%1].params.priority").arg(page), QStringLiteral("IRQ_PRIORITY_MISMATCH"),
                        clash.Reason().English());
                break;
            }
        }
    }

    // References to the caller's objects, which ValidateConfigPatch keeps alive for the whole run.
    const QJsonObject &patch;
    const MCUModel &mcu;
    // Taken from the chip once, at construction, and handed to the rules with every task and
    // buffer name.
    const ConfigRules::NameScope scope;
    PinResolution resolution;
    // The pins the patch puts a function on, with the path of the first entry that does.
    QMap<QString, QString> assignedPins;
    QJsonArray errors;
    QJsonArray warnings;
};

} // namespace

QJsonObject ValidateConfigPatch(const QJsonObject &patch)
{
    // A missing main window and a window without a chip are treated alike: both give a report with
    // the single error NO_PROJECT instead of a failure.
    const MCUModel *mcu = g_mainWindow ? g_mainWindow->GetCurrentMcu() : nullptr;
    if (!mcu) {
        QJsonArray errors;
        AddDiagnostic(errors, QStringLiteral("error"), QStringLiteral("mcu"), QStringLiteral("NO_PROJECT"),
                      QStringLiteral("No project loaded"));
        return Validator::Report(errors, QJsonArray());
    }
    return Validator(patch, *mcu).Run();
}

QJsonObject McpConfig::HandleValidateConfig(const QJsonValue &id, const QJsonObject &args)
{
    const QJsonValue patch = args.value(QLatin1String("patch"));
    // A missing or mistyped "patch" is a fault of the call and is answered with the JSON-RPC
    // "invalid params" code. Findings about the patch itself are a normal result with "valid"
    // false, so a client has to read the report and not only look for an error response.
    if (!patch.isObject())
        return MakeErrorResponse(id, -32602, QStringLiteral("Missing required object parameter: patch"));
    return MakeTextResult(id, JsonObjectToText(ValidateConfigPatch(patch.toObject())));
}
