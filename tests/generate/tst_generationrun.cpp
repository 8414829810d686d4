// The generation run as the generate page's button and the MCP tool start it, on a fixture
// project in a real main window.

#include "generate/formgenerate.h"
#include "ui_formgenerate.h"

#include "app/mainwindow.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/formmidware.h"
#include "project/configrules.h"
#include "project/projectfile.h"

#include "traymessagedlg.h"

#include "pwtest.h"
#include "toolcall.h"
#include "scriptedprompt.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTimer>

namespace {

// Copies the files below from to the same relative places below to. The relative part keeps its
// leading slash: from "/a/db" and a file "/a/db/templates/x" give "/templates/x", so neither
// argument may end in a slash. Directories without files are not recreated, since the iterator
// reports files.
void CopyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        // QFile::copy does not create directories, so the target's parent must exist first. It
        // does not overwrite either, so the target tree is expected to be new.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(path, target);
    }
}

// Snapshot for comparing two runs: contents keyed by the path with root cut off. With a root
// ending in a slash, as the tests pass it, the keys read "Source/main.c" without a leading slash,
// and lookups such as first.contains("Include/hardware_init.h") rely on that.
QMap<QString, QByteArray> Tree(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Backups are left out, so two snapshots differ only where project files differ. A test
        // that cares about backups looks at the .backup folder itself.
        if (path.contains("/.backup/"))
            continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.insert(path.mid(root.size()), file.readAll());
    }
    return files;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that must
// tell the two apart has to check for existence separately.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds to what the file holds, so its earlier content stays and the file merely differs from what
// a run would write. False when the file does not open or takes fewer bytes than given.
bool Append(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// Every file below root, backups included, with its bytes and its time.
struct Disk
{
    QMap<QString, QByteArray> bytes;
    QMap<QString, QDateTime> times;

    // The list of files comes from PwTest::FileTimes, and its keys are appended to root to read
    // the bytes. Both maps therefore have the same keys, and root needs its trailing slash if the
    // keys lack a leading one.
    static Disk Of(const QString &root)
    {
        Disk disk;
        disk.times = PwTest::FileTimes(root);
        for (const QString &file : disk.times.keys())
            disk.bytes.insert(file, Read(root + file));
        return disk;
    }
    bool operator==(const Disk &other) const { return bytes == other.bytes && times == other.times; }
};

// Lets nobody but root's unprivileged child write below path, as a user's own project would be.
void OpenToEveryone(const QString &path)
{
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                   | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                   | QFile::ExeOther;
    // The iterator below reports what lies under path but not path itself, so the top folder is
    // opened separately. The execute bits matter for the folders, which cannot be entered without
    // them; plain files get them too.
    QFile::setPermissions(path, all);
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::setPermissions(it.next(), all);
}

} // namespace

// Test class for generation runs. All tests share one window and one page, built once; init() puts
// the page's flags back and loads a plain project before each test, while the generated output
// goes to a temporary directory of the test's own. A test that changes the shared template, the
// language or the window's visibility therefore has to undo it itself, or the tests after it see
// the change.
class TstGenerationRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this before each test function and, for a data-driven one, before each row, so
    // a row may close the project or open another without affecting the next.
    void init();
    void codedErrors_data();
    void codedErrors();
    void configurationRefused_data();
    void configurationRefused();
    void configurationRefusedInTheWindow();
    void unknownIdeFromTheFile();
    void targetExistsQuestion();
    void busyRefusesSecondStart();
    void progressDialogOnlyOverAShownWindow_data();
    void progressDialogOnlyOverAShownWindow();
    void regenerationChangesNothing();
    void failuresLeaveTheProject_data();
    void failuresLeaveTheProject();
    void keptInBackups_data();
    void keptInBackups();
    // Switches the interface language during the test and has to return it to 0, because init()
    // does not.
    void completionNoticeInBothLanguages();
    void errorBoxInEnglish();
    void goldenProjects_data();
    void goldenProjects();
    void platformBoxGovernsOptions();
    void directoryUrl();

private:
    void Open(const QString &extraMiddleware = QString());
    // Writes the project file (demo.pinproj) and opens it, as the user's file would be.
    void Open(const ProjectFileContent &content);
    // A project of the fixture MCU with RTOS tasks (names, may be none) and peripherals activated.
    static ProjectFileContent Content(const QStringList &tasks, const QStringList &periphs);
    // Show only fills the page with settings, for tests that then press the button or call the
    // tool; Run also starts the generation through the button's slot.
    void Show(const QString &name, const QString &dir, const QString &ide = QStringLiteral("gcc"));
    void Run(const QString &name, const QString &dir, const QString &ide = QStringLiteral("gcc"));
    // A run that must fail, through generate-code and through the button: "" when both gave the
    // coded text expected (the button's box without the code), else what they gave.
    QString FailsAtBothDoors(const QString &coded);

    // Holds the database copy and demo.pinproj for the whole test program. QTemporaryDir deletes
    // its directory when this object is destroyed.
    QTemporaryDir work;
    QString db;
    // Owned here and deleted in cleanupTestCase(); g_mainWindow points to the same object in
    // between.
    MainWindow *window = nullptr;
    // Obtained from the window and not deleted here, so it must not be used once the window is
    // gone.
    FormGenerate *page = nullptr;
};

// Works on a copy because some tests rename, truncate or remove template files. The variable is
// read for the source first and pointed at the copy afterwards; the window is built after that, so
// a lookup of the variable from then on gives the copy.
void TstGenerationRun::initTestCase()
{
    // A copy of the fixture database whose template lacks the IAR folder.
    db = work.filePath("chipdb");
    CopyTree(QString::fromLocal8Bit(qgetenv("PINWRIGHT_CHIPDB")), db);
    // Without this folder the "iar" row of codedErrors meets a template that has no files for its
    // IDE, which is what gives TEMPLATE_NOT_FOUND.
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
    // Cleared before the deletion, so code that runs during the window's destruction cannot reach
    // it through the global pointer.
    g_mainWindow = nullptr;
    delete window;
}

