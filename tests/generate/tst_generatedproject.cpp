// Generated projects as a user builds them: every series core, three middleware and peripheral
// sets, compiled and linked with the GNU ARM toolchain; the Keil and IAR projects' files and
// include directories checked and their C files compiled.

#include "generate/formgenerate.h"

#include "app/mainwindow.h"
#include "project/configrules.h"
#include "project/projectfile.h"

#include "pwtest.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Handed to make as OPT. Three unused-name warnings stay warnings instead of errors, so that the
// build goes on and BuildStrict can judge them line by line.
const char kStrict[] = "-Os -g -Werror -Wno-error=unused-variable -Wno-error=unused-parameter "
                       "-Wno-error=unused-but-set-variable";

// Result of one tool run. A code of -1 means that the program did not start, ran out of time or
// crashed, so a check for 0 covers these too.
struct Built
{
    int code = -1;
    QString output;
};

// Runs a program to its end in the given directory and collects what it prints. When it cannot
// start within 10 seconds or finish within 120, the output holds the reason instead of the tool's
// text.
Built RunTool(const QString &program, const QStringList &args, const QString &dir)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    // Puts errors and normal output in one stream, so that a compiler message stays next to the
    // make line it belongs to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    Built result;
    if (!process.waitForStarted(10000) || !process.waitForFinished(120000)) {
        result.output = QStringLiteral("%1 did not run: %2").arg(program, process.errorString());
        return result;
    }
    // After a crash the exit code means nothing, so it is replaced by -1.
    result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

// Snapshot of a folder: relative path to content, hidden files included, without the paths that
// start with one of the skip prefixes. Two snapshots compare equal only if both the file names and
// the bytes agree.
QMap<QString, QByteArray> Tree(const QString &root, const QStringList &skip)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The root must end in a slash: cutting "/w/p/" off "/w/p/gcc/makefile" leaves
        // "gcc/makefile", while a root without it would leave a leading slash that no skip prefix
        // matches.
        const QString rel = path.mid(root.size());
        bool skipped = false;
        for (const QString &s : skip)
            skipped = skipped || rel.startsWith(s);
        if (skipped)
            continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(rel, file.readAll());
    }
    return files;
}

QString Read(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// An activated peripheral record without parameters; callers add those they want to set.
PeriphConfig Periph(const QString &name, const QString &type)
{
    PeriphConfig p;
    p.activated = true;
    p.name = name;
    p.periphType = type;
    return p;
}

// The name serves as the type as well, so this suits middleware whose name and type are the same.
MidwareConfig Midware(const QString &name)
{
    MidwareConfig m;
    m.activated = true;
    m.name = name;
    m.midwareType = name;
    return m;
}

// The functions a generated file declares or defines: "void name(...)" heads.
QStringList Heads(const QString &text, const QRegularExpression &re)
{
    // Collects the first capture group of each match in text order, so a pattern passed in has to
    // put the function name in its first parentheses.
    QStringList names;
    auto it = re.globalMatch(text);
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

// Core 2 gets the Cortex-M4 flags with hardware floating point, other numbers the Cortex-M0 ones.
// The caller splits the text at blanks, so no single flag may contain one.
QString Cpu(int core)
{
    return core == 2 ? QStringLiteral("-mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16")
                     : QStringLiteral("-mcpu=cortex-m0 -mthumb");
}

} // namespace

// Generates projects through one main window shared by the tests and builds them with the
// installed tools. Qt Test runs initTestCase before the tests and cleanupTestCase after them. Each
// data row uses a folder of its own under the shared temporary directory, so rows do not see each
// other's files.
class TstGeneratedProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void makeBuild_data();
    void makeBuild();
    void heapTakesRam_data();
    void heapTakesRam();
    void ideProjects_data();
    void ideProjects();
    void whatTheRulesAcceptBuilds_data();
    void whatTheRulesAcceptBuilds();

private:
    void Generate(const QString &series, const QString &mcu, const QString &set, const QString &ide,
                  const QString &projDir);
    // Writes the project file, opens it and generates it as generate-code does, forced.
    void GenerateFrom(const ProjectFileContent &content, const QString &path);
    // make in the project's gcc folder with warnings as errors, but for the few expected.
    void BuildStrict(const QString &projDir);

    // Holds the project files and the generated projects, and is deleted with the test object.
    QTemporaryDir work;
    // Owned by this class: made in initTestCase and deleted in cleanupTestCase.
    MainWindow *window = nullptr;
};

