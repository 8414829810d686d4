// The rules names and values must pass before they reach generated code: one table per rule,
// the identifiers the generated sources already use, the whole-configuration check, and the
// texts the rules give in both languages.

#include "project/configcheck.h"
#include "project/configrules.h"

#include "pwtest.h"

#include <QTranslator>

using namespace ConfigRules;

namespace {

// Feeds names, numbers and whole records to the ConfigRules checks and compares the reasons they
// return, where an empty English text means accepted. The builders below turn plain names into
// task, FIFO, middleware and peripheral records for the tables and for configuration(). Checks
// that depend on the chip get a model looked up by name here; the name tables pass nullptr and so
// work without chip names. Text() follows the translator installed on the application, which
// textsInBothLanguages() sets and takes off again, while English() is what the tables compare.
MCUModel *FixtureMcu(const QString &name)
{
    QList<SeriesModel *> serieses;
    // A QList of pointers does not delete what it points to, so the model found can still be used
    // after this local list is gone.
    SeriesModel::LoadSerieses(serieses);
    for (SeriesModel *series : qAsConst(serieses)) {
        if (MCUModel *mcu = series->FindMcu(name))
            return mcu;
    }
    // No series knows the name; mcuScope() and configuration() stop on this with QVERIFY before
    // they use the model.
    return nullptr;
}

// The pins, handlers and header names expected in mcuScope, pinConflicts and irqPriorities belong
// to this model, so another one here means going through those expectations too.
const QString kMcu = QStringLiteral("ZQV3M412F6S8-XY");

// Keeps the order of the names, since the tables treat the last row as the one under test.
// Priority 1 and stack 128 lie inside the accepted ranges (0..4 and 1..65535), which leaves the
// name as the one thing to refuse.
QList<TaskConfig> Tasks(const QStringList &names)
{
    QList<TaskConfig> tasks;
    for (const QString &name : names)
        tasks.append(TaskConfig{name, 1, 128});
    return tasks;
}

// Same order rule as Tasks(); 64 bytes is an accepted size, so a refusal can come from the name
// alone.
QList<FifoConfig> Fifos(const QStringList &names)
{
    QList<FifoConfig> fifos;
    for (const QString &name : names)
        fifos.append(FifoConfig{name, 64});
    return fifos;
}

// One text serves as both name and type. The task and FIFO lists stay empty for the caller to
// fill.
MidwareConfig Midware(const QString &name, bool activated)
{
    MidwareConfig record;
    record.activated = activated;
    record.name = name;
    record.midwareType = name;
    return record;
}

// Activated unless the caller says otherwise, because a page that is off yields no findings and
// would make a test pass for the wrong reason.
PeriphConfig Periph(const QString &name, const QString &type, const QList<ParamValue> &params, bool activated = true)
{
    PeriphConfig record;
    record.activated = activated;
    record.name = name;
    record.periphType = type;
    record.params = params;
    return record;
}

} // namespace

// addColumn and QFETCH find a cell's type through its metatype, so both list types are declared at
// global scope and ahead of the first table that uses them.
Q_DECLARE_METATYPE(QList<TaskConfig>)
Q_DECLARE_METATYPE(QList<FifoConfig>)

class TstConfigRules : public QObject
{
    Q_OBJECT

private slots:
    void taskNames_data();
    void taskNames();
    void fifoNames_data();
    void fifoNames();
    void numbers();
    void countText_data();
    void countText();
    void projectNames_data();
    void projectNames();
    void ides_data();
    void ides();
    void pathTexts_data();
    void pathTexts();
    void headerIdentifiers();
    void mcuScope_data();
    void mcuScope();
    void configuration();
    void pinConflicts_data();
    void pinConflicts();
    void irqPriorities();
    void textsInBothLanguages();
};

