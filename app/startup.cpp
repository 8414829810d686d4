/*
 * Reads the command line, picks Qt's platform for a run without a display, and carries Qt's
 * messages to the log and to standard error. LogMessageHandler hands a message to RazAruz first
 * and then echoes it. The echo may block until LetStderrEchoDrop is called; after that, outside
 * Windows, it writes what standard error takes at once and counts the rest under g_echoMutex. A
 * run of losses is logged when it begins and again, with totals, when a message gets through whole
 * or ReportDroppedEcho runs.
 */
#include "app/startup.h"

#include "razaruz.h"

#include <QByteArray>
#include <QDir>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

StartupOptions ParseStartupArgs(const QStringList &args)
{
    static const QString portPrefix = QStringLiteral("--mcp-port=");
    static const QString projectPrefix = QStringLiteral("--project=");

    StartupOptions options;
    for (const QString &arg : args) {
        if (arg.startsWith(portPrefix)) {
            bool ok = false;
            const int port = arg.mid(portPrefix.size()).toInt(&ok, 10);
            // A bad value also cancels an earlier good one: "--mcp-port=8080 --mcp-port=abc" ends
            // with 0.
            options.mcpPort = ok && port >= 1 && port <= 65535 ? port : 0;
        } else if (arg.startsWith(projectPrefix)) {
            options.projectPath = arg.mid(projectPrefix.size());
        } else if (arg == QLatin1String("--headless")) {
            options.headless = true;
        } else if (arg == QLatin1String("--no-recent")) {
            options.noRecent = true;
        } else if (arg == QLatin1String("--minimized")) {
            options.minimized = true;
        } else if (arg.startsWith(QLatin1Char('-'))) {
            // Unknown options are skipped so that they are not taken for a project path by the
            // branch below.
            continue;
        } else {
            options.projectPath = arg;
        }
    }
    return options;
}

QString AbsolutePathAsGiven(const QString &path)
{
    // Works on the text alone: the file need not exist, and an absolute path comes back unchanged.
    return QDir::current().absoluteFilePath(path);
}

// Scans the raw argv because ChooseHeadlessPlatform needs the answer before Qt has an application
// object to ask.
bool HasHeadlessArg(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], "--headless") == 0)
            return true;
    }
    return false;
}

void ChooseHeadlessPlatform(int argc, char **argv)
{
#ifndef Q_OS_WIN
    // Qt itself treats an empty QT_QPA_PLATFORM as unset, so only a non-empty one is a choice.
    if (!HasHeadlessArg(argc, argv) || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // Either an X11 or a Wayland display is enough to leave the choice of platform to Qt.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
}

namespace {

bool StderrIsConsole()
{
    // The console is asked once, by whichever thread logs first; the answer then holds for the
    // whole run.
    static std::once_flag once;
    static bool console = false;
    std::call_once(once, [] {
#ifdef Q_OS_WIN
        DWORD mode = 0;
        // GetConsoleMode fails on a handle that is no console, such as a file or a pipe, and that
        // failure is the test.
        console = GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
#else
        console = isatty(STDERR_FILENO) != 0;
#endif
    });
    return console;
}

int LevelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return RazAruz::Debug;
    case QtInfoMsg:
        return RazAruz::Info;
    case QtWarningMsg:
        return RazAruz::Warning;
    case QtCriticalMsg:
        return RazAruz::Critical;
    case QtFatalMsg:
        return RazAruz::Fatal;
    }
    // Reached just for a value outside the enumeration; the switch has no default, so compilers
    // can warn about an unhandled type.
    return RazAruz::Info;
}

std::atomic<bool> g_echoMayDrop{false};
std::mutex g_echoMutex;
// The current run of echoes standard error did not take; guarded by g_echoMutex.
qint64 g_droppedLines = 0;
qint64 g_droppedBytes = 0;

// The caller holds g_echoMutex. Clearing the counters ends the run, so the next loss is announced
// afresh.
void ReportDroppedLocked()
{
    if (g_droppedLines == 0)
        return;
    RazAruz::Instance()->AddLog(RazAruz::Warning,
                                QStringLiteral("standard error dropped %1 messages (%2 bytes) of the log's echo")
                                    .arg(g_droppedLines)
                                    .arg(g_droppedBytes));
    g_droppedLines = 0;
    g_droppedBytes = 0;
}

// Writes what standard error takes at once; returns the bytes written.
qint64 WriteWithoutWaiting(const QByteArray &bytes)
{
#ifdef Q_OS_WIN
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    return bytes.size();
#else
    qint64 done = 0;
    while (done < bytes.size()) {
        pollfd ready{STDERR_FILENO, POLLOUT, 0};
        // The zero timeout makes poll return at once; a reader that has gone away or a closed
        // descriptor ends the attempt like a full pipe does.
        if (::poll(&ready, 1, 0) != 1 || (ready.revents & (POLLERR | POLLHUP | POLLNVAL))
            || !(ready.revents & POLLOUT))
            break;
        // A pipe that polls writable takes PIPE_BUF bytes whole, so this write never waits.
        const size_t chunk = size_t(qMin<qint64>(bytes.size() - done, PIPE_BUF));
        const ssize_t written = ::write(STDERR_FILENO, bytes.constData() + done, chunk);
        // A signal interrupted the write before it took a byte, so the same chunk is polled for
        // and tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += written;
    }
    return done;
#endif
}

void EchoToStderr(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(g_echoMutex);
    if (!g_echoMayDrop) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
        return;
    }
    const qint64 written = WriteWithoutWaiting(bytes);
    // A message cut short counts as one dropped line with its missing bytes: 40 of 100 bytes
    // written adds 1 line and 60 bytes.
    if (written < bytes.size()) {
        // Zero lines marks the start of a run, so the notice is logged once and not for each lost
        // message.
        if (g_droppedLines == 0)
            RazAruz::Instance()->AddLog(RazAruz::Warning,
                                        QStringLiteral("standard error takes no more: its echo of the log is dropped until it drains"));
        ++g_droppedLines;
        g_droppedBytes += bytes.size() - written;
    } else {
        ReportDroppedLocked();
    }
}

} // namespace

void LetStderrEchoDrop()
{
    g_echoMayDrop = true;
}

void ReportDroppedEcho()
{
    std::lock_guard<std::mutex> lock(g_echoMutex);
    ReportDroppedLocked();
}

void LogMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context);
    RazAruz::Instance()->AddLog(LevelOf(type), message);
    // The log already has the message, so a dropped echo loses nothing there. A console gets the
    // local encoding, a file or pipe gets UTF-8.
    EchoToStderr((StderrIsConsole() ? message.toLocal8Bit() : message.toUtf8()) + '\n');
}
