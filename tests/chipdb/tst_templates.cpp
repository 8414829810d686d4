// What code generation copies and merges is there, in each core's template folder and the
// middleware folder of the laid-out database: the files and XML elements that the Keil, IAR and
// makefile merges look up, the files their projects list, and the driver's shapes.
#include "chipmodel.h"
#include "generate/projectfileupdater.h"
#include "project/records.h"
#include "pwtest.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Besides Include and Source, the one top folder that checkListed lets a project refer to.
const QString kDriver = QStringLiteral("zqv3mxx_periph_driver");
// Written by every generation run, so a project lists them before they exist.
const QStringList kGenerated = {"Source/main.c", "Source/hardware_init.c", "Source/interrupt.c",
                                "Include/hardware_init.h"};

QString dbDir()
{
    return ChipDb::DatabaseDir();
}

// A file that cannot be opened reads as empty. Checks that look for a text then fail, but loops
// that look for forbidden lines find none, so existence is checked on its own where it matters.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bare file names, sorted without regard to case; an absent folder gives an empty list. Callers
// check the size before they take first().
QStringList entries(const QString &dir, const QString &pattern)
{
    return QDir(dir).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Follows a path such as "Targets/Target", taking the first child of each name. A missing step
// gives a null element, and looking further below a null element stays null, so callers need to
// test only the final result.
QDomElement child(const QDomElement &e, const QString &path)
{
    QDomElement cur = e;
    for (const QString &name : path.split('/'))
        cur = cur.firstChildElement(name);
    return cur;
}

// A parse error is logged with its line but does not stop the test here; the caller's own element
// checks have to catch it.
QDomDocument loadXml(const QString &path)
{
    QDomDocument doc;
    QString error;
    int line = 0;
    if (!doc.setContent(readAll(path), false, &error, &line))
        qWarning("%s:%d: %s", qPrintable(path), line, qPrintable(error));
    return doc;
}

// Finds elements at any depth in document order, so files in nested IAR groups are seen as well,
// and configurations come out in the order they are written.
QList<QDomElement> descendants(const QDomElement &e, const QString &name)
{
    QList<QDomElement> out;
    const QDomNodeList list = e.elementsByTagName(name);
    for (int i = 0; i < list.size(); ++i)
        out << list.at(i).toElement();
    return out;
}

// Paths come back relative to the template folder with forward slashes, the same form the project
// tests bring their listed paths into, so the two can be compared as plain strings.
QStringList driverSources(const QString &t)
{
    QStringList out;
    for (const QString &f : entries(t + kDriver + "/hal/source", "*.c"))
        out << kDriver + "/hal/source/" + f;
    return out;
}

// A path a project lists relative to the template folder: it must lie in the driver, Include or
// Source (the only folders that reach the project besides the IDE's own) and exist or be generated.
QString checkListed(const QString &t, const QString &rel)
{
    // "Source/main.c" gives "Source" and passes on to the next check, while "gcc/makefile" gives
    // "gcc" and is refused.
    const QString top = rel.section('/', 0, 0);
    if (top != kDriver && top != "Include" && top != "Source")
        return rel + ": outside the driver, Include and Source";
    if (!QFileInfo::exists(t + rel) && !kGenerated.contains(rel))
        return rel + ": listed but missing";
    // An empty string means no fault; callers use the text itself as the failure message.
    return QString();
}

} // namespace

// The database is loaded once and then only read. Tests with a _data slot run once per row of
// cores(), so each of them covers both template folders; the others run once over the whole
// database or middleware folder.
class TstTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyMcuNamesItsCoreTemplate();
    void keil_data() { cores(); }
    void keil();
    void iar_data() { cores(); }
    void iar();
    void makefile_data() { cores(); }
    void makefile();
    void driver_data() { cores(); }
    void driver();
    void merges_data() { cores(); }
    void merges();
    void middlewares();
    void noPlaceholders();

private:
    void cores();
    // Filled by initTestCase, then walked by everyMcuNamesItsCoreTemplate and driver.
    QList<SeriesModel *> db;
};

