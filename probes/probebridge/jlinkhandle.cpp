/*
 * Finds a J-Link driver library among the candidate paths, loads it, and opens, sets up and closes
 * a probe through the m_fun_ pointers it resolves. Open comes first: it loads the driver if no
 * earlier load succeeded, and until then the pointers are null, which is why they are tested
 * before a call. The library, the load flag and the pointers are shared by the whole process
 * through the single instance. PW_JLINK_ENTRIES is expanded with a different macro for resolving,
 * printing and clearing, so an entry added to that list takes part in all three.
 */
#include "jlinkhandle.h"
#include "driverpaths.h"

#include "functool.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QLibrary>

#include <exception>

namespace {

void Log(const QString &line)
{
    qDebug().noquote() << line;
}

} // namespace

JLinkHandle *JLinkHandle::instance()
{
    static JLinkHandle *handle = new JLinkHandle;
    return handle;
}

QStringList JLinkHandle::CandidateDriverPaths() const
{
    // Gathers the facts here and leaves the choice and order of paths to DriverCandidates. In a
    // secure execution keilDir and seggerDir keep their defaults.
    DriverSearchInputs in;
    in.bundledOnlyVariable = qgetenv("TESSARIN_VIZMORA_BUNDLED_RUNTIME_ONLY");
    in.secureExecution = RunningSecureExecution();
    // The settings file belongs to the invoking user; a privileged process does not read it.
    if (!in.secureExecution) {
        in.keilDir = FuncTool::GetKeilDir();
        in.seggerDir = FuncTool::GetSeggerDir();
    }
    in.fixedLocations = FixedDriverLocations();
    in.applicationDir = ExecutableDirectory();
    in.fileExists = [](const QString &path) { return QFileInfo(path).isFile(); };
    return DriverCandidates(in);
}

