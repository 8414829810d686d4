/*
 * Checks a project configuration against the ConfigRules checks and finds pins in conflict and
 * interrupt lines with differing priorities. CheckConfiguration runs the values through a Checker,
 * which keeps a ConfigFinding for each refusal. FindPinConflicts and IrqPriorityClashes are
 * independent of it and of each other: they group records by function or by handler and return the
 * groups that disagree. The input is not changed, and messages are built later, when Text, English
 * or Reason is called on a result.
 */
#include "project/configcheck.h"

#include <QMap>

using ConfigRules::Refusal;

namespace {

// A pin used as a plain input or output: no other pin can be in conflict with it.
bool IsPlainDirection(const QString &af)
{
    return af == QLatin1String("GPIO_Input") || af == QLatin1String("GPIO_Output") || af == QLatin1String("GPIO_InOut");
}

// Collects findings in the order its methods are called. The name scope is worked out once and
// shared by the task and the FIFO checks.
class Checker
{
public:
    // mcu may be null here, since CheckConfiguration passes it on untested, so NameScopeOf has to
    // cope with that.
    explicit Checker(const MCUModel *mcu) : scope(ConfigRules::NameScopeOf(mcu)) {}

    void Ide(const QString &ide)
    {
        Add(QStringLiteral("gen"), QStringLiteral("gen.ide"), Refusal::IdeField, QString(), -1, ide, ConfigRules::CheckIde(ide));
    }

    // A template because peripheral and middleware records both have a name and params but are
    // separate types.
    template <typename Record>
    void Params(const Record &record, const QList<ParamModel> &list, const char *section)
    {
        for (const ParamValue &param : record.params) {
            const ParamModel descriptor = FindParamForInstance(list, param.name, record.name);
            // A parameter the database no longer has is no row of the page and generates nothing.
            if (!descriptor.Valid())
                continue;
            // The field is -1, which makes ConfigFinding::Text fall back to the parameter's name.
            // The path for section periphs, record UART1 and parameter priority reads
            // periphs[UART1].params.priority.
            Add(record.name, QStringLiteral("%1[%2].params.%3").arg(QLatin1String(section), record.name, param.name),
                -1, param.name, -1, param.value, ConfigRules::CheckParamValue(list, descriptor, record.name, param.value));
        }
    }

    // Name, priority and stack are checked separately, so one task can yield three findings. The
    // FIFOs are passed in because the name check takes both lists.
    void Tasks(const MidwareConfig &rtos, const QList<FifoConfig> &fifos)
    {
        for (int i = 0; i < rtos.tasks.size(); ++i) {
            const TaskConfig &task = rtos.tasks.at(i);
            // The index in the path counts from 0, while Text shows the same row counted from 1.
            const QString path = QStringLiteral("midwares[%1].tasks[%2].").arg(rtos.name).arg(i);
            Add(rtos.name, path + QStringLiteral("name"), Refusal::TaskNameField, QString(), i, task.name,
                ConfigRules::CheckTaskName(task.name, i, rtos.tasks, fifos, scope));
            Add(rtos.name, path + QStringLiteral("prio"), Refusal::TaskPriorityField, QString(), i, QString::number(task.prio),
                ConfigRules::CheckTaskPriority(task.prio));
            Add(rtos.name, path + QStringLiteral("size"), Refusal::TaskStackField, QString(), i, QString::number(task.size),
                ConfigRules::CheckTaskStack(task.size));
        }
    }

    // The mirror image of Tasks: here the FIFO names are checked with the task list at hand.
    void Fifos(const MidwareConfig &kfifo, const QList<TaskConfig> &tasks)
    {
        for (int i = 0; i < kfifo.fifos.size(); ++i) {
            const FifoConfig &fifo = kfifo.fifos.at(i);
            const QString path = QStringLiteral("midwares[%1].fifos[%2].").arg(kfifo.name).arg(i);
            Add(kfifo.name, path + QStringLiteral("name"), Refusal::FifoNameField, QString(), i, fifo.name,
                ConfigRules::CheckFifoName(fifo.name, i, kfifo.fifos, tasks, scope));
            Add(kfifo.name, path + QStringLiteral("size"), Refusal::FifoSizeField, QString(), i, QString::number(fifo.size),
                ConfigRules::CheckFifoSize(fifo.size));
        }
    }

