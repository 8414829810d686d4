#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

// Settings access by group and key. The ini name is resolved in the user's writable
// configuration location; PINWRIGHT_INI names the file outright (tests rely on it).
class CPubActions
{
public:
    explicit CPubActions(bool unused = false);

    int GetInt(const QString &group, const QString &key, int def, const QString &iniFile = QString());
    void WriteInt(const QString &group, const QString &key, int value, const QString &iniFile = QString());
    QString GetString(const QString &group, const QString &key, const QString &def, const QString &iniFile = QString());
    void WriteString(const QString &group, const QString &key, const QString &value, const QString &iniFile = QString());
    QStringList GetStringList(const QString &group, const QString &key, const QStringList &def, const QString &iniFile = QString());
    void WriteStringList(const QString &group, const QString &key, const QStringList &value, const QString &iniFile = QString());

    // The file an ini name stands for ("pinwright.ini" when empty).
    static QString IniPath(const QString &iniFile = QString());
    // Grows with every write through this class: a reader that keeps a setting in memory reads
    // it again only when this number has changed.
    static quint64 WriteCount();
};
