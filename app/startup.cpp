#include "app/startup.h"

#include "razaruz.h"

#include <QByteArray>

#include <cstdio>
#include <cstring>
#include <mutex>

#ifdef Q_OS_WIN
#include <windows.h>
#else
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
            continue;
        } else {
            options.projectPath = arg;
        }
    }
    return options;
}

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
    static std::once_flag once;
    static bool console = false;
    std::call_once(once, [] {
#ifdef Q_OS_WIN
        DWORD mode = 0;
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
    return RazAruz::Info;
}

} // namespace

void LogMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context);
    RazAruz::Instance()->AddLog(LevelOf(type), message);
    const QByteArray bytes = (StderrIsConsole() ? message.toLocal8Bit() : message.toUtf8()) + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