void TstGeneratedProject::initTestCase()
{
    QVERIFY(work.isValid());
    window = new MainWindow(nullptr);
    // The global pointer and noRecent are set before InitPages, so both already hold while the
    // pages are set up.
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
}

void TstGeneratedProject::cleanupTestCase()
{
    // Cleared before the delete, so that nothing running during destruction finds the dying window
    // through the global.
    g_mainWindow = nullptr;
    delete window;
}

// Fills a project record for one named set and generates it. "none" matches no branch and leaves
// the project without middleware and peripherals. The same arguments give the same record again,
// which makeBuild relies on for its second run.
void TstGeneratedProject::Generate(const QString &series, const QString &mcu, const QString &set, const QString &ide,
                                   const QString &projDir)
{
    ProjectFileContent content;
    content.series = series;
    content.mcuName = mcu;
    content.gen.projName = QStringLiteral("demo");
    content.gen.projDir = projDir;
    content.gen.ide = ide;
    content.gen.copyLib = true;
    content.gen.copyProj = true;
    content.gen.genExample = true;
    if (set == QLatin1String("middleware")) {
        content.midwares << Midware("RTT");
        MidwareConfig kfifo = Midware("KFIFO");
        kfifo.fifos << FifoConfig{QStringLiteral("RxFifo"), 64};
        content.midwares << kfifo;
        MidwareConfig rtos = Midware("RTOS");
        // The fields are name, priority and stack size in words.
        rtos.tasks << TaskConfig{QStringLiteral("TaskA"), 2, 128} << TaskConfig{QStringLiteral("TaskB"), 1, 128};
        content.midwares << rtos;
    } else if (set.startsWith(QLatin1String("heap "))) {
        // RTOS alone, its heap in kB after the blank.
        MidwareConfig rtos = Midware("RTOS");
        rtos.tasks << TaskConfig{QStringLiteral("TaskA"), 2, 128};
        // Takes the text after the five characters of the prefix, so "heap 12" gives "12".
        rtos.params << ParamValue{QStringLiteral("TOTAL_HEAP_SIZE"), set.mid(5)};
        content.midwares << rtos;
    } else if (set == QLatin1String("peripherals")) {
        content.periphs << Periph("HAL_IWDG_0", "IWDG") << Periph("HAL_CAN_0", "CAN") << Periph("HAL_UART_0", "UART");
    } else if (set.startsWith(QLatin1String("platform"))) {
        // The pages whose init code takes the platform's configuration macros.
        content.periphs << Periph("HAL_MCPWM_0", "MCPWM") << Periph("HAL_TIMER_0", "TIMER")
                        << Periph("HAL_OPA_0", "OPA") << Periph("HAL_DAC_0", "DAC");
        // "platform-base" shares the peripherals but stops here, which gives an ordinary project.
        // With genPlatform set, the form's ReadSettings reports the library, project and example
        // copies as off, although they are switched on above.
        if (set == QLatin1String("platform")) {
            content.midwares << Midware("PLATFORM");
            content.gen.genPlatform = true;
        }
    }
    // The file lies beside the project folder, not in it, for example zqv3m38x-none-gcc.pinproj,
    // so folder snapshots do not contain it.
    GenerateFrom(content, work.filePath(QStringLiteral("%1-%2-%3.pinproj").arg(series, set, ide)));
}

void TstGeneratedProject::GenerateFrom(const ProjectFileContent &content, const QString &path)
{
    QString error;
    QVERIFY2(WriteProjectFile(path, WriteProjectDocument(content), &error), qPrintable(error));
    QVERIFY2(window->OpenProj(path), qPrintable(window->loadError));
    FormGenerate *page = window->GetFormGenerate();
    // mcpMode is on only around the click, while force stays on for later runs. The slot returns
    // nothing, so success is read from lastError.
    page->mcpMode = true;
    page->force = true;
    page->on_btnGenerate_clicked();
    page->mcpMode = false;
    QVERIFY2(page->lastError.isEmpty(), qPrintable(page->lastError));
}

