#pragma once

// The texts that the RTOS, KFIFO, RTT and PLATFORM pages give for the middleware files and for
// main.c and interrupt.c. A page that is missing (or of another class) gives nothing.

#include "project/records.h"

#include <QList>
#include <QStringList>

struct GenPages;

namespace MidwareLines {
QList<TaskConfig> Tasks(const GenPages &pages);
QStringList SysTickHandler(const GenPages &pages);
QStringList TaskDecls(const GenPages &pages);
QStringList TaskCreate(const GenPages &pages);
QStringList RtosConfigBanner(const GenPages &pages);
QStringList RtosConfigHeader(const GenPages &pages);
QStringList FifoDefinitions(const GenPages &pages);
QStringList RttDebugHeader(const GenPages &pages);
QStringList InterfaceDefines(const GenPages &pages);
}