// Starts from the button's mode without force, and reopens a project in case the last row closed
// it. lastError is not reset here; a test reads it after a run of its own.
void TstGenerationRun::init()
{
    page->mcpMode = false;
    page->force = false;
    Open();
}

// Gives the extra middleware its name as type as well, and no further settings. With "RTOS" this
// makes an activated RTOS with an empty task list, which Content() cannot produce because it adds
// the RTOS only when there are tasks.
void TstGenerationRun::Open(const QString &extraMiddleware)
{
    ProjectFileContent content = Content({}, {});
    if (!extraMiddleware.isEmpty()) {
        MidwareConfig m;
        m.activated = true;
        m.name = extraMiddleware;
        m.midwareType = extraMiddleware;
        content.midwares << m;
    }
    Open(content);
}

// Writes to the same path each time, so the previous project file is replaced. A failed QVERIFY2
// marks the test as failed but returns only from this helper; the caller's next lines still run.
void TstGenerationRun::Open(const ProjectFileContent &content)
{
    const QString path = work.filePath("demo.pinproj");
    QString error;
    QVERIFY2(WriteProjectFile(path, WriteProjectDocument(content), &error), qPrintable(error));
    QVERIFY2(window->OpenProj(path), qPrintable(window->loadError));
}

// Tasks get priority 1 and stack size 128, values the configuration rules accept, so a run is not
// refused because of them.
ProjectFileContent TstGenerationRun::Content(const QStringList &tasks, const QStringList &periphs)
{
    ProjectFileContent content;
    content.series = QStringLiteral("zqv3m41x");
    content.mcuName = QStringLiteral("ZQV3M410F6P7");
    if (!tasks.isEmpty()) {
        MidwareConfig rtos;
        rtos.activated = true;
        rtos.name = rtos.midwareType = QStringLiteral("RTOS");
        for (const QString &task : tasks)
            rtos.tasks << TaskConfig{task, 1, 128};
        content.midwares << rtos;
    }
    for (const QString &name : periphs) {
        PeriphConfig periph;
        periph.activated = true;
        periph.name = name;
        // The type is the second part of the name: "HAL_UART_0" split at the underscores gives
        // "UART".
        periph.periphType = name.section('_', 1, 1);
        content.periphs << periph;
    }
    return content;
}

// Replaces what the page took from the project file, the IDE included, so it has to come after
// Open(). The examples are switched on, which is why runs also write Source/example.c.
void TstGenerationRun::Show(const QString &name, const QString &dir, const QString &ide)
{
    GenSettings settings;
    settings.projName = name;
    settings.projDir = dir;
    settings.ide = ide;
    settings.genExample = true;
    page->ShowSettings(settings);
}

// Calls the slot directly instead of clicking, so the start does not depend on the state of the
// button. The run is over when this returns, and callers read lastError or the files right away.
void TstGenerationRun::Run(const QString &name, const QString &dir, const QString &ide)
{
    Show(name, dir, ide);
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
    // Marks a run that must not create its directory. It differs from an empty list, which says
    // that the directory is there and has no entries.
    const QString none = QStringLiteral("-");
    QTest::newRow("name first, even without a directory") << "" << "" << none << "gcc"
                                                          << "PROJ_NAME_EMPTY: 请输入工程名称!" << QStringList{none};
    QTest::newRow("no directory") << "demo" << "" << none << "gcc" << "PROJ_DIR_EMPTY: 请选择工程存放路径!"
                                  << QStringList{none};
    // The project-name rule's own table is tst_configrules'; here the run names the rule's reason.
    for (const char *bad : {"a/b", "a\\b", "..", "my demo", "x$y", "x#y", "x:y", "x(y", "x)y", "a\tb", "semi;colon"}) {
        // The reason is taken from the rule itself, so a change of its wording does not break
        // these rows; they fix the error code, the quoted name and the frame around the reason.
        QTest::newRow(qPrintable(QStringLiteral("name '%1' refused").arg(QLatin1String(bad))))
            << bad << "@" << none << "gcc"
            << QStringLiteral("PROJ_NAME_INVALID: project name \"%1\": %2")
                   .arg(QLatin1String(bad), ConfigRules::CheckProjectName(QLatin1String(bad)).English())
            << QStringList{none};
    }
    QTest::newRow("root directory refused") << "demo" << "/" << none << "gcc"
                                            << "PROJ_DIR_UNSAFE: 工程目录不能是根目录或用户主目录: /" << QStringList{none};
    QTest::newRow("home directory refused") << "demo" << "~" << none << "gcc"
                                            << "PROJ_DIR_UNSAFE: 工程目录不能是根目录或用户主目录: ~/" << QStringList{none};
    QTest::newRow("no MCU") << "demo" << "@" << "close" << "gcc" << "NO_MCU: 请先选择MCU!" << QStringList{none};
    // The setup opens a project through Open("RTOS"), where the middleware is active but has no
    // task.
    QTest::newRow("RTOS without a task") << "demo" << "@" << "rtos" << "gcc"
                                         << "RTOS_TASKS_EMPTY: RTOS已启用但任务列表为空，请先创建任务!" << QStringList{none};
    // The directory is created empty beforehand and must still be empty afterwards, hence the
    // empty list and not the "-" marker.
    QTest::newRow("existing directory without force") << "demo" << "@" << "mkdir" << "gcc"
                                                      << "TARGET_DIR_EXISTS: 目标目录已存在: @；如需覆盖请传 force=true"
                                                      << QStringList{};
    // A plain file named proj takes the place of the project directory, so creating the first
    // folder below it, Include, fails, and the message names that folder.
    QTest::newRow("directory is a file") << "demo" << "@" << "file" << "gcc"
                                         << "PROJ_DIR_CREATE_FAILED: 无法创建工程目录: @Include/ (not a directory)"
                                         << QStringList{none};
    // This refusal comes after the first folders are made, so Include and Source are expected to
    // remain, unlike in the rows that must leave no directory.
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
    // Puts the real path into the expected text. With the home directory /home/u, "~/" becomes
    // "/home/u/", the same string that is passed to the run as its directory.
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
    // The home row hands the real home directory to the run. Comparing its entry names, hidden
    // ones included, before and after shows that the refusal created and removed nothing there.
    const QStringList homeBefore = QDir::home().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    // In this mode the coded error is left in lastError and no box has to be answered. Without
    // force, the "mkdir" row is refused instead of overwriting.
    page->mcpMode = true;
    page->force = false;
    Run(name, projDir, ide);
    QCOMPARE(page->lastError, error);
    // A refused run must give the button back, or the user could not correct the input and start
    // again.
    QVERIFY(page->Form()->btnGenerate->isEnabled());
    if (onDisk == QStringList{"-"}) {
        // Only for "@" rows would an existing directory be the run's doing: the root and the home
        // directory exist anyway, and in the "file" row the name proj is already taken by a file.
        if (dir == "@" && setup != "file")
            QVERIFY(!QFileInfo::exists(projDir));
    } else {
        QCOMPARE(QDir(projDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), onDisk);
    }
    QCOMPARE(QDir::home().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), homeBefore);
}

