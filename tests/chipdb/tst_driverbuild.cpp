// Generated projects build with the GNU ARM toolchain against the stand-in driver, templates and
// middlewares of one Cortex-M0 and one Cortex-M4F MCU: the project is laid out from the MCU's
// template and middleware folders as a generation run does, its makefile merged by the
// generator's makefile merge for RTT, KFIFO and RTOS, and built with make.
#include "chipmodel.h"
#include "generate/projectfileupdater.h"
#include "project/records.h"
#include "pwtest.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString env(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + "/" + QDir(from).relativeFilePath(src);
        QDir().mkpath(QFileInfo(dst).path());
        QFile::remove(dst);
        if (!QFile::copy(src, dst))
            return false;
    }
    return true;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The project a run with RTT, KFIFO and RTOS on would see.
struct Project
{
    ProjectSnapshot snapshot;
    GenSettings settings;

    explicit Project(MCUModel *mcu)
    {
        snapshot.mcu = mcu;
        settings.projName = QStringLiteral("demo");
        for (const char *name : {"RTT", "KFIFO", "RTOS"}) {
            MidwareConfig m;
            m.name = QString::fromLatin1(name);
            m.activated = true;
            snapshot.midwares << m;
        }
    }
};

// A main that calls every function the driver's headers declare, each argument 0.
QByteArray callEveryFunction(const QString &includeDir, int *count)
{
    const QRegularExpression proto(R"(^[A-Za-z_][\w \*]*?\b([A-Za-z_]\w*)\((.*)\);\s*$)");
    QStringList calls;
    for (const QString &h : QDir(includeDir).entryList({"*.h"}, QDir::Files, QDir::Name)) {
        for (const QString &line : QString::fromLatin1(readAll(includeDir + h)).split('\n')) {
            const QRegularExpressionMatch m = proto.match(line);
            if (!m.hasMatch() || line.startsWith("typedef"))
                continue;
            const QString params = m.captured(2).trimmed();
            const int n = params == "void" ? 0 : params.count(',') + 1;
            QStringList zeros;
            for (int i = 0; i < n; ++i)
                zeros << "0";
            calls << QString("    %1(%2);").arg(m.captured(1), zeros.join(", "));
        }
    }
    *count = calls.size();
    return ("#include \"hal_zadudi.h\"\n\nvoid SystemInit(void)\n{\n}\n\nint main(void)\n{\n" + calls.join('\n') +
            "\n    return 0;\n}\n")
        .toUtf8();
}

// make's output without the compiler command lines, so the diagnostics fit a failure message.
QByteArray diagnostics(const QByteArray &output)
{
    QList<QByteArray> kept;
    for (const QByteArray &line : output.split('\n')) {
        if (!line.contains("gcc -c ") && !line.contains("gcc -x assembler"))
            kept << line;
    }
    return kept.join('\n').right(3000);
}

} // namespace

class TstDriverBuild : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void build_data();
    void build();
    void rtosConfigIsChecked();

private:
    // Lays out a project for the MCU in dir and fills in the generated files of the sample.
    bool layOut(const QString &dir, MCUModel *mcu);
    bool make(const QString &dir, const QString &opt, QByteArray *output);
    QList<SeriesModel *> db;
    QString cc;
};