// Takes the first candidate that loads, so the order of the list is the order of preference.
// driverLoaded is left alone; Open stores the result there.
bool JLinkHandle::LoadDriver()
{
    if (library) {
        // Deleting a QLibrary does not unload the library, so the unload has to be asked for
        // first.
        library->unload();
        delete library;
        library = nullptr;
    }
    // The old pointers lead into the library just unloaded. Clearing them before the search also
    // means that a failed load leaves null entries, not dangling ones.
    ClearEntries();

    const QStringList candidates = CandidateDriverPaths();
    for (const QString &path : candidates) {
        // Only an existing file is handed to the loader, so it opens exactly that file and
        // never goes searching under another name.
        if (!QFileInfo(path).isAbsolute() || !QFileInfo(path).isFile()) {
            Log(QString::asprintf("加载JLink驱动失败: %s, err=%s", qUtf8Printable(path), "file not found"));
            continue;
        }
        auto *candidate = new QLibrary(path);
        if (candidate->load()) {
            library = candidate;
            break;
        }
        Log(QString::asprintf("加载JLink驱动失败: %s, err=%s", qUtf8Printable(path),
                              qUtf8Printable(candidate->errorString())));
        delete candidate;
    }
    if (!library) {
        Log(QStringLiteral("所有候选JLinkARM.dll均加载失败"));
        return false;
    }
    Log(QStringLiteral("加载JLink驱动成功: ") + library->fileName());

    ResolveEntries();
    Log(QString::asprintf("resolve functions for %s:", qUtf8Printable(library->fileName())));
// An export that was not found prints as 0x00000000, so the log shows which entries are missing.
#define PW_JLINK_PRINT(name, resolved, printed)                                                                        \
    if (printed)                                                                                                       \
        Log(QString::asprintf("    m_fun_" #name " = 0x%08llX", (unsigned long long)(quintptr)m_fun_##name));
    PW_JLINK_ENTRIES(PW_JLINK_PRINT)
#undef PW_JLINK_PRINT
    return true;
}

void JLinkHandle::ResolveEntries()
{
// An entry whose resolved column is false stays null without a lookup, and a missing export ends
// up null as well. Callers cannot tell the two apart.
#define PW_JLINK_RESOLVE(name, resolved, printed)                                                                      \
    m_fun_##name = resolved ? reinterpret_cast<decltype(m_fun_##name)>(library->resolve(#name)) : nullptr;
    PW_JLINK_ENTRIES(PW_JLINK_RESOLVE)
#undef PW_JLINK_RESOLVE
}

void JLinkHandle::ClearEntries()
{
#define PW_JLINK_CLEAR(name, resolved, printed) m_fun_##name = nullptr;
    PW_JLINK_ENTRIES(PW_JLINK_CLEAR)
#undef PW_JLINK_CLEAR
}

QString JLinkHandle::VersionText(unsigned version, const QString &previous)
{
    const QString digits = QString::number(version);
    if (digits.size() <= 2)
        return previous;
    const unsigned revision = digits.mid(3).toUInt();
    const QString letter = revision > 0 ? QString(QChar(96 + revision)) : QString();
    return QStringLiteral("v%1.%2%3").arg(digits.left(1), digits.mid(1, 2), letter);
}

// The serial has to be selected before the probe is opened, and the commands and the interface
// choice follow once it is open. error is written on failure only. After a failed load
// driverLoaded stays false, so the next call searches again.
bool JLinkHandle::Open(unsigned serial, QString &error)
{
    if (!driverLoaded)
        driverLoaded = LoadDriver();
    if (!driverLoaded) {
        Log(QStringLiteral("JLinkARM.dll加载失败!"));
        error = QStringLiteral("加载JLink驱动失败");
        return false;
    }

    if (m_fun_JLINK_SetLogFile)
        m_fun_JLINK_SetLogFile("");

    if (serial != 0) {
        // A missing entry counts as a failure, because going on would open some other probe than
        // the one asked for.
        const int rc = m_fun_JLINK_EMU_SelectByUSBSN ? m_fun_JLINK_EMU_SelectByUSBSN(serial) : -1;
        if (rc < 0) {
            error = QStringLiteral("选择设备SN失败：%1, ret=%2").arg(serial).arg(rc);
            return false;
        }
    }

    // The driver signals success with a null pointer; a non-null result is the failure case.
    if (!m_fun_JLINK_Open || m_fun_JLINK_Open() != nullptr) {
        Log(QStringLiteral("JLink打开失败!"));
        error = QCoreApplication::translate("ProbeBridge", "打开JLink失败");
        return false;
    }

    // A missing entry reads as 0. For the DLL version that makes VersionText keep the text of an
    // earlier open.
    const unsigned dllVersion = m_fun_JLINK_GetDLLVersion ? m_fun_JLINK_GetDLLVersion() : 0;
    const unsigned hwVersion = m_fun_JLINK_GetHardwareVersion ? m_fun_JLINK_GetHardwareVersion() : 0;
    const unsigned serialNumber = m_fun_JLINK_GetSN ? unsigned(m_fun_JLINK_GetSN()) : 0;
    dllVersionText = VersionText(dllVersion, dllVersionText);

    Log(QStringLiteral("Load driver OK."));
    Log(QStringLiteral("-----------------------------"));
    Log(QString::asprintf("DLL Version:  %u", dllVersion));
    Log(QString::asprintf("HW Version:   %u", hwVersion));
    Log(QString::asprintf("SerialNumber: %u", serialNumber));
    Log(QStringLiteral("-----------------------------\n"));

    if (m_fun_JLINK_ExecCommand) {
        // The results are not looked at, so a command the driver does not accept does not make
        // Open fail.
        for (const char *command : {"DisableAutoUpdateFW", "SuppressPopup", "DisableDialogs", "SuppressWarning",
                                    "SuppressError", "device = CORTEX-M0"})
            m_fun_JLINK_ExecCommand(command, nullptr, 0);
    }
    if (m_fun_JLINK_TIF_Select)
        m_fun_JLINK_TIF_Select(1); // SWD
    return true;
}

// The library stays loaded and its entries stay valid, so a later Open goes straight to the probe.
// True means that the driver call returned without an exception.
bool JLinkHandle::Close()
{
    if (!m_fun_JLINK_Close)
        return false;
    try {
        m_fun_JLINK_Close();
        return true;
    } catch (const std::exception &e) {
        Log(QString::asprintf("JLinkHandle::Close: catch std exception - %s", e.what()));
    } catch (...) {
        Log(QStringLiteral("JLinkHandle::Close: catch unknown exception"));
    }
    return false;
}

bool JLinkHandle::RTTStop()
{
    if (!m_fun_JLINK_RTTERMINAL_Control)
        return false;
    JLinkRttStart stop = {};
    // Starts as a failure, so an exception in the call below is logged and returned as one.
    int rc = -1;
    try {
        rc = m_fun_JLINK_RTTERMINAL_Control(JLINK_RTT_CMD_STOP, &stop);
    } catch (const std::exception &e) {
        Log(QString::asprintf("RTTStop: catch std exception - %s", e.what()));
    } catch (...) {
        Log(QStringLiteral("RTTStop: catch unknown exception"));
    }
    Log(QStringLiteral("rtt stop, ret = ") + (rc < 0 ? QStringLiteral("failed") : QStringLiteral("success")));
    return rc >= 0;
}
