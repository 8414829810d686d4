/*
 * Builds JSON from the project's live state and its device model. ProjectConfigToJson collects one
 * snapshot and hands its MCU and record lists to the section views, while the generate and edit
 * sections read through g_mainWindow. The list views filter records and leave each one to its
 * single-record view. PeriphAfViewToJson joins pin records with the GPIOs on offer, taken from an
 * index or searched for on the spot. ParamsValueToObject works the other way and brings incoming
 * parameters into one shape.
 */
#include "mcp/configviews.h"

#include "app/mainwindow.h"
#include "generate/formgenerate.h"

#include "chipmodel.h"

#include <QHash>

#include <algorithm>

namespace {

// A missing function, mode or level reads as the records' own empty value.
QString OrNull(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("NULL") : text;
}

// The type is an argument because peripherals keep it in periphType and middleware in midwareType,
// while the other members are common to both.
QJsonObject PageEntry(const PageConfig &record, const QString &type)
{
    return QJsonObject{{QStringLiteral("name"), record.name},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("activated"), record.activated},
                       {QStringLiteral("params"), NameValuePairsToJson(record.params)}};
}

} // namespace

QJsonObject ProjectConfigToJson()
{
    // Collect has to run before the snapshot is read. The snapshot can be local because the JSON
    // built from it holds its own values.
    ProjectSnapshot snapshot;
    snapshot.Collect();
    return QJsonObject{{QStringLiteral("mcu"), McuToJson(snapshot.mcu)},
                       {QStringLiteral("gen"), GenToJson()},
                       {QStringLiteral("edit"), EditToJson()},
                       {QStringLiteral("gpios"), GpioViewsToJson(snapshot.gpios)},
                       {QStringLiteral("periphs"), PeriphViewsToJson(snapshot.periphs)},
                       {QStringLiteral("midwares"), MidwareViewsToJson(snapshot.midwares)}};
}

QJsonArray GpioViewsToJson(const QList<GpioConfig> &records, bool (*keep)(const GpioConfig &))
{
    QJsonArray out;
    for (const GpioConfig &record : records) {
        // The name is tested first, so keep is called only for records with a set GPIO; a null
        // keep accepts them all.
        if (IsSetValue(record.name) && (!keep || keep(record)))
            out.append(GpioConfigToJson(record));
    }
    return out;
}

QJsonArray PeriphViewsToJson(const QList<PeriphConfig> &records, bool activatedOnly)
{
    QJsonArray out;
    for (const PeriphConfig &record : records) {
        if (record.activated || !activatedOnly)
            out.append(PeriphConfigToJson(record));
    }
    return out;
}

QJsonArray MidwareViewsToJson(const QList<MidwareConfig> &records, bool activatedOnly)
{
    QJsonArray out;
    for (const MidwareConfig &record : records) {
        if (record.activated || !activatedOnly)
            out.append(MidwareConfigToJson(record));
    }
    return out;
}

QJsonObject McuToJson(const MCUModel *mcu)
{
    if (!mcu)
        return QJsonObject();
    return QJsonObject{{QStringLiteral("series"), mcu->series ? mcu->series->name : QString()},
                       {QStringLiteral("name"), mcu->name},
                       {QStringLiteral("pinNum"), mcu->pinNum},
                       {QStringLiteral("package"), mcu->package},
                       {QStringLiteral("brand"), mcu->brand},
                       {QStringLiteral("productType"), mcu->productType},
                       {QStringLiteral("cpuCore"), mcu->cpuCore},
                       {QStringLiteral("deviceSubFunctions"), mcu->deviceSubFunctions},
                       {QStringLiteral("subFamilySuffix"), mcu->subFamilySuffix},
                       {QStringLiteral("gateDriverFunctions"), mcu->gateDriverFunctions},
                       {QStringLiteral("pkgDriverVer"), mcu->pkgDriverVer},
                       {QStringLiteral("mcuVer"), mcu->mcuVer},
                       {QStringLiteral("flashSize"), mcu->flashSize},
                       {QStringLiteral("temperature"), mcu->temperature},
                       {QStringLiteral("options"), mcu->options}};
}

QJsonObject GenToJson()
{
    FormGenerate *page = g_mainWindow ? g_mainWindow->GetFormGenerate() : nullptr;
    if (!page)
        return QJsonObject();
    GenSettings gen;
    page->ReadSettings(gen);
    // genEna is filled from fileOptions; the other members share their field's name.
    return QJsonObject{{QStringLiteral("projName"), gen.projName},
                       {QStringLiteral("projDir"), gen.projDir},
                       {QStringLiteral("ide"), gen.ide},
                       {QStringLiteral("mcu"), gen.mcu},
                       {QStringLiteral("copyLib"), gen.copyLib},
                       {QStringLiteral("copyProj"), gen.copyProj},
                       {QStringLiteral("genExample"), gen.genExample},
                       {QStringLiteral("genPlatform"), gen.genPlatform},
                       {QStringLiteral("genEna"), gen.fileOptions}};
}

QJsonObject EditToJson()
{
    if (!g_mainWindow)
        return QJsonObject();
    const EditConfig &edit = g_mainWindow->editConfig;
    // A number, not a JSON boolean: clients already read it that way.
    return QJsonObject{{QStringLiteral("link"), edit.link},
                       {QStringLiteral("clock"), edit.clock},
                       {QStringLiteral("eraseAll"), edit.eraseAll ? 1 : 0}};
}