void TstDriverBuild::initTestCase()
{
    cc = env("PW_ARM_CC");
    if (cc.isEmpty())
        QSKIP("arm-none-eabi-gcc not found");
    QStringList errors;
    db = ChipDb::LoadDatabase(ChipDb::DatabaseDir(), &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
}

bool TstDriverBuild::layOut(const QString &dir, MCUModel *mcu)
{
    const QString t = mcu->GetTemplateDirPath();
    const QString m = mcu->GetMiddlewaresDirPath();
    bool ok = true;
    for (const QString &sub : {mcu->GetPeriphDriverName(), QStringLiteral("Include"), QStringLiteral("Source")})
        ok = ok && copyTree(t + sub, dir + "/" + sub);
    for (const char *sub : {"SEGGER_RTT", "kfifo", "FreeRTOS"})
        ok = ok && copyTree(m + sub, dir + "/" + sub);
    // The makefile comes from the generator's own merge, so its edits are part of what builds.
    const Project project(mcu);
    ProjectFileUpdater updater;
    QDir().mkpath(dir + "/gcc");
    ok = ok && updater.UpdateMakefileProject(t + "gcc/", dir + "/gcc/", project.settings, project.snapshot);

    // The two generated middleware headers every build below needs, as the run writes them.
    const QString sample = env("PW_GENPROJECT");
    QByteArray config = readAll(sample + "/FreeRTOS/include/FreeRTOSConfig.h");
    const QString series = mcu->series ? mcu->series->name : QString();
    const bool prio3 = series == "zqv3m73x" || series == "zqv3m95x" || series == "zqv3m60x";
    config.replace("@MCU_HEADER@", mcu->GetMcuHeaderFile().toUtf8()).replace("@PRIO_BITS@", prio3 ? "3" : "4");
    ok = ok && writeAll(dir + "/FreeRTOS/include/FreeRTOSConfig.h", config);
    ok = ok && writeAll(dir + "/SEGGER_RTT/rtt_debug.h", readAll(sample + "/SEGGER_RTT/rtt_debug.h"));
    return ok;
}

bool TstDriverBuild::make(const QString &dir, const QString &opt, QByteArray *output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(dir + "/gcc");
    p.start("make", {"-j4", "PREFIX=" + cc.left(cc.size() - 3), "OPT=" + opt});
    const bool done = p.waitForFinished(120000);
    *output = diagnostics(p.readAll());
    return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
           QFileInfo::exists(dir + "/gcc/build/demo.elf");
}

void TstDriverBuild::build_data()
{
    QTest::addColumn<QString>("mcu");
    QTest::newRow("Cortex-M0 ZQV3M410F6P7") << "ZQV3M410F6P7";
    QTest::newRow("Cortex-M4F ZQV3T521E7K2") << "ZQV3T521E7K2";
}

void TstDriverBuild::build()
{
    QFETCH(QString, mcu);
    MCUModel *m = nullptr;
    for (const SeriesModel *s : db)
        m = m ? m : s->FindMcu(mcu);
    QVERIFY(m);

    // Every declared driver function, with all warnings as errors, together with the middlewares.
    QTemporaryDir strict;
    QVERIFY(layOut(strict.path(), m));
    int calls = 0;
    const QString includeDir = strict.path() + "/" + m->GetPeriphDriverName() + "/hal/include/";
    QVERIFY(writeAll(strict.path() + "/Source/calls.c", callEveryFunction(includeDir, &calls)));
    QVERIFY2(calls > 150, qPrintable(QString::number(calls)));
    QByteArray output;
    QVERIFY2(make(strict.path(), "-Os -Werror", &output), output.constData());

    // The lines the pages and emitters write. They declare values for the user to handle and
    // leave task parameters unused, so those three warnings are let through; every other one fails.
    QTemporaryDir project;
    QVERIFY(layOut(project.path(), m));
    QVERIFY(copyTree(env("PW_GENPROJECT") + "/Include", project.path() + "/Include"));
    QVERIFY(copyTree(env("PW_GENPROJECT") + "/Source", project.path() + "/Source"));
    QVERIFY(writeAll(project.path() + "/ZQVconfig_interface.h",
                     readAll(env("PW_GENPROJECT") + "/ZQVconfig_interface.h")));
    QVERIFY2(make(project.path(),
                  "-Os -Werror -Wno-unused-variable -Wno-unused-but-set-variable -Wno-unused-parameter", &output),
             output.constData());

    // The project's handlers replace the start-up file's weak defaults, through the kernel
    // config's renames too; handlers the project leaves out stay weak.
    QProcess nm;
    nm.start(cc.left(cc.size() - 3) + "nm", {project.path() + "/gcc/build/demo.elf"});
    QVERIFY(nm.waitForFinished(30000));
    const QString symbols = QString::fromLatin1(nm.readAllStandardOutput());
    for (const char *strong : {"SystemInit", "main", "SysTick_Handler", "SVC_Handler", "PendSV_Handler",
                               "UART0_IRQHandler", "Reset_Handler"})
        QVERIFY2(symbols.contains(QRegularExpression(QString(" T %1\n").arg(strong))), strong);
    for (const char *weak : {"UART1_IRQHandler", "HardFault_Handler"})
        QVERIFY2(symbols.contains(QRegularExpression(QString(" W %1\n").arg(weak))), weak);
}

void TstDriverBuild::rtosConfigIsChecked()
{
    // A FreeRTOSConfig.h that lacks a required definition stops the kernel's build with its name.
    QTemporaryDir dir;
    const QString m = db.first()->mcus.first()->GetMiddlewaresDirPath() + "FreeRTOS/";
    QVERIFY(writeAll(dir.path() + "/FreeRTOSConfig.h",
                     "#define configUSE_IDLE_HOOK 0\n#define configUSE_TICK_HOOK 0\n"));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(cc, {"-mcpu=cortex-m0", "-mthumb", "-fsyntax-only", "-I" + dir.path(), "-I" + m + "include",
                 "-I" + m + "portable/GCC/ARM_CM0", m + "tasks.c"});
    QVERIFY(p.waitForFinished(30000));
    const QByteArray output = p.readAll();
    QVERIFY(p.exitCode() != 0);
    QVERIFY2(output.contains("FreeRTOSConfig.h must define configUSE_PREEMPTION"), output.constData());
}

PW_TEST_CORE_MAIN(TstDriverBuild)
#include "tst_driverbuild.moc"
