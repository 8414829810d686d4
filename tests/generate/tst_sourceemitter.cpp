/*
 * Runs the SourceEmitter functions over a whole project and checks the text of the files they
 * write. Fake pages supply fixed code lines, an EmitContext carries the pages and options, and
 * four global flags switch features. Project holds one UserCodeFile per output: its Generate first
 * loads the user blocks from disk, then lets each emitter write its file. The tests compare with
 * golden files, look for fragments and their order, and regenerate over user code to show that it
 * survives.
 */
#include "pages/framework/genflags.h"
#include "generate/sourcecleanup.h"
#include "generate/sourceemitter.h"
#include "generate/usercode.h"
#include "pages/framework/formmidware.h"
#include "pages/framework/formperiph.h"

#include "pwtest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

// Pages of the tests' own, giving fixed lines through the page interface.
class FakePeriph : public FormPeriph
{
public:
    // The desc is the stem of the generated function names: UART0 gives UART0_init and
    // UART0_example. An empty irq means that the page has no interrupt handler.
    FakePeriph(const QString &id, const QString &desc, const QString &irq, bool on)
    {
        periph.name = id;
        periph.desc = desc;
        periph.irqFunction = irq;
        enabled = on;
    }
    QStringList GenInitCode() override { return init; }
    QStringList GenExampleCode() override { return example; }
    // Name and head both hang on irqBody, so a page without body lines offers neither. With desc
    // UART0 the name is UART0_irq_example and the head is void UART0_irq_example(void).
    QString IrqExampleName() const override
    {
        return irqBody.isEmpty() ? QString() : periph.desc + QStringLiteral("_irq_example");
    }
    QString IrqExampleHead() const override
    {
        return irqBody.isEmpty() ? QString() : QStringLiteral("void %1(void)").arg(IrqExampleName());
    }
    QStringList IrqExampleBody() override { return irqBody; }

    QStringList init;
    QStringList example;
    QStringList irqBody;
};

class FakeMidware : public FormMidware
{
public:
    // With platform set, the page gives empty function names and heads, which stands for a
    // middleware that has no functions of its own.
    FakeMidware(const QString &name, bool on, bool platform = false) : m_platform(platform)
    {
        midware.name = name;
        enabled = on;
    }
    QStringList GenInitCode() override { return init; }
    QStringList GenExampleCode() override { return example; }
    // An empty name tells the emitters to leave the function out. Without the flag the base class
    // builds the name, so the tests check the real naming rule.
    QString InitFuncName() const override { return m_platform ? QString() : FormMidware::InitFuncName(); }
    QString InitFuncHead() const override { return m_platform ? QString() : FormMidware::InitFuncHead(); }
    QString ExampleFuncName() const override { return m_platform ? QString() : FormMidware::ExampleFuncName(); }
    QString ExampleFuncHead() const override { return m_platform ? QString() : FormMidware::ExampleFuncHead(); }

    QStringList init;
    QStringList example;

private:
    bool m_platform;
};