void TstGenerationRun::configurationRefused_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("ide");
    QTest::addColumn<QString>("error");
    // Heading shared by the INVALID_CONFIG rows. One line per refused value follows, and the rows
    // compare the whole text, so the order of the values counts too.
    const QString invalid = QStringLiteral(
        "INVALID_CONFIG: the configuration holds values that would not compile; change them and generate again:\n");
    // Three tasks give four lines, since a task can be wrong in more than one way: "comm" has
    // priority 9, above the highest allowed 4, and stack size 70000, above 65535, and both are
    // reported.
    QTest::newRow("tasks a hand-edited file holds")
        << "tasks" << "gcc"
        << invalid + QStringLiteral(
               R"(midwares[RTOS].tasks[0].name = "my task": 'my task' is not a C identifier: only letters, digits and underscores, not starting with a digit)"
               "\n" R"(midwares[RTOS].tasks[1].prio = "9": priority 9 is outside 0..4 (configMAX_PRIORITIES is 5))"
               "\n" R"(midwares[RTOS].tasks[1].size = "70000": stack size 70000 is outside 1..65535 words)"
               "\n" R"(midwares[RTOS].tasks[2].name = "Defines": 'Defines' is the name of another user-code block of main.c)");
    // "RX" and "rx" differ as names but both lead to the buffer rx_buf. Both entries are reported,
    // each pointing at the other, so the user can rename either one.
    QTest::newRow("a buffer beside its twin in another case")
        << "fifos" << "gcc"
        << invalid + QStringLiteral(R"(midwares[KFIFO].fifos[0].name = "RX": gives 'rx_buf', as FIFO rx does)" "\n"
                                    R"(midwares[KFIFO].fifos[1].name = "rx": gives 'rx_buf', as FIFO RX does)");
    QTest::newRow("a number parameter holding text")
        << "timer" << "gcc"
        << invalid + QStringLiteral(R"(periphs[HAL_TIMER_0].params.freq = "abc": expected a number (value is emitted into generated C code as-is))");
    // The setup is empty, so the project itself is valid and the IDE passed to the run is the
    // single value refused.
    QTest::newRow("an IDE the generator does not know")
        << "" << "eclipse"
        << invalid + QStringLiteral(R"(gen.ide = "eclipse": 'eclipse' is not a supported IDE (keil_v5, iar, gcc))");
    // Both pins are valid alone and the conflict lies in the pair, so it has its own code and
    // names the function with all its pins.
    QTest::newRow("one function on two pins")
        << "pins" << "gcc"
        << QStringLiteral("PIN_CONFLICT: pins are in conflict; change them and generate again:\n"
                          "function UART0_TXD is on pins P0_3, P1_6");
}

// A project that holds what the rules refuse, as a file edited by hand or saved by an older
// build can, is refused before anything is written, naming each value.
void TstGenerationRun::configurationRefused()
{
    QFETCH(QString, setup);
    QFETCH(QString, ide);
    QFETCH(QString, error);
    ProjectFileContent content;
    content.series = QStringLiteral("zqv3m41x");
    content.mcuName = QStringLiteral("ZQV3M412F6S8-XY");
    MidwareConfig rtos;
    rtos.activated = true;
    rtos.name = rtos.midwareType = QStringLiteral("RTOS");
    // A valid task by default, so that rows about other settings are not refused for an RTOS
    // without tasks. The "tasks" setup replaces the whole list.
    rtos.tasks << TaskConfig{QStringLiteral("led"), 1, 64};
    if (setup == "tasks")
        rtos.tasks = {TaskConfig{QStringLiteral("my task"), 1, 64}, TaskConfig{QStringLiteral("comm"), 9, 70000},
                      TaskConfig{QStringLiteral("Defines"), 1, 64}};
    content.midwares << rtos;
    if (setup == "fifos") {
        MidwareConfig kfifo;
        kfifo.activated = true;
        kfifo.name = kfifo.midwareType = QStringLiteral("KFIFO");
        kfifo.fifos = {FifoConfig{QStringLiteral("RX"), 64}, FifoConfig{QStringLiteral("rx"), 64}};
        content.midwares << kfifo;
    }
    if (setup == "timer") {
        PeriphConfig timer;
        timer.activated = true;
        timer.name = QStringLiteral("HAL_TIMER_0");
        timer.periphType = QStringLiteral("TIMER");
        timer.params << ParamValue(QStringLiteral("freq"), QStringLiteral("abc"));
        content.periphs << timer;
    }
    if (setup == "pins") {
        for (const char *pin : {"P0_3", "P1_6"}) {
            GpioConfig record;
            record.name = QLatin1String(pin);
            record.af = QStringLiteral("UART0_TXD");
            content.gpios << record;
        }
    }
    Open(content);

    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    page->mcpMode = true;
    // With force set, the refusal cannot come from the question of overwriting, and the check
    // below can show that a refused run leaves the flag as it was.
    page->force = true;
    Run(QStringLiteral("demo"), projDir, ide);
    QCOMPARE(page->lastError, error);
    QVERIFY(!QFileInfo::exists(projDir));
    QVERIFY(page->force); // cleared only once the checks are passed
    // generate-code answers the same as a tool error.
    QCOMPARE(ToolError(CallTool("generate-code", {{"force", true}})), QStringLiteral("-32000 ") + error);
    QVERIFY(!QFileInfo::exists(projDir));
}