void TstGeneratedProject::BuildStrict(const QString &projDir)
{
    const Built built = RunTool("make", {"-C", projDir + "gcc", "-j4", QStringLiteral("OPT=%1").arg(kStrict)}, projDir);
    // Only the last 6000 characters are shown, since make stops close to the error.
    QVERIFY2(built.code == 0, qPrintable(built.output.right(6000)));
    // The only warnings: unused locals of the CAN and UART interrupt examples, the tasks' pvParameters.
    for (const QString &line : built.output.split('\n')) {
        if (!line.contains("warning:"))
            continue;
        // An unused variable passes only in example.c, an unused parameter only in main.c and only
        // if it is pvParameters. A variable that is set but not used passes kStrict as a warning
        // and is still refused here.
        const bool allowed = (line.contains("example.c") && line.contains("[-Wunused-variable]"))
                             || (line.contains("main.c") && line.contains("'pvParameters'")
                                 && line.contains("[-Wunused-parameter]"));
        QVERIFY2(allowed, qPrintable(line));
    }
}

void TstGeneratedProject::makeBuild_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("mcu");
    QTest::addColumn<QString>("set");
    // Two chips, one for each core type, times four sets make eight rows.
    for (const auto &chip : {std::pair<const char *, const char *>{"zqv3m38x", "ZQV3M380C8T6"},
                             {"zqv3t95x", "ZQV3T521E7K2"}}) {
        for (const char *set : {"none", "middleware", "peripherals", "platform"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(chip.second, set))) << chip.first << chip.second << set;
    }
}

void TstGeneratedProject::makeBuild()
{
    QFETCH(QString, series);
    QFETCH(QString, mcu);
    QFETCH(QString, set);
    // The closing slash is needed, because paths are built by appending, as in projDir + "gcc".
    const QString projDir = work.filePath(series + "-" + set) + "/";
    // A platform project has no makefile or driver of its own: it is generated into a project
    // that a run without the platform made.
    if (set == "platform")
        Generate(series, mcu, "platform-base", "gcc", projDir);
    // For the platform set this second run goes into the folder the base run has just filled.
    Generate(series, mcu, set, "gcc", projDir);

    BuildStrict(projDir);

    // Handlers stay in the image through the vector table; init functions that -Os inlined into
    // Hardware_init are dropped from it by --gc-sections, so those are looked up in the objects.
    const auto defined = [&projDir](const QStringList &files) {
        // nm prints "address type name" for a defined symbol. Undefined symbols have no address
        // and file headings are a single word, so neither gives three parts. Only T, a global
        // function, counts: a weak default handler is listed as W, so a handler that was not
        // really generated is noticed.
        const Built symbols = RunTool("arm-none-eabi-nm", files, projDir);
        QSet<QString> strong;
        for (const QString &line : symbols.output.split('\n')) {
            const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
            if (parts.size() == 3 && parts.at(1) == "T")
                strong.insert(parts.at(2));
        }
        return strong;
    };
    const QSet<QString> image = defined({projDir + "gcc/build/demo.elf"});
    QStringList inImage{"Hardware_init", "SystemInit", "main"};
    // The pattern wants the closing parenthesis at the end of the line, so a prototype with its
    // semicolon is not taken for a definition.
    inImage << Heads(Read(projDir + "Source/interrupt.c"), QRegularExpression("^void (\\w+)\\(void\\)$",
                                                                               QRegularExpression::MultilineOption));
    if (set == "middleware")
        inImage << "TaskA" << "TaskB";
    // Named outright, so that these handlers are required even if the scan of interrupt.c does not
    // list them.
    if (set == "peripherals")
        inImage << "CAN0_IRQHandler" << "UART0_IRQHandler";
    for (const QString &name : inImage)
        QVERIFY2(image.contains(name), qPrintable(name + " is not defined in the image"));
    const QSet<QString> objects = defined({projDir + "gcc/build/hardware_init.o", projDir + "gcc/build/example.o"});
    // Here the semicolon is part of the pattern: each init function the header declares must have
    // a body in one of the two objects.
    QStringList inits = Heads(Read(projDir + "Include/hardware_init.h"),
                              QRegularExpression("^void (\\w+)\\(void\\);", QRegularExpression::MultilineOption));
    if (set == "middleware")
        inits << "RTT_init" << "KFIFO_init" << "RTOS_init";
    if (set == "peripherals")
        inits << "IWDG0_init" << "CAN0_init" << "UART0_init" << "UART0_irq_example";
    for (const QString &name : inits)
        QVERIFY2(objects.contains(name), qPrintable(name + " is not defined"));

    // Nothing changed: a second run changes no byte outside the build output, and touches no
    // file, so make has nothing to rebuild.
    const QStringList skip{"gcc/build/"};
    // Taken after the build, so the build folder has to be left out of both snapshots.
    const QMap<QString, QByteArray> before = Tree(projDir, skip);
    // Repeats only the last run; for the platform set the base project is not generated again and
    // must survive as it is.
    Generate(series, mcu, set, "gcc", projDir);
    QCOMPARE(Tree(projDir, skip), before);
    // With -q make builds nothing and only reports through its exit code: 0 when all is up to
    // date. OPT is the same as in the first build, so the two calls differ in nothing but -q.
    const Built again = RunTool("make", {"-q", "-C", projDir + "gcc", QStringLiteral("OPT=%1").arg(kStrict)}, projDir);
    QVERIFY2(again.code == 0, qPrintable("make would rebuild:\n" + again.output.right(3000)));
}

