// The configuration patch applier and the pin functions it shares with the validator.

#include "mcp/configpatch.h"

#include "app/mainwindow.h"
#include "generate/formgenerate.h"
#include "mcp/configviews.h"
#include "mcp/paramdesc.h"
#include "pages/framework/formgpio.h"

#include "chipmodel.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// A member the patch gives replaces the text; another JSON type reads as the empty text.
void ReplaceText(QString &field, const QJsonObject &object, const char *key)
{
    // An absent key reads as undefined and leaves the field alone. An explicit JSON null is a
    // defined value, so it empties the text.
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isUndefined())
        field = value.toString();
}

// A given member that is no JSON boolean turns the flag off: both 1 and "true" read as false here.
void ReplaceFlag(bool &field, const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isUndefined())
        field = value.toBool(false);
}

// A given member that is no whole number in int range stores 0 and does not keep the old value:
// 1.5 and "3" both end as 0.
void ReplaceInt(int &field, const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isUndefined())
        field = PatchInt(value);
}

void ApplyGen(const QJsonObject &gen)
{
    // The settings are read whole, the given members are laid over them and the whole is shown
    // again. Members the patch leaves out therefore go back as they were read, apart from what
    // Normalize changes. Without the page the section is passed over.
    FormGenerate *page = g_mainWindow->GetFormGenerate();
    if (!page)
        return;
    GenSettings settings;
    page->ReadSettings(settings);
    ReplaceText(settings.projName, gen, "projName");
    ReplaceText(settings.projDir, gen, "projDir");
    ReplaceText(settings.ide, gen, "ide");
    ReplaceText(settings.mcu, gen, "mcu");
    ReplaceFlag(settings.copyLib, gen, "copyLib");
    ReplaceFlag(settings.copyProj, gen, "copyProj");
    ReplaceFlag(settings.genExample, gen, "genExample");
    ReplaceFlag(settings.genPlatform, gen, "genPlatform");
    // Runs once all the given members are in, so it works on the combined settings and not on a
    // half-changed set.
    settings.Normalize();
    page->ShowSettings(settings);
}

void ApplyEdit(const QJsonObject &edit)
{
    // A reference to the main window's own settings: each assignment below takes effect at once,
    // with no separate step to store it.
    EditConfig &config = g_mainWindow->editConfig;
    ReplaceInt(config.link, edit, "link");
    ReplaceInt(config.clock, edit, "clock");
    // The flag travels as an integer, any non-zero one meaning on. A JSON true is no number, so
    // PatchInt reads it as 0 and the flag goes off.
    const QJsonValue eraseAll = edit.value(QLatin1String("eraseAll"));
    if (!eraseAll.isUndefined())
        config.eraseAll = PatchInt(eraseAll) != 0;
}

// A snapshot of the page's pins: changes to the map reach the page only when it is handed back
// through LoadPins.
PatchPinMap CurrentPinMap(FormGPIO *pins)
{
    QList<GpioConfig> records;
    pins->GetPinRecords(records);
    return PinMapFromRecords(records);
}

// Gives the first record of that name, or null. The pointer refers into the caller's list, so it
// must not be kept across anything that adds, removes or copies records.
template <typename Record>
Record *FindRecord(QList<Record> &records, const QString &name)
{
    for (Record &record : records) {
        if (record.name == name)
            return &record;
    }
    return nullptr;
}

// Set to the empty text itself, not to "0": the page works the value out again.
void ClearParam(PageConfig &record, const QString &name)
{
    // The loop does not stop at the first hit, so every parameter of that name is cleared. A
    // record without one stays unchanged.
    for (ParamValue &param : record.params) {
        if (param.name == name)
            param.value.clear();
    }
}

