/*
 * Judges names, numbers and paths and answers with a Refusal, which is unset when the value passes
 * and otherwise holds the first rule broken and the values its text needs. A task or FIFO name
 * meets the spelling and keyword rules first; then the identifiers generated from it are held
 * against C's reserved names, the caller's NameScope and the other tasks and FIFOs. The rule's id
 * is also the index of its row in one text table, from which the message is built on demand. The
 * checks keep no state between calls, and the fixed word lists are built on first use.
 */
#include "project/configrules.h"

#include <QCoreApplication>

using ConfigRules::Refusal;

namespace {

// One row of the table below. The pointers go to string literals, so they stay valid for the whole
// run and nobody frees them.
struct RefusalText
{
    Refusal::Id id;
    // Also the key of the translation lookup: after a change here the old translation no longer
    // matches, and the window shows this text itself.
    const char *source;
    // One argument list fills both texts, so %2 here has to mean what %2 means in source.
    const char *english;
};

// In Id order. The English texts of the parameter value rules are the ones MCP clients have
// always been given.
const RefusalText kTexts[] = {
    {Refusal::EmptyName, QT_TRANSLATE_NOOP("ConfigRules", "不能为空"), "must not be empty"},
    {Refusal::NotIdentifier,
     QT_TRANSLATE_NOOP("ConfigRules", "“%1”不是C标识符：只能由字母、数字和下划线组成，且不能以数字开头"),
     "'%1' is not a C identifier: only letters, digits and underscores, not starting with a digit"},
    {Refusal::Keyword, QT_TRANSLATE_NOOP("ConfigRules", "“%1”是C语言关键字"), "'%1' is a C keyword"},
    {Refusal::ReservedByC,
     QT_TRANSLATE_NOOP("ConfigRules", "“%1”以两个下划线或下划线加大写字母开头，这样的名称由C语言保留"),
     "'%1' starts with two underscores or an underscore and a capital letter, which C reserves"},
    {Refusal::TakenName, QT_TRANSLATE_NOOP("ConfigRules", "“%1”已被生成的代码、驱动或C库使用"),
     "'%1' is already used by the generated code, the driver or the C library"},
    {Refusal::BlockName, QT_TRANSLATE_NOOP("ConfigRules", "“%1”是main.c中另一个用户代码块的名称"),
     "'%1' is the name of another user-code block of main.c"},
    {Refusal::SameAsTask, QT_TRANSLATE_NOOP("ConfigRules", "生成的名称“%1”与任务%2的相同"),
     "gives '%1', as task %2 does"},
    {Refusal::SameAsFifo, QT_TRANSLATE_NOOP("ConfigRules", "生成的名称“%1”与FIFO %2的相同"),
     "gives '%1', as FIFO %2 does"},
    {Refusal::NotWholeNumber, QT_TRANSLATE_NOOP("ConfigRules", "“%1”不是十进制整数"), "'%1' is not a whole decimal number"},
    {Refusal::StackRange, QT_TRANSLATE_NOOP("ConfigRules", "任务栈大小%1超出范围1~%2（字）"),
     "stack size %1 is outside 1..%2 words"},
    {Refusal::PriorityRange, QT_TRANSLATE_NOOP("ConfigRules", "任务优先级%1超出范围0~%2（configMAX_PRIORITIES为%3）"),
     "priority %1 is outside 0..%2 (configMAX_PRIORITIES is %3)"},
    {Refusal::FifoSizeRange, QT_TRANSLATE_NOOP("ConfigRules", "FIFO大小%1超出范围1~%2字节"), "size %1 is outside 1..%2 bytes"},
    {Refusal::ProjectNameChar,
     QT_TRANSLATE_NOOP("ConfigRules", "工程名称不能包含“%1”：只能使用字母、数字、下划线、减号和点"),
     "a project name cannot hold '%1': only letters, digits, '_', '-' and '.'"},
    {Refusal::ProjectNameDot, QT_TRANSLATE_NOOP("ConfigRules", "工程名称不能以点开头或结尾"),
     "a project name cannot start or end with '.'"},
    {Refusal::ProjectNameDevice, QT_TRANSLATE_NOOP("ConfigRules", "“%1”是Windows保留的设备名"),
     "'%1' is a device name Windows reserves"},
    {Refusal::ProjectNameLength, QT_TRANSLATE_NOOP("ConfigRules", "工程名称有%1字节（UTF-8），最多%2字节"),
     "a project name of %1 bytes (UTF-8) is longer than %2 bytes"},
    {Refusal::UnknownIde, QT_TRANSLATE_NOOP("ConfigRules", "“%1”不是支持的IDE（%2）"), "'%1' is not a supported IDE (%2)"},
    {Refusal::NotSupportedValue, QT_TRANSLATE_NOOP("ConfigRules", "不是支持的取值之一"), "not one of the supported values"},
    {Refusal::ExpectedInteger, QT_TRANSLATE_NOOP("ConfigRules", "应为整数"), "expected an integer"},
    {Refusal::ExpectedNumber, QT_TRANSLATE_NOOP("ConfigRules", "应为数字（该值原样写入生成的C代码）"),
     "expected a number (value is emitted into generated C code as-is)"},
    {Refusal::NegativeNumber, QT_TRANSLATE_NOOP("ConfigRules", "不能为负数（该值传给uint32_t参数）"),
     "must not be negative (value is passed to a uint32_t parameter)"},
    {Refusal::NumberTooLarge, QT_TRANSLATE_NOOP("ConfigRules", "不能大于4294967295（uint32_t范围）"),
     "must be <= 4294967295 (uint32_t range)"},
    {Refusal::ExpectedTimePair, QT_TRANSLATE_NOOP("ConfigRules", "应为两个整数“t0,t1”"), "expected 't0,t1' with integers"},
    {Refusal::CurveSegments, QT_TRANSLATE_NOOP("ConfigRules", "应为以逗号分隔的3段或5段（state[,polarity,swap],t0,t1）"),
     "expected 3 or 5 comma-separated segments (state[,polarity,swap],t0,t1)"},
    {Refusal::UnknownOutputState, QT_TRANSLATE_NOOP("ConfigRules", "未知的输出状态: %1"), "unknown output state: %1"},
    {Refusal::UnknownPolarity, QT_TRANSLATE_NOOP("ConfigRules", "未知的极性: %1"), "unknown polarity: %1"},
    {Refusal::UnknownSwap, QT_TRANSLATE_NOOP("ConfigRules", "未知的通道交换: %1"), "unknown swap: %1"},
    {Refusal::CurveTimes, QT_TRANSLATE_NOOP("ConfigRules", "t0/t1必须为整数: %1,%2"), "t0/t1 must be integers: %1,%2"},
    {Refusal::CurveOrder, QT_TRANSLATE_NOOP("ConfigRules", "t0必须小于等于t1: %1 > %2"), "t0 must be <= t1: %1 > %2"},
    {Refusal::UnsetCurve, QT_TRANSLATE_NOOP("ConfigRules", "未设置的波形必须为“<state>,0,0”"),
     "unset curve must be '<state>,0,0'"},
    {Refusal::SharedFunction, QT_TRANSLATE_NOOP("ConfigRules", "功能%1同时分配给了引脚%2"), "function %1 is on pins %2"},
    {Refusal::UnservedFunction, QT_TRANSLATE_NOOP("ConfigRules", "引脚%1不提供功能%2"), "pin %1 cannot serve function %2"},
    {Refusal::IrqPriorityClash, QT_TRANSLATE_NOOP("ConfigRules", "中断%1在%2中的优先级不同（%3）"),
     "interrupt %1 gets different priorities from %2 (%3)"},
    {Refusal::PathControlChar, QT_TRANSLATE_NOOP("ConfigRules", "含有控制字符U+%1（第%2个字符）"),
     "holds the control character U+%1 (character %2)"},
    {Refusal::NegativeSetting, QT_TRANSLATE_NOOP("ConfigRules", "%1为负数：工程文件只保存0及以上的值"),
     "%1 is negative: the project file keeps only 0 and up"},
    {Refusal::InvalidConfigHeading, QT_TRANSLATE_NOOP("ConfigRules", "配置中有生成后无法编译的值，请修改后再生成:"),
     "the configuration holds values that would not compile; change them and generate again:"},
    {Refusal::PinConflictHeading, QT_TRANSLATE_NOOP("ConfigRules", "引脚冲突，请修改后再生成:"),
     "pins are in conflict; change them and generate again:"},
    {Refusal::InvalidValueTitle, QT_TRANSLATE_NOOP("ConfigRules", "无效的值"), "Invalid value"},
    {Refusal::RowNumber, QT_TRANSLATE_NOOP("ConfigRules", "第%1行"), "row %1"},
    {Refusal::TaskNameField, QT_TRANSLATE_NOOP("ConfigRules", "任务名称"), "task name"},
    {Refusal::TaskPriorityField, QT_TRANSLATE_NOOP("ConfigRules", "任务优先级"), "task priority"},
    {Refusal::TaskStackField, QT_TRANSLATE_NOOP("ConfigRules", "任务栈大小"), "task stack size"},
    {Refusal::FifoNameField, QT_TRANSLATE_NOOP("ConfigRules", "FIFO名称"), "FIFO name"},
    {Refusal::FifoSizeField, QT_TRANSLATE_NOOP("ConfigRules", "FIFO大小"), "FIFO size"},
    {Refusal::ProjectNameField, QT_TRANSLATE_NOOP("ConfigRules", "工程名称"), "project name"},
    {Refusal::IdeField, QT_TRANSLATE_NOOP("ConfigRules", "IDE"), "IDE"},
    {Refusal::GenerationPage, QT_TRANSLATE_NOOP("ConfigRules", "代码生成"), "Code generation"},
};
// Lookups index the table by id, so a missing or extra row would shift or overrun them. This
// checks the number of rows only; their order has to be kept in step with the enum by hand.
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == Refusal::Count, "one text per refusal");

