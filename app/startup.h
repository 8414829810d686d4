#pragma once

// Pieces of program start-up that main uses and the tests drive directly.

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct StartupOptions
{
    int mcpPort = 0; // 0: none given (the settings port is used)
    QString projectPath;
    bool headless = false;
    bool noRecent = false;
    bool minimized = false;
};

// The command line after the program name. A later port or path overrides an earlier one;
// a port that is no number or lies outside 1..65535 counts as not given.
StartupOptions ParseStartupArgs(const QStringList &args);

// An absolute path for a path the user gave, relative ones taken from the working directory.
// Never folded: the system resolves a symbolic link before "..", so "lnk/../p" folded to "p" may
// name another file than the one the system opens.
QString AbsolutePathAsGiven(const QString &path);

// True when one argument after the program name is exactly "--headless".
bool HasHeadlessArg(int argc, char **argv);

// With "--headless" and no platform chosen and no display, the offscreen platform is used, so
// the program runs on a server. Must run before the application object exists.
void ChooseHeadlessPlatform(int argc, char **argv);

// From here on the echo to standard error never waits: what the pipe cannot take at once is
// dropped, and the log notes how much. Called once the headless handshake line is out.
void LetStderrEchoDrop();
// Logs the echo dropped since standard error last took one (at exit).
void ReportDroppedEcho();

// Forwards every Qt message to the log and echoes it to standard error.
void LogMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