    ConfigRules::NameScope scope;
    QList<ConfigFinding> findings;

private:
    // Either field is a Refusal id or it is -1 and paramName is set. A row of -1 means that the
    // value does not belong to a table row.
    void Add(const QString &page, const QString &path, int field, const QString &paramName, int row,
             const QString &value, const Refusal &reason)
    {
        // A reason that tests false means the value passed, so callers can hand over every check
        // result without looking at it.
        if (!reason)
            return;
        ConfigFinding finding;
        finding.page = page;
        finding.path = path;
        finding.field = field;
        finding.paramName = paramName;
        finding.row = row;
        finding.value = value;
        finding.reason = reason;
        findings.append(finding);
    }
};

// The first record with the name decides: if it is not activated the result is null, even if a
// later record of that name is. The pointer leads into the caller's list, so that list must
// outlive it and stay unchanged.
const MidwareConfig *ActivatedMidware(const QList<MidwareConfig> &midwares, const char *name)
{
    for (const MidwareConfig &record : midwares) {
        if (record.name == QLatin1String(name))
            return record.activated ? &record : nullptr;
    }
    return nullptr;
}

} // namespace

// Builds the message from display texts. A finding in row 0 is shown as row 1.
QString ConfigFinding::Text() const
{
    QString where = field >= 0 ? Refusal(Refusal::Id(field)).Text() : paramName;
    if (row >= 0)
        where += QLatin1Char(' ') + Refusal(Refusal::RowNumber, {QString::number(row + 1)}).Text();
    // "gen" is the internal page key set by Checker::Ide, so it is replaced by a readable title;
    // other pages are record names and are shown as they are.
    const QString shown = page == QLatin1String("gen") ? Refusal(Refusal::GenerationPage).Text() : page;
    return QStringLiteral("%1 / %2 = \"%3\": %4").arg(shown, where, value, reason.Text());
}

// Uses the path in place of display labels. The row needs no mention, because the path already
// holds the index.
QString ConfigFinding::English() const
{
    return QStringLiteral("%1 = \"%2\": %3").arg(path, value, reason.English());
}

Refusal PinConflict::Reason() const
{
    if (shared)
        return Refusal(Refusal::SharedFunction, {function, pins.join(QStringLiteral(", "))});
    // An unserved conflict carries a single pin. value(0) gives an empty string for an empty list,
    // where at(0) would be out of range.
    return Refusal(Refusal::UnservedFunction, {pins.value(0), function});
}

Refusal IrqPriorityClash::Reason() const
{
    // pages and priorities run in parallel: the same position in both belongs to the same
    // peripheral.
    return Refusal(Refusal::IrqPriorityClash,
                   {handler, pages.join(QStringLiteral(", ")), priorities.join(QStringLiteral(", "))});
}

