// The generation run as the generate page's button and the MCP tool start it, on a fixture
// project in a real main window.

#include "generate/formgenerate.h"
#include "ui_formgenerate.h"

#include "app/mainwindow.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/formmidware.h"
#include "project/projectfile.h"

#include "pwtest.h"
#include "scriptedprompt.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void CopyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(path, target);
    }
}

QMap<QString, QByteArray> Tree(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains("/.backup/"))
            continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(path.mid(root.size()), file.readAll());
    }
    return files;
}

} // namespace

class TstGenerationRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void codedErrors_data();
    void codedErrors();
    void targetExistsQuestion();
    void busyRefusesSecondStart();
    void regenerationChangesNothing();
    void goldenProjects_data();
    void goldenProjects();
    void platformBoxGovernsOptions();
    void directoryUrl();

private:
    void Open(const QString &extraMiddleware = QString());
    void Run(const QString &name, const QString &dir, const QString &ide = QStringLiteral("gcc"));

    QTemporaryDir work;
    QString db;
    MainWindow *window = nullptr;
    FormGenerate *page = nullptr;
};

void TstGenerationRun::initTestCase()
{
    // A copy of the fixture database whose template lacks the IAR folder.
    db = work.filePath("chipdb");
    CopyTree(QString::fromLocal8Bit(qgetenv("PINWRIGHT_CHIPDB")), db);
    for (const QString &tpl : QDir(db + "/templates").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(db + "/templates/" + tpl + "/iar").removeRecursively();
    qputenv("PINWRIGHT_CHIPDB", db.toLocal8Bit());

    window = new MainWindow(nullptr);
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
    page = window->GetFormGenerate();
    QVERIFY(page);
}

void TstGenerationRun::cleanupTestCase()
{
    g_mainWindow = nullptr;
    delete window;
}

void TstGenerationRun::init()
{
    page->mcpMode = false;
    page->force = false;
    Open();
}

void TstGenerationRun::Open(const QString &extraMiddleware)
{
    ProjectFileContent content;
    content.series = QStringLiteral("zqv3m41x");
    content.mcuName = QStringLiteral("ZQV3M410F6P7");
    if (!extraMiddleware.isEmpty()) {
        MidwareConfig m;
        m.activated = true;
        m.name = extraMiddleware;
        m.midwareType = extraMiddleware;
        content.midwares << m;
    }
    const QString path = work.filePath("demo.pinproj");
    QString error;
    QVERIFY2(WriteProjectFile(path, WriteProjectDocument(content), &error), qPrintable(error));
    QVERIFY2(window->OpenProj(path), qPrintable(window->loadError));
}

void TstGenerationRun::Run(const QString &name, const QString &dir, const QString &ide)
{
    GenSettings settings;
    settings.projName = name;
    settings.projDir = dir;
    settings.ide = ide;
    settings.genExample = true;
    page->ShowSettings(settings);
    page->on_btnGenerate_clicked();
}

void TstGenerationRun::codedErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dir");   // "@" stands for a fresh directory that does not exist yet
    QTest::addColumn<QString>("setup"); // what the row prepares first
    QTest::addColumn<QString>("ide");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("onDisk"); // entries of the project directory afterwards
    const QString none = QStringLiteral("-");
    QTest::newRow("name first, even without a directory") << "" << "" << none << "gcc"
                                                          << "PROJ_NAME_EMPTY: 请输入工程名称!" << QStringList{none};
    QTest::newRow("no directory") << "demo" << "" << none << "gcc" << "PROJ_DIR_EMPTY: 请选择工程存放路径!"
                                  << QStringList{none};
    for (const char *bad : {"a/b", "a\\b", "..", "my demo", "x$y", "x#y", "x:y", "x(y", "x)y", "a\tb"}) {
        QTest::newRow(qPrintable(QStringLiteral("name '%1' refused").arg(QLatin1String(bad))))
            << bad << "@" << none << "gcc" << "PROJ_NAME_INVALID: 工程名称不能包含路径分隔符或特殊字符!" << QStringList{none};
    }
    QTest::newRow("root directory refused") << "demo" << "/" << none << "gcc"
                                            << "PROJ_DIR_UNSAFE: 工程目录不能是根目录或用户主目录: /" << QStringList{none};
    QTest::newRow("home directory refused") << "demo" << "~" << none << "gcc"
                                            << "PROJ_DIR_UNSAFE: 工程目录不能是根目录或用户主目录: ~/" << QStringList{none};
    QTest::newRow("no MCU") << "demo" << "@" << "close" << "gcc" << "NO_MCU: 请先选择MCU!" << QStringList{none};
    QTest::newRow("RTOS without a task") << "demo" << "@" << "rtos" << "gcc"
                                         << "RTOS_TASKS_EMPTY: RTOS已启用但任务列表为空，请先创建任务!" << QStringList{none};
    QTest::newRow("existing directory without force") << "demo" << "@" << "mkdir" << "gcc"
                                                      << "TARGET_DIR_EXISTS: 目标目录已存在: @；如需覆盖请传 force=true"
                                                      << QStringList{};
    QTest::newRow("directory is a file") << "demo" << "@" << "file" << "gcc"
                                         << "PROJ_DIR_CREATE_FAILED: 无法创建工程目录: @Include/ (not a directory)"
                                         << QStringList{none};
    QTest::newRow("template lacks the IDE folder") << "demo" << "@" << none << "iar"
                                                   << "TEMPLATE_NOT_FOUND: 工程模板未找到，请检查程序依赖文件是否完整!"
                                                   << QStringList{"Include", "Source"};
}