QJsonObject GpioConfigToJson(const GpioConfig &record)
{
    // Normalize works on a copy, so the caller's record stays as it was. It must come first, since
    // the members below are read from the copy.
    GpioConfig shown = record;
    shown.Normalize(false);
    QJsonObject entry{{QStringLiteral("name"), shown.name},
                      {QStringLiteral("af"), OrNull(shown.af)},
                      {QStringLiteral("mode"), OrNull(shown.mode)},
                      {QStringLiteral("initValue"), OrNull(shown.initValue)}};
    if (!shown.userLabel.isEmpty())
        entry.insert(QStringLiteral("userLabel"), shown.userLabel);
    return entry;
}

QJsonObject PeriphConfigToJson(const PeriphConfig &record)
{
    return PageEntry(record, record.periphType);
}

QJsonObject MidwareConfigToJson(const MidwareConfig &record)
{
    QJsonObject entry = PageEntry(record, record.midwareType);
    if (!record.tasks.isEmpty()) {
        QJsonArray tasks;
        for (const TaskConfig &task : record.tasks)
            tasks.append(QJsonObject{{QStringLiteral("name"), task.name},
                                     {QStringLiteral("prio"), task.prio},
                                     {QStringLiteral("size"), task.size}});
        // insert stores a copy of the array, so it has to follow the loop; tasks appended later
        // would not show up in the entry.
        entry.insert(QStringLiteral("tasks"), tasks);
    }
    if (!record.fifos.isEmpty()) {
        QJsonArray fifos;
        for (const FifoConfig &fifo : record.fifos)
            fifos.append(QJsonObject{{QStringLiteral("name"), fifo.name}, {QStringLiteral("size"), fifo.size}});
        entry.insert(QStringLiteral("fifos"), fifos);
    }
    return entry;
}

QJsonArray NameValuePairsToJson(const QList<ParamValue> &params)
{
    // An array keeps the order and any repeated names, where a QJsonObject would keep one value
    // per name.
    QJsonArray out;
    for (const ParamValue &param : params)
        out.append(QJsonObject{{QStringLiteral("name"), param.name}, {QStringLiteral("value"), param.value}});
    return out;
}

// Turns the MCU's lists round, from functions per GPIO to GPIOs per function. A null MCU gives an
// empty index, and looking up a function in it yields an empty array.
GpiosByFunction GpiosOfferingFunctions(const MCUModel *mcu)
{
    GpiosByFunction offered;
    if (!mcu)
        return offered;
    for (const GPIOModel &gpio : mcu->gpios) {
        for (auto af = gpio.afs.cbegin(); af != gpio.afs.cend(); ++af) {
            // A GPIO that lists a function twice is named once.
            const auto same = [af](const AFModel &earlier) { return earlier.name == af->name; };
            // Only the entries before this one are searched. With functions X, Y, X on one GPIO,
            // the first X meets an empty range and is added, and the last X finds the first and is
            // skipped.
            if (std::none_of(gpio.afs.cbegin(), af, same))
                offered[af->name].append(gpio.name);
        }
    }
    return offered;
}

namespace {

QJsonArray GpiosOffering(const MCUModel *mcu, const QString &af)
{
    QJsonArray names;
    if (!mcu)
        return names;
    for (const GPIOModel &gpio : mcu->gpios) {
        for (const AFModel &candidate : gpio.afs) {
            if (candidate.name == af) {
                names.append(gpio.name);
                // Stopping at the first match names a GPIO once even if it lists the function
                // twice, as the index does.
                break;
            }
        }
    }
    return names;
}

} // namespace

QJsonArray PeriphAfViewToJson(const PeriphModel &periph, const MCUModel *mcu, const QList<GpioConfig> &gpios,
                              const GpiosByFunction *offered)
{
    // A later pin carrying the same function wins, as on the pin page.
    QHash<QString, const GpioConfig *> carrier;
    // The hash keeps pointers into gpios, which stays unchanged while they are used. insert
    // replaces an earlier entry: if P1 and then P2 carry X, currentGpio for X is P2.
    for (const GpioConfig &record : gpios) {
        if (IsSetValue(record.af))
            carrier.insert(record.af, &record);
    }
    QJsonArray out;
    for (const QString &af : periph.pins) {
        if (!IsSetValue(af))
            continue;
        // When an index is given, mcu is not consulted, and a function the index lacks gets an
        // empty avails array.
        QJsonObject entry{{QStringLiteral("af"), af},
                          {QStringLiteral("avails"), offered ? offered->value(af) : GpiosOffering(mcu, af)},
                          {QStringLiteral("writable"), true},
                          {QStringLiteral("currentGpio"), QString()}};
        // value gives a null pointer for a function no record carries, and currentGpio then stays
        // an empty string.
        if (const GpioConfig *record = carrier.value(af)) {
            entry.insert(QStringLiteral("currentGpio"), record->name);
            if (!record->userLabel.isEmpty())
                entry.insert(QStringLiteral("userLabel"), record->userLabel);
        }
        out.append(entry);
    }
    return out;
}

QJsonObject ParamsValueToObject(const QJsonValue &value)
{
    if (value.isObject())
        return value.toObject();
    QJsonObject out;
    if (!value.isArray())
        return out;
    // An element that is not an object, or whose name is missing or not a string, ends up with an
    // empty name and is skipped.
    for (const QJsonValue &element : value.toArray()) {
        const QJsonObject item = element.toObject();
        const QString name = item.value(QLatin1String("name")).toString();
        // The value keeps its JSON type. For a repeated name the last element counts: a=1 then a=2
        // gives a=2. An element without a value passes Undefined to insert, which removes a name
        // stored earlier.
        if (!name.isEmpty())
            out.insert(name, item.value(QLatin1String("value")));
    }
    return out;
}