void TstConfigRules::taskNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<TaskConfig>>("tasks"); // the task is the last row
    QTest::addColumn<QList<FifoConfig>>("fifos");
    QTest::addColumn<QString>("reason");          // English, "" when accepted
    const QList<FifoConfig> none;
    // The name under test also stands in the list, as its only row. The accepted rows thus show
    // that a name is not reported as clashing with itself.
    const auto alone = [](const QString &name) { return Tasks({name}); };

    QTest::newRow("blank inside") << "my task" << alone("my task") << none
                                  << "'my task' is not a C identifier: only letters, digits and underscores, not starting with a digit";
    QTest::newRow("digit first") << "1abc" << alone("1abc") << none
                                 << "'1abc' is not a C identifier: only letters, digits and underscores, not starting with a digit";
    QTest::newRow("empty") << "" << alone("") << none << "must not be empty";
    QTest::newRow("non-ASCII letters") << "任务" << alone("任务") << none
                                       << "'任务' is not a C identifier: only letters, digits and underscores, not starting with a digit";
    QTest::newRow("keyword") << "int" << alone("int") << none << "'int' is a C keyword";
    QTest::newRow("main") << "main" << alone("main") << none
                          << "'main' is already used by the generated code, the driver or the C library";
    QTest::newRow("the generated init function") << "Hardware_init" << alone("Hardware_init") << none
                                                 << "'Hardware_init' is already used by the generated code, the driver or the C library";
    QTest::newRow("a start-up handler") << "HardFault_Handler" << alone("HardFault_Handler") << none
                                        << "'HardFault_Handler' is already used by the generated code, the driver or the C library";
    QTest::newRow("C library function: would replace the library's") << "memcpy" << alone("memcpy") << none
                                                                      << "'memcpy' is already used by the generated code, the driver or the C library";
    QTest::newRow("kernel configuration macro") << "configTask" << alone("configTask") << none
                                                << "'configTask' is already used by the generated code, the driver or the C library";
    // Block names are compared with their letter case: 'Defines' is refused here while 'defines'
    // passes further down.
    QTest::newRow("main.c's file-level block, guards the moved user code") << "Defines" << alone("Defines") << none
                                                                             << "'Defines' is the name of another user-code block of main.c";
    QTest::newRow("main.c's loop block") << "MainWhile" << alone("MainWhile") << none
                                         << "'MainWhile' is the name of another user-code block of main.c";
    QTest::newRow("underscore and capital") << "_Led" << alone("_Led") << none
                                            << "'_Led' starts with two underscores or an underscore and a capital letter, which C reserves";
    QTest::newRow("two underscores") << "__led" << alone("__led") << none
                                     << "'__led' starts with two underscores or an underscore and a capital letter, which C reserves";
    // The second A is the row under test, and the reason names the earlier row it meets.
    QTest::newRow("second of two named A") << "A" << Tasks({"A", "A"}) << none << "gives 'A', as task A does";
    // A task claims its own name and a handle, name plus "_handler". Here led gives led_handler,
    // which the first task already has as its name, so the reason quotes the derived identifier
    // and not the typed one.
    QTest::newRow("handle of one is the other's name") << "led" << Tasks({"led_handler", "led"}) << none
                                                       << "gives 'led_handler', as task led_handler does";
    // FIFO rx claims the object g_rx, that is "g_" plus the name as typed.
    QTest::newRow("a FIFO's object") << "g_rx" << alone("g_rx") << Fifos({"rx"}) << "gives 'g_rx', as FIFO rx does";
    // The size macro is the FIFO's name in capitals plus "_SIZE": Rx gives RX_SIZE.
    QTest::newRow("a FIFO's size macro") << "RX_SIZE" << alone("RX_SIZE") << Fifos({"Rx"}) << "gives 'RX_SIZE', as FIFO Rx does";

    // 25 characters up to the last underscore and 7 digits make 32, and that length alone is no
    // reason to refuse.
    QTest::newRow("32 characters pass") << "motor_speed_control_task_0123456" << alone("motor_speed_control_task_0123456")
                                        << none << "";
    QTest::newRow("Main: letter case counts") << "Main" << alone("Main") << none << "";
    QTest::newRow("defines: blocks are matched exactly") << "defines" << alone("defines") << none << "";
    // The reserved forms need a second underscore or a capital after the first one; a small letter
    // there is accepted.
    QTest::newRow("underscore and small letter") << "_led" << alone("_led") << none << "";
    // Counterpart of configTask above: "config" followed by a capital is refused, "config" running
    // on in small letters is an ordinary word.
    QTest::newRow("config and a small letter") << "configure" << alone("configure") << none << "";
    // comm gives comm and comm_handler, while FIFO comm_rx gives g_comm_rx, comm_rx_buf and
    // COMM_RX_SIZE. Sharing a beginning is no clash; whole identifiers have to be equal.
    QTest::newRow("beside other tasks and FIFOs") << "comm" << Tasks({"led", "comm"}) << Fifos({"comm_rx"}) << "";
}