void TstGenerationRun::codedErrors()
{
    QFETCH(QString, name);
    QFETCH(QString, dir);
    QFETCH(QString, setup);
    QFETCH(QString, ide);
    QFETCH(QString, error);
    QFETCH(QStringList, onDisk);
    QTemporaryDir parent;
    QString projDir = dir;
    if (dir == "@")
        projDir = parent.filePath("proj") + "/";
    else if (dir == "~")
        projDir = QDir::homePath() + "/";
    error.replace("@", projDir);
    error.replace("~/", projDir);
    if (setup == "close")
        window->CloseProject();
    else if (setup == "rtos")
        Open(QStringLiteral("RTOS"));
    else if (setup == "mkdir")
        QDir().mkpath(projDir);
    else if (setup == "file")
        QFile(parent.filePath("proj")).open(QIODevice::WriteOnly);
    const QStringList homeBefore = QDir::home().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    page->mcpMode = true;
    page->force = false;
    Run(name, projDir, ide);
    QCOMPARE(page->lastError, error);
    QVERIFY(page->Form()->btnGenerate->isEnabled());
    if (onDisk == QStringList{"-"}) {
        if (dir == "@" && setup != "file")
            QVERIFY(!QFileInfo::exists(projDir));
    } else {
        QCOMPARE(QDir(projDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), onDisk);
    }
    QCOMPARE(QDir::home().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), homeBefore);
}

void TstGenerationRun::targetExistsQuestion()
{
    QTemporaryDir dir;
    const QString projDir = dir.path() + "/";
    ScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::No);
    Run("demo", projDir);
    QCOMPARE(prompt.MessageTexts(), QStringList{"文件夹已存在，是否继续生成？"});
    QVERIFY(QDir(projDir).isEmpty());

    prompt.Clear();
    prompt.AnswerMessage(QMessageBox::Yes);
    Run("demo", projDir);
    QVERIFY(prompt.AllUsed());
    QVERIFY(QFileInfo::exists(projDir + "Source/main.c"));
    QVERIFY(QFileInfo::exists(projDir + "gcc/makefile"));
    QVERIFY(QFileInfo::exists(projDir + ".editorconfig"));
    QVERIFY(page->lastError.isEmpty());
}

void TstGenerationRun::busyRefusesSecondStart()
{
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    QString nested = QStringLiteral("not called");
    // Fires inside the run's first painted wait.
    QTimer::singleShot(0, page, [this, &nested]() {
        page->on_btnGenerate_clicked();
        nested = page->lastError;
    });
    page->mcpMode = true;
    Run("demo", projDir);
    QCOMPARE(nested, QStringLiteral("GENERATION_BUSY: 代码生成正在进行中!"));
    QVERIFY(page->lastError.isEmpty());
    QVERIFY(QFileInfo::exists(projDir + "Source/main.c"));
}

void TstGenerationRun::regenerationChangesNothing()
{
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    page->mcpMode = true;
    page->force = true;
    Run("demo", projDir);
    QVERIFY(page->lastError.isEmpty());
    QVERIFY(!page->force);
    const QMap<QString, QByteArray> first = Tree(projDir);
    QVERIFY(first.contains("Include/hardware_init.h"));
    QVERIFY(first.contains("Source/example.c"));
    QVERIFY(first.value("Source/main.c").endsWith("*/\r\n"));

    // Written once: the second run finds every file holding its bytes and touches none, so a
    // build has nothing to redo; nothing was replaced, so nothing is backed up.
    const QMap<QString, QDateTime> stamps = PwTest::AgeFiles(projDir);
    page->force = true;
    Run("demo", projDir);
    QVERIFY(page->lastError.isEmpty());
    QCOMPARE(Tree(projDir), first);
    QCOMPARE(PwTest::FileTimes(projDir), stamps);
    QCOMPARE(page->backupFiles, QStringList());
    QVERIFY(!QFileInfo::exists(projDir + ".backup"));
}