QByteArray Read(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// PW_GOLDEN_DIR is a macro that expands to a string literal, joined to the slash at compile time,
// so the build has to define it.
QString Golden(const QString &name)
{
    return QString::fromUtf8(Read(QStringLiteral(PW_GOLDEN_DIR "/") + name));
}

// The nine files of a project directory, each with its own store, as a generation run has them.
struct Project
{
    // The position in this list is what the tests and Generate go by: 0 is hardware_init.h, 3 is
    // example.c, 7 is interrupt.c and 8 is main.c. A new name goes at the end, or every index has
    // to be changed with it.
    explicit Project(const QString &root)
    {
        const QStringList names{"Include/hardware_init.h", "Source/hardware_init.c", "Include/example.h",
                                "Source/example.c", "SEGGER_RTT/rtt_debug.h", "FreeRTOS/include/FreeRTOSConfig.h",
                                "ZQVconfig_interface.h", "Source/interrupt.c", "Source/main.c"};
        for (const QString &name : names) {
            // Held by pointer, so growth of the vector moves pointers and not the stores
            // themselves.
            stores.emplace_back(new UserCodeFile);
            stores.back()->SetPath(root + QLatin1Char('/') + name);
            paths << stores.back()->FilePath();
        }
    }
    // All blocks are loaded before the first file is written, because a write replaces the file
    // that holds the user's code. On the first run there is nothing on disk to load. A second call
    // on the same Project reads the blocks again and so picks up edits made in between.
    void Generate(const EmitContext &context)
    {
        for (auto &store : stores)
            store->LoadBlocks();
        SourceEmitter::HardwareInitHeader(*stores[0], context);
        SourceEmitter::HardwareInitSource(*stores[1], context);
        SourceEmitter::ExampleHeader(*stores[2], context);
        SourceEmitter::ExampleSource(*stores[3], context);
        SourceEmitter::RttDebugHeader(*stores[4], context);
        SourceEmitter::RtosConfigHeader(*stores[5], context);
        SourceEmitter::InterfaceHeader(*stores[6], context);
        SourceEmitter::InterruptSource(*stores[7], context);
        SourceEmitter::MainSource(*stores[8], context);
    }
    std::vector<std::unique_ptr<UserCodeFile>> stores;
    QStringList paths;
};

// The flags are globals that outlive a test, so all four are set together and none is left at an
// earlier value.
void SetFlags(bool rtt, bool kfifo, bool rtos, bool platform)
{
    g_rttEnabled = rtt;
    g_kfifoEnabled = kfifo;
    g_rtosEnabled = rtos;
    g_platformEnabled = platform;
}

} // namespace

class TstSourceEmitter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and before every data row, so flags set by one
    // test do not reach the next.
    void init() { SetFlags(false, false, false, false); }
    void nothingEnabledGolden_data();
    void nothingEnabledGolden();
    void pagesInTheirPlaces();
    void interruptHandlers();
    void mainLoopBody_data();
    void mainLoopBody();
    void userCodeSurvivesRegeneration();
    void unwritableFileKeepsItsBytes();
};

void TstSourceEmitter::nothingEnabledGolden_data()
{
    // The number is an index into Project::paths and must match the order of names in its
    // constructor.
    QTest::addColumn<int>("file");
    QTest::addColumn<QString>("golden");
    QTest::newRow("hardware_init.h") << 0 << "empty_hardware_init.h";
    QTest::newRow("hardware_init.c") << 1 << "empty_hardware_init.c";
    QTest::newRow("example.c") << 3 << "empty_example.c";
    QTest::newRow("interrupt.c") << 7 << "empty_interrupt.c";
    QTest::newRow("main.c") << 8 << "empty_main.c";
}