// Fills %1 .. %9 in one pass, so a user's text holding "%2" stays as typed; a marker without its
// argument stays as it is.
QString Fill(const QString &text, const QStringList &args)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // digitValue is -1 for anything but a digit, and a '%' at the very end has no next
        // character to ask, so both count as plain text. With the arguments "%2" and "5", the text
        // "%1 > %2" becomes "%2 > 5": the inserted "%2" goes straight to the output and is not
        // scanned again.
        const int n = i + 1 < text.size() && text.at(i) == QLatin1Char('%') ? text.at(i + 1).digitValue() : -1;
        if (n >= 1 && n <= args.size()) {
            out += args.at(n - 1);
            // Steps over the digit, which would otherwise be copied after the argument.
            ++i;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

// The set is built on the first call and shared by later ones. The lookup is case-sensitive, as C
// is: "int" is refused and "Int" is not.
const QSet<QString> &Keywords()
{
    // C99 and C11, and the compilers' own spellings the targets' toolchains take as keywords.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const QString &word :
             QStringLiteral("auto break case char const continue default do double else enum extern float for goto if "
                            "inline int long register restrict return short signed sizeof static struct switch typedef "
                            "union unsigned void volatile while _Alignas _Alignof _Atomic _Bool _Complex _Generic "
                            "_Imaginary _Noreturn _Static_assert _Thread_local asm")
                 .split(QLatin1Char(' ')))
            set.insert(word);
        return set;
    }();
    return words;
}

