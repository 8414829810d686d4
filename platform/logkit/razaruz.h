#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Process-wide log file. Safe to call from any thread; calls after Exitance() are no-ops.
// Debug and info lines reach the file within about 100 ms, a warning or worse at once together
// with every line before it, and everything at EndLog and at the process's normal exit.
class RazAruz
{
public:
    enum Level { Debug = 0, Info = 1, Warning = 2, Critical = 3, Fatal = 4 };

    static RazAruz *Instance();
    static void Exitance();
    static void SetLogDirOverride(const QString &dir);

    bool InitLog(int module);
    void AddLog(int level, const QString &text);
    void AddLog(int level, const char *format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    // Writes what waits in the buffer now.
    void Flush();
    void EndLog();

    QString FilePath() const;

private:
    RazAruz() = default;
    void WriteLine(int level, const QString &text);
    void FlushLocked();
    void FlushLater();
    void FlusherLoop();
    void StopFlusher(bool join);
    static void FlushAtExit();

    mutable std::mutex m_mutex;
    QFile m_file;
    int m_module = 0;
    // Lines written to the file's buffer and not yet to the system, since m_waitingSince.
    bool m_waiting = false;
    std::chrono::steady_clock::time_point m_waitingSince;
    bool m_stopping = false;
    std::condition_variable m_wake;
    std::thread m_flusher;
};
