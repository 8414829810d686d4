// Chip database tools and the pinmux table: read-only views of the database that the main
// window loaded at start-up. Names a client sends are compared exactly, letter case included.

#include "mcp/mcpconfig.h"

#include "app/mainwindow.h"
#include "mcp/configviews.h"
#include "mcp/namecandidates.h"
#include "mcp/paramdesc.h"

#include "chipmodel.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

const QString kListSeparator = QStringLiteral(", ");

// No main window and an unknown name both give null, so callers need one test for both. A series
// found here also shows that g_mainWindow is set, which HandleGetPinmuxTable relies on when it
// then calls FindMcu without a test of its own.
SeriesModel *FindSeriesNamed(const QString &name)
{
    return g_mainWindow ? g_mainWindow->FindSeries(name) : nullptr;
}

// Without a main window the list is empty, so list-mcu-series answers with an empty array instead
// of an error.
QList<SeriesModel *> AllSeries()
{
    return g_mainWindow ? g_mainWindow->GetSerieses() : QList<SeriesModel *>();
}

// The series a series tool names, once its required texts are there: the first missing one,
// then an unknown series, is the error (null series, text in *error).
const SeriesModel *RequiredSeries(const QJsonObject &args, std::initializer_list<const char *> required, QString *error)
{
    // The order of the list decides which missing text is reported. Callers put seriesName first:
    // with both texts missing, get-series-periph style calls name seriesName. *error is written on
    // failure alone, so a caller must test the returned pointer and not the text.
    for (const char *key : required) {
        if (TextArg(args, key).isEmpty()) {
            *error = QStringLiteral("Missing required parameter: %1").arg(QLatin1String(key));
            return nullptr;
        }
    }
    // The name is looked up as sent, without trimming; HandleGetPinmuxTable trims its own names
    // and does not come through here.
    const QString name = TextArg(args, "seriesName");
    const SeriesModel *series = FindSeriesNamed(name);
    if (!series)
        *error = QStringLiteral("Series not found: %1").arg(name);
    return series;
}

// {"seriesName": as sent, key: value}.
QString SeriesResultText(const QJsonObject &args, const char *key, const QJsonValue &value)
{
    return JsonObjectToText(QJsonObject{{QStringLiteral("seriesName"), TextArg(args, "seriesName")},
                                        {QLatin1String(key), value}});
}

// The parameters a project may set on one instance: those not restricted to other instances,
// each with its options narrowed to the instance.
QJsonArray InstanceParams(const QList<ParamModel> &list, const QString &instance)
{
    // The list belongs to a type and is shared by its instances, so the instance name does the
    // narrowing. A parameter whose restrictTo holds "UART1" but not "UART2" is kept for UART1 and
    // skipped for UART2. An empty restrictTo means no restriction, and an empty instance name
    // switches this test off.
    QJsonArray out;
    for (const ParamModel &param : list) {
        if (!param.restrictTo.isEmpty() && !instance.isEmpty() && !param.restrictTo.contains(instance))
            continue;
        out.append(ParamToCatalogJson(FilterParamForInstance(param, instance)));
    }
    return out;
}

// Parameters are found by periphType but narrowed by name: the two must not be swapped, since
// FindParams is asked for the type's list and InstanceParams compares restrictions with the
// instance.
QJsonObject PeriphEntry(const SeriesModel *series, const PeriphModel &periph)
{
    return QJsonObject{{QStringLiteral("name"), periph.name},
                       {QStringLiteral("desc"), periph.desc},
                       {QStringLiteral("periphType"), periph.periphType},
                       {QStringLiteral("index"), periph.index},
                       {QStringLiteral("pins"), QJsonArray::fromStringList(periph.pins)},
                       {QStringLiteral("params"), InstanceParams(series->FindParams(periph.periphType), periph.name)}};
}

QJsonObject MidwareEntry(const SeriesModel *series, const MidwareModel &midware)
{
    return QJsonObject{
        {QStringLiteral("name"), midware.name},
        {QStringLiteral("desc"), midware.desc},
        {QStringLiteral("midwareType"), midware.midwareType},
        {QStringLiteral("params"), InstanceParams(series->FindMidwareParams(midware.midwareType), midware.name)}};
}

