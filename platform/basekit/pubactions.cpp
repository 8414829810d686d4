/*
 * Reads and writes settings by opening a fresh QSettings on the resolved ini path for each access,
 * so CPubActions objects carry no state. All getters go through one read helper and all setters
 * through one write helper, which also advances a process-wide counter. Readers that cache a value
 * compare that counter to learn when to read again.
 */
#include "pubactions.h"

#include <QDir>
#include <QStandardPaths>
#include <QTextCodec>

#include <atomic>

namespace {

QString IniName(const QString &iniFile)
{
    return iniFile.isEmpty() ? QStringLiteral("pinwright.ini") : iniFile;
}

// Every access opens the file anew, so several settings objects never hold stale copies.
QVariant Read(const QString &iniFile, const QString &group, const QString &key, const QVariant &def)
{
    QSettings settings(CPubActions::IniPath(iniFile), QSettings::IniFormat);
    // The codec has to be set before the first access, so that the file's text is decoded as
    // UTF-8.
    settings.setIniCodec(QTextCodec::codecForName("UTF-8"));
    const QString path = group + QLatin1Char('/') + key;
    // The default applies only when the key is absent; a key stored with an empty value returns
    // that empty value.
    return settings.contains(path) ? settings.value(path) : def;
}

// One count for all ini files, atomic so that threads can write and read it without a lock.
// Changes made to a file by other means do not move it.
std::atomic<quint64> g_writes{0};

void Write(const QString &iniFile, const QString &group, const QString &key, const QVariant &value)
{
    {
        // The inner scope matters: destroying the QSettings object flushes the value to the file
        // before the count rises.
        QSettings settings(CPubActions::IniPath(iniFile), QSettings::IniFormat);
        settings.setIniCodec(QTextCodec::codecForName("UTF-8"));
        settings.setValue(group + QLatin1Char('/') + key, value);
    }
    ++g_writes; // after the file holds the value, so a reader that sees the count sees the value
}

} // namespace

// The argument is ignored, so CPubActions(false) and CPubActions() behave the same.
CPubActions::CPubActions(bool) {}

quint64 CPubActions::WriteCount()
{
    return g_writes;
}

QString CPubActions::IniPath(const QString &iniFile)
{
    // The environment variable is looked at first and wins even over an absolute iniFile.
    const QByteArray over = qgetenv("PINWRIGHT_INI");
    if (!over.isEmpty())
        return QString::fromLocal8Bit(over);
    const QString name = IniName(iniFile);
    if (QDir::isAbsolutePath(name))
        return name;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config/pinwright");
    return QDir(dir).filePath(name);
}

int CPubActions::GetInt(const QString &group, const QString &key, int def, const QString &iniFile)
{
    bool ok = false;
    const int value = Read(iniFile, group, key, def).toInt(&ok);
    // Values from an ini file arrive as text; one that is not a number, such as "abc", gives def.
    return ok ? value : def;
}

void CPubActions::WriteInt(const QString &group, const QString &key, int value, const QString &iniFile)
{
    Write(iniFile, group, key, value);
}

QString CPubActions::GetString(const QString &group, const QString &key, const QString &def, const QString &iniFile)
{
    return Read(iniFile, group, key, def).toString();
}

void CPubActions::WriteString(const QString &group, const QString &key, const QString &value, const QString &iniFile)
{
    Write(iniFile, group, key, value);
}

QStringList CPubActions::GetStringList(const QString &group, const QString &key, const QStringList &def, const QString &iniFile)
{
    // QSettings reads a one-element list back as a plain string; toStringList turns it into a list
    // of one again.
    return Read(iniFile, group, key, def).toStringList();
}

void CPubActions::WriteStringList(const QString &group, const QString &key, const QStringList &value, const QString &iniFile)
{
    Write(iniFile, group, key, value);
}