// A time given without its counterpart makes the stored counterpart stale.
void ClearCounterparts(PageConfig &record, const QJsonObject &params)
{
    // Presence decides, not the value: a counterpart given in the same patch is kept even when it
    // is empty. {"th": "10"} clears freq, while {"th": "10", "freq": "20"} leaves both as given. A
    // freq given alone leaves th, div and period untouched.
    const auto has = [&params](const char *key) { return params.contains(QLatin1String(key)); };
    if (has("filter_us") && !has("filter_mclk"))
        ClearParam(record, QStringLiteral("filter_mclk"));
    if (has("filter_mclk") && !has("filter_us"))
        ClearParam(record, QStringLiteral("filter_us"));
    if ((has("th") || has("div") || has("period")) && !has("freq"))
        ClearParam(record, QStringLiteral("freq"));
}

// An MCPWM output labelled from the MCPWM list labels the other output of its channel too,
// unless that output got a label of the list in the same patch.
void LabelComplementaryOutputs(PatchPinMap &map, const QMap<QString, QString> &labels, const MCUModel *mcu)
{
    // The "---" entry is taken out so that choosing it for one output is not carried over to the
    // other.
    QStringList list = UserLabelsForPeriph(QStringLiteral("MCPWM"), mcu);
    list.removeAll(QStringLiteral("---"));
    // Gathered completely before any label is written. The second loop can then tell that both
    // outputs were labelled by the patch, whichever comes first in key order. A label on
    // MCPWM0_CH1P alone also goes to the pin carrying MCPWM0_CH1N; with both labelled, each keeps
    // its own.
    QMap<QString, QString> pairs;
    for (auto it = labels.constBegin(); it != labels.constEnd(); ++it) {
        if (list.contains(it.value()) && !ComplementaryMcpwmPinName(it.key()).isEmpty())
            pairs.insert(it.key(), it.value());
    }
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it) {
        const QString other = ComplementaryMcpwmPinName(it.key());
        if (pairs.contains(other))
            continue;
        // Looked up in the finished map, so an output that the patch moved is found on its new
        // pin. An output on no pin is passed over.
        const QString gpio = GpioCarryingAf(map, other);
        if (!gpio.isEmpty())
            map[gpio].userLabel = it.value();
    }
}

void ApplyPeriphs(const QJsonArray &entries)
{
    // The records are changed in a local list and loaded back once at the end, so the page takes
    // the whole section in one step.
    FormGPIO *pins = g_mainWindow->GetFormGPIO();
    QList<PeriphConfig> records;
    pins->GetPeriphRecords(records);
    bool pinsGiven = false;
    PatchPinMap pinMap;
    QMap<QString, QString> labels;
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        if (PeriphConfig *record = FindRecord(records, entry.value(QLatin1String("name")).toString())) {
            ReplaceFlag(record->activated, entry, "activated");
            if (entry.contains(QLatin1String("params"))) {
                const QJsonObject params = ParamsValueToObject(entry.value(QLatin1String("params")));
                ApplyParamsObject(*record, params);
                ClearCounterparts(*record, params);
            }
        }
        // A peripheral without a page still places its pins.
        const QJsonValue gpios = entry.value(QLatin1String("gpios"));
        if (!gpios.isArray())
            continue;
        // One map serves all entries. A pin placed by an earlier entry is therefore visible to a
        // later element that leaves out "gpio" and has to find the pin by its function.
        if (!pinsGiven) {
            // Taken now, so it holds what the patch's own "gpios" section set.
            pinMap = CurrentPinMap(pins);
            pinsGiven = true;
        }
        for (const QJsonValue &element : gpios.toArray())
            ApplyPeriphPin(pinMap, element.toObject(), &labels);
    }
    pins->LoadPeriphs(records);
    // Without any "gpios" array the pins were never read, and they are neither reloaded nor
    // announced as changed.
    if (!pinsGiven)
        return;
    // Comes after the last element is placed, because the partner output may be assigned by a
    // later entry than the one that carries the label.
    if (const MCUModel *mcu = g_mainWindow->GetCurrentMcu())
        LabelComplementaryOutputs(pinMap, labels, mcu);
    pins->LoadPins(pinMap);
    pins->NotifyPinsChanged();
}