// The "fields" of list-mcus: array elements as sent, or the trimmed parts of a comma list.
QSet<QString> McuFieldSet(const QJsonValue &fields)
{
    // An empty set means that the client chose no fields, and HandleListMcus then keeps whole
    // descriptors. A missing "fields" arrives as an undefined value, is neither array nor string,
    // and ends up here as that empty set.
    QSet<QString> keys;
    if (fields.isArray()) {
        for (const QJsonValue &element : fields.toArray()) {
            // Going through QVariant turns a number into its text, so 5 becomes "5". Elements
            // without a text form, such as null or an object, become empty and are dropped.
            const QString text = element.toVariant().toString();
            if (!text.isEmpty())
                keys.insert(text);
        }
    } else if (fields.isString()) {
        // The comma form is trimmed because people write a space after the comma: "a, b" gives "a"
        // and "b". Array elements are taken exactly as they are.
        for (const QString &part : fields.toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            keys.insert(part.trimmed());
    }
    return keys;
}

// Works on the top level of the object: a kept key brings its whole value along. A requested key
// that the object lacks is passed over without an error, so a misspelt field is simply absent from
// the answer.
QJsonObject KeepKeys(const QJsonObject &object, const QSet<QString> &keys)
{
    QJsonObject out;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (keys.contains(it.key()))
            out.insert(it.key(), it.value());
    }
    return out;
}

// The alternate-function names of the pinmux table's "af": array elements as sent, or the
// trimmed parts of a "|" list.
QSet<QString> AfFilterSet(const QJsonValue &af)
{
    // An empty set means no filter to BuildPinRow. Unlike McuFieldSet, array elements that are not
    // strings are dropped instead of converted. In text form "A | B" gives "A" and "B".
    QSet<QString> names;
    if (af.isArray()) {
        for (const QJsonValue &element : af.toArray()) {
            if (!element.toString().isEmpty())
                names.insert(element.toString());
        }
    } else if (af.isString()) {
        for (const QString &part : af.toString().split(QLatin1Char('|'), Qt::SkipEmptyParts))
            names.insert(part.trimmed());
    }
    return names;
}

// The JSON of pull modes and alternate functions, each made once per call: pins share them.
class PinJson
{
public:
    QJsonObject Gpio(const GPIOModel &gpio)
    {
        // The cache key is pupd alone, which holds only while GetPupds depends on nothing else in
        // the GPIO. If it came to use another field, that field would have to join the key, or
        // pins would show each other's modes.
        auto modes = modesByPupd.constFind(gpio.pupd);
        if (modes == modesByPupd.constEnd())
            modes = modesByPupd.insert(gpio.pupd, QJsonArray::fromStringList(gpio.GetPupds()));
        return QJsonObject{{QStringLiteral("name"), gpio.name},
                           {QStringLiteral("type"), gpio.type},
                           {QStringLiteral("group"), gpio.group},
                           {QStringLiteral("pad"), gpio.pad},
                           {QStringLiteral("pupd"), gpio.pupd},
                           {QStringLiteral("exti"), gpio.exti},
                           {QStringLiteral("wake"), gpio.wake},
                           {QStringLiteral("modes"), modes.value()}};
    }

    QJsonObject Af(const AFModel &af)
    {
        // The NUL characters keep the three parts apart. Without them name "A" with value "BC" and
        // name "AB" with value "C" would make the same key and share one entry. A new field in the
        // JSON below must also go into this key if it can differ between functions.
        const QString key = af.name + QChar(0) + af.value + QChar(0) + af.mode;
        auto found = afs.constFind(key);
        if (found == afs.constEnd()) {
            // The first underscore divides the name: "UART1_TX" gives periph "UART1" and channel
            // "TX", while "TIM1_CH1_N" gives "TIM1" and "CH1_N". A name without an underscore is
            // all periph, with an empty channel.
            const int underscore = af.name.indexOf(QLatin1Char('_'));
            found = afs.insert(key, QJsonObject{{QStringLiteral("name"), af.name},
                                                {QStringLiteral("value"), af.value},
                                                {QStringLiteral("mode"), af.mode},
                                                {QStringLiteral("periph"), underscore < 0 ? af.name : af.name.left(underscore)},
                                                {QStringLiteral("channel"), underscore < 0 ? QString() : af.name.mid(underscore + 1)}});
        }
        return found.value();
    }

private:
    QHash<QString, QJsonArray> modesByPupd;
    QHash<QString, QJsonObject> afs;
};

struct PinRow
{
    // Starts true and is cleared by the first GPIO with both a group and a pad number of 0 or
    // more. A pin for which the MCU lists no GPIO therefore stays special, and the free-output
    // filter drops it.
    bool special = true;
    bool occupied = false;
    QJsonArray gpios;
};