void TstSourceEmitter::nothingEnabledGolden()
{
    QFETCH(int, file);
    QFETCH(QString, golden);
    QTemporaryDir dir;
    Project project(dir.path());
    // The page is listed but disabled, so the golden files show what is written when pages exist
    // and none is on.
    FakePeriph clk(QStringLiteral("CLK"), QStringLiteral("CLK"), QString(), false);
    EmitContext context;
    context.pages.periphs << &clk;
    project.Generate(context);
    // Compared as the run's clean-up pass leaves it.
    QByteArray clean;
    QVERIFY(SourceCleanup::CleanSource(Read(project.paths.at(file)), &clean));
    // The golden files are stored with LF and are turned into CRLF here, the form that CleanSource
    // gives. The QVERIFY before it also demands that the generated text is valid UTF-8.
    QCOMPARE(QString::fromUtf8(clean), Golden(golden).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

void TstSourceEmitter::pagesInTheirPlaces()
{
    QTemporaryDir dir;
    Project project(dir.path());
    // The pages differ in what they supply: CLK has init code only, UART0 an example and an
    // interrupt body, SPI0 nothing, KFIFO an example only, and PLATFORM no functions. Each case
    // has to show up, or be missing, in the right files.
    FakePeriph clk(QStringLiteral("CLK"), QStringLiteral("CLK"), QString(), true);
    clk.init << QStringLiteral("    HAL_CLK_Init();");
    FakePeriph uart(QStringLiteral("HAL_UART_0"), QStringLiteral("UART0"), QStringLiteral("UART0_IRQHandler"), true);
    uart.example << QStringLiteral("    HAL_UART_Send(HAL_UART_0);");
    uart.irqBody << QStringLiteral("    u8 data = 0;");
    FakePeriph spi(QStringLiteral("HAL_SPI_0"), QStringLiteral("SPI0"), QString(), true);
    FakeMidware kfifo(QStringLiteral("KFIFO"), true);
    kfifo.example << QStringLiteral("    kfifo_put(&f, b, 1);");
    FakeMidware platform(QStringLiteral("PLATFORM"), true, true);
    EmitContext context;
    context.genExample = true;
    context.pages.periphs << &clk << &uart << &spi;
    context.pages.midwares << &kfifo << &platform;
    // Set before Generate, as the emitters read the flags while writing. These two account for the
    // includes of rtt_debug.h and kfifo.h checked below.
    g_rttEnabled = true;
    g_kfifoEnabled = true;
    project.Generate(context);

    const QString header = QString::fromUtf8(Read(project.paths.at(0)));
    QVERIFY(header.contains("void Hardware_init(void);\r\nvoid CLK_init(void);\r\nvoid UART0_init(void);\r\n"
                            "void SPI0_init(void);\r\n\r\n/* USER CODE BEGIN Periphs */"));
    QVERIFY(header.contains("/* USER CODE END GPIOs */\r\n\r\nvoid KFIFO_init(void);\r\n\r\n/* USER CODE BEGIN Midwares */"));

    const QString source = QString::fromUtf8(Read(project.paths.at(1)));
    QVERIFY(source.startsWith("// src file: hardware_init.c\r\n#include \"hardware_init.h\"\r\n"
                              "#include \"rtt_debug.h\"\r\n#include \"kfifo.h\"\r\n\r\n"));
    // CLK_init once, right after the watchdog; the others in page order.
    QVERIFY(source.contains("    HAL_IWDG_Disable(HAL_IWDG_0);\r\n    CLK_init();\r\n\r\n    UART0_init();\r\n"
                            "    SPI0_init();\r\n\r\n"));
    // The search is case-sensitive, so HAL_CLK_Init(); does not match, and the definition has void
    // between its brackets. Only the call is counted, which proves that CLK is not repeated in the
    // page list.
    QCOMPARE(source.count("CLK_init();"), 1);
    // An init function with code, and one without.
    QVERIFY(source.contains("void CLK_init(void)\r\n{\r\n    /* USER CODE BEGIN CLK_init_0 */\r\n\r\n"
                            "    /* USER CODE END CLK_init_0 */\r\n\r\n    HAL_CLK_Init();\r\n\r\n"
                            "    /* USER CODE BEGIN CLK_init_1 */\r\n"));
    // With no init lines, the two user blocks follow each other with a single empty line between
    // them.
    QVERIFY(source.contains("void SPI0_init(void)\r\n{\r\n    /* USER CODE BEGIN SPI0_init_0 */\r\n\r\n"
                            "    /* USER CODE END SPI0_init_0 */\r\n\r\n    /* USER CODE BEGIN SPI0_init_1 */\r\n"));
    QVERIFY(source.contains("void KFIFO_init(void)"));
    QVERIFY(!source.contains("PLATFORM"));

    const QString example = QString::fromUtf8(Read(project.paths.at(3)));
    const int uartExample = example.indexOf("void UART0_example(void)");
    const int irqExample = example.indexOf("void UART0_irq_example(void)");
    const int fifoExample = example.indexOf("void KFIFO_example(void)");
    // indexOf gives -1 for missing text. The first position is checked against 0 and the others
    // must be larger, so the chain proves that all three functions exist as well as their order.
    QVERIFY(uartExample > 0 && uartExample < irqExample && irqExample < fifoExample);
    // SPI0 is enabled but has no example lines, so no example function may appear for it.
    QVERIFY(!example.contains("SPI0_example"));
    const QString exampleHeader = QString::fromUtf8(Read(project.paths.at(2)));
    // The order differs from the source file: here the interrupt example is declared after the
    // middleware, while in example.c it is defined before it.
    QVERIFY(exampleHeader.contains("void UART0_example(void);\r\n\r\nvoid KFIFO_example(void);\r\n\r\n"
                                   "void UART0_irq_example(void);\r\n\r\n/* USER CODE BEGIN Periphs */"));

    const QString main = QString::fromUtf8(Read(project.paths.at(8)));
    // The doubled backslashes stand for the escape sequence as text: the generated C holds \r\n
    // inside its string, while the line itself ends in a real CRLF.
    QVERIFY(main.contains("    PRINTF(\"start pinwright generated project...\\r\\n\");\r\n    HAL_IRQ_Disable();"));
    // Either indentation of the marker is accepted; what counts is that the middleware is
    // initialised after Hardware_init and before the user block.
    QVERIFY(main.contains("    Hardware_init();\r\n\r\n    KFIFO_init();\r\n\r\n/* USER CODE BEGIN Main1 */")
            || main.contains("    Hardware_init();\r\n\r\n    KFIFO_init();\r\n\r\n    /* USER CODE BEGIN Main1 */"));
    // Middleware examples first in the loop.
    QVERIFY(main.contains("        KFIFO_example();\r\n        UART0_example();\r\n\r\n        SoftDelaymS(50);\r\n    }"));
}

void TstSourceEmitter::interruptHandlers()
{
    QTemporaryDir dir;
    Project project(dir.path());
    // The two UART pages name the same handler, as peripherals sharing one interrupt do. It must
    // be defined once, with one user block, since a second definition would not link. UART1 has no
    // body lines, so only the UART0 example is called in it.
    FakePeriph uart0(QStringLiteral("HAL_UART_0"), QStringLiteral("UART0"), QStringLiteral("UART_IRQHandler"), true);
    uart0.irqBody << QStringLiteral("    u8 data = 0;");
    FakePeriph uart1(QStringLiteral("HAL_UART_1"), QStringLiteral("UART1"), QStringLiteral("UART_IRQHandler"), true);
    FakePeriph off(QStringLiteral("HAL_CAN_0"), QStringLiteral("CAN0"), QStringLiteral("CAN_IRQHandler"), false);
    off.irqBody << QStringLiteral("    u8 data = 0;");
    // Enabled but without a handler name. As it is last in the page order, the closing check that
    // the text ends with the CAN handler shows that nothing was written for it.
    FakePeriph none(QStringLiteral("HAL_TMP_0"), QStringLiteral("TMP0"), QString(), true);
    EmitContext context;
    context.genExample = true;
    context.pages.periphs << &uart0 << &uart1 << &off << &none;
    project.Generate(context);
    const QString text = QString::fromUtf8(Read(project.paths.at(7)));
    QCOMPARE(text.count("void UART_IRQHandler(void)"), 1);
    QCOMPARE(text.count("USER CODE BEGIN UART_IRQHandler"), 1);
    QVERIFY(text.contains("void UART_IRQHandler(void)\r\n{\r\n    UART0_irq_example();\r\n"));
    // A disabled page keeps its handler, without the example call.
    QVERIFY(text.contains("void CAN_IRQHandler(void)\r\n{\r\n    /* USER CODE BEGIN CAN_IRQHandler */"));
    QVERIFY(!text.contains("CAN0_irq_example"));
    QVERIFY(text.endsWith("/* USER CODE END CAN_IRQHandler */\r\n}\r\n"));
}

void TstSourceEmitter::mainLoopBody_data()
{
    QTest::addColumn<bool>("rtos");
    QTest::addColumn<bool>("platform");
    QTest::addColumn<bool>("watchdog");
    QTest::addColumn<QStringList>("lines");
    // With no pages in the context, the body holds only the feed and delay lines. Feeding comes
    // before the delay.
    QTest::newRow("plain") << false << false << false << QStringList{"        SoftDelaymS(50);"};
    QTest::newRow("watchdog fed") << false << false << true
                                  << QStringList{"        HAL_IWDG_Feed(HAL_IWDG_0);", "        SoftDelaymS(50);"};
    QTest::newRow("rtos delay") << true << false << true
                                << QStringList{"        HAL_IWDG_Feed(HAL_IWDG_0);", "        vTaskDelay(50);"};
    // The platform flag outweighs the others: even with the watchdog on, the loop body is empty.
    QTest::newRow("platform: nothing") << false << true << true << QStringList();
}

void TstSourceEmitter::mainLoopBody()
{
    QFETCH(bool, rtos);
    QFETCH(bool, platform);
    QFETCH(bool, watchdog);
    QFETCH(QStringList, lines);
    // Sets all four flags for the row; the rtt and kfifo flags stay off.
    SetFlags(false, false, rtos, platform);
    EmitContext context;
    context.feedWatchdog = watchdog;
    QCOMPARE(SourceEmitter::BuildMainLoopBody(context), lines);
}

// Generates once, puts a line into every user block, generates again, and expects the same bytes.
// That covers block contents and also everything around them, as a second run must not add, drop
// or move a line.
void TstSourceEmitter::userCodeSurvivesRegeneration()
{
    QTemporaryDir dir;
    Project project(dir.path());
    FakePeriph clk(QStringLiteral("CLK"), QStringLiteral("CLK"), QString(), true);
    FakePeriph uart(QStringLiteral("HAL_UART_0"), QStringLiteral("UART0"), QStringLiteral("UART0_IRQHandler"), true);
    uart.init << QStringLiteral("    HAL_UART_Init(HAL_UART_0);");
    uart.example << QStringLiteral("    HAL_UART_Send(HAL_UART_0);");
    uart.irqBody << QStringLiteral("    u8 data = 0;");
    FakeMidware kfifo(QStringLiteral("KFIFO"), true);
    kfifo.example << QStringLiteral("    kfifo_put(&f, b, 1);");
    EmitContext context;
    context.genExample = true;
    context.feedWatchdog = true;
    context.pages.periphs << &clk << &uart;
    context.pages.midwares << &kfifo;
    // Both flags are on and the pages supply init, example and interrupt code, so that many kinds
    // of block occur in the files.
    SetFlags(true, true, false, false);
    project.Generate(context);
    // The tree is cleaned before the lines go in and again after the second run, so both sides of
    // the comparison have been through the same pass.
    SourceCleanup::NormalizeTree(dir.path());

    // A unique line in every block of every file, as a user's editor keeps the file's CRLF.
    QMap<QString, QByteArray> filled;
    int blocks = 0;
    for (const QString &path : project.paths) {
        QString text = QString::fromUtf8(Read(path));
        // Splitting at LF leaves the CR at the end of each line, so IsStart has to recognise a
        // marker with a CR behind it. The inserted line ends in CR for the same reason, and join
        // puts the LF back.
        QStringList lines = text.split('\n');
        // Goes from the bottom up, so that an insertion moves only lines already visited and the
        // index stays right.
        for (int i = lines.size() - 1; i >= 0; --i) {
            QString name;
            if (UserCodeMarkers::IsStart(lines.at(i), &name)) {
                // The running number makes each line unique even if two files use the same block
                // name: with number 4 and name Main0 the call is user_4_Main0(). Content restored
                // into the wrong block or file would then show.
                lines.insert(i + 1, QStringLiteral("    user_%1_%2(); // 用户\r").arg(QString::number(blocks++), name));
            }
        }
        filled.insert(path, lines.join('\n').toUtf8());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(filled.value(path));
    }
    // Guards against an empty success: if no marker were recognised, nothing would be inserted and
    // the comparison below would prove little.
    QVERIFY(blocks > 30);
    // The same stores are used again, so the blocks loaded now have to replace those of the first
    // run, which were read before any user line existed.
    project.Generate(context);
    SourceCleanup::NormalizeTree(dir.path());
    for (const QString &path : project.paths)
        QCOMPARE(Read(path), filled.value(path));
}

void TstSourceEmitter::unwritableFileKeepsItsBytes()
{
    QTemporaryDir dir;
    // The old file holds a user block, the content that could not be generated again if a failed
    // write destroyed it.
    const QByteArray old("/* USER CODE BEGIN Main0 */\nmine\n/* USER CODE END Main0 */\n");
    UserCodeFile store;
    store.SetPath(dir.filePath("main.c"));
    {
        QFile file(store.FilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // Loaded before the limit applies, in the order a normal run has, so only the write can fail.
    store.LoadBlocks();
    // A write that fails part-way, as on a full disk.
    const int code = PwTest::ExitCodeWithFileLimit(64, [&store]() {
        SourceEmitter::MainSource(store, EmitContext());
        return 0;
    });
    QCOMPARE(code, 0);
    QCOMPARE(Read(store.FilePath()), old);
    // The listing shows main.c alone, so no partly written copy stays beside it under another
    // visible name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"main.c"});
}

PW_TEST_MAIN(TstSourceEmitter)
#include "tst_sourceemitter.moc"
