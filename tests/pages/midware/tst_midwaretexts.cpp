// The texts code generation takes from the RTOS, KFIFO and RTT pages: FreeRTOSConfig.h, the
// task blocks of main.c, the FIFO lines with their derived names, rtt_debug.h and the RTT data
// record; and that they compile as the generated project would.

#include "midwarefixture.h"

#include "pages/framework/genflags.h"
#include "pages/midware/formmidwarekfifo.h"
#include "pages/midware/formmidwarertos.h"
#include "pages/midware/formmidwarertt.h"

#include "pwtest.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using namespace MidwareFixture;

// QList<TaskConfig> is used as a test data column, and Qt can only store it there once TaskConfig
// is a known metatype. The macro has to stand at global scope, ahead of the first addColumn or
// QFETCH that names the type.
Q_DECLARE_METATYPE(TaskConfig)

namespace {

// Default part for Make. The rows using it expect the zqv3m41x header and 4 priority bits, so
// swapping the part means changing those expectations too.
const QString SingleMotorMcu = QStringLiteral("ZQV3M415C8T6(T&R)");
const QString ThreeBitMcu = QStringLiteral("ZQV3T521E7K2"); // series zqv3m73x

// Takes ownership of the page MakePage returns, so it is deleted at the end of the test, even when
// a failed check returns early. Each call gives a new page, so parameters set in one data row
// cannot leak into the next.
template<typename Page>
std::unique_ptr<Page> Make(const QString &type, const QString &mcu = SingleMotorMcu)
{
    return std::unique_ptr<Page>(MakePage<Page>(type, Mcu(mcu)));
}

// Only the FIFO list of the record is filled; the entries reach the page through LoadItemList, the
// same way the task tests load theirs.
void SetFifos(FormMidwareKfifo &page, const QList<FifoConfig> &fifos)
{
    MidwareConfig record;
    record.fifos = fifos;
    page.LoadItemList(record);
}

// Joins the lines with a newline and ends the last one too, so an empty list still writes one
// newline. The file is closed when the function returns, which puts the text on disk before the
// compiler reads it.
bool WriteText(const QString &path, const QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return true;
}

} // namespace

// Each slot builds its own page, feeds it through SetParamValue or LoadItemList, and compares the
// returned line lists exactly, blank entries included. Slots with a _data partner run once per
// row. The last slot puts the output of all three pages together and hands it to a compiler, which
// catches what text comparison cannot, such as a name declared differently in two blocks.
class TestMidwareTexts : public QObject
{
    Q_OBJECT

private slots:
    void configHeaderGolden();
    void configVariableLines_data();
    void configVariableLines();
    void prioBitsSeriesRule_data();
    void prioBitsSeriesRule();
    void taskBlocks_data();
    void taskBlocks();
    void fifoNames_data();
    void fifoNames();
    void fifoExamplePrintsOnlyWithRtt();
    void noFifosNoLines();
    void rttHeaderGolden();
    void rttHeaderSwitches_data();
    void rttHeaderSwitches();
    void rttRecord_data();
    void rttRecord();
    void generatedCCompiles();

private:
    QString Golden(const char *name) const;
};

// QFINDTESTDATA looks relative to the test's source and build locations, so the working directory
// need not be the source folder. It gives an empty path when the file is not found.
QString TestMidwareTexts::Golden(const char *name) const
{
    return QFINDTESTDATA(QStringLiteral("golden/") + QLatin1String(name));
}

void TestMidwareTexts::configHeaderGolden()
{
    auto page = Make<FormMidwareRtos>(QStringLiteral("RTOS"));
    QVERIFY(page);
    const QStringList banner = page->GenConfigBanner();
    const QStringList body = page->GenConfigHeader();
    // The two counts pin the border between banner and body: a line moved from one to the other
    // would leave the joined 124 lines unchanged. The fixed indexes in configVariableLines also
    // rely on the body keeping its layout.
    QCOMPARE(banner.size(), 31);
    QCOMPARE(body.size(), 93);
    QString why;
    QVERIFY2(SameLines(banner + body, GoldenLines(Golden("FreeRTOSConfig_zqv3m41x.h")), &why), qPrintable(why));
}