// One package pin. Special and occupied look at every GPIO of the pin, also those the
// function filter leaves out of the row.
PinRow BuildPinRow(const MCUModel *mcu, int pin, bool detail, const QSet<QString> &afFilter,
                   const QSet<QString> &occupiedGpios, PinJson &json)
{
    PinRow row;
    for (const GPIOModel &gpio : mcu->FindGPIOsByIndex(pin)) {
        if (gpio.group >= 0 && gpio.pad >= 0)
            row.special = false;
        // One pin can carry several GPIOs, and a single occupied one marks the whole pin. Both
        // flags are set before the function filter can skip the GPIO, so this order has to stay.
        if (occupiedGpios.contains(gpio.name))
            row.occupied = true;
        // Gpio builds a new object at each call, so adding "afs" below changes this row alone and
        // not the shared cache.
        QJsonObject object = json.Gpio(gpio);
        // The function filter works inside this branch: without detail the rows have no "afs" and
        // every GPIO of the pin is listed, whatever the filter holds.
        if (detail) {
            QJsonArray afs;
            for (const AFModel &af : gpio.afs) {
                if (afFilter.isEmpty() || afFilter.contains(af.name))
                    afs.append(json.Af(af));
            }
            // The filter test matters here. With no filter, a GPIO that has no alternate functions
            // is still listed, with an empty "afs"; with one, a GPIO without a match is left out,
            // which can leave the pin's row with no GPIOs at all.
            if (!afFilter.isEmpty() && afs.isEmpty())
                continue;
            object.insert(QStringLiteral("afs"), afs);
        }
        row.gpios.append(object);
    }
    return row;
}

QJsonArray SortedArray(const QSet<QString> &set)
{
    // QSet gives its values in no fixed order, so they are sorted to make the same request give
    // the same text.
    QStringList names = set.values();
    names.sort();
    return QJsonArray::fromStringList(names);
}

} // namespace

QJsonObject McpConfig::HandleListMcuSeries(const QJsonValue &id, const QJsonObject &args)
{
    Q_UNUSED(args);
    QJsonArray list;
    for (const SeriesModel *series : AllSeries())
        list.append(QJsonObject{{QStringLiteral("name"), series->name}, {QStringLiteral("mcuCount"), series->mcus.size()}});
    return MakeTextResult(id, JsonArrayToText(list));
}

QJsonObject McpConfig::HandleListMcus(const QJsonValue &id, const QJsonObject &args)
{
    const QString seriesName = TextArg(args, "seriesName");
    if (!seriesName.isEmpty() && !FindSeriesNamed(seriesName))
        return MakeErrorResponse(id, -32602, QStringLiteral("Series not found: %1; available series: %2")
                                                 .arg(seriesName, SeriesNameCandidates(0).join(kListSeparator)));
    const QSet<QString> keys = McuFieldSet(args.value(QLatin1String("fields")));
    // The presence of a key counts, not its value: an offset of 0 already switches the answer from
    // a bare array to an object with total, offset, count and mcus. A client that sends none of
    // the three keeps getting the bare array.
    const bool paged = args.contains(QLatin1String("offset")) || args.contains(QLatin1String("limit")) || !keys.isEmpty();
    const int offset = std::max(0, IntArg(args, "offset", 0));
    // Below 1, 0 included, there is no limit.
    const int limit = IntArg(args, "limit", -1);

    QJsonArray mcus;
    // Counts the matching MCUs from 1 across series borders, so offset and limit apply to one
    // continuous list.
    int n = 0;
    for (const SeriesModel *series : AllSeries()) {
        if (!seriesName.isEmpty() && series->name != seriesName)
            continue;
        for (const MCUModel *mcu : series->mcus) {
            ++n;
            if (!paged) {
                // Offset 2 with limit 3 takes n = 3, 4 and 5, since n - 2 runs from 1 to 3.
                // Testing n > offset first keeps the difference positive. The loop goes on after
                // the page is full because total has to count the MCUs behind it too.
                mcus.append(McuToJson(mcu));
            } else if (n > offset && (limit < 1 || n - offset <= limit)) {
                const QJsonObject descriptor = McuToJson(mcu);
                mcus.append(keys.isEmpty() ? descriptor : KeepKeys(descriptor, keys));
            }
        }
    }
    if (!paged)
        return MakeTextResult(id, JsonArrayToText(mcus));
    return MakeTextResult(id, JsonObjectToText(QJsonObject{{QStringLiteral("total"), n},
                                                           {QStringLiteral("offset"), offset},
                                                           {QStringLiteral("count"), mcus.size()},
                                                           {QStringLiteral("mcus"), mcus}}));
}

