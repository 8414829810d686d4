/*
 * Builds the ordered list of paths at which the J-Link driver may be found. DriverCandidates works
 * only on its inputs, including the file check, while ExecutableDirectory and
 * RunningSecureExecution query the real process and can supply two of them.
 */
#include "driverpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <sys/auxv.h>
#endif

namespace {

// A configured directory only counts when it is absolute: a relative one would make the
// loader's result depend on the working directory.
QString UnderDirectory(const QString &dir, const QString &relative)
{
    if (dir.isEmpty() || !QDir::isAbsolutePath(dir))
        return QString();
    return QDir::cleanPath(dir + QLatin1Char('/') + relative);
}

} // namespace

QString DriverFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("JLinkARM.dll");
#else
    return QStringLiteral("libjlinkarm.so");
#endif
}

QStringList FixedDriverLocations()
{
#ifdef Q_OS_WIN
    return {QStringLiteral("C:/Program Files (x86)/SEGGER/JLink/JLinkARM.dll"),
            QStringLiteral("C:/Program Files/SEGGER/JLink/JLinkARM.dll")};
#else
    return {QStringLiteral("/opt/SEGGER/JLink/libjlinkarm.so")};
#endif
}

QStringList DriverCandidates(const DriverSearchInputs &in)
{
    const QString file = DriverFileName();
    const QString bundled = UnderDirectory(in.applicationDir, file);
    QStringList out;

    bool ok = false;
    // Base 0 accepts 1, 01 and 0x1 alike. Text that is no number, such as true, leaves the normal
    // search on.
    const bool bundledOnly = in.bundledOnlyVariable.toInt(&ok, 0) == 1 && ok;
    if (!bundledOnly) {
        auto addExisting = [&](const QString &path) {
            // Duplicates are dropped and the first place wins, so one file reached through two
            // settings is listed once.
            if (!path.isEmpty() && in.fileExists && in.fileExists(path) && !out.contains(path))
                out << path;
        };
        if (!in.secureExecution) {
            addExisting(UnderDirectory(in.keilDir, QStringLiteral("ARM/Segger/") + file));
            addExisting(UnderDirectory(in.seggerDir, file));
        }
        for (const QString &fixed : in.fixedLocations)
            addExisting(QDir::isAbsolutePath(fixed) ? QDir::cleanPath(fixed) : QString());
    }
    // Comes last, so an installed driver is preferred to the bundled one.
    if (!bundled.isEmpty() && !out.contains(bundled))
        out << bundled;
    return out;
}

QString ExecutableDirectory()
{
    // Qt needs an application object to answer this; without one, Linux resolves the process's own
    // executable link, and elsewhere the result is empty.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
#ifdef Q_OS_LINUX
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!exe.isEmpty())
        return QFileInfo(exe).absolutePath();
#endif
    return QString();
}

bool RunningSecureExecution()
{
#ifdef Q_OS_LINUX
    return getauxval(AT_SECURE) != 0;
#else
    return false;
#endif
}
