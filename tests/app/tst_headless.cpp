// The real program as a process in headless mode: the port handshake, MCP on that port,
// start-up that never waits on a dialog, and the end of the process.

#include "chipmodel.h"

#include "pwtest.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the program named by PW_PINWRIGHT_EXE as a child process and checks it from outside: by its
// standard error, by JSON-RPC lines over loopback TCP, and by the settings, projects and logs it
// leaves in a temporary directory. init() and cleanup() give each test its own directory and
// process object. StartProgram() must see the port line before a test connects; after that
// CallTool() builds on Request(), and Request() on RequestLine(), with one request outstanding at
// a time. The stderr test spawns its child by hand, because it has to control when the pipe is
// read.
extern char **environ;

namespace {

// Listening on port 0 lets the system pick an unused port. The probe closes when the function
// returns, which leaves the number for the child to bind. The result is 0 if no port could be had.
int FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

class TstHeadless : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void servesMcpOnGivenPort();
    void disabledServerReportsPortZero();
    void missingProjectDoesNotBlock();
    void runsWithoutDisplay_data();
    void runsWithoutDisplay();
    void relativeProjectOpensAndIsRecentAbsolute();
    void keepsAnsweringWhenStderrIsNotRead();
    void unfinishedAutoLoadIsNotRetried();
    void shutdownAnswersThenEnds_data();
    void shutdownAnswersThenEnds();
    void generateKeepsInjectedCode();
    void otherUsersAreClosedUnanswered();
    void hostileFilesAndArgumentsAreAnswered();

private:
    // Starts the program; true once the handshake line arrived, its port in *port.
    bool StartProgram(const QStringList &args, int *port, const QProcessEnvironment &env);
    // The headless program on a free port with the test's settings, and socket connected to it.
    bool StartAndConnect(QTcpSocket &socket);
    QJsonObject Request(QTcpSocket &socket, const QJsonObject &request);
    // One request line as given, for JSON a QJsonDocument cannot write (a lone surrogate escape).
    QJsonObject RequestLine(QTcpSocket &socket, const QByteArray &line);
    // A tools/call; the result object its text carries, or {"error": ...}.
    QJsonObject CallTool(QTcpSocket &socket, const QString &tool, const QJsonObject &args);

    QTemporaryDir *dir = nullptr;
    QProcess *process = nullptr;
    // Standard error of the child gathered so far in this test. StartProgram() appends to it and
    // never clears it, so a test that starts the program more than once must clear it between
    // starts if it looks for text from one start only. It also serves as the failure message of
    // many checks.
    QByteArray err;
};

void TstHeadless::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    process = new QProcess;
    err.clear();
}

void TstHeadless::cleanup()
{
    // Still running here means that the test stopped early at a failed check. The child is killed
    // and waited for before its working directory is removed.
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
    }
    delete process;
    process = nullptr;
    delete dir;
    dir = nullptr;
}