void TestMidwareTexts::configVariableLines_data()
{
    QTest::addColumn<QString>("mcu");
    QTest::addColumn<QString>("heap"); // "-" keeps the database default
    QTest::addColumn<QString>("include");
    QTest::addColumn<QString>("heapLine");
    QTest::addColumn<QString>("prioLine");

    // The templates hold the fixed text and spacing of the expected lines, so a row only supplies
    // the number: heap.arg(8) ends in "( 8 * 1024 ) )".
    const QString prio = QStringLiteral("    #define configPRIO_BITS            %1");
    const QString heap = QStringLiteral("#define configTOTAL_HEAP_SIZE          ( ( size_t ) ( %1 * 1024 ) )");
    QTest::newRow("zqv3m41x, database heap") << SingleMotorMcu << "-" << "#include <zqv3m41x.h>" << heap.arg(8) << prio.arg(4);
    // Changing the part alone must change both the include and the priority bits, as both follow
    // from the series.
    QTest::newRow("zqv3m73x has three priority bits") << ThreeBitMcu << "16" << "#include <zqv3m73x.h>" << heap.arg(16) << prio.arg(3);
    // An empty QString replaces %1 with nothing, so the expected line holds "(  * 1024 )" with two
    // spaces. The generator is expected to pass the empty value on, not to fall back to a default.
    QTest::newRow("empty heap leaves the gap") << SingleMotorMcu << "" << "#include <zqv3m41x.h>" << heap.arg(QString()) << prio.arg(4);
    QTest::newRow("heap NULL reads as empty") << SingleMotorMcu << "NULL" << "#include <zqv3m41x.h>" << heap.arg(QString()) << prio.arg(4);
}

void TestMidwareTexts::configVariableLines()
{
    QFETCH(QString, mcu);
    QFETCH(QString, heap);
    auto page = Make<FormMidwareRtos>(QStringLiteral("RTOS"), mcu);
    QVERIFY(page);
    // The parameter is left untouched for "-", which is how the first row sees the value the page
    // was created with. An empty string cannot serve as that marker because it is a case of its
    // own.
    if (heap != QLatin1String("-"))
        page->SetParamValue(QStringLiteral("TOTAL_HEAP_SIZE"), heap);
    const QStringList body = page->GenConfigHeader();
    QTEST(body.at(13), "include");
    QTEST(body.at(24), "heapLine");
    QTEST(body.at(64), "prioLine");
}

void TestMidwareTexts::prioBitsSeriesRule_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("bits");
    for (const char *three : {"zqv3m73x", "zqv3m95x", "zqv3m60x"})
        QTest::newRow(three) << three << 3;
    // The empty string stands for a missing series and falls to the default of 4. It gets a row
    // name of its own, since an empty one would not identify the row in the output.
    for (const char *four : {"zqv3m38x", "zqv3m41x", "zqv3m26x", ""})
        QTest::newRow(*four ? four : "no series") << four << 4;
    // The series match is case-sensitive, so the upper-case spelling gets the default 4 and not 3.
    QTest::newRow("upper case is another series") << "ZQV3M73X" << 4;
}

void TestMidwareTexts::prioBitsSeriesRule()
{
    QFETCH(QString, series);
    // PrioBits is called without a page, so the rule is tested apart from the part database.
    QTEST(FormMidwareRtos::PrioBits(series), "bits");
}

