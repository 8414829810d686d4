#pragma once

#include "jlinkapi.h"
#include "probebridge_global.h"

#include <QString>
#include <QStringList>

class QLibrary;

// The process-wide connection to SEGGER's driver: the loaded library and its entry points.
// Created on first use and never freed, so the entries stay valid for the process's life.
class PROBEBRIDGE_EXPORT JLinkHandle
{
public:
    static JLinkHandle *instance();

    QStringList CandidateDriverPaths() const;
    bool LoadDriver();
    bool Open(unsigned serial, QString &error);
    bool Close();
    bool RTTStop();

    bool driverLoaded = false;
    QString dllVersionText;
    QLibrary *library = nullptr;

#define PW_JLINK_MEMBER(name, resolved, printed) decltype(&::name) m_fun_##name = nullptr;
    PW_JLINK_ENTRIES(PW_JLINK_MEMBER)
#undef PW_JLINK_MEMBER

    // "v7.94a" from 79401; previous when the number has too few digits.
    static QString VersionText(unsigned version, const QString &previous);

private:
    JLinkHandle() = default;
    void ResolveEntries();
    void ClearEntries();
};