// QChar::isLetter would also take letters of other scripts, which the identifier rule must refuse.
bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// ASCII only for the same reason: QChar::isDigit also accepts the decimal digits of other scripts.
bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The length test comes first because name.at(1) needs a second character. "__x" and "_Ab" are
// reserved; "_" and "_ab" are not.
bool IsReservedByC(const QString &name)
{
    return name.size() >= 2 && name.at(0) == QLatin1Char('_')
           && (name.at(1) == QLatin1Char('_') || (name.at(1) >= QLatin1Char('A') && name.at(1) <= QLatin1Char('Z')));
}

// The first identifier of `mine` that is also one of `theirs`; "" when none is.
QString Shared(const QStringList &mine, const QStringList &theirs)
{
    // The order of `mine` decides which clash is named when there are several, so a task's own
    // name is reported before its handle.
    for (const QString &name : mine) {
        if (theirs.contains(name))
            return name;
    }
    return QString();
}

// What a generated identifier of a task or FIFO must not meet: C's own names and the scope's.
Refusal CheckGenerated(const QStringList &identifiers, const ConfigRules::NameScope &scope)
{
    // A derived identifier can be reserved although the typed name is not. The FIFO name "_a"
    // passes CheckIdentifier, but its size macro "_A_SIZE" starts with an underscore and a capital
    // and is refused here.
    for (const QString &name : identifiers) {
        if (IsReservedByC(name))
            return Refusal(Refusal::ReservedByC, {name});
        if (scope.Takes(name))
            return Refusal(Refusal::TakenName, {name});
    }
    return Refusal();
}