namespace ConfigRules {

// Findings come in a fixed order: IDE, peripheral parameters, middleware parameters, tasks, FIFOs.
// Without an MCU or its series there are no parameter descriptions, so those two steps are skipped
// while the others still run.
QList<ConfigFinding> CheckConfiguration(const GenSettings &settings, const QList<PeriphConfig> &periphs,
                                        const QList<MidwareConfig> &midwares, const MCUModel *mcu)
{
    Checker checker(mcu);
    checker.Ide(settings.ide);
    const SeriesModel *series = mcu ? mcu->series : nullptr;
    if (series) {
        for (const PeriphConfig &record : periphs) {
            if (record.activated)
                checker.Params(record, series->FindParams(record.periphType), "periphs");
        }
        for (const MidwareConfig &record : midwares) {
            if (record.activated)
                checker.Params(record, series->FindMidwareParams(record.midwareType), "midwares");
        }
    }
    // Only what is generated meets: the tasks of an activated RTOS, the buffers of an activated KFIFO.
    const MidwareConfig *rtos = ActivatedMidware(midwares, "RTOS");
    const MidwareConfig *kfifo = ActivatedMidware(midwares, "KFIFO");
    // An absent or inactive middleware becomes an empty list, so names that will not be generated
    // are kept out of the other side's name check.
    const QList<TaskConfig> tasks = rtos ? rtos->tasks : QList<TaskConfig>();
    const QList<FifoConfig> fifos = kfifo ? kfifo->fifos : QList<FifoConfig>();
    if (rtos)
        checker.Tasks(*rtos, fifos);
    if (kfifo)
        checker.Fifos(*kfifo, tasks);
    return checker.findings;
}

// Returns functions claimed by several pins first, then pins set to a function the MCU model does
// not list for them. One pin can appear in both groups.
QList<PinConflict> FindPinConflicts(const QList<GpioConfig> &pins, const MCUModel *mcu)
{
    QList<PinConflict> shared;
    // Maps a function to its index in shared. An index stays valid when the list grows, and the
    // list keeps the order in which functions first appear, which the sorted map would lose.
    QMap<QString, int> byFunction;
    QList<PinConflict> unserved;
    for (const GpioConfig &pin : pins) {
        if (!IsSetValue(pin.name) || !IsSetValue(pin.af))
            continue;
        if (mcu) {
            const GPIOModel gpio = mcu->FindGPIO(pin.name);
            // An empty name means that the model does not know the pin, and then nothing is
            // reported. This test comes before the plain direction skip, so an unlisted GPIO_Input
            // is caught too.
            if (!gpio.name.isEmpty() && !gpio.GetAFs().contains(pin.af))
                unserved.append(PinConflict{pin.af, {pin.name}, false});
        }
        if (IsPlainDirection(pin.af))
            continue;
        const auto known = byFunction.constFind(pin.af);
        if (known == byFunction.constEnd()) {
            byFunction.insert(pin.af, shared.size());
            shared.append(PinConflict{pin.af, {pin.name}, true});
        } else {
            // If two pins use one function, the first creates the group and the second is added
            // here. Groups that stay at one pin are dropped below.
            shared[*known].pins.append(pin.name);
        }
    }
    QList<PinConflict> conflicts;
    for (const PinConflict &conflict : shared) {
        if (conflict.pins.size() > 1)
            conflicts.append(conflict);
    }
    return conflicts + unserved;
}

// Groups the activated peripherals by the handler they share and reports a handler whose
// peripherals ask for different priorities. Without a series the handlers are unknown and the
// result is empty.
QList<IrqPriorityClash> IrqPriorityClashes(const QList<PeriphConfig> &periphs, const MCUModel *mcu)
{
    QList<IrqPriorityClash> clashes;
    if (!mcu || !mcu->series)
        return clashes;
    QMap<QString, IrqPriorityClash> lines;
    for (const PeriphConfig &record : periphs) {
        const QString irq = mcu->series->FindPeriph(record.name).irqFunction;
        const QString priority = FindParamValue(record, QStringLiteral("priority"));
        // Tests for null, not for empty: a priority that is set to an empty string still takes
        // part.
        if (!record.activated || irq.isEmpty() || priority.isNull())
            continue;
        // The first access creates the entry, so this must stay after the filter above, or skipped
        // records would leave empty lines in the map.
        IrqPriorityClash &line = lines[irq];
        line.handler = irq;
        line.pages << record.name;
        line.priorities << priority;
    }
    for (const IrqPriorityClash &line : qAsConst(lines)) {
        // Works on a copy so that line.priorities stays in step with pages. Priorities 3, 3, 1
        // reduce to two distinct values and are reported in full as 3, 3, 1; 2, 2 reduces to one
        // and is no clash. The comparison is by text, so "1" and "01" differ.
        QStringList distinct = line.priorities;
        distinct.removeDuplicates();
        if (distinct.size() > 1)
            clashes.append(line);
    }
    return clashes;
}

} // namespace ConfigRules