void ApplyMidwares(const QJsonArray &entries)
{
    FormGPIO *pins = g_mainWindow->GetFormGPIO();
    QList<MidwareConfig> records;
    pins->GetMidwareRecords(records);
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        MidwareConfig *record = FindRecord(records, entry.value(QLatin1String("name")).toString());
        // A name without a record changes nothing; the remaining entries are still applied.
        if (!record)
            continue;
        ReplaceFlag(record->activated, entry, "activated");
        if (entry.contains(QLatin1String("params")))
            ApplyParamsObject(*record, ParamsValueToObject(entry.value(QLatin1String("params"))));
        // The list is replaced as a whole, not merged: an empty array removes the tasks, and
        // leaving the key out keeps them. The same holds for "fifos".
        if (entry.contains(QLatin1String("tasks")))
            record->tasks = PatchTasks(entry.value(QLatin1String("tasks")));
        if (entry.contains(QLatin1String("fifos")))
            record->fifos = PatchFifos(entry.value(QLatin1String("fifos")));
    }
    pins->LoadMidwares(records);
    // Called after LoadMidwares, so that the generate page is synchronised with the new records
    // already in place.
    if (FormGenerate *page = g_mainWindow->GetFormGenerate())
        page->SyncPlatformCheck();
}

} // namespace

bool ReadPatchInt(const QJsonValue &value, int *out)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // The range is tested before the cast, since converting a double outside int range is
    // undefined. Both limits are exact as doubles: 2147483647 passes and 2147483648 does not. 3.0
    // reads as 3, and 3.5 fails the floor test. On failure out is left unwritten.
    if (!std::isfinite(number) || std::floor(number) != number
        || number < double(std::numeric_limits<int>::min()) || number > double(std::numeric_limits<int>::max()))
        return false;
    *out = int(number);
    return true;
}

int PatchInt(const QJsonValue &value)
{
    int number = 0;
    return ReadPatchInt(value, &number) ? number : 0;
}

QList<TaskConfig> PatchTasks(const QJsonValue &tasks)
{
    QList<TaskConfig> out;
    // Every element yields one task, even one that is no object (empty name, zeros). Index j of
    // the result therefore matches index j of the JSON array, which CheckItems in the validator
    // relies on.
    for (const QJsonValue &element : tasks.toArray()) {
        const QJsonObject task = element.toObject();
        out.append(TaskConfig{task.value(QLatin1String("name")).toString(), PatchInt(task.value(QLatin1String("prio"))),
                              PatchInt(task.value(QLatin1String("size")))});
    }
    return out;
}

QList<FifoConfig> PatchFifos(const QJsonValue &fifos)
{
    QList<FifoConfig> out;
    // One buffer per element, in the same index order as the array, as in PatchTasks.
    for (const QJsonValue &element : fifos.toArray()) {
        const QJsonObject fifo = element.toObject();
        out.append(FifoConfig{fifo.value(QLatin1String("name")).toString(), PatchInt(fifo.value(QLatin1String("size")))});
    }
    return out;
}

PatchPinMap PinMapFromRecords(const QList<GpioConfig> &records)
{
    PatchPinMap map;
    for (const GpioConfig &record : records) {
        // Records without a GPIO name have no key to stand under. When two records name the same
        // GPIO, the later one replaces the earlier.
        if (IsSetValue(record.name))
            map.insert(record.name, record);
    }
    return map;
}

void ApplyPatchPins(PatchPinMap &map, const QJsonValue &gpios)
{
    for (const QJsonValue &value : gpios.toArray()) {
        const QJsonObject entry = value.toObject();
        const QString name = entry.value(QLatin1String("name")).toString();
        // A pin not yet in the map starts from a default record. A second entry for the same pin
        // builds on the result of the first.
        GpioConfig record = map.value(name);
        record.name = name;
        ReplaceText(record.af, entry, "af");
        ReplaceText(record.mode, entry, "mode");
        ReplaceText(record.initValue, entry, "initValue");
        ReplaceText(record.userLabel, entry, "userLabel");
        // Runs after all the members are in, because the open-drain rule depends on the function
        // and the mode together.
        record.Normalize(true);
        map.insert(name, record);
    }
}

