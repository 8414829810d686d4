/*
 * Fetches generated text lines and task settings from the middleware pages. Each function looks a
 * page up by its fixed name, casts it to the expected class and forwards one call to it. No state
 * is kept here, so the functions can be called in any order, and the pages decide the content.
 */
#include "generate/midwarelines.h"

#include "generate/sourceemitter.h"
#include "pages/midware/formmidwarekfifo.h"
#include "pages/midware/formmidwareplat.h"
#include "pages/midware/formmidwarertos.h"
#include "pages/midware/formmidwarertt.h"

namespace {

// qobject_cast gives null both for a null page and for an object of another class, so callers need
// one test. The name and the Page type must agree: a wrong pair still compiles and just yields
// empty output.
template <typename Page>
Page *Find(const GenPages &pages, const char *name)
{
    return qobject_cast<Page *>(pages.FindMidware(QLatin1String(name)));
}

} // namespace

namespace MidwareLines {

QList<TaskConfig> Tasks(const GenPages &pages)
{
    const auto *rtos = Find<FormMidwareRtos>(pages, "RTOS");
    // A caller cannot tell a missing page from one that returns no tasks.
    return rtos ? rtos->Tasks() : QList<TaskConfig>();
}

QStringList SysTickHandler(const GenPages &pages)
{
    const auto *rtos = Find<FormMidwareRtos>(pages, "RTOS");
    return rtos ? rtos->GenSysTickHandler() : QStringList();
}

QStringList TaskDecls(const GenPages &pages)
{
    const auto *rtos = Find<FormMidwareRtos>(pages, "RTOS");
    return rtos ? rtos->GenTaskDecls() : QStringList();
}

QStringList TaskCreate(const GenPages &pages)
{
    const auto *rtos = Find<FormMidwareRtos>(pages, "RTOS");
    return rtos ? rtos->GenTaskCreate() : QStringList();
}

QStringList RtosConfigBanner(const GenPages &pages)
{
    const auto *rtos = Find<FormMidwareRtos>(pages, "RTOS");
    return rtos ? rtos->GenConfigBanner() : QStringList();
}

QStringList RtosConfigHeader(const GenPages &pages)
{
    const auto *rtos = Find<FormMidwareRtos>(pages, "RTOS");
    return rtos ? rtos->GenConfigHeader() : QStringList();
}

QStringList FifoDefinitions(const GenPages &pages)
{
    const auto *kfifo = Find<FormMidwareKfifo>(pages, "KFIFO");
    return kfifo ? kfifo->GetFifoDefinitions() : QStringList();
}

QStringList RttDebugHeader(const GenPages &pages)
{
    const auto *rtt = Find<FormMidwareRtt>(pages, "RTT");
    return rtt ? rtt->GenDebugHeader() : QStringList();
}

QStringList InterfaceDefines(const GenPages &pages)
{
    // The pointer is not const here, unlike in the functions above, so a non-const member can be
    // called through it.
    auto *plat = Find<FormMidwarePlat>(pages, "PLATFORM");
    return plat ? plat->GenerateInterfaceDefines() : QStringList();
}

} // namespace MidwareLines