// A task's or FIFO's identifiers against every other task and FIFO (the indices: its own row).
Refusal CheckAgainst(const QStringList &mine, const QList<TaskConfig> &tasks, int taskIndex,
                     const QList<FifoConfig> &fifos, int fifoIndex)
{
    // Rows are skipped by index and not by name, so two rows with the same name still clash. An
    // index of -1 skips none, which is how a task is compared with every FIFO and a FIFO with
    // every task.
    for (int i = 0; i < tasks.size(); ++i) {
        if (i == taskIndex)
            continue;
        const QString shared = Shared(mine, ConfigRules::TaskIdentifiers(tasks.at(i).name));
        if (!shared.isEmpty())
            return Refusal(Refusal::SameAsTask, {shared, tasks.at(i).name});
    }
    // Tasks and FIFOs share one set of C names, so they can clash with each other: a task named
    // "rx_buf" meets the buffer of a FIFO named "rx".
    for (int i = 0; i < fifos.size(); ++i) {
        if (i == fifoIndex)
            continue;
        const QString shared = Shared(mine, ConfigRules::FifoIdentifiers(fifos.at(i).name));
        if (!shared.isEmpty())
            return Refusal(Refusal::SameAsFifo, {shared, fifos.at(i).name});
    }
    return Refusal();
}

} // namespace