void TestMidwareTexts::taskBlocks_data()
{
    QTest::addColumn<QList<TaskConfig>>("tasks");
    QTest::addColumn<QStringList>("decls");
    QTest::addColumn<QStringList>("create");

    // With no tasks the declarations are an empty list, but the create block still holds the
    // scheduler start, which comes once after all the tasks.
    QTest::newRow("no tasks: only the scheduler start") << QList<TaskConfig>() << QStringList()
                                                       << QStringList{"    vTaskStartScheduler();"};
    // The initialiser order is name, priority, stack: {"led", 2, 128} becomes (UBaseType_t)2 and
    // (uint16_t)128. Each declaration block ends with an empty entry, including the last, while
    // the create calls follow one another directly.
    QTest::newRow("two tasks, no blank between the calls")
        << QList<TaskConfig>{{"led", 2, 128}, {"comm", 1, 64}}
        << QStringList{"/* led */", "TaskHandle_t led_handler = NULL;", "void led(void *pvParameters);", "",
                       "/* comm */", "TaskHandle_t comm_handler = NULL;", "void comm(void *pvParameters);", ""}
        << QStringList{"    xTaskCreate(", "        (TaskFunction_t)led,", "        (const char *)\"led\",",
                       "        (uint16_t)128,", "        (void *)NULL,", "        (UBaseType_t)2,",
                       "        (TaskHandle_t *)&led_handler", "    );",
                       "    xTaskCreate(", "        (TaskFunction_t)comm,", "        (const char *)\"comm\",",
                       "        (uint16_t)64,", "        (void *)NULL,", "        (UBaseType_t)1,",
                       "        (TaskHandle_t *)&comm_handler", "    );", "    vTaskStartScheduler();"};
}

void TestMidwareTexts::taskBlocks()
{
    QFETCH(QList<TaskConfig>, tasks);
    auto page = Make<FormMidwareRtos>(QStringLiteral("RTOS"));
    MidwareConfig record;
    record.tasks = tasks;
    page->LoadItemList(record);
    QTEST(page->GenTaskDecls(), "decls");
    QTEST(page->GenTaskCreate(), "create");
    // The kernel's own init and example bodies are one empty line each.
    QCOMPARE(page->GenInitCode(), QStringList{QString()});
    // This is a list with one empty string, which prints as a blank line. It is not equal to an
    // empty list.
    QCOMPARE(page->GenExampleCode(), QStringList{QString()});
}

void TestMidwareTexts::fifoNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("init");
    QTest::addColumn<QString>("definition");

    // One typed name gives three spellings: upper case for the size macro, lower case for the
    // buffer, and unchanged after g_ for the object. The definition must match the extern line
    // letter for letter, or the project would not link.
    QTest::newRow("RxFifo: only the object keeps the typed case")
        << "RxFifo" << 64
        << QStringList{"    #define RXFIFO_SIZE 64", "    static u8 rxfifo_buf[RXFIFO_SIZE] = {0x00};",
                       "    extern struct kfifo g_RxFifo;", "", "    kfifo_init(&g_RxFifo, rxfifo_buf, RXFIFO_SIZE);"}
        << "struct kfifo g_RxFifo;";
    QTest::newRow("first added name") << "kfifo0" << 128
        << QStringList{"    #define KFIFO0_SIZE 128", "    static u8 kfifo0_buf[KFIFO0_SIZE] = {0x00};",
                       "    extern struct kfifo g_kfifo0;", "", "    kfifo_init(&g_kfifo0, kfifo0_buf, KFIFO0_SIZE);"}
        << "struct kfifo g_kfifo0;";
    // Guards against filling the templates with chained arg() calls, where a %2 inside the name
    // would be taken for the next placeholder and replaced by a later value.
    QTest::newRow("a name holding %2 stays as typed") << "a%2" << 8
        << QStringList{"    #define A%2_SIZE 8", "    static u8 a%2_buf[A%2_SIZE] = {0x00};",
                       "    extern struct kfifo g_a%2;", "", "    kfifo_init(&g_a%2, a%2_buf, A%2_SIZE);"}
        << "struct kfifo g_a%2;";
}

