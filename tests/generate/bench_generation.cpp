// A whole generation run without its painted waits, against the floor of copying the same tree
// and reading each of its sources once. Run by ctest -V -R bench_generation; asserts no time.

#include "generate/formgenerate.h"
#include "generate/generationrun.h"

#include "app/mainwindow.h"
#include "pages/framework/formgpio.h"
#include "project/projectfile.h"

#include "pwtest.h"

#include <QDirIterator>
#include <QElapsedTimer>

#include <algorithm>
#include <QTemporaryDir>

namespace {

void CopyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(path, target);
    }
}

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

} // namespace

class BenchGeneration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fullRun();
    void copyAndReadFloor();

private:
    QTemporaryDir work;
    MainWindow *window = nullptr;
    QString projDir;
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
    content.gen.ide = QStringLiteral("keil_v5");
    content.gen.genExample = true;
    for (const char *name : {"RTT", "KFIFO", "RTOS"}) {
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
    const QString path = work.filePath("bench.pinproj");
    QString error;
    QVERIFY2(WriteProjectFile(path, WriteProjectDocument(content), &error), qPrintable(error));
    QVERIFY2(window->OpenProj(path), qPrintable(window->loadError));
    projDir = work.filePath("proj") + "/";
}

void BenchGeneration::cleanupTestCase()
{
    g_mainWindow = nullptr;
    delete window;
}

void BenchGeneration::fullRun()
{
    GenSettings settings;
    window->GetFormGenerate()->ReadSettings(settings);
    settings.projDir = projDir;
    ProjectSnapshot snapshot;
    snapshot.Collect();
    QVERIFY(snapshot.mcu);
    UserCodeStores stores;
    const EmitContext context = EmitContext::Of(window->GetFormGPIO(), snapshot, settings);
    // The run's steps as the page's slot calls them, the 120 ms waits left out; the first run
    // writes the project, the later ones regenerate it as a user does.
    QList<qint64> times;
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!GenerationRun::CreateSourceDirs(projDir).IsSet());
        GenerationRun::LoadUserCode(stores, projDir);
        GenerationRun::SetFlags(snapshot);
        ProjectFileUpdater updater;
        GenerationReport report;
        QStringList backups;
        const GenError error = GenerationRun::WriteProject(stores, updater, settings, snapshot, context,
                                                           [](int, const QString &) {}, report, backups);
        QVERIFY2(!error.IsSet(), qPrintable(error.Coded()));
        times << timer.nsecsElapsed() / 1000;
    }
    const qint64 first = times.takeFirst();
    std::sort(times.begin(), times.end());
    qInfo("full run: first %lld us, regeneration median %lld us (min %lld, max %lld)", first, times.at(times.size() / 2),
          times.first(), times.last());
}

void BenchGeneration::copyAndReadFloor()
{
    QVERIFY(QFileInfo::exists(projDir + "Source/main.c"));
    QList<qint64> times;
    for (int round = 0; round < 10; ++round) {
        QElapsedTimer timer;
        timer.start();
        const QString copy = work.filePath(QStringLiteral("copy%1").arg(round));
        CopyTree(projDir, copy);
        QVERIFY(ReadSources(copy) > 0);
        times << timer.nsecsElapsed() / 1000;
    }
    std::sort(times.begin(), times.end());
    qInfo("copy of the tree and one read of its sources: median %lld us (min %lld, max %lld)",
          times.at(times.size() / 2), times.first(), times.last());
}

PW_TEST_MAIN(BenchGeneration)
#include "bench_generation.moc"