void TstGeneratedProject::heapTakesRam_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("mcu");
    QTest::addColumn<QString>("heap"); // kB
    // A 12 kB heap leaves 4 of the 16 kB for everything else, while 64 kB exceeds both the 16 and
    // the 32.
    QTest::addColumn<bool>("links");
    // The M0 parts have 16 kB of RAM, the M4F parts 32 kB.
    QTest::newRow("M0, 12 kB heap fits") << "zqv3m38x" << "ZQV3M380C8T6" << "12" << true;
    QTest::newRow("M0, 64 kB heap does not fit the RAM: the link fails") << "zqv3m38x" << "ZQV3M380C8T6" << "64" << false;
    QTest::newRow("M4F, 64 kB heap does not fit the RAM: the link fails") << "zqv3t95x" << "ZQV3T521E7K2" << "64" << false;
}

void TstGeneratedProject::heapTakesRam()
{
    QFETCH(QString, series);
    QFETCH(QString, mcu);
    QFETCH(QString, heap);
    QFETCH(bool, links);
    const QString projDir = work.filePath(series + "-heap" + heap) + "/";
    Generate(series, mcu, "heap " + heap, "gcc", projDir);
    // No OPT here, so the makefile's own flags apply and warnings do not decide the result.
    const Built built = RunTool("make", {"-C", projDir + "gcc", "-j4"}, projDir);
    if (links) {
        QVERIFY2(built.code == 0, qPrintable(built.output.right(3000)));
    } else {
        QVERIFY(built.code != 0);
        // A failed build alone proves little; the linker's message shows that the heap was what
        // did not fit.
        QVERIFY2(built.output.contains("region `RAM' overflowed"), qPrintable(built.output.right(3000)));
    }
}

void TstGeneratedProject::ideProjects_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("mcu");
    // Handed to Cpu to choose the compiler flags: 1 for the M0 parts, 2 for the M4F parts.
    QTest::addColumn<int>("core");
    QTest::addColumn<QString>("ide");
    for (const char *ide : {"keil_v5", "iar"}) {
        QTest::newRow(qPrintable(QStringLiteral("M0 %1").arg(ide))) << "zqv3m38x" << "ZQV3M380C8T6" << 1 << ide;
        QTest::newRow(qPrintable(QStringLiteral("M4F %1").arg(ide))) << "zqv3t95x" << "ZQV3T521E7K2" << 2 << ide;
    }
}