void TstConfigRules::taskNames()
{
    QFETCH(QString, name);
    QFETCH(QList<TaskConfig>, tasks);
    QFETCH(QList<FifoConfig>, fifos);
    QFETCH(QString, reason);
    // The index marks which row the name belongs to, so that the others can be searched for a
    // clash. A null model leaves the chip's own identifiers out of the scope; mcuScope() covers
    // those.
    QCOMPARE(CheckTaskName(name, tasks.size() - 1, tasks, fifos, NameScopeOf(nullptr)).English(), reason);
}

void TstConfigRules::fifoNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<FifoConfig>>("fifos"); // the FIFO is the last row
    QTest::addColumn<QList<TaskConfig>>("tasks");
    QTest::addColumn<QString>("reason");
    const QList<TaskConfig> none;

    QTest::newRow("blank inside") << "Uart Rx" << Fifos({"Uart Rx"}) << none
                                  << "'Uart Rx' is not a C identifier: only letters, digits and underscores, not starting with a digit";
    // The objects g_RX and g_rx differ, but the buffer name is in small letters, so both rows give
    // rx_buf. The macro RX_SIZE would meet as well; the reason expected here is the one about the
    // buffer.
    QTest::newRow("differs in letter case only: one size macro")
        << "rx" << Fifos({"RX", "rx"}) << none << "gives 'rx_buf', as FIFO RX does";
    // Two different rules arrive at one identifier: "g_" plus a_buf is the new object, and g_a
    // plus "_buf" is the other FIFO's buffer.
    QTest::newRow("object meets another's buffer") << "a_buf" << Fifos({"g_a", "a_buf"}) << none
                                                   << "gives 'g_a_buf', as FIFO g_a does";
    // The same meeting as 'g_rx' in taskNames_data(), seen from the FIFO's side, so it is refused
    // whichever of the two names is edited last.
    QTest::newRow("object is a task's name") << "motor" << Fifos({"motor"}) << Tasks({"g_motor"})
                                             << "gives 'g_motor', as task g_motor does";
    // The task name _led passes because it is used as typed. A FIFO name is also turned into
    // capitals, and _rx becomes _RX_SIZE, an underscore followed by a capital.
    QTest::newRow("size macro C reserves") << "_rx" << Fifos({"_rx"}) << none
                                           << "'_RX_SIZE' starts with two underscores or an underscore and a capital letter, which C reserves";
    QTest::newRow("buffer is a library name") << "mem" << Fifos({"mem"}) << none << "";
    // TxFifo beside RxFifo and the task RxTask share parts of their names, yet none of the
    // identifiers made from them are equal.
    QTest::newRow("typed case kept in the object") << "RxFifo" << Fifos({"TxFifo", "RxFifo"}) << Tasks({"RxTask"}) << "";
    QTest::newRow("the library's own name") << "kfifo" << Fifos({"kfifo"}) << none << "";
}

void TstConfigRules::fifoNames()
{
    QFETCH(QString, name);
    QFETCH(QList<FifoConfig>, fifos);
    QFETCH(QList<TaskConfig>, tasks);
    QFETCH(QString, reason);
    QCOMPARE(CheckFifoName(name, fifos.size() - 1, fifos, tasks, NameScopeOf(nullptr)).English(), reason);
}