namespace ConfigRules {

// The arguments are given in marker order, the first for %1. They are kept apart from the text so
// that one refusal can be shown in either language.
Refusal::Refusal(Id id, const QStringList &args)
    : m_id(id)
    , m_args(args)
{
}

QString Refusal::Text() const
{
    // An unset refusal has id -1, which must not reach the table as an index.
    if (!IsSet())
        return QString();
    // The translation is looked up at each call and before the arguments go in, because the key is
    // the text with its markers.
    return Fill(QCoreApplication::translate("ConfigRules", kTexts[m_id].source), m_args);
}

QString Refusal::English() const
{
    if (!IsSet())
        return QString();
    return Fill(QString::fromUtf8(kTexts[m_id].english), m_args);
}

const char *Refusal::SourceText(int id)
{
    // An id outside the table gives an empty string instead of reading past it; Count itself is
    // already outside.
    return id >= 0 && id < Count ? kTexts[id].source : "";
}

const char *Refusal::EnglishText(int id)
{
    return id >= 0 && id < Count ? kTexts[id].english : "";
}

QString TaskHandleName(const QString &task)
{
    return task + QStringLiteral("_handler");
}

QString FifoObjectName(const QString &fifo)
{
    // The only FIFO identifier that keeps the letter case as typed.
    return QStringLiteral("g_") + fifo;
}

QString FifoBufferName(const QString &fifo)
{
    // Lower case makes "Rx" and "RX" share "rx_buf", which is why CheckAgainst compares generated
    // identifiers and not the typed names.
    return fifo.toLower() + QStringLiteral("_buf");
}

QString FifoSizeMacro(const QString &fifo)
{
    return fifo.toUpper() + QStringLiteral("_SIZE");
}

QStringList TaskIdentifiers(const QString &task)
{
    // The name rules see only what this list holds, so an identifier newly generated from a task
    // name has to be added here to be checked for clashes.
    return {task, TaskHandleName(task)};
}

QStringList FifoIdentifiers(const QString &fifo)
{
    // The bare name is not in the list because a FIFO does not produce it: "rx" gives "g_rx",
    // "rx_buf" and "RX_SIZE". A task and a FIFO may therefore both be called "rx".
    return {FifoObjectName(fifo), FifoBufferName(fifo), FifoSizeMacro(fifo)};
}

const QStringList &MainSourceBlocks()
{
    static const QStringList blocks{QStringLiteral("Includes"), QStringLiteral("Defines"),  QStringLiteral("Main0"),
                                    QStringLiteral("Main1"),    QStringLiteral("Main2"),    QStringLiteral("MainWhile")};
    return blocks;
}

bool NameScope::Takes(const QString &name) const
{
    // The prefix is refused whatever follows it, even for names missing from the set.
    if (taken.contains(name) || name.startsWith(QLatin1String("INCLUDE_")))
        return true;
    // The capital is what marks a kernel setting: "configX" is taken, while "config" and
    // "configure" stay free unless the set holds them. The size test guards the access to the
    // seventh character.
    return name.size() > 6 && name.startsWith(QLatin1String("config")) && name.at(6) >= QLatin1Char('A')
           && name.at(6) <= QLatin1Char('Z');
}

Refusal CheckIdentifier(const QString &name)
{
    if (name.isEmpty())
        return Refusal(Refusal::EmptyName);
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A digit counts only after the first character, so "d3" passes and "3d" is refused.
        if (!(IsAsciiLetter(c) || c == QLatin1Char('_') || (i > 0 && IsAsciiDigit(c))))
            return Refusal(Refusal::NotIdentifier, {name});
    }
    // Asked before the reserved-name rule, so that "_Bool" is reported as a keyword, the more
    // exact of the two reasons that fit it.
    if (Keywords().contains(name))
        return Refusal(Refusal::Keyword, {name});
    if (IsReservedByC(name))
        return Refusal(Refusal::ReservedByC, {name});
    return Refusal();
}

Refusal CheckTaskName(const QString &name, int index, const QList<TaskConfig> &tasks,
                      const QList<FifoConfig> &fifos, const NameScope &scope)
{
    // Refusal converts to bool as "refused", so the body runs on a failure. The first reason found
    // is the one returned, and the later steps can count on a well-formed name.
    if (const Refusal refusal = CheckIdentifier(name))
        return refusal;
    const QStringList mine = TaskIdentifiers(name);
    if (const Refusal refusal = CheckGenerated(mine, scope))
        return refusal;
    // The task's user-code block in main.c carries the task's name.
    if (MainSourceBlocks().contains(name))
        return Refusal(Refusal::BlockName, {name});
    return CheckAgainst(mine, tasks, index, fifos, -1);
}

Refusal CheckTaskPriority(qint64 prio)
{
    // The limit itself is already too high: with 5 priorities, 4 passes and 5 gives "priority 5 is
    // outside 0..4 (configMAX_PRIORITIES is 5)". The parameter is 64-bit so that a large number is
    // compared as given, before any narrowing.
    if (prio < 0 || prio >= RtosMaxPriorities)
        return Refusal(Refusal::PriorityRange,
                       {QString::number(prio), QString::number(RtosMaxPriorities - 1), QString::number(RtosMaxPriorities)});
    return Refusal();
}

Refusal CheckTaskStack(qint64 words)
{
    // Both ends are allowed: 1 and 65535 pass, 0 and 65536 are refused.
    if (words < 1 || words > MaxTaskStackWords)
        return Refusal(Refusal::StackRange, {QString::number(words), QString::number(MaxTaskStackWords)});
    return Refusal();
}

Refusal CheckFifoName(const QString &name, int index, const QList<FifoConfig> &fifos,
                      const QList<TaskConfig> &tasks, const NameScope &scope)
{
    // The typed name must be a valid identifier by itself, although only derived ones are
    // generated: "int" is refused even though "g_int" would be legal C.
    if (const Refusal refusal = CheckIdentifier(name))
        return refusal;
    const QStringList mine = FifoIdentifiers(name);
    if (const Refusal refusal = CheckGenerated(mine, scope))
        return refusal;
    // The row index goes to the FIFO list here and -1 to the tasks, the reverse of CheckTaskName.
    return CheckAgainst(mine, tasks, -1, fifos, index);
}