// The same refusal from the button: a box in the interface language names each value.
void TstGenerationRun::configurationRefusedInTheWindow()
{
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    ScriptedPrompt prompt;
    prompt.SetDefaultAnswer(QMessageBox::Ok);
    // init() has left mcpMode off, so the refusal comes as a message box, which the scripted
    // prompt records and answers with Ok.
    Run(QStringLiteral("demo"), projDir, QStringLiteral("eclipse"));
    QCOMPARE(prompt.Messages().size(), 1);
    QCOMPARE(prompt.Messages().at(0).title, QStringLiteral("提示"));
    QCOMPARE(prompt.Messages().at(0).text,
             QStringLiteral("配置中有生成后无法编译的值，请修改后再生成:\n"
                            "• 代码生成 / IDE = \"eclipse\": “eclipse”不是支持的IDE（keil_v5, iar, gcc）"));
    QVERIFY(!QFileInfo::exists(projDir));
}

// A file naming an IDE the generator does not know keeps it through a save, and generates once
// the user picks one of the list.
void TstGenerationRun::unknownIdeFromTheFile()
{
    ProjectFileContent content;
    content.series = QStringLiteral("zqv3m41x");
    content.mcuName = QStringLiteral("ZQV3M410F6P7");
    content.gen.projName = QStringLiteral("demo");
    // Differs from the supported "gcc" in case alone, which shows that the IDE is compared exactly
    // and not corrected silently.
    content.gen.ide = QStringLiteral("GCC");
    const QString path = work.filePath("demo.pinproj");
    // The load says so, naming the file.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
        "^Project file .*demo\\.pinproj: IDE GCC is not one of keil_v5, iar, gcc: code generation refuses it")));
    // The expected warning is registered before this call because the load prints it. Qt Test
    // fails the test if a message announced with ignoreMessage does not appear.
    Open(content);
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    // Only the directory is entered by hand. Show() would overwrite the IDE that came from the
    // file, and that value is the subject of the test.
    page->Form()->editProjDir->setText(projDir);
    page->mcpMode = true;
    page->on_btnGenerate_clicked();
    QVERIFY2(page->lastError.startsWith(QStringLiteral("INVALID_CONFIG: ")), qPrintable(page->lastError));
    QVERIFY(page->lastError.endsWith(QStringLiteral("gen.ide = \"GCC\": 'GCC' is not a supported IDE (keil_v5, iar, gcc)")));
    QVERIFY(!QFileInfo::exists(projDir));
    QFile saved(path); // the run saved the project first: the IDE is as the file had it
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("ide=\"GCC\""));

    page->Form()->comboIDE->setCurrentText(QStringLiteral("gcc"));
    page->on_btnGenerate_clicked();
    page->mcpMode = false;
    // The successful second run must also have cleared the INVALID_CONFIG text that the first one
    // left.
    QVERIFY2(page->lastError.isEmpty(), qPrintable(page->lastError));
    QVERIFY(QFileInfo::exists(projDir + "gcc/makefile"));
}

void TstGenerationRun::targetExistsQuestion()
{
    // QTemporaryDir creates its directory, so the run finds the folder in place and has to ask
    // before it writes.
    QTemporaryDir dir;
    const QString projDir = dir.path() + "/";
    ScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::No);
    Run("demo", projDir);
    QCOMPARE(prompt.MessageTexts(), QStringList{"文件夹已存在，是否继续生成？"});
    QVERIFY(QDir(projDir).isEmpty());

    // Drops the recorded question and answer, so that AllUsed() below speaks for the second run
    // alone: the question must come again after an earlier No.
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
    // Tells a timer that did not fire during the run from a second start that was let through,
    // which would leave an empty error.
    QString nested = QStringLiteral("not called");
    // Only a shown window's run waits for its progress dialog to paint.
    window->show();
    // Hides the window on any way out, including a failed check, which returns early. Later tests
    // expect the headless case, without a progress dialog.
    const auto hide = qScopeGuard([this] { window->hide(); });
    // Fires inside the run's first painted wait.
    QTimer::singleShot(0, page, [this, &nested]() {
        page->on_btnGenerate_clicked();
        nested = page->lastError;
    });
    page->mcpMode = true;
    Run("demo", projDir);
    QCOMPARE(nested, QStringLiteral("GENERATION_BUSY: 代码生成正在进行中!"));
    // The refused second start wrote GENERATION_BUSY into the same lastError. The first run must
    // still end normally and with an empty error.
    QVERIFY(page->lastError.isEmpty());
    QVERIFY(QFileInfo::exists(projDir + "Source/main.c"));
}