void TstConfigRules::numbers()
{
    // The editor's link and clock: what the project file keeps.
    QCOMPARE(CheckEditSetting(0).English(), QString());
    // The largest signed 32-bit value is still accepted, so the one bound tested for this rule is
    // the lower one, at 0.
    QCOMPARE(CheckEditSetting(2147483647).English(), QString());
    QCOMPARE(CheckEditSetting(-1).English(), QStringLiteral("-1 is negative: the project file keeps only 0 and up"));

    // The kernel's 16-bit stack depth: 70000 would reach it as 4464.
    QCOMPARE(CheckTaskStack(70000).English(), QStringLiteral("stack size 70000 is outside 1..65535 words"));
    // 65536 is the first value that no longer fits 16 bits; cut to that width it would become 0.
    QCOMPARE(CheckTaskStack(65536).English(), QStringLiteral("stack size 65536 is outside 1..65535 words"));
    QCOMPARE(CheckTaskStack(0).English(), QStringLiteral("stack size 0 is outside 1..65535 words"));
    // A Refusal tests true when it holds a reason, so "!" reads as accepted. Both ends of the
    // range 1..65535 belong to it.
    QVERIFY(!CheckTaskStack(1) && !CheckTaskStack(65535));
    QCOMPARE(CheckTaskPriority(9).English(), QStringLiteral("priority 9 is outside 0..4 (configMAX_PRIORITIES is 5)"));
    QCOMPARE(CheckTaskPriority(5).English(), QStringLiteral("priority 5 is outside 0..4 (configMAX_PRIORITIES is 5)"));
    QCOMPARE(CheckTaskPriority(-1).English(), QStringLiteral("priority -1 is outside 0..4 (configMAX_PRIORITIES is 5)"));
    // Priorities count from 0, so the highest is one below the maximum. As 5 is refused above,
    // this line also fails if RtosMaxPriorities grows past the 5 that the text quotes.
    QVERIFY(!CheckTaskPriority(0) && !CheckTaskPriority(RtosMaxPriorities - 1));
    QCOMPARE(CheckFifoSize(0).English(), QStringLiteral("size 0 is outside 1..2147483647 bytes"));
    // One more than a signed 32-bit integer can hold. The rule has to take a wider number, or the
    // value would arrive changed and the reason could not quote it.
    QCOMPARE(CheckFifoSize(2147483648LL).English(), QStringLiteral("size 2147483648 is outside 1..2147483647 bytes"));
    QVERIFY(!CheckFifoSize(1) && !CheckFifoSize(MaxFifoBytes));
}

void TstConfigRules::countText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("decimal") << "128" << true;
    // This is 2 to the power of 32. The text rule looks at the spelling alone, so a long row of
    // digits passes here and is left to the checks in numbers().
    QTest::newRow("beyond 32 bits: the range rule's to say") << "4294967296" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("sign") << "-3" << false;
    QTest::newRow("plus") << "+4" << false;
    QTest::newRow("hex") << "0x10" << false;
    QTest::newRow("blank") << " 1" << false;
    QTest::newRow("fraction") << "1.5" << false;
}

void TstConfigRules::countText()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    const Refusal refusal = CheckCountText(text);
    QCOMPARE(!refusal, accepted);
    // The text is quoted back untrimmed: for " 1" the reason has to show the leading blank, which
    // is what makes it wrong.
    if (!accepted)
        QCOMPARE(refusal.English(), QStringLiteral("'%1' is not a whole decimal number").arg(text));
}

void TstConfigRules::projectNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    // Each row below fills in the character it expects to see quoted, so a reason that names a
    // different character fails.
    const QString only = QStringLiteral("a project name cannot hold '%1': only letters, digits, '_', '-' and '.'");
    QTest::newRow("semicolon: a shell command in the makefile") << "semi;colon" << only.arg(";");
    QTest::newRow("blank") << "my project" << only.arg(" ");
    QTest::newRow("slash") << "a/b" << only.arg("/");
    QTest::newRow("back slash") << "a\\b" << only.arg("\\");
    QTest::newRow("make variable") << "x$y" << only.arg("$");
    QTest::newRow("make comment") << "x#y" << only.arg("#");
    QTest::newRow("make rule") << "x:y" << only.arg(":");
    QTest::newRow("make pattern") << "x%y" << only.arg("%");
    QTest::newRow("parenthesis") << "x(y" << only.arg("(");
    QTest::newRow("quote") << "x\"y" << only.arg("\"");
    QTest::newRow("tab") << "a\tb" << only.arg("\t");
    // Letters outside ASCII are allowed, as the Chinese row below shows, but punctuation outside
    // ASCII is not.
    QTest::newRow("full-width semicolon") << "电机；控制" << only.arg("；");
    QTest::newRow("empty") << "" << "must not be empty";
    QTest::newRow("dot dot") << ".." << "a project name cannot start or end with '.'";
    QTest::newRow("hidden file") << ".demo" << "a project name cannot start or end with '.'";
    QTest::newRow("trailing dot Windows drops") << "demo." << "a project name cannot start or end with '.'";
    QTest::newRow("device name") << "CON" << "'CON' is a device name Windows reserves";
    // The part before the dot is what gets compared, without regard to letter case, and it is
    // quoted as typed: lpt1.v2 is refused for 'lpt1'.
    QTest::newRow("device name in another case, with a dot") << "lpt1.v2" << "'lpt1' is a device name Windows reserves";
    QTest::newRow("one byte too long") << QString(228, QLatin1Char('a')) << "a project name of 228 bytes (UTF-8) is longer than 227 bytes";
    // The limit counts UTF-8 bytes and not characters. U+7535 takes 3 bytes, so 76 of them make
    // 228, one over 227, although the name is far shorter on screen.
    QTest::newRow("Chinese counted in bytes") << QString(76, QChar(0x7535)) << "a project name of 228 bytes (UTF-8) is longer than 227 bytes";

    QTest::newRow("Chinese letters") << "电机控制" << "";
    QTest::newRow("leading minus") << "-rf" << "";
    QTest::newRow("dots inside") << "v1.2" << "";
    // CON is refused as a whole word, not as a beginning, so CONSOLE passes.
    QTest::newRow("device-like but longer") << "CONSOLE" << "";
    QTest::newRow("longest") << QString(227, QLatin1Char('a')) << "";
    // 75 characters of 3 bytes make 225, and "ab" brings the name to exactly 227, the last length
    // accepted.
    QTest::newRow("longest in Chinese and ASCII") << QString(75, QChar(0x7535)) + QStringLiteral("ab") << "";
}