QJsonObject McpConfig::HandleListSeriesPeriphs(const QJsonValue &id, const QJsonObject &args)
{
    QString error;
    const SeriesModel *series = RequiredSeries(args, {"seriesName"}, &error);
    if (!series)
        return MakeErrorResponse(id, -32602, error);
    QJsonArray periphs;
    for (const PeriphModel &periph : series->periphs)
        periphs.append(PeriphEntry(series, periph));
    return MakeTextResult(id, SeriesResultText(args, "periphs", periphs));
}

QJsonObject McpConfig::HandleGetSeriesPeriph(const QJsonValue &id, const QJsonObject &args)
{
    QString error;
    const SeriesModel *series = RequiredSeries(args, {"seriesName", "periphName"}, &error);
    if (!series)
        return MakeErrorResponse(id, -32602, error);
    const QString periphName = TextArg(args, "periphName");
    // An instance id, a description or a type: a type names its first instance.
    for (const PeriphModel &periph : series->periphs) {
        // The three tests are made on one entry before the next is looked at, so database order
        // decides between matches: an earlier entry whose type fits wins over a later one whose
        // name fits. The answer carries the instance's own name, which shows the client what was
        // picked.
        if (periph.name == periphName || periph.desc == periphName || periph.periphType == periphName)
            return MakeTextResult(id, SeriesResultText(args, "periph", PeriphEntry(series, periph)));
    }
    return MakeErrorResponse(id, -32602, QStringLiteral("Peripheral not found: %1 in series %2")
                                             .arg(periphName, TextArg(args, "seriesName")));
}

QJsonObject McpConfig::HandleListSeriesMidwares(const QJsonValue &id, const QJsonObject &args)
{
    QString error;
    const SeriesModel *series = RequiredSeries(args, {"seriesName"}, &error);
    if (!series)
        return MakeErrorResponse(id, -32602, error);
    QJsonArray midwares;
    for (const MidwareModel &midware : series->midwares)
        midwares.append(MidwareEntry(series, midware));
    return MakeTextResult(id, SeriesResultText(args, "midwares", midwares));
}

QJsonObject McpConfig::HandleGetSeriesMidware(const QJsonValue &id, const QJsonObject &args)
{
    QString error;
    const SeriesModel *series = RequiredSeries(args, {"seriesName", "midwareName"}, &error);
    if (!series)
        return MakeErrorResponse(id, -32602, error);
    const QString midwareName = TextArg(args, "midwareName");
    const MidwareModel midware = series->FindMidware(midwareName);
    // FindMidware returns a model by value and not a pointer, so an empty name is the sign that
    // nothing was found. The test must come before MidwareEntry, which would otherwise describe an
    // empty model as a result.
    if (midware.name.isEmpty())
        return MakeErrorResponse(id, -32602, QStringLiteral("Midware not found: %1 in series %2")
                                                 .arg(midwareName, TextArg(args, "seriesName")));
    return MakeTextResult(id, SeriesResultText(args, "midware", MidwareEntry(series, midware)));
}

