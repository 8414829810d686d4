// Project inspection and export tools: read-only views of what the client talks to and of the
// open project. Each call reads the project afresh and keeps nothing.

#include "mcp/mcpconfig.h"

#include "app/mainwindow.h"
#include "app/version.h"
#include "generate/formgenerate.h"
#include "mcp/configviews.h"
#include "mcp/paramdesc.h"

#include "chipmodel.h"

#include <QSet>

namespace {

// Answers questions about the application and the open project without changing either. A null
// result here means that no project is open; status, project configuration and diagnostics then
// still give a normal answer with "loaded" false, while the object, GPIO and summary queries
// return an error. Handlers that list pins, peripherals or middleware create a ProjectSnapshot,
// call Collect before reading its records, and pass those to the view functions that make the
// JSON. AppIdentity and StatusProject supply the parts about the application and its project.
MCUModel *CurrentMcu()
{
    return g_mainWindow ? g_mainWindow->GetCurrentMcu() : nullptr;
}

QString ProjectPath()
{
    return g_mainWindow ? g_mainWindow->projPath : QString();
}

// What get-capabilities and get-status both open with.
QJsonObject AppIdentity()
{
    return QJsonObject{{QStringLiteral("app"), QStringLiteral("Pinwright")},
                       {QStringLiteral("version"), PinwrightVersion()},
                       {QStringLiteral("mcpApiVersion"), QStringLiteral("1.0")},
                       {QStringLiteral("headless"), g_mainWindow && g_mainWindow->headless}};
}

QJsonObject StatusProject()
{
    MCUModel *mcu = CurrentMcu();
    QJsonObject project{{QStringLiteral("loaded"), mcu != nullptr}, {QStringLiteral("path"), ProjectPath()}};
    // A non-null mcu proves that g_mainWindow exists, so the window is not tested again. Without a
    // project or without the page, the answer stops at "loaded" and "path".
    FormGenerate *page = mcu ? g_mainWindow->GetFormGenerate() : nullptr;
    if (!page)
        return project;
    // The settings come from the generate page, not from the project file.
    GenSettings gen;
    page->ReadSettings(gen);
    project.insert(QStringLiteral("projName"), gen.projName);
    project.insert(QStringLiteral("projDir"), gen.projDir);
    project.insert(QStringLiteral("ide"), gen.ide);
    project.insert(QStringLiteral("mcu"), QJsonObject{{QStringLiteral("series"), g_mainWindow->CurrentSeriesName()},
                                                      {QStringLiteral("name"), mcu->name}});
    return project;
}

// The "sections" argument of get-project-config: array elements as sent, or the parts of a
// comma-separated text trimmed (a part of blanks only still counts, as an empty name).
QSet<QString> SectionSet(const QJsonValue &sections)
{
    // An empty set means no filter, and the caller then returns all sections. That also holds for
    // an array without usable texts, such as [1, ""]. Repeated names collapse into one.
    QSet<QString> set;
    if (sections.isArray()) {
        for (const QJsonValue &element : sections.toArray()) {
            if (element.isString() && !element.toString().isEmpty())
                set.insert(element.toString());
        }
    } else if (sections.isString()) {
        // "gpios,,edit" gives two names, since an empty part is skipped before trimming; "gpios,
        // edit" gives the same two.
        for (const QString &part : sections.toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            set.insert(part.trimmed());
    }
    return set;
}

// The text "NULL" marks a pin without a function; an empty af is not that text and counts as
// assigned.
bool AfAssigned(const GpioConfig &record)
{
    return record.af != QLatin1String("NULL");
}

bool AfIsGpio(const GpioConfig &record)
{
    return record.af.startsWith(QLatin1String("GPIO"));
}

// Splits the assigned pins in two: an af of "GPIO_Output" is GPIO, "TIM1_CH1" is peripheral and
// "NULL" is neither, so each assigned pin falls under exactly one of the two filters.
bool AfIsPeriph(const GpioConfig &record)
{
    return AfAssigned(record) && !AfIsGpio(record);
}

// The value check of one stored parameter list; each rejected value is one warning.
void AuditStoredValues(const PageConfig &record, const QList<ParamModel> &list, const char *section,
                       QJsonArray &warnings, int &violations)
{
    for (const ParamValue &stored : record.params) {
        // Looked up by parameter name together with the instance name, and the same instance name
        // goes into the value check.
        const ParamModel param = FindParamForInstance(list, stored.name, record.name);
        // A stored value without a parameter model has no rule to be checked against and is passed
        // over without a warning.
        if (!param.Valid())
            continue;
        // An empty text means the value was accepted.
        const QString reason = ConfigRules::CheckParamValue(list, param, record.name, stored.value).English();
        if (reason.isEmpty())
            continue;
        // Counted apart from the array, which can also hold the NO_PROJECT warning that is no
        // violation.
        ++violations;
        // The path names the exact value: a parameter Mode of TIM1 is reported as
        // "periphs[TIM1].params.Mode".
        AddDiagnostic(warnings, QStringLiteral("warning"),
                      QStringLiteral("%1[%2].params.%3").arg(QLatin1String(section), record.name, stored.name),
                      QStringLiteral("INVALID_CURRENT_VALUE"),
                      QStringLiteral("current value rejected by validation: %1 (%2)").arg(stored.value, reason));
    }
}

} // namespace

QJsonObject McpConfig::HandleGetCapabilities(const QJsonValue &id, const QJsonObject &args)
{
    Q_UNUSED(args);
    // Only the headless flag can change while the program runs: both answers are made once and
    // get the call's id.
    static const auto text = [](bool headless) {
        QJsonObject result = AppIdentity();
        // Replaces the flag AppIdentity has just read. Both variants are built during the first
        // call, so one of them must differ from the window's present state.
        result.insert(QStringLiteral("headless"), headless);
        result.insert(QStringLiteral("projectFormats"), QJsonArray{QStringLiteral("pinproj")});
        result.insert(QStringLiteral("ides"),
                      QJsonArray{QStringLiteral("keil_v5"), QStringLiteral("iar"), QStringLiteral("gcc")});
        result.insert(QStringLiteral("capabilities"), QJsonArray::fromStringList(ToolCatalogNames()));
        return JsonObjectToText(result);
    };
    // The position is the flag: 0 holds the answer for false and 1 the one for true, as the index
    // below expects. The ids are empty until a call fills in its own.
    static const QJsonObject answers[2] = {MakeTextResult(QJsonValue(), text(false)), MakeTextResult(QJsonValue(), text(true))};
    // Works on a copy, so inserting the id leaves the stored answer unchanged for the next call.
    QJsonObject answer = answers[g_mainWindow && g_mainWindow->headless ? 1 : 0];
    answer.insert(QStringLiteral("id"), id);
    return answer;
}

QJsonObject McpConfig::HandleGetStatus(const QJsonValue &id, const QJsonObject &args)
{
    Q_UNUSED(args);
    QJsonObject result = AppIdentity();
    const MainWindow *window = g_mainWindow;
    // Without a window this and the next value are false rather than an error, so the status can
    // be asked at any stage.
    result.insert(QStringLiteral("visible"), window && window->isVisible());
    result.insert(QStringLiteral("minimized"), window && window->isMinimized());
    // Port 0 stands for no window or no server.
    result.insert(QStringLiteral("mcpPort"), window && window->mcpServer ? int(window->mcpServer->serverPort()) : 0);
    result.insert(QStringLiteral("project"), StatusProject());
    return MakeTextResult(id, JsonObjectToText(result));
}

QJsonObject McpConfig::HandleGetProjectConfig(const QJsonValue &id, const QJsonObject &args)
{
    // No open project is a normal state for this query, answered with "loaded" false alone.
    MCUModel *mcu = CurrentMcu();
    if (!mcu)
        return MakeTextResult(id, JsonObjectToText(QJsonObject{{QStringLiteral("loaded"), false}}));

    ProjectSnapshot snapshot;
    snapshot.Collect();
    const QJsonArray gpios = GpioViewsToJson(snapshot.gpios);
    const QJsonArray periphs = PeriphViewsToJson(snapshot.periphs);
    const QJsonArray midwares = MidwareViewsToJson(snapshot.midwares);
    const bool slim = FlagArg(args, "slim");
    const QSet<QString> sections = SectionSet(args.value(QLatin1String("sections")));
    // With no filter all sections are selected. An unknown name matches no section and raises no
    // error.
    const auto selected = [&sections](const char *name) {
        return sections.isEmpty() || sections.contains(QLatin1String(name));
    };

    QJsonObject result{{QStringLiteral("loaded"), true}, {QStringLiteral("path"), ProjectPath()}};
    if (selected("gen"))
        result.insert(QStringLiteral("gen"), GenToJson());
    // The slim answer ends here: it has the counts and, if selected, gen, but neither the MCU nor
    // the echoed section names. The counts are taken from the full lists, so a section filter does
    // not lower them.
    if (slim) {
        result.insert(QStringLiteral("counts"), QJsonObject{{QStringLiteral("gpios"), gpios.size()},
                                                            {QStringLiteral("periphs"), periphs.size()},
                                                            {QStringLiteral("midwares"), midwares.size()}});
        return MakeTextResult(id, JsonObjectToText(result));
    }
    if (selected("mcu"))
        result.insert(QStringLiteral("mcu"), McuToJson(mcu));
    if (!sections.isEmpty()) {
        QStringList names = sections.values();
        // A set has no order of its own; sorted, two equal calls answer the same text.
        names.sort();
        result.insert(QStringLiteral("sections"), QJsonArray::fromStringList(names));
    }
    if (selected("gpios"))
        result.insert(QStringLiteral("gpios"), gpios);
    if (selected("periphs"))
        result.insert(QStringLiteral("periphs"), periphs);
    if (selected("midwares"))
        result.insert(QStringLiteral("midwares"), midwares);
    if (selected("edit"))
        result.insert(QStringLiteral("edit"), EditToJson());
    return MakeTextResult(id, JsonObjectToText(result));
}

// Accepts three forms of path: "mcu", "gen" or "edit" for one object, a section name for its whole
// array, and "section.name" for one entry of it.
QJsonObject McpConfig::HandleGetConfigObject(const QJsonValue &id, const QJsonObject &args)
{
    if (!CurrentMcu())
        return MakeErrorResponse(id, -32000, QStringLiteral("No project loaded"));
    const QString path = TextArg(args, "objectPath");
    const QJsonObject config = ProjectConfigToJson();

    for (const char *member : {"mcu", "gen", "edit"}) {
        if (path == QLatin1String(member))
            return MakeTextResult(id, JsonObjectToText(config.value(path).toObject()));
    }
    for (const char *section : {"gpios", "periphs", "midwares"}) {
        if (path == QLatin1String(section))
            return MakeTextResult(id, JsonArrayToText(config.value(path).toArray()));
    }
    for (const char *section : {"gpios", "periphs", "midwares"}) {
        // The dot belongs to the prefix: for "gpios.PA1" it is 6 characters long and mid(6) leaves
        // "PA1". All that follows the first dot is the name, so a name with dots in it stays
        // whole.
        const QString prefix = QLatin1String(section) + QLatin1Char('.');
        if (!path.startsWith(prefix))
            continue;
        QJsonObject found;
        if (FindNamedObject(config.value(QLatin1String(section)).toArray(), path.mid(prefix.size()), &found))
            return MakeTextResult(id, JsonObjectToText(found));
        // No other section can share this prefix, so a name that was not found goes straight to
        // the error below.
        break;
    }
    return MakeErrorResponse(id, -32602, QStringLiteral("Object not found: %1").arg(path));
}

QJsonObject McpConfig::HandleGetGpioConfig(const QJsonValue &id, const QJsonObject &args)
{
    if (!CurrentMcu())
        return MakeErrorResponse(id, -32000, QStringLiteral("No project loaded"));
    const QString filter = TextArg(args, "filter");
    // Stays null for an empty or unknown filter, which is not treated as an error.
    bool (*keep)(const GpioConfig &) = nullptr;
    if (filter == QLatin1String("assigned"))
        keep = AfAssigned;
    else if (filter == QLatin1String("gpio"))
        keep = AfIsGpio;
    else if (filter == QLatin1String("periph"))
        keep = AfIsPeriph;
    ProjectSnapshot snapshot;
    snapshot.Collect();
    return MakeTextResult(id, JsonArrayToText(GpioViewsToJson(snapshot.gpios, keep)));
}

QJsonObject McpConfig::HandleExportConfigSummary(const QJsonValue &id, const QJsonObject &args)
{
    Q_UNUSED(args);
    if (!CurrentMcu())
        return MakeErrorResponse(id, -32000, QStringLiteral("No project loaded"));
    ProjectSnapshot snapshot;
    snapshot.Collect();
    // Narrower than the full configuration: pins whose af is "NULL" are left out, the two other
    // lists are requested as enabled entries, and the edit settings do not appear.
    const QJsonObject result{{QStringLiteral("mcu"), McuToJson(snapshot.mcu)},
                             {QStringLiteral("gen"), GenToJson()},
                             {QStringLiteral("assignedGpios"), GpioViewsToJson(snapshot.gpios, AfAssigned)},
                             {QStringLiteral("enabledPeriphs"), PeriphViewsToJson(snapshot.periphs, true)},
                             {QStringLiteral("enabledMidwares"), MidwareViewsToJson(snapshot.midwares, true)}};
    return MakeTextResult(id, JsonObjectToText(result));
}

QJsonObject McpConfig::HandleExportDiagnostics(const QJsonValue &id, const QJsonObject &args)
{
    Q_UNUSED(args);
    QJsonArray warnings;
    int violations = 0;
    MCUModel *mcu = CurrentMcu();
    // A missing project is reported as a warning inside a normal answer, and the violation count
    // stays 0.
    if (!mcu) {
        AddDiagnostic(warnings, QStringLiteral("warning"), QStringLiteral("project"), QStringLiteral("NO_PROJECT"),
                      QStringLiteral("No project loaded"));
    } else {
        ProjectSnapshot snapshot;
        snapshot.Collect();
        // Deactivated pages are audited too: their values come back when they are switched on.
        for (const PeriphConfig &record : snapshot.periphs)
            AuditStoredValues(record, mcu->FindParams(record.periphType), "periphs", warnings, violations);
        // Middleware parameters are described by the series, peripheral parameters by the MCU
        // itself. An MCU without a series gets an empty list.
        for (const MidwareConfig &record : snapshot.midwares) {
            const QList<ParamModel> list =
                mcu->series ? mcu->series->FindMidwareParams(record.midwareType) : QList<ParamModel>();
            AuditStoredValues(record, list, "midwares", warnings, violations);
        }
    }
    // The members are the same with and without a project. Findings go to "warnings", and "errors"
    // is an empty array in each answer.
    const QJsonObject result{{QStringLiteral("loaded"), mcu != nullptr},
                             {QStringLiteral("path"), ProjectPath()},
                             {QStringLiteral("mcu"), McuToJson(mcu)},
                             {QStringLiteral("currentValueViolations"), violations},
                             {QStringLiteral("warnings"), warnings},
                             {QStringLiteral("errors"), QJsonArray()}};
    return MakeTextResult(id, JsonObjectToText(result));
}