void TstConfigRules::projectNames()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QCOMPARE(CheckProjectName(name).English(), reason);
}

void TstConfigRules::ides_data()
{
    QTest::addColumn<QString>("ide");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("keil_v5") << "keil_v5" << true;
    QTest::newRow("iar") << "iar" << true;
    QTest::newRow("gcc") << "gcc" << true;
    QTest::newRow("upper case") << "GCC" << false;
    QTest::newRow("another IDE") << "eclipse" << false;
    // Nothing is trimmed or changed in case before the comparison, so the value has to equal one
    // of the three names exactly.
    QTest::newRow("blank after") << "keil_v5 " << false;
    QTest::newRow("empty") << "" << false;
}

void TstConfigRules::ides()
{
    QFETCH(QString, ide);
    QFETCH(bool, accepted);
    QCOMPARE(CheckIde(ide).English(),
             accepted ? QString() : QStringLiteral("'%1' is not a supported IDE (keil_v5, iar, gcc)").arg(ide));
}

void TstConfigRules::pathTexts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("plain") << "/home/u/工程/demo.pinproj" << "";
    // DEL is a control character too, but it lies above U+001F, where the refused range ends.
    QTest::newRow("blanks and a DEL pass") << QStringLiteral("/tmp/a b%1").arg(QChar(0x7F)) << "";
    // The NUL is put in through arg() because a plain C string would end at it. Positions count
    // from 1: "/tmp/a" is six characters, so the NUL is character 7.
    QTest::newRow("a NUL, guards the name the system cuts there")
        << QStringLiteral("/tmp/a%1.sh").arg(QChar(0)) << "holds the control character U+0000 (character 7)";
    QTest::newRow("a line break") << "/tmp/a\nb" << "holds the control character U+000A (character 7)";
    // U+001F is the upper end of the refused range, and a path that consists of it alone reports
    // character 1.
    QTest::newRow("the last C0 character") << QStringLiteral("%1").arg(QChar(0x1F))
                                           << "holds the control character U+001F (character 1)";
}

void TstConfigRules::pathTexts()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QCOMPARE(CheckPathText(path).English(), reason);
}