// Polls standard error until the port line is complete, for at most 20 seconds after the start. It
// gives false when the variable for the executable is unset, the start fails, the program ends
// without the line, or time runs out; *port is then left as it was.
bool TstHeadless::StartProgram(const QStringList &args, int *port, const QProcessEnvironment &env)
{
    const QString exe = qEnvironmentVariable("PW_PINWRIGHT_EXE");
    if (exe.isEmpty()) {
        qWarning("PW_PINWRIGHT_EXE is not set");
        return false;
    }
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(dir->path());
    process->start(exe, args);
    if (!process->waitForStarted(10000))
        return false;
    // The closing newline is part of the pattern because output can arrive in pieces:
    // "MCP_PORT=91" may be the first half of "MCP_PORT=9125" and must not be taken as port 91. The
    // match is tried on everything gathered so far, so the line may be split between two reads.
    static const QRegularExpression line(QStringLiteral("(?:^|\\n)MCP_PORT=(\\d+)\\n"));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        // Waiting also makes QProcess take in the child's output, as no event loop runs in this
        // function. The short limit lets the loop look at the timer and the process state again.
        process->waitForReadyRead(200);
        err += process->readAllStandardError();
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(err));
        if (m.hasMatch()) {
            *port = m.captured(1).toInt();
            return true;
        }
        // Tested after the match, so a program that wrote its port line and then ended still
        // counts as started.
        if (process->state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

QJsonObject TstHeadless::Request(QTcpSocket &socket, const QJsonObject &request)
{
    return RequestLine(socket, QJsonDocument(request).toJson(QJsonDocument::Compact));
}

// A newline ends each message in both directions. Reading stops at the first complete line or
// after 10 seconds, and whatever was read beyond that line is thrown away, so a second request
// must not be sent before the first is answered. On a timeout the result is an empty object, and a
// caller that checks an id or a success flag then fails instead of hanging.
QJsonObject TstHeadless::RequestLine(QTcpSocket &socket, const QByteArray &line)
{
    socket.write(line + '\n');
    QByteArray data;
    QElapsedTimer timer;
    timer.start();
    while (!data.contains('\n') && timer.elapsed() < 10000) {
        socket.waitForReadyRead(200);
        data += socket.readAll();
    }
    return QJsonDocument::fromJson(data.left(data.indexOf('\n'))).object();
}

QJsonObject TstHeadless::CallTool(QTcpSocket &socket, const QString &tool, const QJsonObject &args)
{
    // Counts on through the whole run, so each call has an id of its own; the first one sent is
    // 101.
    static int id = 100;
    const QJsonObject answer = Request(socket, QJsonObject{{"jsonrpc", "2.0"},
                                                           {"id", ++id},
                                                           {"method", "tools/call"},
                                                           {"params", QJsonObject{{"name", tool}, {"arguments", args}}}});
    // A protocol error sits at the top level of the answer. It is passed on under the same key, so
    // a caller finds the number at error.code and the text at error.message.
    if (answer.contains("error"))
        return QJsonObject{{"error", answer.value("error")}};
    // The tool's own result is JSON text packed in the first content entry, so it is parsed a
    // second time. A missing level yields an empty value at each step, and in the end an empty
    // object.
    const QString text =
        answer.value("result").toObject().value("content").toArray().at(0).toObject().value("text").toString();
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Keeps the environment of the test run and replaces only the settings path, so the child reads
// and writes the ini file of the test and not the settings of the user.
static QProcessEnvironment ChildEnv(const QString &ini)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PINWRIGHT_INI"), ini);
    return env;
}

bool TstHeadless::StartAndConnect(QTcpSocket &socket)
{
    int port = -1;
    if (!StartProgram({"--headless", "--no-recent", QStringLiteral("--mcp-port=%1").arg(FreePort())}, &port,
                      ChildEnv(dir->filePath("pinwright.ini"))))
        return false;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    if (socket.waitForConnected(5000))
        return true;
    // Added to err because callers print err when this function fails; without it a refused
    // connection would look like a normal start.
    err += "\nno connection to port " + QByteArray::number(port);
    return false;
}

void TstHeadless::servesMcpOnGivenPort()
{
    const int wanted = FreePort();
    QVERIFY(wanted > 0);
    int port = -1;
    QVERIFY2(StartProgram({"--headless", "--no-recent", QStringLiteral("--mcp-port=%1").arg(wanted)}, &port,
                          ChildEnv(dir->filePath("pinwright.ini"))),
             err.constData());
    QCOMPARE(port, wanted);
    // The port is reported twice, in the handshake line and in the log text, and both have to name
    // the port from the command line.
    QVERIFY(err.contains("MCP server started port=" + QByteArray::number(wanted)));

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    QVERIFY(socket.waitForConnected(5000));
    const QJsonObject init = Request(
        socket, QJsonObject{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
                            {"params", QJsonObject{{"protocolVersion", "2025-03-26"},
                                                   {"capabilities", QJsonObject()},
                                                   {"clientInfo", QJsonObject{{"name", "tst"}, {"version", "1"}}}}}});
    QCOMPARE(init.value("id").toInt(), 1);
    QVERIFY2(init.value("result").isObject(), QJsonDocument(init).toJson().constData());
    QCOMPARE(init.value("result").toObject().value("serverInfo").toObject().value("name").toString(),
             QStringLiteral("pinwright"));
    // The same version text as the window title and About.
    QCOMPARE(init.value("result").toObject().value("serverInfo").toObject().value("version").toString(),
             QStringLiteral("v1.0.8"));

    // Tool names are compared with their letter case: this one is unknown.
    socket.write(QJsonDocument(QJsonObject{{"jsonrpc", "2.0"}, {"method", "notifications/initialized"}})
                     .toJson(QJsonDocument::Compact)
                 + '\n');
    // The notification just sent has no id, so JSON-RPC allows no answer to it. Request() takes
    // the first line that arrives; an answer to the notification would be read here and fail the
    // comparison with "c1". The id is a string this time and has to come back as one.
    const QJsonObject call = Request(socket, QJsonObject{{"jsonrpc", "2.0"},
                                                         {"id", "c1"},
                                                         {"method", "tools/call"},
                                                         {"params", QJsonObject{{"name", "Load-Project"},
                                                                                {"arguments", QJsonObject()}}}});
    QCOMPARE(call.value("id").toString(), QStringLiteral("c1"));
    // The JSON-RPC code for a method that is not found, used here for an unknown tool name.
    QCOMPARE(call.value("error").toObject().value("code").toInt(), -32601);
    QCOMPARE(call.value("error").toObject().value("message").toString(), QStringLiteral("Unknown tool: Load-Project"));

    process->terminate();
    QVERIFY(process->waitForFinished(10000));
}

void TstHeadless::disabledServerReportsPortZero()
{
    const QString ini = dir->filePath("pinwright.ini");
    {
        // The braces close the file, and so write it out, before the program starts and reads it.
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[MCP]\nENA=0\nPORT=9125\n");
    }
    int port = -1;
    QVERIFY2(StartProgram({"--headless", "--no-recent"}, &port, ChildEnv(ini)), err.constData());
    // Port 0 in the handshake means that no server runs. The line is still written, so a launcher
    // waiting for it does not hang, and the configured 9125 is not reported.
    QCOMPARE(port, 0);
    // Still running: a headless program without a server keeps going until it is ended.
    QVERIFY(!process->waitForFinished(300));
    process->terminate();
    QVERIFY(process->waitForFinished(10000));
}

void TstHeadless::missingProjectDoesNotBlock()
{
    const int wanted = FreePort();
    int port = -1;
    QVERIFY2(StartProgram({"--headless", "--project=missing/none.pinproj", QStringLiteral("--mcp-port=%1").arg(wanted)},
                          &port, ChildEnv(dir->filePath("pinwright.ini"))),
             err.constData());
    // Getting this far is the main point: the port line arrives although the project cannot be
    // opened, so nothing waited for someone to close a message box.
    QCOMPARE(port, wanted);
    const QString text = QString::fromUtf8(err);
    QVERIFY2(text.contains(QStringLiteral("打开项目配置文件失败！")), err.constData());
    // The relative path was made absolute against the working directory before opening.
    QVERIFY2(text.contains(QDir(dir->path()).filePath("missing/none.pinproj")), err.constData());
    process->terminate();
    QVERIFY(process->waitForFinished(10000));
}

void TstHeadless::runsWithoutDisplay_data()
{
    QTest::addColumn<bool>("emptyPlatformVariable");
    QTest::newRow("no platform variable") << false;
    QTest::newRow("empty platform variable, guards the abort without display") << true;
}

void TstHeadless::runsWithoutDisplay()
{
    QFETCH(bool, emptyPlatformVariable);
    QProcessEnvironment env = ChildEnv(dir->filePath("pinwright.ini"));
    // The test run may itself have set a platform, which the child would inherit. It is removed
    // along with both display variables, so the program has to manage without them. An empty
    // variable is a separate case, since it is set and yet names no platform.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (emptyPlatformVariable)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString());
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const int wanted = FreePort();
    int port = -1;
    QVERIFY2(StartProgram({"--headless", "--no-recent", QStringLiteral("--mcp-port=%1").arg(wanted)}, &port, env),
             err.constData());
    QCOMPARE(port, wanted);
    process->terminate();
    QVERIFY(process->waitForFinished(10000));
}

void TstHeadless::relativeProjectOpensAndIsRecentAbsolute()
{
    // The names come from the program's own database, so the small project file below refers to an
    // MCU that exists and can be loaded.
    QList<SeriesModel *> serieses;
    SeriesModel::LoadSerieses(serieses);
    QVERIFY(!serieses.isEmpty() && !serieses.first()->mcus.isEmpty());
    const QString series = serieses.first()->name;
    const QString mcu = serieses.first()->mcus.first()->name;

    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("sub")));
    {
        QFile f(dir->filePath(QStringLiteral("sub/p.pinproj")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<pinwright><mcu series=\"%1\" name=\"%2\"/></pinwright>\n")
                    .arg(series, mcu)
                    .toUtf8());
    }
    const QString ini = dir->filePath(QStringLiteral("pinwright.ini"));
    int port = -1;
    QVERIFY2(StartProgram({"--headless", "sub/p.pinproj", QStringLiteral("--mcp-port=%1").arg(FreePort())}, &port,
                          ChildEnv(ini)),
             err.constData());
    QVERIFY2(!err.contains("打开项目配置文件失败"), err.constData());
    // Read while the program is still running, so the entry must be in the ini file by the time
    // the port line is out and does not depend on an orderly exit. Exactly one entry is expected,
    // with the directory put before "sub/p.pinproj".
    const QStringList recent = QSettings(ini, QSettings::IniFormat).value(QStringLiteral("RECENT/PROJECTS")).toStringList();
    QCOMPARE(recent, QStringList{QDir(dir->path()).filePath(QStringLiteral("sub/p.pinproj"))});
    process->terminate();
    QVERIFY(process->waitForFinished(10000));
}