// Sees every progress dialog the run shows: its maximum, and the last value it held.
class ProgressWatch : public QObject
{
public:
    // A filter on the application object sees the events of all objects in the GUI thread, so the
    // dialog is observed without access to the run that creates it. The destructor removes the
    // filter again.
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    // One entry per time a dialog is shown or hidden, so a second dialog would appear as an extra
    // entry and fail the comparison.
    QList<int> maxima;
    QList<int> lastValues;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (auto *dialog = qobject_cast<QProgressDialog *>(object)) {
            if (event->type() == QEvent::Show)
                maxima << dialog->maximum();
            else if (event->type() == QEvent::Hide)
                lastValues << dialog->value();
        }
        // False passes the event on, so watching does not change how the dialog behaves.
        return false;
    }
};

void TstGenerationRun::progressDialogOnlyOverAShownWindow_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("window shown: the dialog runs to its maximum") << true;
    QTest::newRow("headless, window never shown: no dialog") << false;
}

void TstGenerationRun::progressDialogOnlyOverAShownWindow()
{
    QFETCH(bool, shown);
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    if (shown)
        window->show();
    const auto hide = qScopeGuard([this] { window->hide(); });
    ProgressWatch watch;
    page->mcpMode = true;
    Run("demo", projDir);
    QVERIFY(page->lastError.isEmpty());
    QVERIFY(QFileInfo::exists(projDir + "Source/main.c"));
    // Six steps and the two of the example files.
    QCOMPARE(watch.maxima, shown ? QList<int>{8} : QList<int>());
    // The value is read when the dialog is hidden: 8 of 8 means that all steps were counted before
    // it closed. In the headless case both lists stay empty.
    QCOMPARE(watch.lastValues, shown ? QList<int>{8} : QList<int>());
}

void TstGenerationRun::regenerationChangesNothing()
{
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    page->mcpMode = true;
    page->force = true;
    Run("demo", projDir);
    QVERIFY(page->lastError.isEmpty());
    // A run that passes its checks uses the flag up, so force has to be set again before each
    // further run here.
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

    // The clean-up passes over what the run put in place, not over what the user added.
    QFile mine(projDir + "Source/mine.c");
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("int mine;  \n\n");
    mine.close();
    page->force = true;
    Run("demo", projDir);
    QVERIFY(page->lastError.isEmpty());
    QVERIFY(mine.open(QIODevice::ReadOnly));
    // The two trailing blanks and the extra empty line are gone and LF has become CRLF: "int mine;
    // \n\n" gives "int mine;\r\n". The user's own file is tidied but keeps its code.
    QCOMPARE(mine.readAll(), QByteArray("int mine;\r\n"));
}

// Relies on settings already on the page from an earlier run, and on the project folder existing.
// The tool call goes first with force; the button follows without it, so there the question about
// the folder precedes the error box. Any other number of boxes is joined into one text, which then
// fails the comparison and shows what came instead.
QString TstGenerationRun::FailsAtBothDoors(const QString &coded)
{
    const QString mcp = ToolError(CallTool("generate-code", {{"force", true}}));
    ScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::Yes); // the folder exists: go on
    prompt.AnswerMessage(QMessageBox::Ok);
    page->mcpMode = false;
    page->force = false;
    page->Form()->btnGenerate->click();
    const QStringList boxes = prompt.MessageTexts();
    const QString box = boxes.size() == 2 ? boxes.at(1) : boxes.join(" | ");
    // The box lacks the code, so the text after the first ": " is compared: "COPY_FAILED: text"
    // leaves "text". Later colons, as in messages that name a path, stay.
    const QString text = coded.mid(coded.indexOf(": ") + 2);
    if (mcp == "-32000 " + coded && box == text && page->Form()->btnGenerate->isEnabled())
        return QString();
    return QStringLiteral("generate-code: %1\nbox: %2").arg(mcp, box);
}

void TstGenerationRun::failuresLeaveTheProject_data()
{
    QTest::addColumn<QString>("ide");
    QTest::addColumn<QString>("setup");  // what is done to the project or the template after a first run
    // The project is set up without restrictions in the test process; only the runs that must fail
    // are put under the limit or stripped of their rights.
    QTest::addColumn<QString>("child");  // how the failing runs run: "", "limit" (no write past 300 bytes), "nobody"
    QTest::addColumn<QString>("coded"); // @ the project folder, ^ the MCU's template folder
    // The edit makes the header differ from what would be generated, so the run has to write it
    // again and meets the limit. An unchanged file would be left alone and nothing would fail.
    QTest::newRow("an emitter cannot write its file: GEN_WRITE_FAILED")
        << "gcc" << "edit Include/hardware_init.h" << "limit"
        << "GEN_WRITE_FAILED: 无法写入生成文件: @Include/hardware_init.h (File too large)";
    // The edited file has to be backed up before its replacement. When the backup cannot be
    // written, the run must stop and leave the user's version in place.
    QTest::newRow("a copy cannot keep the file it replaces: COPY_FAILED")
        << "gcc" << "edit Source/softdelay.c" << "limit"
        << "COPY_FAILED: 复制文件失败: @Source/softdelay.c (its backup could not be written)";
    // The template is cut to "<Project>", which is 9 characters long, so the parser meets the end
    // of the file at column 10.
    QTest::newRow("the Keil project is not written: IDE_MERGE_FAILED")
        << "keil_v5" << "break ^keil_v5/Template.uvprojx" << ""
        << "IDE_MERGE_FAILED: 工程文件未能更新: ^keil_v5/Template.uvprojx (not well-formed XML, line 1 column 10: "
           "unexpected end of file)";
    QTest::newRow("no makefile in the template: TEMPLATE_INCOMPLETE")
        << "gcc" << "remove ^gcc/makefile" << "" << "TEMPLATE_INCOMPLETE: 工程模板不完整，缺少: ^gcc/makefile";
    QTest::newRow("no Source in the template, the project could not link: TEMPLATE_INCOMPLETE")
        << "gcc" << "remove ^Source" << "" << "TEMPLATE_INCOMPLETE: 工程模板不完整，缺少: ^Source/";
    QTest::newRow("no Include or driver in the template: TEMPLATE_INCOMPLETE, naming both")
        << "gcc" << "remove ^Include ^zqv3mxx_periph_driver" << ""
        << "TEMPLATE_INCOMPLETE: 工程模板不完整，缺少: ^zqv3mxx_periph_driver/, ^Include/";
    // A pipe has no content to keep or replace, and opening one with no process at the other end
    // can block, so it has to be recognised by its type.
    QTest::newRow("a pipe where main.c belongs: TARGET_NOT_WRITABLE")
        << "gcc" << "pipe @Source/main.c" << "" << "TARGET_NOT_WRITABLE: 目标文件或目录不可写: @Source/main.c (not a regular file)";
    // Permission bits do not stop root, so this and the next two rows need a child without
    // privileges.
    QTest::newRow("read-only generated file: TARGET_NOT_WRITABLE, nothing rewritten")
        << "gcc" << "read-only @Source/main.c" << "nobody"
        << "TARGET_NOT_WRITABLE: 目标文件或目录不可写: @Source/main.c (the file is read-only)";
    // The file could be written, but the user code in it has to be read first to be carried over.
    // Replacing it unread would lose that code.
    QTest::newRow("unreadable main.c, whose user code would be lost: TARGET_NOT_READABLE")
        << "gcc" << "write-only @Source/main.c" << "nobody"
        << "TARGET_NOT_READABLE: 无法读取已有文件中的用户代码: @Source/main.c (permission denied)";
    QTest::newRow("read-only sources folder, writable gcc folder: TARGET_NOT_WRITABLE, makefile untouched")
        << "gcc" << "read-only @Source" << "nobody"
        << "TARGET_NOT_WRITABLE: 目标文件或目录不可写: @Source/hardware_init.c (the folder @Source takes no new file)";
}

