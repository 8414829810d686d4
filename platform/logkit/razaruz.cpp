#include "razaruz.h"

#include <QCoreApplication>
#include <QMutex>
#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QMutex g_instanceMutex;
RazAruz *g_instance = nullptr;
std::atomic<bool> g_ended{false};
QString g_dirOverride;

// Set while a thread is inside the log, and for good on the log's own writer thread: a message
// raised from in there is dropped rather than waiting on the lock its thread holds.
thread_local bool t_insideLog = false;

// How long a debug or info line may wait in the buffer before it is written.
constexpr std::chrono::milliseconds kFlushDelay(100);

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
    std::lock_guard<std::mutex> lock(m_mutex);
    if (g_ended)
        return false;
    m_module = module;
    if (m_file.isOpen())
        return true;
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return false;
    m_file.setFileName(QDir(dir).filePath(QStringLiteral("pinwright-%1.log").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    m_stopping = false;
    static std::once_flag atExit;
    std::call_once(atExit, [] { std::atexit(&RazAruz::FlushAtExit); });
    return true;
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

void RazAruz::Flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FlushLocked();
}

void RazAruz::EndLog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        FlushLocked();
        if (m_file.isOpen())
            m_file.close();
    }
    StopFlusher(true);
}

QString RazAruz::FilePath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_file.fileName();
}

void RazAruz::FlushLocked()
{
    if (m_file.isOpen())
        m_file.flush();
    m_waiting = false;
}

void RazAruz::FlushLater()
{
    if (m_waiting)
        return;
    m_waiting = true;
    m_waitingSince = std::chrono::steady_clock::now();
    // The writer is started with the first line that waits, and runs until the log ends.
    if (!m_flusher.joinable() && !m_stopping)
        m_flusher = std::thread(&RazAruz::FlusherLoop, this);
    m_wake.notify_one();
}

void RazAruz::FlusherLoop()
{
    t_insideLog = true;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_waiting || m_stopping; });
        if (m_stopping)
            return;
        // Lines that arrive meanwhile ride along: the oldest sets the time.
        m_wake.wait_until(lock, m_waitingSince + kFlushDelay, [this] { return !m_waiting || m_stopping; });
        if (m_waiting)
            FlushLocked();
    }
}

void RazAruz::StopFlusher(bool join)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (join && m_flusher.joinable() && m_flusher.get_id() != std::this_thread::get_id())
        m_flusher.join();
}

void RazAruz::FlushAtExit()
{
    // A program that ends without EndLog (exit() from anywhere) still leaves a complete log.
    RazAruz *log = nullptr;
    {
        QMutexLocker lock(&g_instanceMutex);
        log = g_instance;
    }
    if (!log)
        return;
    log->Flush();
    // Not joined: whatever the writer does after this finds nothing left to write.
    log->StopFlusher(false);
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
    if (t_insideLog)
        return;
    t_insideLog = true;
    struct Reset
    {
        ~Reset() { t_insideLog = false; }
    } reset;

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

    std::lock_guard<std::mutex> lock(m_mutex);
    if (g_ended || !m_file.isOpen())
        return;
    m_file.write(block);
    // A warning may come just before the program fails: it is on disk at once, after the lines
    // that led to it.
    if (level >= Warning)
        FlushLocked();
    else
        FlushLater();
}