void TstConfigRules::headerIdentifiers()
{
    // A small header with one sample of each construct. The names that must not come out matter as
    // much as those that must: text in comments and strings, a macro's body on its continued line,
    // struct members, parameters and locals. The tags tag_s, only_tag and colour stay out as well,
    // since C keeps tags apart from ordinary identifiers.
    const QString header = QStringLiteral(
        "/* comment_name(void); */\n"
        "// line_comment;\n"
        "#ifndef GUARD_H\n"
        "#  define GUARD_H\n"
        "#define MACRO(x) \\\n"
        "    { inside_macro(x); }\n"
        "#include \"other.h\"\n"
        "#ifdef __cplusplus\n"
        "extern \"C\" {\n"
        "#endif\n"
        "typedef unsigned char u8_t;\n"
        "typedef struct tag_s { int member; char *pointer_member; } record_t;\n"
        "struct only_tag;\n"
        "typedef void (*callback_t)(void *argument);\n"
        "enum colour { RED = 1, GREEN, BLUE = (2 + 1) };\n"
        "extern int global_var, second_var[4];\n"
        "extern const char *text_var;\n"
        "void do_thing(int count, const char *name);\n"
        "static inline int helper(int a) { int local = a; return local; }\n"
        "const char *label = \"not_an_identifier;\";\n"
        "#ifdef __cplusplus\n"
        "}\n"
        "#endif\n"
        "#endif\n");
    // The names come without a fixed order, so they are sorted before the comparison; QString's
    // order puts capitals ahead of small letters, as in the list below.
    QStringList names = HeaderIdentifiers(header).values();
    names.sort();
    // do_thing and the others stand inside the extern "C" braces and still count as file-level
    // names. From the enum come its three constants, whatever value is assigned to them, and from
    // the callback typedef the name inside the parentheses.
    QCOMPARE(names, (QStringList{"BLUE", "GREEN", "GUARD_H", "MACRO", "RED", "callback_t", "do_thing", "global_var",
                                 "helper", "label", "record_t", "second_var", "text_var", "u8_t"}));
}

void TstConfigRules::mcuScope_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("kernel function of task.h") << "vTaskDelete" << true;
    QTest::newRow("driver function") << "HAL_IRQ_Enable" << true;
    QTest::newRow("register macro of the device header") << "ADC_DAT0" << true;
    QTest::newRow("template's delay") << "SoftDelayuS" << true;
    QTest::newRow("kfifo function") << "kfifo_len" << true;
    QTest::newRow("a peripheral's init function") << "UART0_init" << true;
    QTest::newRow("a peripheral's interrupt example") << "UART0_irq_example" << true;
    QTest::newRow("an interrupt handler") << "WAKE_IRQHandler" << true;
    QTest::newRow("a middleware's init function") << "RTOS_init" << true;
    // Near UART0_init but equal to nothing generated; the comparison is on whole names with their
    // letter case.
    QTest::newRow("a plain task name") << "Uart0Task" << false;
    // A parameter name ends with its prototype, so a task may use it although the text appears in
    // a kernel header.
    QTest::newRow("a parameter name of a prototype") << "pxCreatedTask" << false;
}

void TstConfigRules::mcuScope()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    const MCUModel *mcu = FixtureMcu(kMcu);
    QVERIFY(mcu);
    QCOMPARE(NameScopeOf(mcu).Takes(name), taken);
    // The same name is free without a model, which shows that the peripheral names come from the
    // chip and not from a fixed list.
    QVERIFY(!NameScopeOf(nullptr).Takes(QStringLiteral("UART0_init")));
}

