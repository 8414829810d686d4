#include "razaruz.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

QMutex g_instanceMutex;
RazAruz *g_instance = nullptr;
std::atomic<bool> g_ended{false};
QString g_dirOverride;

const char *LevelName(int level)
{
    switch (level) {
    case 0: return "DEBUG";
    case 1: return "INFO";
    case 2: return "WARNING";
    case 3: return "CRITICAL";
    case 4: return "FATAL";
    default: return "LEVEL?";
    }
}

} // namespace

RazAruz *RazAruz::Instance()
{
    QMutexLocker lock(&g_instanceMutex);
    if (!g_instance)
        g_instance = new RazAruz; // lives until Exitance; calls after that find the ended flag
    return g_instance;
}

void RazAruz::Exitance()
{
    QMutexLocker lock(&g_instanceMutex);
    g_ended = true;
    if (g_instance)
        g_instance->EndLog();
    // The object stays allocated: a thread that fetched the pointer just before may still call it.
}

void RazAruz::SetLogDirOverride(const QString &dir)
{
    QMutexLocker lock(&g_instanceMutex);
    g_dirOverride = dir;
}

bool RazAruz::InitLog(int module)
{
    // The directory is read before this object's lock: Exitance takes the two locks the
    // other way round.
    QString dir;
    {
        QMutexLocker dirLock(&g_instanceMutex);
        dir = g_dirOverride;
    }
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QMutexLocker lock(&m_mutex);
    if (g_ended)
        return false;
    m_module = module;
    if (m_file.isOpen())
        return true;
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return false;
    m_file.setFileName(QDir(dir).filePath(QStringLiteral("pinwright-%1.log").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))));
    return m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

void RazAruz::AddLog(int level, const QString &text)
{
    if (g_ended)
        return;
    WriteLine(level, text);
}

void RazAruz::AddLog(int level, const char *format, ...)
{
    if (g_ended || !format)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) {
        va_end(args);
        return;
    }
    std::vector<char> buffer(size_t(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    WriteLine(level, QString::fromUtf8(buffer.data(), needed));
}

void RazAruz::EndLog()
{
    QMutexLocker lock(&m_mutex);
    if (m_file.isOpen()) {
        m_file.flush();
        m_file.close();
    }
}

QString RazAruz::FilePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_file.fileName();
}

namespace {

// "yyyy-MM-dd hh:mm:ss.zzz" in local time. Asking the system for local time per line makes the C
// library re-read the time zone file every time; the zone's offset cannot change inside a minute,
// so the offset and the text up to the minute are computed once a minute.
QByteArray LocalTimeText()
{
    thread_local qint64 minuteStart = -1; // milliseconds since the epoch at the cached minute's start
    thread_local QByteArray minuteText;   // "yyyy-MM-dd hh:mm:"
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (minuteStart < 0 || now < minuteStart || now >= minuteStart + 60000) {
        minuteStart = now - now % 60000;
        minuteText = QDateTime::fromMSecsSinceEpoch(minuteStart).toString(QStringLiteral("yyyy-MM-dd hh:mm:")).toLatin1();
    }
    const int inMinute = int(now - minuteStart);
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%02d.%03d", inMinute / 1000, inMinute % 1000);
    QByteArray text = minuteText;
    text.append(seconds);
    return text;
}

} // namespace

void RazAruz::WriteLine(int level, const QString &text)
{
    // Qt forwards its own warnings here; one raised while a line is being written would
    // come back on this thread and wait on the lock it already holds.
    thread_local bool writing = false;
    if (writing)
        return;
    writing = true;
    struct Reset
    {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{writing};

    // Every line of a message carries the whole prefix, so no line stands without its time and
    // level; the process id tells apart the lines of two processes sharing one daily file.
    static const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    QByteArray prefix = LocalTimeText();
    prefix += " [";
    prefix += LevelName(level);
    prefix += "] [";
    prefix += pid;
    prefix += ':';
    prefix += QByteArray::number(quintptr(QThread::currentThreadId()), 16);
    prefix += "] ";
    QByteArray block;
    const QByteArray body = text.toUtf8();
    block.reserve(body.size() + prefix.size() + 1);
    int from = 0;
    for (;;) {
        int end = body.indexOf('\n', from);
        const bool last = end < 0;
        if (last)
            end = body.size();
        int stop = end;
        if (stop > from && body.at(stop - 1) == '\r')
            --stop;
        // A message ending in a line break has no further line.
        if (!(last && from == body.size() && from > 0)) {
            block += prefix;
            block.append(body.constData() + from, stop - from);
            block += '\n';
        }
        if (last)
            break;
        from = end + 1;
    }

    QMutexLocker lock(&m_mutex);
    if (g_ended || !m_file.isOpen())
        return;
    m_file.write(block);
    m_file.flush();
}
