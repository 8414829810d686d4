#pragma once

#include <QApplication>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QtTest>

#include <functional>

namespace PwTest {

// Pins what results may not depend on: a private HOME and settings file, the offscreen
// platform, a fixed hash seed and a known font. Called before the application object exists.
void PrepareEnvironment();
// After the application object exists.
void PrepareApplication();
// Folder for PNGs and other files a person may look at after the run.
QString OutputDir();
// Lets pending layouts run (tool bars re-lay out their texts after a language switch) before a
// picture is taken.
void SettleLayouts();
// Every file below root (hidden ones included) with its modification time, keyed by the path
// relative to root.
QMap<QString, QDateTime> FileTimes(const QString &root);
// Sets every file below root an hour back and returns FileTimes: a file written again afterwards
// shows a newer time even within the same second.
QMap<QString, QDateTime> AgeFiles(const QString &root);
// Runs body in a forked child whose file-size limit is bytes (SIGXFSZ ignored, so writes past it
// fail with EFBIG: the way to make a write fail when tests run as root) and returns the child's
// exit code, which is body's result; -1 when the child could not be run or did not exit.
int ExitCodeWithFileLimit(qint64 bytes, const std::function<int()> &body);
// Runs body in a forked child that has given up root (when it had it), so that file permissions
// apply to it, and returns the child's exit code as above; 125 when root could not be given up.
int ExitCodeUnprivileged(const std::function<int()> &body);

// What a server on the loopback port did with one request sent over a plain socket.
enum class Exchange {
    Answered = 0,       // bytes came back
    ClosedUnanswered,   // the server closed the connection without sending a byte
    NotConnected,       // no connection (or no socket of that family here)
    TimedOut,           // nothing within five seconds
};
// Connects to 127.0.0.1:port, as IPv4 or (`mapped`) from an IPv6 socket through the IPv4-mapped
// address, sends the request and waits for what comes back. Only system calls, so that a forked
// child of a threaded test may run it; returns the outcome as an int for an exit code.
int LoopbackExchange(quint16 port, const char *request, bool mapped = false);

} // namespace PwTest

// QFINDTESTDATA looks beside the test's source. The compiler may have been handed relative paths
// (a shared compiler cache rewrites them), which QtTest would resolve against the top build
// folder; the folder the build names is absolute.
#ifdef PW_TEST_SOURCE_DIR
#define PW_SET_MAIN_SOURCE_PATH QTest::setMainSourcePath(PW_TEST_SOURCE_DIR "/main.cpp");
#else
#define PW_SET_MAIN_SOURCE_PATH QTEST_SET_MAIN_SOURCE_PATH
#endif

// Like QTEST_MAIN, through the shared environment set-up.
#define PW_TEST_MAIN(TestObject)                                                                                       \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        PwTest::PrepareEnvironment();                                                                                  \
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        QApplication app(argc, argv);                                                                                  \
        PwTest::PrepareApplication();                                                                                  \
        TestObject tc;                                                                                                 \
        PW_SET_MAIN_SOURCE_PATH                                                                                        \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }

// For tests that need no widgets.
#define PW_TEST_CORE_MAIN(TestObject)                                                                                  \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        PwTest::PrepareEnvironment();                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        TestObject tc;                                                                                                 \
        PW_SET_MAIN_SOURCE_PATH                                                                                        \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
