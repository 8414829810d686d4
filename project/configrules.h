#pragma once

// What a project's names and values must be for its generated project to compile. One pure
// function per kind of name or value, each giving the reason it refuses one, or nothing; the
// pages' editors, the MCP validation and the generation run all ask these, so they cannot
// disagree.

#include "chipmodel.h"
#include "project/records.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ConfigRules {

// Why a rule refuses. The texts come from one table: a Chinese source text, shown in the window
// through the translation (context "ConfigRules"), and the English text MCP answers carry.
class Refusal
{
public:
    enum Id {
        EmptyName,
        NotIdentifier,
        Keyword,
        ReservedByC,
        TakenName,
        BlockName,
        SameAsTask,
        SameAsFifo,
        NotWholeNumber,
        StackRange,
        PriorityRange,
        FifoSizeRange,
        ProjectNameChar,
        ProjectNameDot,
        ProjectNameDevice,
        ProjectNameLength,
        UnknownIde,
        NotSupportedValue,
        ExpectedInteger,
        ExpectedNumber,
        NegativeNumber,
        NumberTooLarge,
        ExpectedTimePair,
        CurveSegments,
        UnknownOutputState,
        UnknownPolarity,
        UnknownSwap,
        CurveTimes,
        CurveOrder,
        UnsetCurve,
        SharedFunction,
        UnservedFunction,
        IrqPriorityClash,
        PathControlChar,
        NegativeSetting,
        // Texts around the reasons: headings and field names of the run's and editors' messages.
        InvalidConfigHeading,
        PinConflictHeading,
        InvalidValueTitle,
        RowNumber,
        TaskNameField,
        TaskPriorityField,
        TaskStackField,
        FifoNameField,
        FifoSizeField,
        ProjectNameField,
        IdeField,
        GenerationPage,
        Count
    };

    Refusal() = default; // nothing refused
    explicit Refusal(Id id, const QStringList &args = QStringList());

    bool IsSet() const { return m_id >= 0; }
    explicit operator bool() const { return IsSet(); }
    int Code() const { return m_id; }
    // In the window: the Chinese text, or its English translation while that is installed.
    QString Text() const;
    // In MCP answers, whatever the interface language.
    QString English() const;

    // The table itself, for the check that every text has its translation.
    static const char *SourceText(int id);
    static const char *EnglishText(int id);

private:
    int m_id = -1;
    QStringList m_args;
};


// configMAX_PRIORITIES of the generated FreeRTOSConfig.h: task priorities run 0 .. this - 1.
constexpr int RtosMaxPriorities = 5;
// The kernel takes a task's stack depth in words as a 16-bit count.
constexpr int MaxTaskStackWords = 65535;
// A FIFO's buffer is one C array: no object may exceed the target's signed size range.
constexpr int MaxFifoBytes = 2147483647;
// The longest project name, in UTF-8 bytes: a file name holds 255, and the longest name the
// toolchains make from it is Keil's "<name>.uvguix.<Windows user, up to 20>".
constexpr int MaxProjectNameBytes = 227;

// The identifiers a task or FIFO name turns into in the generated sources.
QString TaskHandleName(const QString &task);
QString FifoObjectName(const QString &fifo);
QString FifoBufferName(const QString &fifo);
QString FifoSizeMacro(const QString &fifo);
QStringList TaskIdentifiers(const QString &task);
QStringList FifoIdentifiers(const QString &fifo);

// The user-code blocks of main.c beside the one each task gets under its own name.
const QStringList &MainSourceBlocks();

// What task and FIFO names meet besides each other: every identifier the generated sources and
// the headers they include define or declare (see NameScopeOf).
struct NameScope
{
    QSet<QString> taken;

    // Also the kernel's configuration names, "config" and a capital or "INCLUDE_" first, which
    // the generated FreeRTOSConfig.h defines.
    bool Takes(const QString &name) const;
};
// The scope of a project on this MCU: the fixed names of the generated sources, the functions
// and handlers named after the series' peripherals and middlewares, the C library's names, and
// what the headers of the template, the driver and the middlewares define or declare (read once
// per set of folders). No MCU: the fixed names only.
NameScope NameScopeOf(const MCUModel *mcu);
// What a header text defines or declares at file scope: macros, functions, variables, type names
// and enumerators (not parameters, members or tags).
QSet<QString> HeaderIdentifiers(const QString &text);

// Not empty, letters, digits and underscores not led by a digit, no keyword, and not one of the
// names C keeps for itself (two underscores, or an underscore and a capital, first).
Refusal CheckIdentifier(const QString &name);
// A task's name among the project's tasks (index: its own row) and FIFOs.
Refusal CheckTaskName(const QString &name, int index, const QList<TaskConfig> &tasks,
                      const QList<FifoConfig> &fifos, const NameScope &scope);
Refusal CheckTaskPriority(qint64 prio);
Refusal CheckTaskStack(qint64 words);
// A FIFO's name among the project's FIFOs (index: its own row) and tasks; FIFOs that differ in
// letter case only share their buffer and size macro and clash too.
Refusal CheckFifoName(const QString &name, int index, const QList<FifoConfig> &fifos,
                      const QList<TaskConfig> &tasks, const NameScope &scope);
Refusal CheckFifoSize(qint64 bytes);
// A count typed into a table cell: decimal digits only (its range is the field's rule).
Refusal CheckCountText(const QString &text);

// Letters, digits, "_", "-" and "." (not first or last), no device name of Windows, at most
// MaxProjectNameBytes: what make, the compiler and both IDEs take in a file and target name.
Refusal CheckProjectName(const QString &name);
// The IDE names the templates and merges know, exactly.
const QStringList &KnownIdes();
Refusal CheckIde(const QString &ide);

// A path holds no NUL or other C0 control character: the system would take the name only up
// to a NUL, so the file used would not be the one named.
Refusal CheckPathText(const QString &path);
// The probe link and clock of the editor settings: the project file keeps 0 and up, so a
// negative value would not be what a later load sees.
Refusal CheckEditSetting(qint64 value);

// Not empty and a whole 32-bit signed number in base 10 (Qt's own conversion decides).
bool IsIntegerText(const QString &text);
// Not empty and a number as Qt's string-to-double conversion reads it.
bool IsNumberText(const QString &text);

// A parameter value by its descriptor's editor kind. The list is the whole parameter list of the
// descriptor's type (an MCPWM curve's polarity and swap options live there); the descriptor is
// the one FindParamForInstance gives for the instance.
Refusal CheckParamValue(const QList<ParamModel> &list, const ParamModel &param, const QString &instance,
                        const QString &value);
Refusal CheckMcpwmCurve(const QList<ParamModel> &list, const ParamModel &param, const QString &instance,
                        const QString &value);
Refusal CheckTimePair(const QString &value);

} // namespace ConfigRules

// The descriptor as it applies to one instance: its options narrowed to that instance and the
// default moved onto a kept option.
ParamModel FilterParamForInstance(const ParamModel &param, const QString &instance);
// The first descriptor of that name that applies to the instance, filtered; invalid when none.
ParamModel FindParamForInstance(const QList<ParamModel> &list, const QString &name, const QString &instance);
