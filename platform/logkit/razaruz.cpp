#include "razaruz.h"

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
    QMutexLocker lock(&m_mutex);
    if (g_ended || !m_file.isOpen())
        return;
    const QString line = QStringLiteral("%1 [%2] [%3] %4\n")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
                                  QLatin1String(LevelName(level)),
                                  QString::number(quintptr(QThread::currentThreadId()), 16),
                                  text);
    m_file.write(line.toUtf8());
    m_file.flush();
}