void TestMidwareTexts::fifoNames()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, definition);
    auto page = Make<FormMidwareKfifo>(QStringLiteral("KFIFO"));
    SetFifos(*page, {{name, size}});
    QTEST(page->GenInitCode(), "init");
    // The definitions end with an empty entry. The extra parentheses keep the comma inside the
    // braces from splitting the macro's arguments.
    QCOMPARE(page->GetFifoDefinitions(), (QStringList{definition, QString()}));
}

void TestMidwareTexts::fifoExamplePrintsOnlyWithRtt()
{
    auto page = Make<FormMidwareKfifo>(QStringLiteral("KFIFO"));
    SetFifos(*page, {{"rx", 16}, {"tx", 32}});
    // The sizes 16 and 32 do not appear in the example, which moves 8 bytes per FIFO whatever its
    // size. The number in len0 and len1 is the position in the list.
    const QStringList common{
        "    extern struct kfifo g_rx;",
        "    extern struct kfifo g_tx;",
        "",
        "    u8 put_data[8] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};",
        "    u8 get_data[8] = {0};",
        "",
        "    /* put example */",
        "    kfifo_put(&g_rx, put_data, 8);",
        "    kfifo_put(&g_tx, put_data, 8);",
        "",
        "    /* gut example */",
        "    u8 len0 = kfifo_get(&g_rx, get_data, 8);",
        "    u8 len1 = kfifo_get(&g_tx, get_data, 8);",
    };
    // g_rttEnabled is global state that GenExampleCode reads when called, so the same page gives
    // different text before and after it changes.
    const bool wasRtt = g_rttEnabled;
    g_rttEnabled = false;
    QCOMPARE(page->GenExampleCode(), common);
    g_rttEnabled = true;
    // The text is taken and the flag put back before the comparison, because a failing QCOMPARE
    // returns at once and would skip a later restore.
    const QStringList printed = page->GenExampleCode();
    g_rttEnabled = wasRtt;
    QCOMPARE(printed, common + QStringList({"    PRINTF(\"get %d bytes from g_rx\\r\\n\", len0);",
                                            "    PRINTF(\"get %d bytes from g_tx\\r\\n\", len1);"}));
}

// All three lists must be truly empty here, unlike the RTOS page, whose init and example are one
// blank line.
void TestMidwareTexts::noFifosNoLines()
{
    auto page = Make<FormMidwareKfifo>(QStringLiteral("KFIFO"));
    QVERIFY(page->GenInitCode().isEmpty());
    QVERIFY(page->GenExampleCode().isEmpty());
    QVERIFY(page->GetFifoDefinitions().isEmpty());
}

void TestMidwareTexts::rttHeaderGolden()
{
    auto page = Make<FormMidwareRtt>(QStringLiteral("RTT"));
    QVERIFY(page);
    QString why;
    // No parameter is set first, so the golden file also pins the page's starting values.
    // SameLines fills why, which becomes the failure message.
    QVERIFY2(SameLines(page->GenDebugHeader(), GoldenLines(Golden("rtt_debug_default.h")), &why), qPrintable(why));
}

void TestMidwareTexts::rttHeaderSwitches_data()
{
    QTest::addColumn<QString>("ch0Len");
    QTest::addColumn<QString>("ch1Ena");
    QTest::addColumn<QString>("bufferLine");
    QTest::addColumn<QString>("dataLine");

    QTest::newRow("data channel on") << "2048" << "ENABLE" << "#define BUFFER_SIZE_UP  (2048)" << "#define USE_RTT_DATA    1U";
    // The comparison with ENABLE is exact, so the lower-case spelling leaves the data channel at
    // 0U.
    QTest::newRow("only ENABLE exactly switches it on") << "1024" << "enable" << "#define BUFFER_SIZE_UP  (1024)" << "#define USE_RTT_DATA    0U";
    // An empty length is passed through and leaves bare parentheses; no default is put in.
    QTest::newRow("empty values") << "" << "" << "#define BUFFER_SIZE_UP  ()" << "#define USE_RTT_DATA    0U";
}

