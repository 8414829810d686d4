// The configuration schema: what a client may write into the open project through a patch, and
// with which values. Built anew from the live project on every call; a path builds its one
// entry alone.

#include "mcp/mcpconfig.h"

#include "app/mainwindow.h"
#include "mcp/configviews.h"
#include "mcp/paramdesc.h"
#include "pages/framework/formgpio.h"

#include "chipmodel.h"

#include <algorithm>

namespace {

// The pieces of one call's schema; what every entry of a kind shares is made once per call.
class SchemaBuilder
{
public:
    // The model is borrowed and must not be null: the methods read it unchecked, so the handler
    // answers its error before it makes a builder.
    explicit SchemaBuilder(const MCUModel *mcu) : mcu(mcu) {}

    QJsonObject Gpio(const GPIOModel &gpio) const
    {
        // An array lists the values to choose from, here taken from this pin's own model; an
        // object such as userLabel's gives only a type, so its text is free.
        const QJsonObject fields{{QStringLiteral("af"), QJsonArray::fromStringList(gpio.GetAFs())},
                                 {QStringLiteral("mode"), QJsonArray::fromStringList(gpio.GetPupds())},
                                 {QStringLiteral("initValue"), initValues},
                                 {QStringLiteral("userLabel"), userLabel}};
        return QJsonObject{{QStringLiteral("path"), QStringLiteral("gpios.") + gpio.name},
                           {QStringLiteral("name"), gpio.name},
                           {QStringLiteral("writable"), true},
                           {QStringLiteral("fields"), fields}};
    }

    // Works from the project's record, not from the MCU's list of instances. Whole passes one
    // ready map in offered for all records; Entry builds a single record and leaves it null.
    QJsonObject Periph(const PeriphConfig &record, const QList<GpioConfig> &pins,
                       const GpiosByFunction *offered = nullptr) const
    {
        // The path has the form that the handler splits again, section before the first dot and
        // name after it, so a client can send it back to get this entry alone.
        const QString path = QStringLiteral("periphs.") + record.name;
        QJsonObject entry = Page(path, record, record.periphType,
                                 ParamsToSchemaJson(mcu->FindParams(record.periphType), path, record.name, &record, &options));
        // Pins and labels only for an instance the MCU has.
        const PeriphModel model = mcu->FindPeriph(record.name);
        // An empty name in the returned model means the instance was not found; the entry still
        // goes out with its params, just without pins or labels.
        if (!model.name.isEmpty()) {
            entry.insert(QStringLiteral("gpios"), PeriphAfViewToJson(model, mcu, pins, offered));
            // Looked up by type, not by instance name, so instances of one type are offered the
            // same labels.
            const QStringList labels = UserLabelsForPeriph(record.periphType, mcu);
            if (!labels.isEmpty())
                entry.insert(QStringLiteral("userLabelOptions"), QJsonArray::fromStringList(labels));
        }
        return entry;
    }

    QJsonObject Midware(const MidwareConfig &record) const
    {
        const QString path = QStringLiteral("midwares.") + record.name;
        // Without a series there is nowhere to look up parameters: the entry is still made, with
        // the empty list passed on.
        const QList<ParamModel> list = mcu->series ? mcu->series->FindMidwareParams(record.midwareType) : QList<ParamModel>();
        return Page(path, record, record.midwareType, ParamsToSchemaJson(list, path, record.name, &record, &options));
    }

    QJsonObject Whole(const ProjectSnapshot &snapshot) const
    {
        QJsonArray gpios;
        for (const GPIOModel &gpio : mcu->gpios)
            gpios.append(Gpio(gpio));
        // Made once before the loop, since it depends on the MCU alone and serves each peripheral.
        const GpiosByFunction offered = GpiosOfferingFunctions(mcu);
        QJsonArray periphs;
        for (const PeriphConfig &record : snapshot.periphs)
            periphs.append(Periph(record, snapshot.gpios, &offered));
        QJsonArray midwares;
        for (const MidwareConfig &record : snapshot.midwares)
            midwares.append(Midware(record));
        // These keys are the section names the handler accepts, and each value is an array, which
        // is what lets PageSchema cut and count every section alike.
        return QJsonObject{
            {QStringLiteral("gpios"), gpios},
            {QStringLiteral("periphs"), periphs},
            {QStringLiteral("midwares"), midwares},
            {QStringLiteral("gen"), QJsonArray{QStringLiteral("projName"), QStringLiteral("projDir"), QStringLiteral("ide"),
                                               QStringLiteral("copyLib"), QStringLiteral("copyProj"),
                                               QStringLiteral("genExample"), QStringLiteral("genPlatform")}},
            {QStringLiteral("edit"), QJsonArray{QStringLiteral("link"), QStringLiteral("clock"), QStringLiteral("eraseAll")}}};
    }