// What the run refuses: every value of the activated pages, each with its place, and nothing
// of a page that generates nothing.
void TstConfigRules::configuration()
{
    const MCUModel *mcu = FixtureMcu(kMcu);
    QVERIFY(mcu);
    GenSettings settings;
    settings.ide = QStringLiteral("eclipse");
    MidwareConfig rtos = Midware(QStringLiteral("RTOS"), true);
    // The first task is wrong in all three fields and must give three findings. The second is
    // valid: rx and rx_handler meet none of g_RX, rx_buf and RX_SIZE from the FIFO below.
    rtos.tasks = {TaskConfig{QStringLiteral("my task"), 9, 70000}, TaskConfig{QStringLiteral("rx"), 1, 64}};
    MidwareConfig kfifo = Midware(QStringLiteral("KFIFO"), true);
    // The first FIFO is valid, so the findings must carry index 1 and not 0.
    kfifo.fifos = {FifoConfig{QStringLiteral("RX"), 64}, FifoConfig{QStringLiteral("Uart Rx"), 0}};
    // Both timers hold the same bad value, and the second is switched off: exactly one finding may
    // come from the pair.
    const QList<PeriphConfig> periphs{
        Periph(QStringLiteral("HAL_TIMER_0"), QStringLiteral("TIMER"), {{QStringLiteral("freq"), QStringLiteral("abc")}}),
        Periph(QStringLiteral("HAL_TIMER_1"), QStringLiteral("TIMER"), {{QStringLiteral("freq"), QStringLiteral("abc")}}, false)};

    QStringList found;
    for (const ConfigFinding &finding : CheckConfiguration(settings, periphs, {rtos, kfifo}, mcu))
        found << finding.English();
    // The order is part of the result: settings first, then peripherals, then middlewares as
    // passed in, and within a row name, priority, size. Wrong fields add up to 1 + 1 + 3 + 2 = 7.
    // Rows are indexed from 0 here.
    QCOMPARE(found, (QStringList{
                        R"(gen.ide = "eclipse": 'eclipse' is not a supported IDE (keil_v5, iar, gcc))",
                        R"(periphs[HAL_TIMER_0].params.freq = "abc": expected a number (value is emitted into generated C code as-is))",
                        R"(midwares[RTOS].tasks[0].name = "my task": 'my task' is not a C identifier: only letters, digits and underscores, not starting with a digit)",
                        R"(midwares[RTOS].tasks[0].prio = "9": priority 9 is outside 0..4 (configMAX_PRIORITIES is 5))",
                        R"(midwares[RTOS].tasks[0].size = "70000": stack size 70000 is outside 1..65535 words)",
                        R"(midwares[KFIFO].fifos[1].name = "Uart Rx": 'Uart Rx' is not a C identifier: only letters, digits and underscores, not starting with a digit)",
                        R"(midwares[KFIFO].fifos[1].size = "0": size 0 is outside 1..2147483647 bytes)"}));
    // The window's line names the page, the field and its row.
    const QList<ConfigFinding> findings = CheckConfiguration(settings, periphs, {rtos, kfifo}, mcu);
    // Finding 2 is tasks[0].name. The window counts rows from 1, so index 0 appears as 第1行.
    QCOMPARE(findings.at(2).Text(), QStringLiteral("RTOS / 任务名称 第1行 = \"my task\": “my task”不是C标识符：只能由字母、数字和下划线组成，且不能以数字开头"));
    QVERIFY(findings.at(1).Text().startsWith(QStringLiteral("HAL_TIMER_0 / freq = \"abc\": 应为数字")));

    // The buffers of a KFIFO that is off generate nothing, so nothing meets them.
    kfifo.activated = false;
    // g_RX is the object that FIFO RX would generate. It is harmless while the KFIFO page is off
    // and refused once the page is switched on again below.
    rtos.tasks = {TaskConfig{QStringLiteral("g_RX"), 1, 64}};
    settings.ide = QStringLiteral("gcc");
    QVERIFY(CheckConfiguration(settings, {}, {rtos, kfifo}, mcu).isEmpty());
    kfifo.activated = true;
    // value(0) gives an empty finding if the list is empty, so a missing refusal fails the
    // comparison instead of stopping the program as at(0) could.
    QCOMPARE(CheckConfiguration(settings, {}, {rtos, kfifo}, mcu).value(0).English(),
             QStringLiteral(R"(midwares[RTOS].tasks[0].name = "g_RX": gives 'g_RX', as FIFO RX does)"));
}

void TstConfigRules::pinConflicts_data()
{
    QTest::addColumn<QStringList>("pins"); // "name=af"
    QTest::addColumn<QStringList>("conflicts");
    QTest::newRow("one function on two pins") << QStringList{"P0_3=UART0_TXD", "P1_6=UART0_TXD", "P0_0=GPIO_Output"}
                                              << QStringList{"function UART0_TXD is on pins P0_3, P1_6"};
    QTest::newRow("plain directions never conflict") << QStringList{"P0_0=GPIO_Output", "P0_5=GPIO_Output"} << QStringList();
    // The last two records share UART0_TXD, which would be a conflict on real pins; an empty name
    // and the name NULL both take a record out of the count.
    QTest::newRow("released and unnamed pins count for nothing")
        << QStringList{"P0_3=NULL", "P1_6=NULL", "=UART0_TXD", "NULL=UART0_TXD"} << QStringList();
    QTest::newRow("a function the pin does not offer") << QStringList{"P0_3=SPI0_DI"}
                                                       << QStringList{"pin P0_3 cannot serve function SPI0_DI"};
    // The record that cannot be served comes first in the input but last in the result, so the two
    // kinds are listed one after the other and not in input order.
    QTest::newRow("shared first, then unserved") << QStringList{"P0_3=SPI0_DI", "P0_3=UART0_TXD", "P1_6=UART0_TXD"}
                                                 << QStringList{"function UART0_TXD is on pins P0_3, P1_6",
                                                                "pin P0_3 cannot serve function SPI0_DI"};
}