void TstTemplates::initTestCase()
{
    QStringList errors;
    db = ChipDb::LoadDatabase(dbDir(), &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    // With no series the loops over the database would check nothing and still pass.
    QVERIFY(!db.isEmpty());
}

// Shared rows: t is the template folder with its closing slash, so tests append names directly,
// and core uses the numbers of GetArmCore, 1 for Cortex-M0 and 2 for Cortex-M4F.
void TstTemplates::cores()
{
    QTest::addColumn<QString>("t");
    QTest::addColumn<int>("core");
    QTest::newRow("Cortex-M0") << dbDir() + "/templates/zqv3mxx_cm0/" << 1;
    QTest::newRow("Cortex-M4F") << dbDir() + "/templates/zqv3mxx_cm4f/" << 2;
}

void TstTemplates::everyMcuNamesItsCoreTemplate()
{
    for (const SeriesModel *s : db) {
        for (const MCUModel *m : s->mcus) {
            // Any core number other than 2 is expected to use the Cortex-M0 template.
            const QString want = m->GetArmCore() == 2 ? "/templates/zqv3mxx_cm4f/" : "/templates/zqv3mxx_cm0/";
            QVERIFY2(m->GetTemplateDirPath().endsWith(want), qPrintable(m->name));
            QVERIFY2(QFileInfo::exists(m->GetTemplateDirPath() + m->GetPeriphDriverName() + "/include/" +
                                       m->GetMcuHeaderFile()),
                     qPrintable(m->name + ": no device header"));
        }
    }
}

// Checks the Keil project in both directions: each listed file must exist or be generated, and
// each driver source on disk must be listed.
void TstTemplates::keil()
{
    QFETCH(QString, t);
    QFETCH(int, core);
    const QString k = t + "keil_v5/";
    // Exactly one, since first() below would otherwise pick one of several.
    QCOMPARE(entries(k, "*.uvprojx").size(), 1);
    QCOMPARE(entries(k, "*.uvoptx").size(), 1);
    QVERIFY(QFileInfo::exists(k + "JLinkSettings.ini"));
    QVERIFY(QFileInfo::exists(k + "project_clean.bat"));

    const QDomDocument doc = loadXml(k + entries(k, "*.uvprojx").first());
    const QDomElement target = child(doc.documentElement(), "Targets/Target");
    QVERIFY(!child(target, "TargetOption/TargetCommonOption/OutputName").isNull());
    const QDomElement inc = child(target, "TargetOption/TargetArmAds/Cads/VariousControls/IncludePath");
    QVERIFY(!inc.isNull());
    // Split at the semicolons so that the folder must be an entry of its own; a longer path that
    // merely contains it does not count.
    QVERIFY(inc.text().split(';').contains("..\\" + kDriver + "\\hal\\include"));

    QStringList listed;
    const QDomElement groups = target.firstChildElement("Groups");
    QVERIFY(!groups.firstChildElement("Group").isNull());
    for (QDomElement g = groups.firstChildElement("Group"); !g.isNull(); g = g.nextSiblingElement("Group")) {
        QVERIFY(!g.firstChildElement("GroupName").text().isEmpty());
        const QDomElement files = g.firstChildElement("Files");
        for (QDomElement f = files.firstChildElement("File"); !f.isNull(); f = f.nextSiblingElement("File")) {
            // The order of the three children is part of the check: FileName, FileType, then
            // FilePath.
            const QDomElement name = f.firstChildElement();
            QCOMPARE(name.tagName(), QStringLiteral("FileName"));
            QCOMPARE(name.nextSiblingElement().tagName(), QStringLiteral("FileType"));
            QCOMPARE(name.nextSiblingElement().nextSiblingElement().tagName(), QStringLiteral("FilePath"));
            const QString path = f.firstChildElement("FilePath").text();
            QVERIFY2(path.startsWith("..\\"), qPrintable(path));
            // The shown name must be the last part of the path: "..\Source\main.c" goes with
            // "main.c".
            QCOMPARE(name.text(), path.section('\\', -1));
            // Dropping the three characters of "..\" turns a path seen from keil_v5 into one seen
            // from the template folder, such as "Source/main.c".
            const QString rel = path.mid(3).replace('\\', '/');
            const QString fault = checkListed(t, rel);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            listed << rel;
        }
    }
    // The other direction: a source added to the driver but not to the project would be missed by
    // the loop above.
    for (const QString &src : driverSources(t))
        QVERIFY2(listed.contains(src), qPrintable(src + " is not in the Keil project"));
    QVERIFY(listed.contains(kDriver + (core == 1 ? "/startup/arm/startup_zqv3mxx_cm0.s"
                                                 : "/startup/arm/startup_zqv3mxx_cm4f.s")));
}

// Checks the options and file lists of the IAR project. Both the project and its template file
// list the sources, so the two are held to the same rules.
void TstTemplates::iar()
{
    QFETCH(QString, t);
    QFETCH(int, core);
    const QString d = t + "iar/";
    QCOMPARE(entries(d, "*.ewp").size(), 1);
    QCOMPARE(entries(d, "*.ewt").size(), 1);
    QCOMPARE(entries(d, "*.eww").size(), 1);
    // The start-up file lies beside the project here, and only the one for this core may be there.
    QCOMPARE(entries(d, "*.s"), QStringList{core == 1 ? "startup_zqv3mxx_cm0.s" : "startup_zqv3mxx_cm4f.s"});

    const QDomDocument ewp = loadXml(d + entries(d, "*.ewp").first());
    QCOMPARE(ewp.documentElement().tagName(), QStringLiteral("project"));
    QStringList configs;
    for (const QDomElement &c : descendants(ewp.documentElement(), "configuration")) {
        configs << c.firstChildElement("name").text();
        // Maps each tool to the option the merge edits. An option counts only if it has a state
        // element, because that is where the value is kept.
        const QHash<QString, QString> wanted = {{"OBJCOPY", "OOCOutputFile"}, {"ILINK", "IlinkOutputFile"},
                                                {"ICCARM", "CCIncludePath2"}, {"AARM", "AUserIncludes"}};
        for (auto it = wanted.begin(); it != wanted.end(); ++it) {
            bool found = false;
            // Options are searched inside the settings of the matching tool only, so an option of
            // the same name under another tool is not taken for it.
            for (const QDomElement &s : descendants(c, "settings")) {
                if (s.firstChildElement("name").text() != it.key())
                    continue;
                for (const QDomElement &o : descendants(s.firstChildElement("data"), "option"))
                    found = found || (o.firstChildElement("name").text() == it.value() &&
                                      !o.firstChildElement("state").isNull());
            }
            QVERIFY2(found, qPrintable(configs.last() + ": " + it.key() + "/" + it.value()));
        }
    }
    // Also fails if no configuration was found, in which case the loop above checked nothing.
    QCOMPARE(configs, QStringList({"Debug", "Release"}));

    for (const QString &name : {entries(d, "*.ewp").first(), entries(d, "*.ewt").first()}) {
        const QDomDocument doc = loadXml(d + name);
        QCOMPARE(doc.documentElement().tagName(), QStringLiteral("project"));
        QStringList listed;
        for (const QDomElement &f : descendants(doc.documentElement(), "file")) {
            const QString path = f.firstChildElement("name").text();
            QVERIFY2(path.startsWith("$PROJ_DIR$\\"), qPrintable(path));
            // "$PROJ_DIR$\" is 11 characters long, so "$PROJ_DIR$\..\Source\main.c" becomes
            // "../Source/main.c"; the later mid(3) takes off "../" and leaves "Source/main.c".
            QString rel = path.mid(11).replace('\\', '/');
            if (!rel.startsWith("../")) { // beside the project: the start-up files
                QVERIFY2(rel.endsWith(".s") && QFileInfo::exists(d + rel), qPrintable(path));
                continue;
            }
            rel = rel.mid(3);
            const QString fault = checkListed(t, rel);
            QVERIFY2(fault.isEmpty(), qPrintable(name + ": " + fault));
            listed << rel;
        }
        for (const QString &src : driverSources(t))
            QVERIFY2(listed.contains(src), qPrintable(src + " is not in " + name));
    }
    const QDomDocument eww = loadXml(d + entries(d, "*.eww").first());
    // The merge writes the new project's name into this element.
    QVERIFY(!child(eww.documentElement(), "project/path").isNull());
    QVERIFY(QFileInfo::exists(t + kDriver + (core == 1 ? "/startup/iar/zqv3mxx_cm0.icf" : "/startup/iar/zqv3mxx_cm4f.icf")));
}

// Checks the line shapes that the makefile merge depends on, then the compiler flags of the core
// and the files the makefile names.
void TstTemplates::makefile()
{
    QFETCH(QString, t);
    QFETCH(int, core);
    const QStringList lines = QString::fromUtf8(readAll(t + "gcc/makefile")).split('\n');
    // Splitting an empty read gives one line, so a missing makefile stops here.
    QVERIFY(lines.size() > 10);
    QCOMPARE(lines.filter(QRegularExpression("^PROJECT_NAME")).size(), 1);
    const QStringList sources = lines.filter(QRegularExpression("^C_SOURCES"));
    QCOMPARE(sources.size(), 1);
    QVERIFY(sources.first().contains("wildcard"));
    QVERIFY(!sources.first().trimmed().endsWith('\\')); // appended texts must stay on the line
    // The merge puts its include folders between this line and the next, which works only if this
    // one ends in a backslash and the next is already an include; merges() checks the result.
    const int inc = lines.indexOf(QRegularExpression("^C_INCLUDES.*\\\\$"));
    QVERIFY2(inc >= 0, "C_INCLUDES must continue on the next line");
    QVERIFY(lines.value(inc + 1).startsWith("-I"));

    // value(0) is empty when no line matches, so the checks below fail instead of reading past the
    // list.
    const QString cpu = lines.filter(QRegularExpression("^CPU =")).value(0);
    if (core == 1) {
        // Cortex-M0 has no floating-point unit, so an FPU option must not appear.
        QVERIFY2(cpu.contains("-mcpu=cortex-m0") && !cpu.contains("-mfpu"), qPrintable(cpu));
    } else {
        QVERIFY2(cpu.contains("-mcpu=cortex-m4") && cpu.contains("-mfpu=fpv4-sp-d16") &&
                     cpu.contains("-mfloat-abi=hard"),
                 qPrintable(cpu));
    }
    for (const char *key : {"^ASM_SOURCES = ", "^LDSCRIPT = "}) {
        // Takes what follows the equals sign and puts the driver folder in place of $(DRIVER),
        // which gives a path below the template folder.
        const QString path = lines.filter(QRegularExpression(key)).value(0).section('=', 1).trimmed();
        QVERIFY2(QFileInfo::exists(t + QString(path).replace("$(DRIVER)", kDriver)), qPrintable(path));
    }
}

// Looks at the driver's text only and compiles nothing: names the generator depends on, functions
// left to the project, and the weak defaults in the GCC start-up file.
void TstTemplates::driver()
{
    QFETCH(QString, t);
    QFETCH(int, core);
    const QString inc = t + kDriver + "/hal/include/";
    QVERIFY(QFileInfo::exists(inc + "hal_zadudi.h"));
    QVERIFY(!entries(inc, "*irqfun*.h").isEmpty());
    QVERIFY(QFileInfo::exists(t + "Include/softdelay.h"));
    QVERIFY(readAll(t + "Include/softdelay.h").contains("void SoftDelaymS("));
    QVERIFY(readAll(t + "Source/softdelay.c").contains("void SoftDelaymS("));

    // The HAL summary reads a prototype's name from the characters right before its "(".
    const QRegularExpression blankBeforeParen(R"(^\s*[A-Za-z_][\w\s\*]*[A-Za-z_]\w*\s+\(.*\);)");
    for (const QString &h : entries(inc, "*.h")) {
        // Some driver files are GBK, not UTF-8; Latin-1 maps each byte to one character, so
        // reading them cannot fail.
        const QStringList lines = QString::fromLatin1(readAll(inc + h)).split('\n');
        for (const QString &line : lines)
            QVERIFY2(!blankBeforeParen.match(line).hasMatch(), qPrintable(h + ": " + line));
    }
    // SystemInit and the interrupt handlers belong to the generated project.
    const QRegularExpression definition(R"(^\w[\w\s\*]*\b(SystemInit|\w+_Handler|\w+_IRQHandler)\s*\([^;]*$)");
    // The pattern needs a name at the start of a line and no semicolon after the bracket. "void
    // SystemInit(void)" is caught as a definition, while the prototype "void SystemInit(void);"
    // and indented calls are let through. A definition here would clash with the project's own
    // when linking.
    QDirIterator it(t + kDriver, {"*.c"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        for (const QString &line : QString::fromLatin1(readAll(path)).split('\n'))
            QVERIFY2(!definition.match(line).hasMatch(), qPrintable(path + ": " + line));
    }

    // Every interrupt handler of the database has a weak default; reset runs SystemInit, then main.
    const QString startup = QString::fromLatin1(readAll(t + kDriver + "/startup/gcc/startup_zqv3mxx_" +
                                                        (core == 1 ? "cm0" : "cm4f") + ".s"));
    // Every series is checked against the start-up file of the current row, whatever its own core,
    // so both files need the handlers of the whole database.
    for (const SeriesModel *s : db) {
        for (const PeriphModel &p : s->periphs) {
            // Peripherals without an interrupt are skipped. The line break in the searched text
            // makes the whole name count, so a longer name that starts the same does not satisfy
            // it.
            if (!p.getIRQFunction().isEmpty())
                QVERIFY2(startup.contains("    .weak " + p.getIRQFunction() + "\n"), qPrintable(p.getIRQFunction()));
        }
    }
    for (const char *h : {"SVC_Handler", "PendSV_Handler", "SysTick_Handler", "HardFault_Handler"})
        QVERIFY2(startup.contains(QString("    .weak %1\n").arg(h)), h);
    const int sys = startup.indexOf("bl SystemInit");
    // indexOf gives -1 for a missing text, which fails either comparison.
    QVERIFY(sys > 0 && startup.indexOf("bl main") > sys);
}

void TstTemplates::merges()
{
    // The generator's own merges find what they edit in each template, with every middleware on.
    QFETCH(QString, t);
    QFETCH(int, core);
    // A bare model with only its core set; the core decides which FreeRTOS port folder is expected
    // below.
    MCUModel mcu;
    mcu.armCore = core;
    ProjectSnapshot project;
    project.mcu = &mcu;
    for (const char *name : {"RTT", "KFIFO", "RTOS"}) {
        MidwareConfig m;
        m.name = QString::fromLatin1(name);
        m.activated = true;
        project.midwares << m;
    }
    GenSettings settings;
    settings.projName = QStringLiteral("demo");
    settings.genExample = true;
    const QString port = core == 1 ? "ARM_CM0" : "ARM_CM4F";

    QTemporaryDir out;
    ProjectFileUpdater updater;
    // The output folders are made beforehand; the results land in the temporary folder under the
    // project name "demo".
    for (const char *ide : {"keil_v5", "iar", "gcc"})
        QVERIFY(QDir().mkpath(out.path() + "/" + ide));
    QVERIFY(updater.UpdateKeilProject(t + "keil_v5/", out.path() + "/keil_v5/", settings, project));
    QVERIFY(updater.UpdateIarProject(t + "iar/", out.path() + "/iar/", settings, project));
    QVERIFY(updater.UpdateMakefileProject(t + "gcc/", out.path() + "/gcc/", settings, project));

    const QDomElement target = child(loadXml(out.path() + "/keil_v5/demo.uvprojx").documentElement(), "Targets/Target");
    QCOMPARE(child(target, "TargetOption/TargetCommonOption/OutputName").text(), QStringLiteral("demo"));
    // The middleware folders must come last, after the paths the template already has. Keil uses
    // the RVDS port, with the subfolder of the core.
    QVERIFY(child(target, "TargetOption/TargetArmAds/Cads/VariousControls/IncludePath")
                .text()
                .endsWith(";..\\SEGGER_RTT;..\\kfifo;..\\FreeRTOS\\include;..\\FreeRTOS\\portable\\RVDS\\" + port));
    QVERIFY(QFileInfo::exists(out.path() + "/keil_v5/demo.uvoptx"));
    QVERIFY(QFileInfo::exists(out.path() + "/keil_v5/JLinkSettings.ini"));

    const QDomDocument ewp = loadXml(out.path() + "/iar/demo.ewp");
    // Counted so that a file with no such option cannot pass the loop unnoticed.
    int outputs = 0;
    for (const QDomElement &o : descendants(ewp.documentElement(), "option")) {
        if (o.firstChildElement("name").text() == "OOCOutputFile") {
            QCOMPARE(o.firstChildElement("state").text(), QStringLiteral("demo.bin"));
            ++outputs;
        }
    }
    QCOMPARE(outputs, 2); // Debug and Release
    QVERIFY(QString::fromUtf8(readAll(out.path() + "/iar/demo.ewp"))
                .contains("$PROJ_DIR$\\..\\FreeRTOS\\portable\\IAR\\" + port + "\\portasm.s"));
    // The workspace has to point at the renamed project, or it would open without it.
    QCOMPARE(child(loadXml(out.path() + "/iar/demo.eww").documentElement(), "project/path").text(),
             QStringLiteral("$WS_DIR$\\demo.ewp"));
    QVERIFY(QFileInfo::exists(out.path() + "/iar/demo.ewt"));

    const QString makefile = QString::fromUtf8(readAll(out.path() + "/gcc/makefile"));
    // The line breaks on both sides make this a whole line, so leftover text after the name fails.
    QVERIFY(makefile.contains("\nPROJECT_NAME = demo\n"));
    QVERIFY(makefile.contains("$(wildcard ../FreeRTOS/portable/GCC/" + port + "/port.c)\n"));
    // The first added folder sits right below the C_INCLUDES line, and its own backslash keeps the
    // list going.
    QVERIFY(makefile.contains("\nC_INCLUDES = \\\n-I../SEGGER_RTT \\\n"));
}

// Checks the middleware files that the merged projects refer to, including each compiler's
// FreeRTOS port for both cores.
void TstTemplates::middlewares()
{
    const QString m = dbDir() + "/middlewares/";
    const QStringList files = {
        "SEGGER_RTT/SEGGER_RTT.c", "SEGGER_RTT/SEGGER_RTT.h", "SEGGER_RTT/SEGGER_RTT_Conf.h",
        "SEGGER_RTT/SEGGER_RTT_printf.c", "kfifo/kfifo.h", "kfifo/kfifo.c", "FreeRTOS/croutine.c",
        "FreeRTOS/event_groups.c", "FreeRTOS/list.c", "FreeRTOS/queue.c", "FreeRTOS/tasks.c", "FreeRTOS/timers.c",
        "FreeRTOS/include/FreeRTOS.h", "FreeRTOS/include/task.h", "FreeRTOS/portable/MemMang/heap_4.c"};
    for (const QString &f : files)
        QVERIFY2(QFileInfo::exists(m + f), qPrintable(f));
    for (const char *compiler : {"GCC", "RVDS", "IAR"}) {
        for (const char *core : {"ARM_CM0", "ARM_CM4F"}) {
            const QString port = m + QString("FreeRTOS/portable/%1/%2/").arg(compiler, core);
            QVERIFY2(QFileInfo::exists(port + "port.c") && QFileInfo::exists(port + "portmacro.h"), qPrintable(port));
            // Compares two truths: portasm.s must be there for IAR and must be absent for GCC and
            // RVDS.
            QCOMPARE(QFileInfo::exists(port + "portasm.s"), QString(compiler) == "IAR");
        }
    }
    // The generated rtt_debug.h defines the up-buffer size before it includes SEGGER_RTT.h.
    QVERIFY(readAll(m + "SEGGER_RTT/SEGGER_RTT_Conf.h").contains("#ifndef BUFFER_SIZE_UP"));
    // The generated files of the managed groups are not shipped: the run writes them.
    QVERIFY(!QFileInfo::exists(m + "SEGGER_RTT/rtt_debug.h"));
    QVERIFY(!QFileInfo::exists(m + "FreeRTOS/include/FreeRTOSConfig.h"));
}

void TstTemplates::noPlaceholders()
{
    // Whatever lies in these folders is copied into every generated project.
    for (const QString &dir : {dbDir() + "/templates", dbDir() + "/middlewares"}) {
        QDirIterator it(dir, {"README*"}, QDir::Files, QDirIterator::Subdirectories);
        // next() needs an entry to return, so the message asks hasNext() again and names the first
        // file found.
        QVERIFY2(!it.hasNext(), qPrintable(it.hasNext() ? it.next() : QString()));
    }
}

PW_TEST_CORE_MAIN(TstTemplates)
#include "tst_templates.moc"
