// A whole generation run on the largest shipped MCU (gcc, examples, RTOS, KFIFO, RTT and UDS),
// against the floor of copying the tree it writes and reading each of its sources once: the run
// in a fresh directory, the regeneration of an unchanged project, both in this process as the
// page's button runs them, and generate-code over MCP against the real program started headless.
// Program and floor are measured in alternation. Run by ctest -V -R bench_generation; it
// asserts no time.

#include "generate/formgenerate.h"

#include "app/mainwindow.h"
#include "project/projectfile.h"

#include "benchfigures.h"
#include "headlessprogram.h"
#include "pwtest.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// Each round pairs a timed generation with a timed floor, and the medians of both lists go to
// BenchFigures::Time with the target ratio as text. Run drives the window's generate page and
// Floor copies and reads the tree that the run has just left, so a floor can only follow a run.
// The temporary directory, the window and the project file from initTestCase are shared by both
// benchmarks; overMcp uses only the file and directory, since its generation happens in a separate
// process.
constexpr int kRounds = 9;

// What the disk's speed allows: every directory made once, every file written whole once.
void CopyTree(const QString &from, const QString &to)
{
    // The iterator yields only what lies below the root, so the root itself has to be made first.
    QDir().mkpath(to);
    const QDir source(from);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            // mkdir makes a single level. That is enough because the iterator hands out a
            // directory before anything inside it.
            QDir().mkdir(target);
            continue;
        }
        QFile in(path);
        QFile out(target);
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            out.write(in.readAll());
    }
}