Refusal CheckFifoSize(qint64 bytes)
{
    if (bytes < 1 || bytes > MaxFifoBytes)
        return Refusal(Refusal::FifoSizeRange, {QString::number(bytes), QString::number(MaxFifoBytes)});
    return Refusal();
}

Refusal CheckCountText(const QString &text)
{
    // Qt's conversion would also accept a sign or surrounding spaces, as in "+5", so the
    // characters are checked first.
    for (const QChar c : text) {
        if (!IsAsciiDigit(c))
            return Refusal(Refusal::NotWholeNumber, {text});
    }
    bool ok = false;
    // Only the success flag matters. It refuses what the loop lets through: an empty text, and
    // digits beyond 64 bits such as 9223372036854775808.
    text.toLongLong(&ok, 10);
    return ok ? Refusal() : Refusal(Refusal::NotWholeNumber, {text});
}

Refusal CheckProjectName(const QString &name)
{
    if (name.isEmpty())
        return Refusal(Refusal::EmptyName);
    for (const QChar c : name) {
        // Letters and digits of any script: make, the compilers and both IDEs take them in file names.
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.'))
            continue;
        return Refusal(Refusal::ProjectNameChar, {QString(c)});
    }
    // Dots inside the name are fine, so "motor.v2" passes.
    if (name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.')))
        return Refusal(Refusal::ProjectNameDot);
    // Windows takes "CON.uvprojx" for the device too: the part before the first dot decides.
    static const QStringList devices{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                     QStringLiteral("NUL")};
    // Upper case because Windows ignores case in device names: "con.v2" gives the stem "CON" and
    // is refused, while "console" passes.
    const QString stem = name.section(QLatin1Char('.'), 0, 0).toUpper();
    // Exactly four characters: "COM1" is a device, "COM" and "COM10" are not. The size test also
    // guards the access to the last one.
    const bool numbered = stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))
                          && IsAsciiDigit(stem.at(3));
    if (devices.contains(stem) || numbered)
        return Refusal(Refusal::ProjectNameDevice, {name.section(QLatin1Char('.'), 0, 0)});
    // Counted in bytes, not characters: a Chinese character usually takes 3, so 75 of them make
    // 225 and pass, while 76 make 228 and exceed 227.
    const int bytes = name.toUtf8().size();
    if (bytes > MaxProjectNameBytes)
        return Refusal(Refusal::ProjectNameLength, {QString::number(bytes), QString::number(MaxProjectNameBytes)});
    return Refusal();
}

const QStringList &KnownIdes()
{
    static const QStringList ides{QStringLiteral("keil_v5"), QStringLiteral("iar"), QStringLiteral("gcc")};
    return ides;
}

Refusal CheckIde(const QString &ide)
{
    // The match is case-sensitive, so "IAR" is refused and the message lists the accepted
    // spellings.
    if (KnownIdes().contains(ide))
        return Refusal();
    return Refusal(Refusal::UnknownIde, {ide, KnownIdes().join(QStringLiteral(", "))});
}

Refusal CheckPathText(const QString &path)
{
    for (int i = 0; i < path.size(); ++i) {
        const ushort c = path.at(i).unicode();
        // The message gives the code as four hex digits and the position from 1: a tab as second
        // character is reported as U+0009, character 2. An empty path passes this rule.
        if (c < 0x20)
            return Refusal(Refusal::PathControlChar,
                           {QStringLiteral("%1").arg(c, 4, 16, QLatin1Char('0')).toUpper(), QString::number(i + 1)});
    }
    return Refusal();
}

Refusal CheckEditSetting(qint64 value)
{
    // Zero passes, and there is no upper limit here.
    if (value < 0)
        return Refusal(Refusal::NegativeSetting, {QString::number(value)});
    return Refusal();
}

} // namespace ConfigRules