void TestMidwareTexts::rttHeaderSwitches()
{
    QFETCH(QString, ch0Len);
    QFETCH(QString, ch1Ena);
    auto page = Make<FormMidwareRtt>(QStringLiteral("RTT"));
    page->SetParamValue(QStringLiteral("ch0_len"), ch0Len);
    page->SetParamValue(QStringLiteral("ch1_ena"), ch1Ena);
    const QStringList header = page->GenDebugHeader();
    // The count is the same in every row: the switches change text within lines and do not add or
    // remove any, which keeps the two indexes below valid.
    QCOMPARE(header.size(), 45);
    QTEST(header.at(5), "bufferLine");
    QTEST(header.at(8), "dataLine");
    // The init lines do not depend on the switch.
    QCOMPARE(page->GenInitCode().size(), 7);
}

void TestMidwareTexts::rttRecord_data()
{
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("starts");

    // The description is read as pairs of a letter and a digit. For i and u the digit is a byte
    // count turned into bits: i2 gives int16_t and u4 gives uint32_t. Fields are numbered from
    // data0, and start values rise by 100 per field, hence {0, 100, 200}.
    QTest::newRow("i2u4f4") << "i2u4f4" << QStringList{"int16_t data0;", "uint32_t data1;", "float data2;"} << "{0, 100, 200}";
    QTest::newRow("f1 is double") << "f1" << QStringList{"double data0;"} << "{0}";
    // For f the digit is not a byte count: f4 and f8 both give float, while f1 gives double.
    QTest::newRow("f8 is float") << "f8" << QStringList{"float data0;"} << "{0}";
    QTest::newRow("s and i alike") << "s1i1i1" << QStringList{"int8_t data0;", "int8_t data1;", "int8_t data2;"} << "{0, 100, 200}";
    // An unknown letter still produces a field; its type is empty, so the line starts with the
    // space that would follow the type.
    QTest::newRow("unknown letter: empty type") << "x2" << QStringList{" data0;"} << "{0}";
    // The x is taken as 0, and 0 * 8 bits gives uint0_t. The pair is kept, not dropped.
    QTest::newRow("non-digit size counts 0") << "ux" << QStringList{"uint0_t data0;"} << "{0}";
    // Three characters hold one full pair, u2; the trailing f has no digit and adds no field.
    QTest::newRow("unpaired last character ignored") << "u2f" << QStringList{"uint16_t data0;"} << "{0}";
    QTest::newRow("no complete pair: no example") << "u" << QStringList() << "";
    QTest::newRow("empty description") << "" << QStringList() << "";
}

