/*
 * Gives test programs a repeatable process environment and helpers for files, layouts, child
 * processes and raw sockets. PrepareEnvironment() has to run before the application object,
 * because Qt reads variables such as the platform at start-up, and PrepareApplication() after it,
 * because fonts need the application. The two ExitCode functions fork, alter the child and run the
 * body there, so the file limit or the lost privileges do not reach the test itself;
 * LoopbackExchange() returns an int so that it can serve as such a body.
 */
#include "pwtest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PwTest {

namespace {

void SetDefault(const char *name, const QByteArray &value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace

void PrepareEnvironment()
{
    // Normally set by CTest; a test started by hand still gets a private home.
    if (qEnvironmentVariableIsEmpty("PINWRIGHT_INI")) {
        // An empty PINWRIGHT_INI means nobody prepared the run, so HOME and the XDG folders are
        // replaced too, even when they were set.
        const QByteArray home = QDir::tempPath().toLocal8Bit() + "/pinwright-test-home";
        QDir().mkpath(QString::fromLocal8Bit(home));
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
        qputenv("PINWRIGHT_INI", home + "/pinwright.ini");
    }
    // Every run starts from an empty home and no settings, whatever an earlier run left.
    // Only a home made for tests is wiped, never one a person pointed the test at.
    const QString home = qEnvironmentVariable("HOME");
    if (home.contains(QLatin1String("/testhome/")) || home.endsWith(QLatin1String("/pinwright-test-home"))) {
        QDir(home).removeRecursively();
        const QString ini = qEnvironmentVariable("PINWRIGHT_INI");
        // The added slash keeps /a/home2/p.ini from passing as a file inside /a/home.
        if (ini.startsWith(home + QLatin1Char('/')))
            QFile::remove(ini);
    }
    SetDefault("QT_QPA_PLATFORM", "offscreen");
    SetDefault("QT_HASH_SEED", "0");
    SetDefault("QT_FONT_DPI", "96");
    // Needed again because the wipe above removes the folder itself.
    QDir().mkpath(qEnvironmentVariable("HOME"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Test mode would send QStandardPaths to folders of its own instead of the XDG ones chosen
    // above.
    QStandardPaths::setTestModeEnabled(false);
}

void PrepareApplication()
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    QApplication::setFont(font);
}

QString OutputDir()
{
    QString dir = qEnvironmentVariable("PW_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/pinwright-test-output");
    QDir().mkpath(dir);
    return dir;
}

void SettleLayouts()
{
    // A tool button's new size hint reaches its bar one layout pass later; give it a few.
    for (int pass = 0; pass < 3; ++pass) {
        // Delivers the layout requests of all objects first; processEvents() then handles what
        // those layouts posted, which may be requests for the next pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

QMap<QString, QDateTime> FileTimes(const QString &root)
{
    QMap<QString, QDateTime> times;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        times.insert(QDir(root).relativeFilePath(path), QFileInfo(path).lastModified());
    }
    return times;
}

QMap<QString, QDateTime> AgeFiles(const QString &root)
{
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // ReadWrite opens without truncating, where WriteOnly would empty the file. One that
        // cannot be opened keeps its old time.
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(old, QFileDevice::FileModificationTime);
    }
    // Read back from disk, so the map holds the times as the file system stores them.
    return FileTimes(root);
}

int ExitCodeWithFileLimit(qint64 bytes, const std::function<int()> &body)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Left at its default, the signal would kill the child and the caller would get -1 instead
        // of the body's result.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit;
        limit.rlim_cur = rlim_t(bytes);
        limit.rlim_max = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
        // _exit skips the exit handlers and stdio buffers inherited from the test. Just the low
        // eight bits reach the parent, so a body returning 256 reads as 0.
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

int ExitCodeUnprivileged(const std::function<int()> &body)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The unprivileged user and group most systems have.
        const uid_t nobody = 65534;
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group. A child that was not root runs the body as it is.
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(125);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

int LoopbackExchange(quint16 port, const char *request, bool mapped)
{
    const int fd = ::socket(mapped ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return int(Exchange::NotConnected);
    // Bounds the recv() below, which would otherwise block for as long as the server stays silent.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    int connected = -1;
    if (mapped) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(port);
        ::inet_pton(AF_INET6, "::ffff:127.0.0.1", &address.sin6_addr);
        connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    } else {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    }
    if (connected != 0) {
        ::close(fd);
        return int(Exchange::NotConnected);
    }
    // The request may meet a connection that is closed already; that is an outcome, not a signal.
    ::send(fd, request, std::strlen(request), MSG_NOSIGNAL);
    char buffer[256];
    // One read is enough: a single byte makes the outcome Answered, and the content is not looked
    // at.
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    ::close(fd);
    if (got > 0)
        return int(Exchange::Answered);
    if (got == 0 || errno == ECONNRESET)
        return int(Exchange::ClosedUnanswered);
    // recv() failed for another reason, normally EAGAIN once the five seconds are over.
    return int(Exchange::TimedOut);
}

} // namespace PwTest