void TstGenerationRun::failuresLeaveTheProject()
{
    QFETCH(QString, ide);
    QFETCH(QString, setup);
    QFETCH(QString, child);
    QFETCH(QString, coded);
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    const QString tpl = window->GetCurrentMcu()->GetTemplateDirPath();
    page->mcpMode = true;
    page->force = true;
    // A complete run first, so the failing runs meet a full project whose bytes and times can be
    // compared afterwards.
    Run("demo", projDir, ide);
    QVERIFY2(page->lastError.isEmpty(), qPrintable(page->lastError));
    coded.replace("@", projDir).replace("^", tpl);

    // What the row breaks, and how it mends it afterwards.
    QStringList moved;
    QString broken;
    QByteArray brokenBytes;
    QString locked;
    // The first word is the action and the rest are its targets, so "remove ^Include
    // ^zqv3mxx_periph_driver" takes two folders away in one row.
    const QStringList words = setup.split(' ');
    for (QString target : words.mid(1)) {
        target.replace("@", projDir).replace("^", tpl);
        if (words.first() == "edit") {
            QVERIFY(Append(projDir + target, "// mine\r\n"));
        } else if (words.first() == "break") {
            broken = target;
            brokenBytes = Read(target);
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("<Project>") == 9);
        } else if (words.first() == "remove") {
            // Renamed instead of deleted, so that mend() can put it back; the template belongs to
            // the database copy all rows share.
            QVERIFY(QFile::rename(target, target + ".off"));
            moved << target;
        } else if (words.first() == "read-only" || words.first() == "write-only") {
            locked = target;
        } else if (words.first() == "pipe") {
            QVERIFY(QFile::remove(target));
            QCOMPARE(QProcess::execute("mkfifo", {target}), 0);
        }
    }
    // Restores the shared template: renamed entries get their names back and a truncated file its
    // saved bytes. Changes inside the project need no mending, as its directory belongs to this
    // row.
    const auto mend = [&]() {
        for (const QString &path : moved)
            QFile::rename(path + ".off", path);
        if (!broken.isEmpty()) {
            QFile file(broken);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(brokenBytes);
        }
    };
    if (!locked.isEmpty()) {
        // The child gives up root: the project, the database and the path to them must be its.
        OpenToEveryone(parent.path());
        QFile::setPermissions(work.path(), QFile::permissions(work.path()) | QFile::ExeOther | QFile::ReadOther);
        const bool writeOnly = words.first() == "write-only";
        // Comes after everything was opened up, or the lock would be lifted again. Read and
        // execute without write on a folder still lets the child list and enter it, but not create
        // a file in it.
        QFile::setPermissions(locked, writeOnly ? QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther
                                                : QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }
    // The bytes are taken before the ageing and the times after it. The final check compares the
    // bytes with the first snapshot and the times with the second, because ageing changes the
    // times itself.
    const Disk before = Disk::Of(projDir);
    PwTest::AgeFiles(projDir);
    const Disk aged = Disk::Of(projDir);

    QString mismatch;
    if (child.isEmpty()) {
        mismatch = FailsAtBothDoors(coded);
    } else {
        // Runs in a child process, whose variables the parent does not see. The exit code carries
        // the verdict, 0 when both ways failed as expected, and the details go to stderr.
        const auto body = [&]() {
            const QString found = FailsAtBothDoors(coded);
            if (!found.isEmpty())
                fprintf(stderr, "%s\n", qPrintable(found));
            return found.isEmpty() ? 0 : 1;
        };
        const int code = child == "limit" ? PwTest::ExitCodeWithFileLimit(300, body) : PwTest::ExitCodeUnprivileged(body);
        if (code != 0)
            mismatch = QStringLiteral("the child's runs did not fail as expected (exit %1; see above)").arg(code);
    }
    // Mended before the checks, since a failed check returns at once and would leave the broken
    // template to the following rows.
    mend();
    QVERIFY2(mismatch.isEmpty(), qPrintable(coded + "\n" + mismatch));
    // Not a byte and not a time stamp changed.
    const Disk after = Disk::Of(projDir);
    QCOMPARE(after.bytes, before.bytes);
    QCOMPARE(after.times, aged.times);
}

