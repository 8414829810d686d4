#include "pubactions.h"

#include <QDir>
#include <QStandardPaths>
#include <QTextCodec>

namespace {

QString IniName(const QString &iniFile)
{
    return iniFile.isEmpty() ? QStringLiteral("pinwright.ini") : iniFile;
}

void Prepare(QSettings &settings)
{
    settings.setIniCodec(QTextCodec::codecForName("UTF-8"));
}

} // namespace

CPubActions::CPubActions(bool) {}

QString CPubActions::IniPath(const QString &iniFile)
{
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
    QSettings settings(IniPath(iniFile), QSettings::IniFormat);
    Prepare(settings);
    bool ok = false;
    const int value = settings.value(group + QLatin1Char('/') + key, def).toInt(&ok);
    return ok ? value : def;
}

void CPubActions::WriteInt(const QString &group, const QString &key, int value, const QString &iniFile)
{
    QSettings settings(IniPath(iniFile), QSettings::IniFormat);
    Prepare(settings);
    settings.setValue(group + QLatin1Char('/') + key, value);
}

QString CPubActions::GetString(const QString &group, const QString &key, const QString &def, const QString &iniFile)
{
    QSettings settings(IniPath(iniFile), QSettings::IniFormat);
    Prepare(settings);
    return settings.value(group + QLatin1Char('/') + key, def).toString();
}

void CPubActions::WriteString(const QString &group, const QString &key, const QString &value, const QString &iniFile)
{
    QSettings settings(IniPath(iniFile), QSettings::IniFormat);
    Prepare(settings);
    settings.setValue(group + QLatin1Char('/') + key, value);
}

QStringList CPubActions::GetStringList(const QString &group, const QString &key, const QStringList &def, const QString &iniFile)
{
    QSettings settings(IniPath(iniFile), QSettings::IniFormat);
    Prepare(settings);
    const QString path = group + QLatin1Char('/') + key;
    if (!settings.contains(path))
        return def;
    return settings.value(path).toStringList();
}

void CPubActions::WriteStringList(const QString &group, const QString &key, const QStringList &value, const QString &iniFile)
{
    QSettings settings(IniPath(iniFile), QSettings::IniFormat);
    Prepare(settings);
    settings.setValue(group + QLatin1Char('/') + key, value);
}