// Returns the total size so that the caller can tell a tree with sources from one without; a file
// that can't be opened adds nothing.
qint64 ReadSources(const QString &root)
{
    qint64 bytes = 0;
    QDirIterator it(root, {"*.c", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll().size();
    }
    return bytes;
}

// Dividing nanoseconds by a double keeps the fraction: 2,500,000 ns gives 2.5, where the timer's
// own elapsed() would give whole milliseconds.
double Millis(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

// Qt Test runs the private slots in order of declaration, with initTestCase before and
// cleanupTestCase after them.
class BenchGeneration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void inProcess();
    void overMcp();

private:
    // The floor of one tree, in ms; the copy is removed afterwards.
    double Floor(const QString &tree);
    // One run of the page's slot as the MCP tool starts it, in ms.
    double Run(const QString &projDir);

    // Holds the project file, the generated trees and the floor copies, and is deleted with the
    // test object, after cleanupTestCase has deleted the window.
    QTemporaryDir work;
    MainWindow *window = nullptr;
    QString projectPath;
};

void BenchGeneration::initTestCase()
{
    window = new MainWindow(nullptr);
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
    ProjectFileContent content;
    content.series = QStringLiteral("zqv3m73x");
    content.mcuName = QStringLiteral("ZQV3M732V8T6");
    content.gen.projName = QStringLiteral("demo");
    content.gen.ide = QStringLiteral("gcc");
    content.gen.genExample = true;
    for (const char *name : {"RTT", "KFIFO", "RTOS", "UDS"}) {
        MidwareConfig m;
        m.activated = true;
        m.name = QLatin1String(name);
        m.midwareType = m.name;
        if (m.name == "RTOS")
            m.tasks << TaskConfig{"TaskA", 2, 128} << TaskConfig{"TaskB", 1, 128};
        if (m.name == "KFIFO")
            m.fifos << FifoConfig{"RxFifo", 64};
        content.midwares << m;
    }
    for (const char *id : {"HAL_UART_0", "HAL_CAN_0", "HAL_IWDG_0", "HAL_ADC_0", "HAL_TIMER_0"}) {
        PeriphConfig p;
        p.activated = true;
        p.name = QLatin1String(id);
        content.periphs << p;
    }
    // The project goes through a file rather than straight into the window because overMcp has the
    // other process load the same path.
    projectPath = work.filePath("bench.pinproj");
    QString error;
    QVERIFY2(WriteProjectFile(projectPath, WriteProjectDocument(content), &error), qPrintable(error));
    QVERIFY2(window->OpenProj(projectPath), qPrintable(window->loadError));
}

void BenchGeneration::cleanupTestCase()
{
    // Cleared before the delete so that the global never points to a window being destroyed.
    g_mainWindow = nullptr;
    delete window;
}

// The clock stops before the copy is removed, so the clean-up isn't counted and the next call
// starts without a copy. A tree with no .c or .h content gives 0 instead of a time.
double BenchGeneration::Floor(const QString &tree)
{
    const QString copy = work.filePath(QStringLiteral("floor"));
    QElapsedTimer timer;
    timer.start();
    CopyTree(tree, copy);
    const bool read = ReadSources(copy) > 0;
    const double ms = Millis(timer);
    QDir(copy).removeRecursively();
    return read ? ms : 0;
}

// Only the slot call is timed; reading and showing the settings happens before the clock starts.
// Failure is reported as -1, which no elapsed time can equal, and the text stays in the page's
// lastError.
double BenchGeneration::Run(const QString &projDir)
{
    FormGenerate *page = window->GetFormGenerate();
    GenSettings settings;
    page->ReadSettings(settings);
    // The other settings are passed back as read, so the loaded project stays the same and only
    // the target directory moves.
    settings.projDir = projDir;
    page->ShowSettings(settings);
    page->mcpMode = true;
    page->force = true;
    QElapsedTimer timer;
    timer.start();
    page->on_btnGenerate_clicked();
    const double ms = Millis(timer);
    page->mcpMode = false;
    return page->lastError.isEmpty() ? ms : -1;
}

void BenchGeneration::inProcess()
{
    QList<double> fresh, regeneration, floor;
    for (int round = 0; round < kRounds; ++round) {
        const QString projDir = work.filePath(QStringLiteral("run%1").arg(round)) + "/";
        const double first = Run(projDir);
        QVERIFY2(first >= 0, qPrintable(window->GetFormGenerate()->lastError));
        fresh << first;
        floor << Floor(projDir);
        // The same directory again, now filled by the first run, which makes this the regeneration
        // case. It has to come before the tree is removed.
        regeneration << Run(projDir);
        QDir(projDir).removeRecursively();
    }
    const double floorMs = BenchFigures::Median(floor);
    BenchFigures::Time("fresh run without waits", BenchFigures::Median(fresh), "copy the tree and read its sources",
                       floorMs, "ms", "<= 3x");
    BenchFigures::Time("regeneration, nothing changed", BenchFigures::Median(regeneration),
                       "copy the tree and read its sources", floorMs, "ms", "<= 2x");
}

void BenchGeneration::overMcp()
{
    const QString exe = qEnvironmentVariable("PW_PINWRIGHT_EXE");
    if (exe.isEmpty())
        QSKIP("PW_PINWRIGHT_EXE is not set");
    QProcess program;
    const quint16 port = HeadlessProgram::Start(program, exe, work.path());
    QVERIFY2(port != 0, "the program did not come up");
    // QVERIFY returns from the function when it fails, so the guard is what ends the program on
    // every exit from here on. The client is declared later and is therefore destroyed first.
    const auto end = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished(5000);
    });
    HeadlessProgram::Client client(port);
    QVERIFY(client.IsConnected());
    const QString projDir = work.filePath(QStringLiteral("mcp")) + "/";
    QVERIFY(client.Call("load-project", {{"path", projectPath}}).value("success").toBool());
    // Patches the project loaded by the call above, so the order of the two calls matters.
    QVERIFY(client.Call("apply-config", {{"patch", QJsonObject{{"gen", QJsonObject{{"projDir", projDir}}}}}})
                .value("applied")
                .toBool());

    QList<double> generate, floor, roundTrip;
    for (int round = 0; round < kRounds; ++round) {
        // Removed at the start of the round, outside the timed part, so each generation meets a
        // missing directory while the tree is still there for Floor afterwards.
        QDir(projDir).removeRecursively();
        QElapsedTimer timer;
        timer.start();
        const QJsonObject answer = client.Call("generate-code", {{"force", true}});
        generate << Millis(timer);
        QVERIFY2(answer.value("success").toBool(), QJsonDocument(answer).toJson().constData());
        floor << Floor(projDir);
        // One exchange is short, so it is sampled 20 times a round, 180 times over the nine
        // rounds.
        for (int i = 0; i < 20; ++i) {
            timer.start();
            QVERIFY(!client.CallRaw("get-capabilities").isEmpty());
            roundTrip << Millis(timer);
        }
    }
    // The measured call also carries one request and answer, so that cost is added to the floor:
    // 40 ms of file work and a 0.5 ms round trip give 40.5 ms.
    const double floorMs = BenchFigures::Median(floor) + BenchFigures::Median(roundTrip);
    BenchFigures::Time("generate-code over MCP, headless, fresh directory", BenchFigures::Median(generate),
                       "copy the tree and read its sources, plus a get-capabilities round trip", floorMs, "ms",
                       "<= 3x");
}

PW_TEST_MAIN(BenchGeneration)
#include "bench_generation.moc"