void TestMidwareTexts::rttRecord()
{
    QFETCH(QString, desc);
    QFETCH(QStringList, fields);
    QFETCH(QString, starts);
    auto page = Make<FormMidwareRtt>(QStringLiteral("RTT"));
    page->SetParamValue(QStringLiteral("ch1_desc"), desc);
    page->SetParamValue(QStringLiteral("ch1_len"), QStringLiteral("512"));

    const QStringList init = page->GenInitCode();
    // The init lines are expected in every row, even with an empty description, where the channel
    // name is just "JSCope_". The description goes into that name as typed, including parts that
    // yield no field.
    QCOMPARE(init, (QStringList{
                       "#if (USE_RTT_DATA > 0)",
                       "    #define RTT_DATA_BUFFER_LEN\t512",
                       "    static uint8_t rttDataBuffer[RTT_DATA_BUFFER_LEN] = {0};",
                       "",
                       "    PRINTF(\"init rtt_data_buffer\\r\\n\");",
                       "    SEGGER_RTT_ConfigUpBuffer(1, \"JSCope_" + desc
                           + "\", rttDataBuffer, RTT_DATA_BUFFER_LEN, SEGGER_RTT_MODE_NO_BLOCK_SKIP);",
                       "#endif",
                   }));

    const QStringList example = page->GenExampleCode();
    // Without a field there is no record to send, so the example is an empty list, without even
    // the #if and #endif pair.
    if (fields.isEmpty()) {
        QVERIFY(example.isEmpty());
        return;
    }
    // The expected block is built from the row's fields, so one row covers the struct, the start
    // values, the increments and the limits together.
    QStringList expected{"#if (USE_RTT_DATA > 0)", "    typedef struct _tagRttData", "    {"};
    for (const QString &field : fields)
        expected << QStringLiteral("        ") + field;
    expected << "    } RttData;" << "" << QStringLiteral("    static RttData rttData = %1;").arg(starts);
    // The record is static in the generated code, so the values carry over between runs. A float
    // field starting at 100 gains 10 per run and reaches 5000 on run 490.
    for (int k = 0; k < fields.size(); ++k)
        expected << QStringLiteral("    rttData.data%1 += 10;").arg(k);
    expected << "";
    // arg() replaces both %1 in the line with the same index. The limit check comes after the
    // increment and before WRITEF, so in that example the 5000 is reset to 0 and never sent.
    for (int k = 0; k < fields.size(); ++k)
        expected << QStringLiteral("    if (rttData.data%1 >= 5000)  rttData.data%1 = 0;").arg(k);
    expected << "" << "    WRITEF(&rttData, sizeof(RttData));" << "#endif";
    QCOMPARE(example, expected);
}