// A launcher that reads standard error up to the port line and then leaves the pipe alone.
void TstHeadless::keepsAnsweringWhenStderrIsNotRead()
{
    // The pipe is made by hand so that the test alone decides when its read end is emptied.
    int fds[2];
    QVERIFY(::pipe(fds) == 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order added: the write end must become standard error
    // before the original descriptor is closed. Standard output goes to /dev/null, so the pipe
    // carries standard error alone.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray exe = qgetenv("PW_PINWRIGHT_EXE");
    const QByteArray portArg = "--mcp-port=" + QByteArray::number(FreePort());
    char *argv[] = {const_cast<char *>(exe.constData()), const_cast<char *>("--headless"),
                    const_cast<char *>("--no-recent"), const_cast<char *>(portArg.constData()), nullptr};
    // The two variables of the test come first, and inherited entries with the same names are left
    // out below, so neither name occurs twice in the child's environment.
    QList<QByteArray> envText{"PINWRIGHT_INI=" + dir->filePath("pinwright.ini").toUtf8(),
                              "XDG_DATA_HOME=" + dir->filePath("data").toUtf8()};
    for (char **e = environ; *e; ++e) {
        if (!QByteArray(*e).startsWith("PINWRIGHT_INI=") && !QByteArray(*e).startsWith("XDG_DATA_HOME="))
            envText.append(*e);
    }
    // Holds bare pointers into the byte arrays of envText, so envText must not change or go away
    // before posix_spawn() has run. The list ends with a null pointer, as the call requires.
    QVector<char *> envp;
    for (QByteArray &entry : envText)
        envp.append(entry.data());
    envp.append(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // posix_spawn() returns an error number, not -1, and 0 means success. The parent has closed
    // its own write end by now; if it kept it, a read from the pipe would block for good after the
    // death of the child instead of reporting the end of the data.
    QCOMPARE(spawned, 0);
    // The check macros return from the function on failure, and cleanup() knows only the QProcess
    // member, which this test never starts. The destructor therefore ends the child, collects its
    // exit status and closes the read end on every way out from here.
    struct Reap
    {
        pid_t pid;
        int fd;
        ~Reap()
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            ::close(fd);
        }
    } reap{pid, fds[0]};

    QByteArray head;
    static const QRegularExpression line(QStringLiteral("MCP_PORT=(\\d+)\\n"));
    QRegularExpressionMatch m;
    while (!(m = line.match(QString::fromUtf8(head))).hasMatch()) {
        char buffer[4096];
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        // Zero means that the child closed the pipe, usually by ending, before the port line was
        // complete. What it had written by then is the failure message.
        QVERIFY2(got > 0, head.constData());
        head.append(buffer, int(got));
    }
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(m.captured(1).toInt()));
    QVERIFY(socket.waitForConnected(5000));
    // Each failing call echoes two warnings: far more than the pipe holds.
    const QJsonObject call{{"jsonrpc", "2.0"}, {"method", "tools/call"},
                           {"params", QJsonObject{{"name", "no_such_tool"}, {"arguments", QJsonObject()}}}};
    // 3000 calls make 6000 warnings. A Linux pipe holds 64 KiB by default, so about 11 bytes for
    // each warning would already fill it. A program that blocked on writing to standard error
    // would stop answering at that point.
    for (int i = 0; i < 3000; ++i) {
        QJsonObject numbered = call;
        numbered.insert("id", i);
        const QJsonObject answer = Request(socket, numbered);
        // The default of -1 matters for the first call: an answer that never came is an empty
        // object, and with the usual default of 0 it would pass for id 0.
        QVERIFY2(answer.value("id").toInt(-1) == i, qPrintable(QStringLiteral("no answer to call %1").arg(i)));
    }
    // Once the pipe drains, the log says how much of its echo was dropped.
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    // Non-blocking by now, so the read fails once the pipe is empty and the loop ends. A blocking
    // read would wait there, since the child is alive and still holds the write end.
    char buffer[65536];
    while (::read(fds[0], buffer, sizeof buffer) > 0) {
    }
    // One more failing call gives the program something to log now that the pipe has room, so the
    // count of dropped messages can be written before the log file is read.
    QJsonObject last = call;
    last.insert("id", 3000);
    QCOMPARE(Request(socket, last).value("id").toInt(), 3000);
    // The log lies below XDG_DATA_HOME, which this test pointed into its own directory; the search
    // is recursive, so the folder names in between do not matter.
    QDirIterator logs(dir->filePath("data"), {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(logs.hasNext());
    QFile log(logs.next());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY2(text.contains("its echo of the log is dropped until it drains"), qPrintable(text.right(2000)));
    static const QRegularExpression note(QStringLiteral("standard error dropped (\\d+) messages \\((\\d+) bytes\\)"));
    const QRegularExpressionMatch dropped = note.match(text);
    QVERIFY2(dropped.hasMatch() && dropped.captured(1).toInt() > 0, qPrintable(text.right(2000)));
}

void TstHeadless::unfinishedAutoLoadIsNotRetried()
{
    const QString project = dir->filePath(QStringLiteral("broken.pinproj"));
    {
        QFile f(project);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Not well-formed, as the mcu element is never closed, so loading must fail.
        f.write("<pinwright><mcu></pinwright>");
    }
    const QString ini = dir->filePath(QStringLiteral("pinwright.ini"));
    // The temporary settings object writes its value to the file when it is destroyed at the end
    // of this statement, before the program starts.
    QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("RECENT/PROJECTS"), QStringList{project});
    const QString exe = qEnvironmentVariable("PW_PINWRIGHT_EXE");

    // A start with a window auto-loads the project and waits in its failure box: it dies there,
    // as a start that crashes while loading would.
    process->setProcessEnvironment(ChildEnv(ini));
    process->setWorkingDirectory(dir->path());
    process->start(exe, {QStringLiteral("--mcp-port=%1").arg(FreePort())});
    QVERIFY(process->waitForStarted(10000));
    // Does not use StartProgram(), which would return at the port line; what matters here is the
    // failure message of the load. The condition gathers standard error itself and is tried again
    // for up to 20 seconds.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     process->waitForReadyRead(100);
                     err += process->readAllStandardError();
                     return err.contains("打开工程文件失败");
                 },
                 20000),
             err.constData());
    // A kill cannot be caught, so the program has no chance to tidy its settings, and the record
    // of a load in progress stays in the ini file for the next start to find.
    process->kill();
    QVERIFY(process->waitForFinished(10000));

    // The next start does not try it, says so, and keeps it in the recent list.
    err.clear();
    int port = -1;
    QVERIFY2(StartProgram({"--headless", QStringLiteral("--mcp-port=%1").arg(FreePort())}, &port, ChildEnv(ini)),
             err.constData());
    QVERIFY2(err.contains(QStringLiteral("上次启动时自动加载最近工程未能完成，本次不再自动加载：\n%1").arg(project).toUtf8()),
             err.constData());
    QVERIFY2(!err.contains("打开工程文件失败"), err.constData());
    process->terminate();
    QVERIFY(process->waitForFinished(10000));
    QSettings after(ini, QSettings::IniFormat);
    // Skipping the load keeps the project in the list but clears the mark, and that is why the
    // third start tries the project again.
    QCOMPARE(after.value(QStringLiteral("RECENT/PROJECTS")).toStringList(), QStringList{project});
    QCOMPARE(after.value(QStringLiteral("RECENT/AUTOLOADING")).toString(), QString());

    // The start after that tries it again, and a load that finishes leaves no mark.
    err.clear();
    QVERIFY2(StartProgram({"--headless", QStringLiteral("--mcp-port=%1").arg(FreePort())}, &port, ChildEnv(ini)),
             err.constData());
    QVERIFY2(err.contains("打开工程文件失败"), err.constData());
    process->terminate();
    QVERIFY(process->waitForFinished(10000));
    // A load that ends in an error counts as finished too: the third start fails on the same file
    // and still leaves no mark.
    QCOMPARE(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("RECENT/AUTOLOADING")).toString(), QString());
}