QJsonObject McpConfig::HandleGetPinmuxTable(const QJsonValue &id, const QJsonObject &args)
{
    const QString seriesName = TextArg(args, "seriesName").trimmed();
    const QString mcuName = TextArg(args, "mcuName").trimmed();
    const MCUModel *mcu = nullptr;
    // Both names blank selects the project's MCU; one of them alone is an error and does not fall
    // back to the project. The choice also decides below whether pins can be occupied.
    const bool fromProject = seriesName.isEmpty() && mcuName.isEmpty();
    if (fromProject) {
        mcu = g_mainWindow ? g_mainWindow->GetCurrentMcu() : nullptr;
        if (!mcu)
            return MakeErrorResponse(id, -32000, QStringLiteral("NO_PROJECT: no project loaded and neither seriesName nor mcuName provided"));
    } else {
        if (seriesName.isEmpty())
            return MakeErrorResponse(id, -32602, QStringLiteral("seriesName is required when mcuName is provided"));
        // The series is settled before a missing mcuName is reported, because the candidate names
        // in that message come from the series.
        const SeriesModel *series = FindSeriesNamed(seriesName);
        if (!series)
            return MakeErrorResponse(id, -32602, QStringLiteral("Series not found: %1; candidates: %2")
                                                     .arg(seriesName, SeriesNameCandidates(8).join(kListSeparator)));
        if (mcuName.isEmpty())
            return MakeErrorResponse(id, -32602, QStringLiteral("mcuName is required when seriesName is provided; candidates: %1")
                                                     .arg(McuNameCandidates(series, QString(), 8).join(kListSeparator)));
        mcu = g_mainWindow->FindMcu(seriesName, mcuName);
        if (!mcu)
            return MakeErrorResponse(id, -32602, QStringLiteral("MCU not found: series=%1, name=%2; candidates: %3")
                                                     .arg(seriesName, mcuName,
                                                          McuNameCandidates(series, mcuName, 8).join(kListSeparator)));
    }

    const bool detail = FlagArg(args, "detail", true);
    const QString filter = TextArg(args, "filter").trimmed();
    const bool freeOutput = filter == QLatin1String("free-output");
    if (!filter.isEmpty() && !freeOutput)
        return MakeErrorResponse(id, -32602, QStringLiteral("Invalid filter: %1 (only free-output is supported)").arg(filter));
    const QSet<QString> afFilter = AfFilterSet(args.value(QLatin1String("af")));

    // Only the GPIO a pin record selects counts; its function plays no part.
    QSet<QString> occupiedGpios;
    // Occupation is known for the project's MCU only. For an MCU named in the arguments, even the
    // same chip as the project's, the set stays empty, each row says occupied false, and
    // free-output leaves out special pins alone.
    if (fromProject) {
        ProjectSnapshot snapshot;
        snapshot.Collect();
        for (const GpioConfig &record : snapshot.gpios) {
            if (IsSetValue(record.name))
                occupiedGpios.insert(record.name);
        }
    }

    const int pinCount = mcu->pinNum;
    int fromPin = 1;
    int toPin = pinCount;
    // A numeric pin wins over offset and limit, which are then ignored. A pin sent as text is not
    // a number and takes the paging branch.
    if (args.value(QLatin1String("pin")).isDouble()) {
        const int pin = IntArg(args, "pin", 0);
        if (pin < 1 || pin > pinCount)
            return MakeErrorResponse(id, -32602, QStringLiteral("pin out of range: %1 (valid 1-%2)").arg(pin).arg(pinCount));
        fromPin = toPin = pin;
    } else {
        // Offset counts pins to skip while pins are numbered from 1: offset 10 starts at pin 11.
        // With 64 pins, offset 100 is cut to 64, giving fromPin 65 and toPin 64, so the loop does
        // not run and the page is empty, not an error.
        fromPin = std::min(std::max(0, IntArg(args, "offset", 0)), pinCount) + 1;
        // Here a limit of 0 gives an empty page and a negative one means no limit, unlike in
        // HandleListMcus, where 0 also means no limit. Offset 10 with limit 5 ends at 11 - 1 + 5 =
        // 15.
        const int limit = args.value(QLatin1String("limit")).isDouble() ? IntArg(args, "limit", -1) : -1;
        // In 64 bits: the largest limit a client may send still ends the page at the last pin.
        if (limit >= 0)
            toPin = int(std::min<qint64>(pinCount, qint64(fromPin) - 1 + limit));
        toPin = std::max(toPin, fromPin - 1);
    }

    QJsonArray pins;
    // Lives outside the loop so that its caches serve all pins of the call; one per pin would
    // build the same JSON again and again.
    PinJson json;
    for (int pin = fromPin; pin <= toPin; ++pin) {
        const PinRow row = BuildPinRow(mcu, pin, detail, afFilter, occupiedGpios, json);
        // Filtered after paging, so a page of five pins may give fewer than five rows.
        if (freeOutput && (row.special || row.occupied))
            continue;
        pins.append(QJsonObject{{QStringLiteral("pin"), pin},
                                {QStringLiteral("special"), row.special},
                                {QStringLiteral("occupied"), row.occupied},
                                {QStringLiteral("gpios"), row.gpios}});
    }
    // fromPin and toPin are the range looked at after clamping, not the rows returned. A client
    // can therefore send toPin as its next offset, even when the filter emptied the page: after 11
    // to 15, offset 15 goes on at pin 16.
    const QJsonObject result{{QStringLiteral("mcu"), McuToJson(mcu)},
                             {QStringLiteral("mcuSource"), fromProject ? QStringLiteral("project") : QStringLiteral("arguments")},
                             {QStringLiteral("totalPins"), pinCount},
                             {QStringLiteral("fromPin"), fromPin},
                             {QStringLiteral("toPin"), toPin},
                             {QStringLiteral("filter"), filter},
                             {QStringLiteral("af"), SortedArray(afFilter)},
                             {QStringLiteral("pins"), pins}};
    return MakeTextResult(id, JsonObjectToText(result));
}
