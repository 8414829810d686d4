#pragma once

#include <QFile>
#include <QMutex>
#include <QString>

// Process-wide log file. Safe to call from any thread; calls after Exitance() are no-ops.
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
    void EndLog();

    QString FilePath() const;

private:
    RazAruz() = default;
    void WriteLine(int level, const QString &text);

    mutable QMutex m_mutex;
    QFile m_file;
    int m_module = 0;
};