    // The entry a path names, built alone from the live project: the first of its section whose
    // name is that name. "gen" and "edit" hold names, not objects, so nothing is found there.
    bool Entry(const FormGPIO *pinPage, const QString &section, const QString &name, QJsonObject *found) const
    {
        if (section == QLatin1String("gpios")) {
            for (const GPIOModel &gpio : mcu->gpios) {
                if (gpio.name == name) {
                    *found = Gpio(gpio);
                    return true;
                }
            }
        } else if (section == QLatin1String("periphs")) {
            PeriphConfig record;
            // Peripheral and midware records come from the pin page, so without that page neither
            // can be found; GPIOs need only the model.
            if (pinPage && pinPage->GetPeriphRecord(name, record)) {
                QList<GpioConfig> pins;
                pinPage->GetPinRecords(pins);
                *found = Periph(record, pins);
                return true;
            }
        } else if (section == QLatin1String("midwares")) {
            MidwareConfig record;
            if (pinPage && pinPage->GetMidwareRecord(name, record)) {
                *found = Midware(record);
                return true;
            }
        }
        // Also reached for an unknown section. Here *found has not been touched, so the caller
        // must go by the return value.
        return false;
    }

private:
    // Holds what peripheral and midware entries have in common. The type comes as its own argument
    // because the two record kinds keep it in different fields.
    static QJsonObject Page(const QString &path, const PageConfig &record, const QString &type, const QJsonArray &params)
    {
        return QJsonObject{{QStringLiteral("path"), path},
                           {QStringLiteral("name"), record.name},
                           {QStringLiteral("type"), type},
                           {QStringLiteral("writable"), true},
                           {QStringLiteral("activated"), QJsonObject{{QStringLiteral("type"), QStringLiteral("boolean")}}},
                           {QStringLiteral("params"), params}};
    }

    const MCUModel *mcu;
    // Mutable because the const methods Periph and Midware hand out its address for writing. It is
    // shared by all entries of one builder and goes away with it, so nothing is carried into the
    // next call.
    mutable OptionJsonMemo options;
    // The first choice is the string "NULL", not a JSON null.
    const QJsonArray initValues{QStringLiteral("NULL"), QStringLiteral("DEFAULT_0"), QStringLiteral("DEFAULT_1")};
    const QJsonObject userLabel{{QStringLiteral("type"), QStringLiteral("string")}};
};

// Every array member cut to [offset, offset + limit) (no limit when negative), with "counts".
QJsonObject PageSchema(const QJsonObject &schema, int offset, int limit)
{
    QJsonObject paged;
    QJsonObject counts;
    for (auto it = schema.constBegin(); it != schema.constEnd(); ++it) {
        // A member that is no array passes through whole and gets no counts.
        if (!it.value().isArray()) {
            paged.insert(it.key(), it.value());
            continue;
        }
        const QJsonArray all = it.value().toArray();
        const int total = all.size();
        // An offset past the end gives an empty page, not an error: with 5 items and offset 9,
        // start is 5. The offset must not be negative; the handler sees to that.
        const int start = std::min(offset, total);
        // In 64 bits, so that the largest limit still ends at the list's end.
        const int end = limit < 0 ? total : int(std::min<qint64>(total, qint64(start) + limit));
        // With 10 items, offset 8 and limit 5, start is 8 and end is min(10, 13) = 10, so two
        // items are returned. A limit of 0 makes end equal start: no items, but the counts still
        // tell the total.
        QJsonArray page;
        for (int i = start; i < end; ++i)
            page.append(all.at(i));
        paged.insert(it.key(), page);
        counts.insert(it.key(), QJsonObject{{QStringLiteral("total"), total}, {QStringLiteral("returned"), page.size()}});
    }
    paged.insert(QStringLiteral("counts"), counts);
    return paged;
}

} // namespace

// A path takes precedence: its entry is returned at once, and section, offset and limit are not
// looked at. Otherwise the whole schema is built, then narrowed to a section, then paged.
QJsonObject McpConfig::HandleGetConfigSchema(const QJsonValue &id, const QJsonObject &args)
{
    MCUModel *mcu = g_mainWindow ? g_mainWindow->GetCurrentMcu() : nullptr;
    if (!mcu)
        return MakeErrorResponse(id, -32000, QStringLiteral("No project loaded"));

    const QString path = TextArg(args, "path");
    if (!path.isEmpty()) {
        // Only the first dot ends the section: a GPIO's name may hold dots of its own.
        const int dot = path.indexOf(QLatin1Char('.'));
        // "gpios.A.B" gives section "gpios" and name "A.B"; without a dot the whole path is the
        // section and the name is empty.
        const QString section = dot < 0 ? path : path.left(dot);
        const QString name = dot < 0 ? QString() : path.mid(dot + 1);
        QJsonObject found;
        if (!SchemaBuilder(mcu).Entry(g_mainWindow->GetFormGPIO(), section, name, &found))
            return MakeErrorResponse(id, -32602, QStringLiteral("Object not found in schema: %1").arg(path));
        return MakeTextResult(id, JsonObjectToText(found));
    }

    ProjectSnapshot snapshot;
    snapshot.Collect();
    // The snapshot's own model is preferred, so that the records are described by the MCU
    // collected with them; the one checked above remains the fallback.
    if (snapshot.mcu)
        mcu = snapshot.mcu;
    QJsonObject schema = SchemaBuilder(mcu).Whole(snapshot);

    const QString section = TextArg(args, "section");
    if (!section.isEmpty()) {
        if (!schema.contains(section))
            return MakeErrorResponse(id, -32602,
                                     QStringLiteral("Unknown section: %1 (gpios|periphs|midwares|gen|edit)").arg(section));
        // The section stays wrapped in an object under its own key, so the answer keeps its shape
        // and PageSchema works on it unchanged.
        schema = QJsonObject{{section, schema.value(section)}};
    }

    // Either member, whatever its value, turns paging on.
    if (!args.contains(QLatin1String("offset")) && !args.contains(QLatin1String("limit")))
        return MakeTextResult(id, JsonObjectToText(schema));
    const int offset = std::max(0, IntArg(args, "offset", 0));
    // Without a limit the default of -1 means none, so an offset alone returns the rest of each
    // list.
    const int limit = IntArg(args, "limit", -1);
    return MakeTextResult(id, JsonObjectToText(PageSchema(schema, offset, limit)));
}