void TstGenerationRun::keptInBackups_data()
{
    // A "|" separates the two runs: {"TaskA", "TaskB", "|", "TaskA", "TaskC"} renames the second
    // task in between.
    QTest::addColumn<QStringList>("tasks");   // RTOS tasks of the first run, then of the second
    QTest::addColumn<QStringList>("periphs"); // peripherals of the first run, then of the second
    QTest::addColumn<QString>("file");        // what the user edits between the runs
    QTest::addColumn<QString>("block");       // where: a block of a generated file, or "" for a copy
    QTest::addColumn<QString>("warning");     // @ the project folder, # the backup
    QTest::newRow("a renamed task's block is no longer written: USER_CODE_DROPPED")
        << QStringList{"TaskA", "TaskB", "|", "TaskA", "TaskC"} << QStringList{} << "Source/main.c" << "TaskB"
        << "USER_CODE_DROPPED user code of block(s) TaskB in @Source/main.c is no longer generated; the previous "
           "file is kept as #";
    // Nothing follows the "|", so the second run has no peripheral and the UART's init blocks have
    // no place in the new file.
    QTest::newRow("a page switched off: its init blocks are dropped, USER_CODE_DROPPED")
        << QStringList{} << QStringList{"HAL_UART_0", "|"} << "Source/hardware_init.c" << "UART0_init_1"
        << "USER_CODE_DROPPED user code of block(s) UART0_init_1 in @Source/hardware_init.c is no longer generated; "
           "the previous file is kept as #";
    QTest::newRow("an edited template source is backed up before it is replaced: TEMPLATE_FILE_REPLACED")
        << QStringList{} << QStringList{} << "Source/softdelay.c" << ""
        << "TEMPLATE_FILE_REPLACED @Source/softdelay.c differed from its template and was replaced; the previous "
           "file is kept as #";
    QTest::newRow("an edited driver file likewise")
        << QStringList{} << QStringList{} << "zqv3mxx_periph_driver/hal/include/hal_zadudi.h" << ""
        << "TEMPLATE_FILE_REPLACED @zqv3mxx_periph_driver/hal/include/hal_zadudi.h differed from its template and "
           "was replaced; the previous file is kept as #";
}

void TstGenerationRun::keptInBackups()
{
    QFETCH(QStringList, tasks);
    QFETCH(QStringList, periphs);
    QFETCH(QString, file);
    QFETCH(QString, block);
    QFETCH(QString, warning);
    // Gives the part of the list before or after "|". Without a bar both runs get the same list,
    // as in the rows where only the user's edit matters.
    const auto part = [](const QStringList &list, bool second) -> QStringList {
        const int bar = list.indexOf("|");
        if (bar < 0)
            return list;
        return second ? list.mid(bar + 1) : list.mid(0, bar);
    };
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    Open(Content(part(tasks, false), part(periphs, false)));
    Show("demo", projDir);
    QJsonObject answer = CallTool("generate-code", {});
    QVERIFY2(answer.value("success").toBool(), qPrintable(ToolError(answer)));
    QVERIFY(answer.value("preservedUserCode").toBool());

    const QString path = projDir + file;
    QByteArray edited = Read(path);
    const QByteArray mine = "    mine(); // 用户代码\r\n";
    if (block.isEmpty()) {
        edited += mine;
    } else {
        const QByteArray marker = "/* USER CODE BEGIN " + block.toUtf8() + " */\r\n";
        // Without this check a changed marker would leave the file unedited, and the row would no
        // longer test a dropped block.
        QVERIFY2(edited.contains(marker), qPrintable(block));
        edited.replace(marker, marker + mine);
    }
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(edited) == edited.size());
    out.close();

    // Opening a project loads its own generation settings into the page, so name, directory and
    // IDE have to be shown again before the next call.
    Open(Content(part(tasks, true), part(periphs, true)));
    Show("demo", projDir);
    // The folder exists by now and the call passes no force, yet it is expected to succeed.
    answer = CallTool("generate-code", {});
    QVERIFY2(answer.value("success").toBool(), qPrintable(ToolError(answer)));
    // False only where a user-code block was dropped. A replaced template file is reported as a
    // warning but does not count as lost user code.
    QCOMPARE(answer.value("preservedUserCode").toBool(), !block.isEmpty() ? false : true);
    QVERIFY(!Read(path).contains("mine();"));

    // The backup beside the file holds the user's version byte for byte.
    const QStringList backups = QDir(QFileInfo(path).absolutePath() + "/.backup")
                                    .entryList({QFileInfo(path).fileName() + ".*.bak"}, QDir::Files);
    // Exactly one: the pattern takes the file's name, then anything, then ".bak". The edit was the
    // single difference that had to be kept.
    QCOMPARE(backups.size(), 1);
    const QString backup = QFileInfo(path).absolutePath() + "/.backup/" + backups.first();
    QCOMPARE(Read(backup), edited);
    QStringList warnings;
    for (const QJsonValue &w : answer.value("warnings").toArray())
        warnings << w.toObject().value("code").toString() + " " + w.toObject().value("message").toString();
    // The whole list is compared, so a further warning fails the row as well. The backup's path is
    // found on disk and then expected in the message.
    QCOMPARE(warnings, QStringList{QString(warning).replace("@", projDir).replace("#", backup)});

    // Kept once: a third run has nothing more to report and makes no other backup.
    answer = CallTool("generate-code", {});
    QVERIFY(answer.value("preservedUserCode").toBool());
    QCOMPARE(answer.value("warnings").toArray(), QJsonArray());
    QCOMPARE(QDir(QFileInfo(backup).absolutePath()).entryList(QDir::Files).size(), 1);
}