void TstConfigRules::pinConflicts()
{
    QFETCH(QStringList, pins);
    QFETCH(QStringList, conflicts);
    QList<GpioConfig> records;
    for (const QString &pin : pins) {
        GpioConfig record;
        // Section 0 is the part before the first '=', which is empty for "=UART0_TXD"; the
        // function is everything after that sign.
        record.name = pin.section('=', 0, 0);
        record.af = pin.section('=', 1);
        records << record;
    }
    QStringList found;
    // The model is what tells which functions a pin offers; without it SPI0_DI on P0_3 could not
    // be told from a valid choice.
    for (const PinConflict &conflict : FindPinConflicts(records, FixtureMcu(kMcu)))
        found << conflict.Reason().English();
    QCOMPARE(found, conflicts);
}

void TstConfigRules::irqPriorities()
{
    const MCUModel *mcu = FixtureMcu(kMcu);
    // Builds a parameter list that holds nothing but the priority.
    const auto prio = [](const QString &value) { return QList<ParamValue>{{QStringLiteral("priority"), value}}; };
    // The two halves of MCPWM0 share its handler; the timers have one each.
    QList<PeriphConfig> periphs{Periph(QStringLiteral("HAL_MCPWM_0"), QStringLiteral("MCPWM"), prio("1")),
                                Periph(QStringLiteral("HAL_MCPWM_0_1"), QStringLiteral("MCPWM"), prio("2")),
                                Periph(QStringLiteral("HAL_TIMER_0"), QStringLiteral("TIMER"), prio("1")),
                                Periph(QStringLiteral("HAL_TIMER_1"), QStringLiteral("TIMER"), prio("3"))};
    const QList<IrqPriorityClash> clashes = IrqPriorityClashes(periphs, mcu);
    // The timers differ too (1 and 3) but have separate handlers, so one clash is expected.
    // Checking the size first also keeps at(0) within the list.
    QCOMPARE(clashes.size(), 1);
    QCOMPARE(clashes.at(0).Reason().English(),
             QStringLiteral("interrupt MCPWM0_IRQHandler gets different priorities from HAL_MCPWM_0, HAL_MCPWM_0_1 (1, 2)"));
    // With one half off, a single priority is left for the handler and there is nothing to
    // disagree with.
    periphs[1].activated = false;
    QVERIFY(IrqPriorityClashes(periphs, mcu).isEmpty());
    periphs[1].activated = true;
    // Two active peripherals may share a handler as long as their priorities are equal.
    periphs[1].params = prio("1");
    QVERIFY(IrqPriorityClashes(periphs, mcu).isEmpty());
}

// Every text of the table has its English translation, and that is the English MCP answers carry.
void TstConfigRules::textsInBothLanguages()
{
    QStringList chinese;
    // The Chinese texts are collected before the translator is installed, because Text() would
    // give English afterwards. Passing the markers themselves as arguments keeps %1 to %3 visible
    // in each text.
    for (int id = 0; id < Refusal::Count; ++id)
        chinese << Refusal(Refusal::Id(id), {"%1", "%2", "%3"}).Text();
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/pinwright_en")));
    QCoreApplication::installTranslator(&english);
    for (int id = 0; id < Refusal::Count; ++id) {
        const Refusal refusal(Refusal::Id(id), {"%1", "%2", "%3"});
        // Compares two sources of English: the installed translation file behind Text() and what
        // English() gives by itself.
        QVERIFY2(refusal.Text() == refusal.English(),
                 qPrintable(QStringLiteral("%1: %2 | %3").arg(chinese.at(id), refusal.Text(), refusal.English())));
        // A text without a translation would come back in Chinese, so equal texts mean a gap.
        // "IDE" is exempt because it reads the same in both languages.
        QVERIFY2(refusal.Text() != chinese.at(id) || chinese.at(id) == QLatin1String("IDE"), qPrintable(chinese.at(id)));
    }
    // Taken off so that Text() gives Chinese again for whatever runs later in this process.
    QCoreApplication::removeTranslator(&english);
    // A user's text holding a place marker stays as typed.
    QCOMPARE(Refusal(Refusal::SameAsTask, {"a%2b", "t"}).English(), QStringLiteral("gives 'a%2b', as task t does"));
}

PW_TEST_MAIN(TstConfigRules)
#include "tst_configrules.moc"