void TstGenerationRun::goldenProjects_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("examples with RTT, KFIFO and RTOS with two tasks")
        << "middleware" << QStringList{"Source/hardware_init.c", "Source/example.c", "Source/interrupt.c", "Source/main.c"};
    QTest::newRow("platform") << "platform" << QStringList{"Source/hardware_init.c", "Source/main.c", "ZQVconfig_interface.h"};
}

void TstGenerationRun::goldenProjects()
{
    QFETCH(QString, config);
    QFETCH(QStringList, files);
    ProjectFileContent content;
    content.series = QStringLiteral("zqv3m41x");
    content.mcuName = QStringLiteral("ZQV3M410F6P7");
    content.gpios = {{"P0_3", "UART0_TXD", "PUE", "NULL", QStringLiteral("串口发送")},
                     {"P0_4", "UART0_RXD", "PUE", "NULL", ""}};
    PeriphConfig uart;
    uart.activated = true;
    uart.name = QStringLiteral("HAL_UART_0");
    uart.periphType = QStringLiteral("UART");
    content.periphs << uart;
    auto midware = [](const char *name) {
        MidwareConfig m;
        m.activated = true;
        m.name = QLatin1String(name);
        m.midwareType = m.name;
        return m;
    };
    if (config == "middleware") {
        content.midwares << midware("RTT");
        MidwareConfig kfifo = midware("KFIFO");
        kfifo.fifos << FifoConfig{QStringLiteral("RxFifo"), 64};
        MidwareConfig rtos = midware("RTOS");
        rtos.tasks << TaskConfig{QStringLiteral("TaskA"), 2, 128} << TaskConfig{QStringLiteral("TaskB"), 1, 96};
        content.midwares << kfifo << rtos;
    } else {
        content.midwares << midware("PLATFORM");
    }
    const QString path = work.filePath("golden.pinproj");
    QString error;
    QVERIFY2(WriteProjectFile(path, WriteProjectDocument(content), &error), qPrintable(error));
    QVERIFY2(window->OpenProj(path), qPrintable(window->loadError));

    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    page->mcpMode = true;
    page->force = true;
    Run("demo", projDir);
    QVERIFY2(page->lastError.isEmpty(), qPrintable(page->lastError));
    QStringList missing;
    for (const QString &file : files) {
        QFile got(projDir + file);
        QVERIFY(got.open(QIODevice::ReadOnly));
        const QString name = config + "_" + QFileInfo(file).fileName();
        QFile golden(QStringLiteral(PW_GOLDEN_DIR "/") + name);
        const QByteArray actual = got.readAll();
        if (!golden.open(QIODevice::ReadOnly)) {
            QFile out(PwTest::OutputDir() + "/" + name);
            out.open(QIODevice::WriteOnly);
            out.write(actual);
            missing << out.fileName();
            continue;
        }
        // Golden files are kept with LF line ends; the project has CRLF throughout.
        QCOMPARE(QString::fromUtf8(actual), QString::fromUtf8(golden.readAll()).replace("\n", "\r\n"));
    }
    QVERIFY2(missing.isEmpty(), qPrintable("no golden files; the output is in " + missing.join(", ")));
}

void TstGenerationRun::platformBoxGovernsOptions()
{
    auto *ui = page->Form();
    ui->checkCopyLib->setChecked(true);
    ui->checkPlatform->setChecked(true);
    QVERIFY(!ui->checkCopyLib->isEnabled() && !ui->checkCopyProj->isEnabled() && !ui->checkExample->isEnabled());
    QVERIFY(ui->checkCopyLib->isChecked());
    ui->checkPlatform->setChecked(false);
    QVERIFY(ui->checkCopyLib->isEnabled() && ui->checkCopyProj->isEnabled() && ui->checkExample->isEnabled());
}

void TstGenerationRun::directoryUrl()
{
    QCOMPARE(FormGenerate::DirectoryUrl("/tmp/my proj/").toString(), QStringLiteral("file:///tmp/my proj/"));
    QVERIFY(FormGenerate::DirectoryUrl("/tmp/a#b").isLocalFile());
    QCOMPARE(FormGenerate::DirectoryUrl("/tmp/a#b").toLocalFile(), QStringLiteral("/tmp/a#b"));
}

PW_TEST_MAIN(TstGenerationRun)
#include "tst_generationrun.moc"