void TstGenerationRun::completionNoticeInBothLanguages()
{
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    // The notice of a run that drops a task's user code and replaces an edited template file.
    const auto notice = [&](int language) -> QString {
        // Each call starts with a complete run for both tasks, so that TaskB's block exists to be
        // edited even after an earlier call removed it. force suppresses the question for that
        // first run; the second goes through the button and answers it.
        Open(Content({"TaskA", "TaskB"}, {}));
        Show("demo", projDir);
        page->force = true;
        page->on_btnGenerate_clicked();
        QByteArray main = Read(projDir + "Source/main.c");
        main.replace("/* USER CODE BEGIN TaskB */\r\n", "/* USER CODE BEGIN TaskB */\r\n    mine();\r\n");
        QFile out(projDir + "Source/main.c");
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(main);
        out.close();
        Append(projDir + "Source/softdelay.c", "// mine\r\n");

        Open(Content({"TaskA"}, {}));
        Show("demo", projDir);
        window->SetLanguage(language);
        ScriptedPrompt prompt;
        prompt.AnswerMessage(QMessageBox::Yes); // the folder exists: go on
        page->Form()->btnGenerate->click();
        // Set back before anything can return, so the other tests keep finding their Chinese
        // texts.
        window->SetLanguage(0);
        // A question that was not asked or a notice that did not appear gives a plain text, which
        // fails the comparison and avoids reading through a null pointer.
        if (!prompt.AllUsed() || !TrayMessageDlg::Current())
            return QStringLiteral("no notice");
        return TrayMessageDlg::Current()->Text();
    };
    // Takes the last backup by name, because the second call may leave another one beside the
    // first and the notice names that of its own run.
    const auto backupOf = [&](const QString &file) {
        const QFileInfo info(projDir + file);
        const QStringList names = QDir(info.absolutePath() + "/.backup").entryList({info.fileName() + ".*.bak"});
        return names.isEmpty() ? QString("none") : info.absolutePath() + "/.backup/" + names.last();
    };
    QString text = notice(0);
    QCOMPARE(text.split('\n'),
             (QStringList{"gcc代码生成已完成: " + projDir,
                          "用户代码块 TaskB (Source/main.c) 已不再生成，原文件已备份为: " + backupOf("Source/main.c"),
                          "文件 " + projDir + "Source/softdelay.c 与模板不同，已被替换，原文件已备份为: "
                              + backupOf("Source/softdelay.c")}));
    text = notice(1);
    const QStringList lines = text.split('\n');
    // The first line, which reports the completed generation, is skipped; the English check is
    // about the two lines on the user's files.
    QCOMPARE(lines.mid(1),
             (QStringList{"User code blocks TaskB (Source/main.c) are no longer generated; the previous file is kept as "
                              + backupOf("Source/main.c"),
                          projDir + "Source/softdelay.c differed from its template and was replaced; the previous file "
                                    "is kept as " + backupOf("Source/softdelay.c")}));
}

void TstGenerationRun::errorBoxInEnglish()
{
    QTemporaryDir parent;
    const QString makefile = window->GetCurrentMcu()->GetTemplateDirPath() + "gcc/makefile";
    QVERIFY(QFile::rename(makefile, makefile + ".off"));
    Show("demo", parent.filePath("proj"));
    window->SetLanguage(1);
    ScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::Ok);
    page->Form()->btnGenerate->click();
    window->SetLanguage(0);
    // Language and makefile are restored before the comparison, so a failure here does not spread
    // to the tests that use the same template.
    QFile::rename(makefile + ".off", makefile);
    QCOMPARE(prompt.MessageTexts(), QStringList{"The project template is incomplete; missing: " + makefile});
}

void TstGenerationRun::goldenProjects_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("files");
    // Each file is compared with a golden file named after the configuration and the file without
    // its folder: "middleware" and "Source/main.c" give "middleware_main.c".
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
    // The remark on the first pin holds non-ASCII text, so the comparison also covers how such
    // text reaches the generated code.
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
        // The tasks differ in priority (2 and 1) and stack size (128 and 96), so swapped tasks or
        // fields would show in the golden files.
        rtos.tasks << TaskConfig{QStringLiteral("TaskA"), 2, 128} << TaskConfig{QStringLiteral("TaskB"), 1, 96};
        content.midwares << kfifo << rtos;
    } else {
        content.midwares << midware("PLATFORM");
    }
    Open(content);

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
        // With no golden file to compare, the output is saved under the golden file's name and the
        // loop goes on. One run thus yields all the candidates, and the check after the loop still
        // fails the test.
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
    // Disabling the box must not clear it, so the user's choice is still there when the platform
    // option is switched off again.
    QVERIFY(ui->checkCopyLib->isChecked());
    ui->checkPlatform->setChecked(false);
    QVERIFY(ui->checkCopyLib->isEnabled() && ui->checkCopyProj->isEnabled() && ui->checkExample->isEnabled());
}

void TstGenerationRun::directoryUrl()
{
    QCOMPARE(FormGenerate::DirectoryUrl("/tmp/my proj/").toString(), QStringLiteral("file:///tmp/my proj/"));
    // In a URL parsed from text, "#" starts a fragment and would cut the path to "/tmp/a". The
    // path has to come back from the URL whole.
    QVERIFY(FormGenerate::DirectoryUrl("/tmp/a#b").isLocalFile());
    QCOMPARE(FormGenerate::DirectoryUrl("/tmp/a#b").toLocalFile(), QStringLiteral("/tmp/a#b"));
}

// The moc output is included below because a class with Q_OBJECT is defined in this source file
// and not in a header.
PW_TEST_MAIN(TstGenerationRun)
#include "tst_generationrun.moc"