void TstHeadless::shutdownAnswersThenEnds_data()
{
    // args is sent as it stands; saves is what the program has to make of it. Only a plain false
    // skips the saving.
    QTest::addColumn<QJsonObject>("args");
    QTest::addColumn<bool>("saves");
    QTest::newRow("save true") << QJsonObject{{"save", true}} << true;
    QTest::newRow("save false writes nothing") << QJsonObject{{"save", false}} << false;
    QTest::newRow("save absent") << QJsonObject() << true;
    QTest::newRow("save not a boolean reads as true, guards the unsaved exit") << QJsonObject{{"save", "yes"}} << true;
}

void TstHeadless::shutdownAnswersThenEnds()
{
    QFETCH(QJsonObject, args);
    QFETCH(bool, saves);
    QTcpSocket socket;
    QVERIFY2(StartAndConnect(socket), err.constData());

    const QString project = dir->filePath("proj/p.pinproj");
    const QJsonObject created = CallTool(
        socket, "new-project", {{"seriesName", "zqv3m41x"}, {"mcuName", "ZQV3M410F6P7"}, {"path", project}});
    QVERIFY2(created.value("success").toBool(), QJsonDocument(created).toJson().constData());
    // Changed in memory only: what shutdown saves, or leaves.
    const QJsonObject applied = CallTool(socket, "apply-config", {{"patch", QJsonObject{{"edit", QJsonObject{{"link", 2}}}}}});
    QVERIFY2(applied.value("applied").toBool(), QJsonDocument(applied).toJson().constData());
    QFile file(project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Proves that the change to link has not reached the file yet. If it had, the later search for
    // link="2" would pass whether shutdown saved or not.
    QVERIFY(before.contains("link=\"0\""));
    // Hidden files are listed too, so a backup or temporary file left by a shutdown without saving
    // would show up in the comparison.
    const QStringList filesBefore = QDir(dir->filePath("proj")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const QJsonObject answer = CallTool(socket, "shutdown", args);
    // The whole object is compared, so a missing or an extra key fails as well. saved and
    // saveSkipped are opposites: a save of false gives saved false and saveSkipped true.
    QCOMPARE(answer, (QJsonObject{{"success", true},
                                  {"message", "Shutting down"},
                                  {"saved", saves},
                                  {"saveSkipped", !saves},
                                  {"saveError", ""}}));
    // The answer came first; then the program ends by itself and the connection closes with
    // nothing more on it.
    QVERIFY(process->waitForFinished(10000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    // The process may be gone before this socket has noticed it, so the state is polled while
    // events are handled.
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 5000);
    QCOMPARE(socket.readAll(), QByteArray());

    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    if (saves) {
        QVERIFY2(after.contains("link=\"2\""), after.constData());
    } else {
        QCOMPARE(after, before);
        QCOMPARE(QDir(dir->filePath("proj")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), filesBefore);
    }
}

// A client's whole round: a new project, a configuration change, the code generated, a block
// filled in, the code generated again with the block kept, and the end.
void TstHeadless::generateKeepsInjectedCode()
{
    // One session carries the whole round, so each step works on the project that the steps before
    // it left in the memory of the program.
    QTcpSocket socket;
    QVERIFY2(StartAndConnect(socket), err.constData());

    // Ends in a slash because the paths expected below are made by appending to it.
    const QString out = dir->filePath("out") + "/";
    const QJsonObject created =
        CallTool(socket, "new-project",
                 {{"seriesName", "zqv3m41x"},
                  {"mcuName", "ZQV3M410F6P7"},
                  {"path", dir->filePath("proj/p.pinproj")},
                  {"gen", QJsonObject{{"projName", "demo"}, {"projDir", out}, {"ide", "keil_v5"}, {"genExample", true}}}});
    QVERIFY2(created.value("success").toBool(), QJsonDocument(created).toJson().constData());
    const QJsonObject applied = CallTool(
        socket, "apply-config",
        {{"patch", QJsonObject{{"periphs", QJsonArray{QJsonObject{{"name", "HAL_UART_0"}, {"activated", true}}}}}}});
    QVERIFY2(applied.value("applied").toBool(), QJsonDocument(applied).toJson().constData());

    const QJsonObject first = CallTool(socket, "generate-code", {});
    QVERIFY2(first.value("success").toBool(), QJsonDocument(first).toJson().constData());
    const QString main = out + "Source/main.c";
    QVERIFY(first.value("generatedFiles").toArray().contains(main));
    QCOMPARE(first.value("projectFiles").toArray(),
             (QJsonArray{out + "keil_v5/demo.uvprojx", out + "keil_v5/demo.uvoptx"}));
    QFile init(out + "Source/hardware_init.c");
    QVERIFY(init.open(QIODevice::ReadOnly));
    // Shows that the peripheral activated by apply-config reached the generated source, and not
    // just the configuration.
    QVERIFY(init.readAll().contains("UART0"));

    // Asks the program again on each use, since injecting code moves the line numbers. An empty
    // object means that the block was not found.
    const auto mainWhile = [&]() {
        for (const QJsonValue &block : CallTool(socket, "list-blocks", {{"file", main}}).value("blocks").toArray()) {
            if (block.toObject().value("name").toString() == "MainWhile")
                return block.toObject();
        }
        return QJsonObject();
    };
    const QJsonObject block = mainWhile();
    QVERIFY2(!block.isEmpty(), err.right(2000).constData());
    const QJsonObject inject{{"file", main}, {"block", "MainWhile"}, {"code", "        user_poll();"}, {"idempotentKey", "poll"}};
    const QJsonObject injected = CallTool(socket, "inject-user-code", inject);
    QVERIFY2(injected.value("applied").toBool(), QJsonDocument(injected).toJson().constData());
    QCOMPARE(injected.value("writtenRange").toObject(),
             (QJsonObject{{"beginLine", block.value("endLine").toInt()}, {"endLine", block.value("endLine").toInt() + 1}}));

    // Generated again: the block comes back with the code, and the same call changes nothing.
    const QJsonObject second = CallTool(socket, "generate-code", {});
    QVERIFY2(second.value("success").toBool(), QJsonDocument(second).toJson().constData());
    QCOMPARE(second.value("removedProjectEntries").toArray(), QJsonArray());
    QFile source(main);
    QVERIFY(source.open(QIODevice::ReadOnly));
    // The key is stored in the source as a comment after the code. It has to survive the new
    // generation together with the code, because the repeated call below is recognised by it. Both
    // lines end in CR LF.
    QVERIFY(source.readAll().contains("        user_poll();\r\n// idempotentKey=poll\r\n"));
    QCOMPARE(mainWhile().value("endLine").toInt(), block.value("endLine").toInt() + 2);
    QCOMPARE(CallTool(socket, "inject-user-code", inject).value("skipped").toBool(), true);

    QCOMPARE(CallTool(socket, "shutdown", {{"save", false}}).value("success").toBool(), true);
    QVERIFY(process->waitForFinished(10000));
    QCOMPARE(process->exitCode(), 0);
}

// Another local user reaches the port but gets nothing: each of its connections is closed before
// a byte is read, the log names it once, and the program's own user is served as before.
void TstHeadless::otherUsersAreClosedUnanswered()
{
    QProcessEnvironment env = ChildEnv(dir->filePath("pinwright.ini"));
    env.insert("XDG_DATA_HOME", dir->filePath("data"));
    int port = -1;
    QVERIFY2(StartProgram({"--headless", "--no-recent", QStringLiteral("--mcp-port=%1").arg(FreePort())}, &port, env),
             err.constData());

    // A shutdown request makes a wrongly served connection plain: the program would end, and the
    // requests of its own user further down would go unanswered.
    const QByteArray shutdown = R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"shutdown","arguments":{}}})"
                                "\n";
    const quint16 at = quint16(port);
    // The function runs in a process that has given up root, and its result comes back as an exit
    // code: 0 when both connections were closed without an answer, 1 when one was not. Two
    // attempts are made so that the log check can tell one message per user from one per
    // connection.
    const int code = PwTest::ExitCodeUnprivileged([at, &shutdown] {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (PwTest::LoopbackExchange(at, shutdown.constData()) != int(PwTest::Exchange::ClosedUnanswered))
                return 1;
        }
        return 0;
    });
    // The helper's code for being unable to change user, kept apart from the codes 0 and 1
    // returned above; the case cannot be tested in such a place and is skipped.
    if (code == 125)
        QSKIP("cannot give up root here");
    QCOMPARE(code, 0);
    QCOMPARE(process->state(), QProcess::Running);

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(port));
    QVERIFY(socket.waitForConnected(5000));
    QCOMPARE(CallTool(socket, "get-status", {}).contains("error"), false);
    QCOMPARE(CallTool(socket, "shutdown", {{"save", false}}).value("success").toBool(), true);
    QVERIFY(process->waitForFinished(10000));

    QDirIterator logs(dir->filePath("data"), {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(logs.hasNext());
    QFile log(logs.next());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // One line for two refused connections. The count for shutdown below is also 1 and belongs to
    // the program's own user, so neither refused request got as far as a tool.
    QCOMPARE(text.count("MCP connection refused: peer uid 65534"), 1);
    QCOMPARE(text.count("MCP call begin tool=shutdown"), 1);
}

// What a client can name that once hung, misled or damaged: a FIFO where the run reads its
// previous files and where a tool reads its file, a NUL in a path, a UTF-8 file holding a NUL,
// and code the file's encoding cannot carry. Every call is answered, and the program goes on.
void TstHeadless::hostileFilesAndArgumentsAreAnswered()
{
    // The calls share one connection and one process, so a call that hung or ended the program
    // would also fail the ones after it.
    QTcpSocket socket;
    QVERIFY2(StartAndConnect(socket), err.constData());

    const QString out = dir->filePath("out") + "/";
    const QString project = dir->filePath("p.pinproj");
    const QJsonObject created = CallTool(socket, "new-project",
                                         {{"seriesName", "zqv3m41x"},
                                          {"mcuName", "ZQV3M410F6P7"},
                                          {"path", project},
                                          {"gen", QJsonObject{{"projName", "demo"}, {"projDir", out}, {"ide", "gcc"}}}});
    QVERIFY2(created.value("success").toBool(), QJsonDocument(created).toJson().constData());

    // A FIFO at the previous main.c: the run reads past it.
    QVERIFY(QDir().mkpath(out + "Source"));
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here. Code that opened the old main.c without looking at its type first would never
    // return.
    QCOMPARE(::mkfifo(QFile::encodeName(out + "Source/main.c").constData(), 0600), 0);
    const QJsonObject generated = CallTool(socket, "generate-code", {});
    const QString generateError = generated.value("error").toObject().value("message").toString();
    // Either outcome will do, a successful run or an error that names the reason. A hang gives an
    // empty object after the timeout of RequestLine(), and that meets neither condition.
    QVERIFY2(generated.value("success").toBool() || generateError.contains("not a regular file"),
             QJsonDocument(generated).toJson().constData());
    QCOMPARE(CallTool(socket, "list-blocks", {{"file", out + "Source/main.c"}}).value("error").toObject().value("message").toString(),
             QStringLiteral("Invalid file: not a regular file: %1").arg(out + "Source/main.c"));

    // A NUL after the name of a project that exists.
    const QJsonObject cut = CallTool(socket, "load-project", {{"path", project + QChar(0) + ".txt"}});
    QCOMPARE(cut.value("error").toObject().value("code").toInt(), -32602);
    QCOMPARE(cut.value("error").toObject().value("message").toString(),
             QStringLiteral("Invalid path: holds the control character U+0000 (character %1)").arg(project.size() + 1));

    // A UTF-8 file holding a NUL stays UTF-8, and takes non-ASCII code as UTF-8.
    const QString source = dir->filePath("nul.c");
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Put together from pieces because a plain C string would end at the NUL.
        file.write(QByteArray("a") + '\0' + "b\n/* USER CODE BEGIN X */\n/* USER CODE END X */\n");
    }
    const QJsonObject injected =
        CallTool(socket, "inject-user-code", {{"file", source}, {"block", "X"}, {"code", QString::fromUtf8("// 初始化")}});
    QCOMPARE(injected.value("encoding").toString(), QStringLiteral("UTF-8"));
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file was written with LF and comes back with CR LF on every line, not only on the
        // new one. The NUL is kept, the three Chinese characters take three bytes each, and no key
        // line follows because the call gave no key.
        QCOMPARE(file.readAll(), QByteArray("a") + '\0' + "b\r\n/* USER CODE BEGIN X */\r\n// \xE5\x88\x9D\xE5\xA7\x8B\xE5\x8C\x96\r\n"
                                                 "/* USER CODE END X */\r\n");
    }

    // A lone surrogate as the client's JSON escapes it: refused, the file unchanged.
    QFile before(source);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray kept = before.readAll();
    before.close();
    const QByteArray lone = R"({"jsonrpc":"2.0","id":7,"method":"tools/call","params":{"name":"inject-user-code",)"
                            R"("arguments":{"file":")" + source.toUtf8() + R"(","block":"X","code":"int y; // \ud800"}}})";
    const QJsonObject refused = RequestLine(socket, lone);
    QCOMPARE(refused.value("error").toObject().value("message").toString(),
             QStringLiteral("ENCODING_MISMATCH: file %1 is UTF-8-encoded but the code to inject contains characters not "
                            "representable in UTF-8; file left unchanged")
                 .arg(source));
    // Opened anew, so the comparison reads the file from its start as it is after the refusal.
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(before.readAll(), kept);

    QCOMPARE(CallTool(socket, "shutdown", {{"save", false}}).value("success").toBool(), true);
    // An orderly end after all these calls shows that none of them left the program stuck.
    QVERIFY(process->waitForFinished(10000));
    QCOMPARE(process->exitCode(), 0);
}

PW_TEST_CORE_MAIN(TstHeadless)
#include "tst_headless.moc"
