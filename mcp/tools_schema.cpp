// The configuration schema: what a client may write into the open project through a patch, and
// with which values. Built anew from the live project on every call.

#include "mcp/mcpconfig.h"

#include "app/mainwindow.h"
#include "mcp/configviews.h"
#include "mcp/paramdesc.h"

#include "chipmodel.h"

#include <algorithm>

namespace {

QJsonArray GpioEntries(const MCUModel *mcu)
{
    QJsonArray out;
    for (const GPIOModel &gpio : mcu->gpios) {
        const QJsonObject fields{
            {QStringLiteral("af"), QJsonArray::fromStringList(gpio.GetAFs())},
            {QStringLiteral("mode"), QJsonArray::fromStringList(gpio.GetPupds())},
            {QStringLiteral("initValue"),
             QJsonArray{QStringLiteral("NULL"), QStringLiteral("DEFAULT_0"), QStringLiteral("DEFAULT_1")}},
            {QStringLiteral("userLabel"), QJsonObject{{QStringLiteral("type"), QStringLiteral("string")}}}};
        out.append(QJsonObject{{QStringLiteral("path"), QStringLiteral("gpios.") + gpio.name},
                               {QStringLiteral("name"), gpio.name},
                               {QStringLiteral("writable"), true},
                               {QStringLiteral("fields"), fields}});
    }
    return out;
}

QJsonObject PageEntry(const QString &path, const PageConfig &record, const QString &type, const QJsonArray &params)
{
    return QJsonObject{{QStringLiteral("path"), path},
                       {QStringLiteral("name"), record.name},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("writable"), true},
                       {QStringLiteral("activated"), QJsonObject{{QStringLiteral("type"), QStringLiteral("boolean")}}},
                       {QStringLiteral("params"), params}};
}

QJsonArray PeriphEntries(const ProjectSnapshot &snapshot)
{
    QJsonArray out;
    for (const PeriphConfig &record : snapshot.periphs) {
        const QString path = QStringLiteral("periphs.") + record.name;
        QJsonObject entry = PageEntry(path, record, record.periphType,
                                      ParamsToSchemaJson(snapshot.mcu->FindParams(record.periphType), path,
                                                         record.name, &record));
        // Pins and labels only for an instance the MCU has.
        const PeriphModel model = snapshot.mcu->FindPeriph(record.name);
        if (!model.name.isEmpty()) {
            entry.insert(QStringLiteral("gpios"), PeriphAfViewToJson(model, snapshot.mcu, snapshot.gpios));
            const QStringList labels = UserLabelsForPeriph(record.periphType, snapshot.mcu);
            if (!labels.isEmpty())
                entry.insert(QStringLiteral("userLabelOptions"), QJsonArray::fromStringList(labels));
        }
        out.append(entry);
    }
    return out;
}

QJsonArray MidwareEntries(const ProjectSnapshot &snapshot)
{
    const SeriesModel *series = snapshot.mcu->series;
    QJsonArray out;
    for (const MidwareConfig &record : snapshot.midwares) {
        const QString path = QStringLiteral("midwares.") + record.name;
        const QList<ParamModel> list = series ? series->FindMidwareParams(record.midwareType) : QList<ParamModel>();
        out.append(PageEntry(path, record, record.midwareType, ParamsToSchemaJson(list, path, record.name, &record)));
    }
    return out;
}

QJsonObject BuildConfigSchema(const ProjectSnapshot &snapshot)
{
    return QJsonObject{
        {QStringLiteral("gpios"), GpioEntries(snapshot.mcu)},
        {QStringLiteral("periphs"), PeriphEntries(snapshot)},
        {QStringLiteral("midwares"), MidwareEntries(snapshot)},
        {QStringLiteral("gen"),
         QJsonArray{QStringLiteral("projName"), QStringLiteral("projDir"), QStringLiteral("ide"), QStringLiteral("copyLib"),
                    QStringLiteral("copyProj"), QStringLiteral("genExample"), QStringLiteral("genPlatform")}},
        {QStringLiteral("edit"), QJsonArray{QStringLiteral("link"), QStringLiteral("clock"), QStringLiteral("eraseAll")}}};
}

// Every array member cut to [offset, offset + limit) (no limit when negative), with "counts".
QJsonObject PageSchema(const QJsonObject &schema, int offset, int limit)
{
    QJsonObject paged;
    QJsonObject counts;
    for (auto it = schema.constBegin(); it != schema.constEnd(); ++it) {
        if (!it.value().isArray()) {
            paged.insert(it.key(), it.value());
            continue;
        }
        const QJsonArray all = it.value().toArray();
        const int total = all.size();
        const int start = std::min(offset, total);
        // In 64 bits, so that the largest limit still ends at the list's end.
        const int end = limit < 0 ? total : int(std::min<qint64>(total, qint64(start) + limit));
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

QJsonObject McpConfig::HandleGetConfigSchema(const QJsonValue &id, const QJsonObject &args)
{
    if (!g_mainWindow || !g_mainWindow->GetCurrentMcu())
        return MakeErrorResponse(id, -32000, QStringLiteral("No project loaded"));
    ProjectSnapshot snapshot;
    snapshot.Collect();
    if (!snapshot.mcu)
        snapshot.mcu = g_mainWindow->GetCurrentMcu();
    QJsonObject schema = BuildConfigSchema(snapshot);

    const QString path = TextArg(args, "path");
    if (!path.isEmpty()) {
        // Only the first dot ends the section: a GPIO's name may hold dots of its own.
        const int dot = path.indexOf(QLatin1Char('.'));
        const QString section = dot < 0 ? path : path.left(dot);
        const QString name = dot < 0 ? QString() : path.mid(dot + 1);
        QJsonObject found;
        if (!FindNamedObject(schema.value(section).toArray(), name, &found))
            return MakeErrorResponse(id, -32602, QStringLiteral("Object not found in schema: %1").arg(path));
        return MakeTextResult(id, JsonObjectToText(found));
    }

    const QString section = TextArg(args, "section");
    if (!section.isEmpty()) {
        if (!schema.contains(section))
            return MakeErrorResponse(id, -32602,
                                     QStringLiteral("Unknown section: %1 (gpios|periphs|midwares|gen|edit)").arg(section));
        schema = QJsonObject{{section, schema.value(section)}};
    }

    // Either member, whatever its value, turns paging on.
    if (!args.contains(QLatin1String("offset")) && !args.contains(QLatin1String("limit")))
        return MakeTextResult(id, JsonObjectToText(schema));
    const int offset = std::max(0, IntArg(args, "offset", 0));
    const int limit = IntArg(args, "limit", -1);
    return MakeTextResult(id, JsonObjectToText(PageSchema(schema, offset, limit)));
}