// The lines dropped into a project with small stand-ins for the kernel, the FIFO library and
// the RTT driver; the compiler for the target must accept them.
void TestMidwareTexts::generatedCCompiles()
{
    // The result is empty when the compiler is not on the PATH; the test is then skipped rather
    // than failed, so the other tests still run on machines without the toolchain.
    const QString gcc = QStandardPaths::findExecutable(QStringLiteral("arm-none-eabi-gcc"));
    if (gcc.isEmpty())
        QSKIP("arm-none-eabi-gcc is not installed");

    auto rtos = Make<FormMidwareRtos>(QStringLiteral("RTOS"));
    auto kfifo = Make<FormMidwareKfifo>(QStringLiteral("KFIFO"));
    auto rtt = Make<FormMidwareRtt>(QStringLiteral("RTT"));
    MidwareConfig tasks;
    tasks.tasks = {{"app_task0", 0, 64}, {"app_task1", 1, 128}};
    rtos->LoadItemList(tasks);
    SetFifos(*kfifo, {{"RxFifo", 64}, {"kfifo1", 128}});
    // Sets USE_RTT_DATA to 1. With 0 the preprocessor would drop the guarded RTT blocks and the
    // compiler would never look at them.
    rtt->SetParamValue(QStringLiteral("ch1_ena"), QStringLiteral("ENABLE"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');
    // The file name must match the include that GenConfigHeader writes for the default part;
    // another part would need another name here.
    QVERIFY(WriteText(root + "zqv3m41x.h", {"/* device header stand-in */"}));
    // The generated lines leave a conditional open, and the added #endif closes it. For
    // rtt_debug.h below, the whole include guard is added around the generated lines.
    QVERIFY(WriteText(root + "FreeRTOSConfig.h", rtos->GenConfigBanner() + rtos->GenConfigHeader() + QStringList{"#endif"}));
    QVERIFY(WriteText(root + "SEGGER_RTT.h", {"int SEGGER_RTT_printf(unsigned, const char *, ...);",
                                              "unsigned SEGGER_RTT_Write(unsigned, const void *, unsigned);",
                                              "int SEGGER_RTT_ConfigUpBuffer(unsigned, const char *, void *, unsigned, unsigned);",
                                              "#define SEGGER_RTT_MODE_NO_BLOCK_SKIP 0"}));
    QVERIFY(WriteText(root + "rtt_debug.h", QStringList{"#ifndef RTT_DEBUG_H_", "#define RTT_DEBUG_H_"} + rtt->GenDebugHeader()
                                               + QStringList{"#endif"}));

    // Must be set before GenExampleCode runs further down, so that the FIFO example contains its
    // PRINTF lines and they are compiled too.
    g_rttEnabled = true;
    // The types and prototypes come first because the generated lines use them without declaring
    // them. Prototypes are enough for most functions, as nothing is linked.
    QStringList main{
        "#include <stdint.h>",
        "#include <stddef.h>",
        "#include \"FreeRTOSConfig.h\"",
        "#include \"rtt_debug.h\"",
        "typedef uint8_t u8;",
        "typedef void *TaskHandle_t;",
        "typedef void (*TaskFunction_t)(void *);",
        "typedef unsigned long UBaseType_t;",
        "typedef uint32_t TickType_t;",
        "#define taskSCHEDULER_NOT_STARTED 1",
        "long xTaskCreate(TaskFunction_t, const char *, uint16_t, void *, UBaseType_t, TaskHandle_t *);",
        "void vTaskStartScheduler(void);",
        "long xTaskGetSchedulerState(void);",
        "struct kfifo { u8 *buf; unsigned size, in, out; };",
        "void kfifo_init(struct kfifo *, u8 *, unsigned);",
        "unsigned kfifo_put(struct kfifo *, const u8 *, unsigned);",
        "unsigned kfifo_get(struct kfifo *, u8 *, unsigned);",
        "uint32_t HAL_CLK_GetMcuFreq(void) { return 96000000u; }",
        // The kernel port reads these; they must be expressions.
        "unsigned long KernelValues(void) { return configCPU_CLOCK_HZ + configTOTAL_HEAP_SIZE"
        " + configKERNEL_INTERRUPT_PRIORITY + configMAX_SYSCALL_INTERRUPT_PRIORITY + configPRIO_BITS; }",
    };
    // Declarations and FIFO objects go to file scope: the function bodies refer to the objects
    // through extern, and the create calls need the task functions and handles already declared.
    main << rtos->GenTaskDecls() << kfifo->GetFifoDefinitions() << rtos->GenSysTickHandler();
    // Each generated block gets a function of its own, so its locals and statics cannot clash with
    // those of another block.
    main << "void KFIFO_init(void)" << "{" << kfifo->GenInitCode() << "}";
    main << "void KFIFO_example(void)" << "{" << kfifo->GenExampleCode() << "}";
    main << "void RTT_init(void)" << "{" << rtt->GenInitCode() << "}";
    main << "void RTT_example(void)" << "{" << rtt->GenExampleCode() << "}";
    main << "int main(void)" << "{" << rtos->GenTaskCreate() << "    return 0;" << "}";
    // Cleared only after all generators have run, since main already holds their text.
    g_rttEnabled = false;
    QVERIFY(WriteText(root + "main.c", main));

    QProcess cc;
    // Makes both "-I." and the bare "main.c" resolve inside the temporary directory.
    cc.setWorkingDirectory(root);
    // -fsyntax-only checks the source without producing an object or linking, so the prototypes
    // need no bodies. -Wall with -Werror turns warnings into failures, except for variables that
    // are unused or only set.
    cc.start(gcc, {"-mcpu=cortex-m0", "-mthumb", "-std=c99", "-fsyntax-only", "-Wall", "-Wno-unused-variable",
                   "-Wno-unused-but-set-variable", "-Werror", "-I.", "main.c"});
    // Also fails when the compiler does not start or is still running after 30 seconds, so the
    // exit code below belongs to a finished process.
    QVERIFY(cc.waitForFinished(30000));
    QVERIFY2(cc.exitCode() == 0, cc.readAllStandardError().constData());
}

// The test class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included
// below, after the class is complete.
PW_TEST_MAIN(TestMidwareTexts)
#include "tst_midwaretexts.moc"