// Reads the source files and include directories out of the IDE's XML project, resolves them
// against the IDE folder and lets the GNU compiler check the C files. The IDEs themselves are not
// needed for this.
void TstGeneratedProject::ideProjects()
{
    QFETCH(QString, series);
    QFETCH(QString, mcu);
    QFETCH(int, core);
    QFETCH(QString, ide);
    const QString projDir = work.filePath(series + "-" + ide) + "/";
    Generate(series, mcu, "middleware", ide, projDir);
    const QString ideDir = projDir + ide + "/";

    QStringList files;
    QStringList includes;
    QDomDocument doc;
    if (ide == "keil_v5") {
        QFile file(ideDir + "demo.uvprojx");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(doc.setContent(&file));
        const QDomNodeList paths = doc.elementsByTagName("FilePath");
        for (int i = 0; i < paths.size(); ++i)
            files << paths.at(i).toElement().text();
        const QDomNodeList inc = doc.elementsByTagName("IncludePath");
        QVERIFY(!inc.isEmpty());
        // The C compiler's include path is the first one, under Cads.
        for (const QString &dir : inc.at(0).toElement().text().split(';', Qt::SkipEmptyParts))
            includes << dir;
    } else {
        QFile file(ideDir + "demo.ewp");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(doc.setContent(&file));
        const QDomNodeList fileElements = doc.elementsByTagName("file");
        for (int i = 0; i < fileElements.size(); ++i)
            files << fileElements.at(i).firstChildElement("name").text();
        const QDomNodeList options = doc.elementsByTagName("option");
        for (int i = 0; i < options.size(); ++i) {
            // The project has many option elements; only the one with this name lists the C
            // include directories, one in each state child.
            if (options.at(i).firstChildElement("name").text() != "CCIncludePath2")
                continue;
            for (QDomElement s = options.at(i).firstChildElement("state"); !s.isNull(); s = s.nextSiblingElement("state"))
                includes << s.text();
        }
    }
    // Turns an entry into a clean path. In the iar folder, $PROJ_DIR$\..\Source\main.c first
    // becomes ../Source/main.c and then Source/main.c under the project directory. Entries without
    // the prefix just get their slashes turned. The parameter is a copy because it is edited in
    // place.
    auto local = [&ideDir](QString path) {
        path.replace("$PROJ_DIR$\\", "").replace('\\', '/');
        return QDir::cleanPath(ideDir + path);
    };
    // With empty lists the loops below would check nothing and the test would pass.
    QVERIFY(!files.isEmpty());
    QVERIFY(!includes.isEmpty());
    QStringList flags = Cpu(core).split(' ');
    // Parses and checks types without writing object files into the project.
    flags << "-std=gnu99" << "-fsyntax-only";
    for (const QString &dir : includes) {
        // Checked separately, because gcc silently skips an include directory that does not exist.
        QVERIFY2(QFileInfo(local(dir)).isDir(), qPrintable(dir + " is not a directory"));
        flags << "-I" + local(dir);
    }
    for (const QString &entry : files) {
        const QString path = local(entry);
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(entry + " does not exist"));
        // Files other than C sources are only checked for existence.
        if (!path.endsWith(".c"))
            continue;
        const Built compiled = RunTool("arm-none-eabi-gcc", flags + QStringList{path}, ideDir);
        QVERIFY2(compiled.code == 0, qPrintable(entry + ":\n" + compiled.output.left(4000)));
    }
}

void TstGeneratedProject::whatTheRulesAcceptBuilds_data()
{
    QTest::addColumn<QString>("values"); // "defaults", or "last": every choice its last option, numbers their largest
    QTest::addColumn<QString>("name");
    // 75 characters of three UTF-8 bytes each and two letters make 227 bytes, which leaves little
    // of the 255 that common Linux file systems allow for a file name with its suffix.
    QTest::newRow("defaults, the longest project name in Chinese") << "defaults" << QString(75, QChar(0x7535)) + "ab";
    // Passed bare to a command, this name would be read as options.
    QTest::newRow("last options and largest numbers, a name led by a minus") << "last" << "-rf";
}

