#pragma once

#include "probebridge_global.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Everything the choice of driver files depends on, so the order can be checked without
// touching this machine's installation.
struct DriverSearchInputs {
    QByteArray bundledOnlyVariable;    // raw value of TESSARIN_VIZMORA_BUNDLED_RUNTIME_ONLY
    bool secureExecution = false;      // raised privileges: ignore user-controlled locations
    QString keilDir;                   // "" when unknown
    QString seggerDir;                 // "" when unknown
    QStringList fixedLocations;        // system install locations, in order
    QString applicationDir;            // directory of the running executable, "" when unknown
    std::function<bool(const QString &)> fileExists;
};

// File name of SEGGER's driver on this platform.
PROBEBRIDGE_EXPORT QString DriverFileName();
// The system install locations of the driver, tried after the configured ones.
PROBEBRIDGE_EXPORT QStringList FixedDriverLocations();
// Ordered candidate paths, all absolute. The application directory's candidate is listed
// even when the file is missing there, so its load error shows in the log.
PROBEBRIDGE_EXPORT QStringList DriverCandidates(const DriverSearchInputs &in);
// The running executable's directory, also before a Qt application object exists.
PROBEBRIDGE_EXPORT QString ExecutableDirectory();
// True in a set-user-id or otherwise privileged process.
PROBEBRIDGE_EXPORT bool RunningSecureExecution();