QString GpioCarryingAf(const PatchPinMap &map, const QString &af)
{
    // With the function on both "PA10" and "PA2" the answer is "PA10", because '1' sorts before
    // '2'.
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (it.value().af == af)
            return it.key();
    }
    return QString();
}

QString ApplyPeriphPin(PatchPinMap &map, const QJsonObject &element, QMap<QString, QString> *labels)
{
    const QString af = element.value(QLatin1String("af")).toString();
    if (af.isEmpty())
        return QString();
    // A given "gpio" wins; only without one is the pin looked up by its function.
    QString gpio = element.value(QLatin1String("gpio")).toString();
    if (gpio.isEmpty())
        gpio = GpioCarryingAf(map, af);
    if (gpio.isEmpty())
        return QString();
    // The pin that carried the function before, if another one, keeps it.
    GpioConfig record = map.value(gpio);
    // Only the name, the function and a given label are set. The mode and initial value that the
    // pin had stay, subject to Normalize.
    record.name = gpio;
    record.af = af;
    const QJsonValue label = element.value(QLatin1String("userLabel"));
    // An empty label clears the pin's label but is not remembered, so it is never passed on to a
    // partner output.
    if (!label.isUndefined()) {
        record.userLabel = label.toString();
        if (labels && !record.userLabel.isEmpty())
            labels->insert(af, record.userLabel);
    }
    record.Normalize(true);
    map.insert(gpio, record);
    return gpio;
}

void ApplyParamsObject(PageConfig &record, const QJsonObject &params)
{
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        SetParamValueByName(record, it.key(), it.value().toString());
}

QString ComplementaryMcpwmPinName(const QString &af)
{
    // Anchored at both ends, so longer names that merely contain the pattern do not match.
    // "MCPWM0_CH1P" captures "0", "1" and "P" and gives "MCPWM0_CH1N"; "MCPWM_CH2N" has no unit
    // number and gives "MCPWM_CH2P".
    static const QRegularExpression output(QStringLiteral("^MCPWM(\\d*)_CH(\\d+)([PN])$"));
    const QRegularExpressionMatch match = output.match(af);
    if (!match.hasMatch())
        return QString();
    const QString other = match.captured(3) == QLatin1String("P") ? QStringLiteral("N") : QStringLiteral("P");
    if (!match.captured(1).isEmpty())
        return QStringLiteral("MCPWM%1_CH%2%3").arg(match.captured(1), match.captured(2), other);
    return QStringLiteral("MCPWM_CH%1%2").arg(match.captured(2), other);
}

void ApplyConfigPatch(const QJsonObject &patch)
{
    // Without the pin page nothing at all is applied, not even the "gen" and "edit" sections.
    if (!g_mainWindow || !g_mainWindow->GetFormGPIO())
        return;
    if (patch.contains(QLatin1String("gen")))
        ApplyGen(patch.value(QLatin1String("gen")).toObject());
    if (patch.contains(QLatin1String("edit")))
        ApplyEdit(patch.value(QLatin1String("edit")).toObject());
    FormGPIO *pins = g_mainWindow->GetFormGPIO();
    if (patch.contains(QLatin1String("gpios"))) {
        // Runs even for an empty list: the pages take the pins again either way.
        PatchPinMap map = CurrentPinMap(pins);
        ApplyPatchPins(map, patch.value(QLatin1String("gpios")));
        pins->LoadPins(map);
        pins->NotifyPinsChanged();
    }
    // Must follow the "gpios" section: ApplyPeriphs reads the pins back from the page and may have
    // to find a function that this same patch has just assigned there.
    if (patch.contains(QLatin1String("periphs")))
        ApplyPeriphs(patch.value(QLatin1String("periphs")).toArray());
    if (patch.contains(QLatin1String("midwares")))
        ApplyMidwares(patch.value(QLatin1String("midwares")).toArray());
}