// The largest shipped MCU with every page on, every function on a pin, and names and numbers at
// the edges of what the rules accept: the run takes it, and make builds it.
void TstGeneratedProject::whatTheRulesAcceptBuilds()
{
    QFETCH(QString, values);
    QFETCH(QString, name);
    const MCUModel *mcu = window->FindMcu(QStringLiteral("zqv3m73x"), QStringLiteral("ZQV3M732V8T6"));
    QVERIFY(mcu && mcu->series);
    QCOMPARE(mcu->pinNum, 100);
    const SeriesModel &series = *mcu->series;

    ProjectFileContent content;
    content.series = series.name;
    content.mcuName = mcu->name;
    content.gen.projName = name;
    content.gen.ide = QStringLiteral("gcc");
    content.gen.genExample = true;
    // The check returns something that tests false when the name is accepted, and a message
    // otherwise.
    QVERIFY2(!ConfigRules::CheckProjectName(name), qPrintable(ConfigRules::CheckProjectName(name).English()));
    // Pins already given to a function; a pin carries one function at most.
    QSet<QString> used;
    for (const PeriphModel &periph : series.periphs) {
        PeriphConfig record = Periph(periph.name, periph.periphType);
        for (const ParamModel &listed : series.FindParams(periph.periphType)) {
            // Looks the parameter up again for this instance. Invalid, read-only and hidden ones
            // are left alone, and with "defaults" no parameter is recorded at all.
            const ParamModel param = FindParamForInstance(series.FindParams(periph.periphType), listed.name, periph.name);
            if (values != "last" || !param.Valid() || param.readonly || param.hidden || param.name != listed.name)
                continue;
            QString value;
            if ((param.showType == "COMBO_NOEDIT" || param.showType == "COMBO_EDIT") && !param.optionalValues.isEmpty()) {
                value = param.optionalValues.last().value;
            } else if (param.showType == "MULTICHECK" && !param.optionalValues.isEmpty()) {
                // Ticks all the options at once, joined in the "A | B" form.
                QStringList all;
                for (const ValueModel &option : param.optionalValues)
                    all << option.value;
                value = all.join(" | ");
            } else if (param.showType == "LINEEDIT" && ConfigRules::IsNumberText(param.GetDefaultValue())) {
                // The largest unsigned 32-bit number, 2^32 - 1. A field whose default is not a
                // number is left at that default.
                value = QStringLiteral("4294967295");
            }
            if (value.isEmpty())
                continue;
            // Makes sure that the rules really accept the value, so a later failure points at the
            // generator and not at a bad input.
            QVERIFY2(!ConfigRules::CheckParamValue(series.FindParams(periph.periphType), param, periph.name, value),
                     qPrintable(periph.name + "." + param.name));
            record.params << ParamValue{param.name, value};
        }
        content.periphs << record;
        // Each function on the first pin that offers it and carries nothing yet.
        for (const QString &function : periph.pins) {
            // Pins are given out in order, first come first served. A function whose pins are all
            // taken stays without one, and the test goes on.
            for (const GPIOModel &gpio : mcu->gpios) {
                if (used.contains(gpio.name) || !gpio.GetAFs().contains(function))
                    continue;
                GpioConfig pin;
                pin.name = gpio.name;
                pin.af = function;
                content.gpios << pin;
                used.insert(gpio.name);
                break;
            }
        }
    }
    // Guards against a model change that would quietly leave most of the 100 pins unused and the
    // test with little to prove.
    QVERIFY(used.size() > 60);
    MidwareConfig rtos = Midware("RTOS");
    // Edge cases: a name of 32 characters with the highest priority and largest stack, and a stack
    // of a single word at priority 0. "Main" and "defines" come close to main.c's own block names
    // Main0 and Defines without being equal to them.
    rtos.tasks << TaskConfig{QStringLiteral("motor_speed_control_task_0123456"), ConfigRules::RtosMaxPriorities - 1,
                             ConfigRules::MaxTaskStackWords}
               << TaskConfig{QStringLiteral("Main"), 0, 1} << TaskConfig{QStringLiteral("defines"), 2, 128}
               << TaskConfig{QStringLiteral("_led"), 1, 64};
    MidwareConfig kfifo = Midware("KFIFO");
    // Sizes run from a single element to 512.
    kfifo.fifos << FifoConfig{QStringLiteral("Rx"), 1} << FifoConfig{QStringLiteral("a_buf"), 512}
                << FifoConfig{QStringLiteral("led_rx"), 256};
    content.midwares << rtos << kfifo << Midware("RTT") << Midware("UDS");

    const QString projDir = work.filePath("rules-" + values) + "/";
    content.gen.projDir = projDir;
    GenerateFrom(content, work.filePath("rules-" + values + ".pinproj"));

    BuildStrict(projDir);
    // The image carries the project name unchanged, so the Chinese letters and the leading minus
    // have to come through the makefile intact.
    QVERIFY(QFileInfo::exists(projDir + "gcc/build/" + name + ".elf"));
    const Built symbols = RunTool("arm-none-eabi-nm", {projDir + "gcc/build/" + name + ".elf"}, projDir);
    for (const TaskConfig &task : rtos.tasks)
        QVERIFY2(symbols.output.contains(" T " + task.name + "\n"), qPrintable(task.name));

    // main.c's blocks are the tasks' and the ones the task-name rule keeps clear of.
    QStringList blocks;
    auto it = QRegularExpression("USER CODE BEGIN (\\S+) \\*/").globalMatch(Read(projDir + "Source/main.c"));
    while (it.hasNext())
        blocks << it.next().captured(1);
    for (const TaskConfig &task : rtos.tasks) {
        // Removes one block and then expects no second one, so each task has exactly one block in
        // main.c.
        QVERIFY2(blocks.removeOne(task.name), qPrintable(task.name));
        QVERIFY(!blocks.contains(task.name));
    }
    // What is left must be known to the rule. A new user block in the main.c template therefore
    // has to be added to MainSourceBlocks as well, or a task could be given its name.
    for (const QString &block : qAsConst(blocks))
        QVERIFY2(ConfigRules::MainSourceBlocks().contains(block), qPrintable(block + " is no block the rule knows"));
}

PW_TEST_MAIN(TstGeneratedProject)
#include "tst_generatedproject.moc"
