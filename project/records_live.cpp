// The two record operations that read the running program through the main window.

#include "project/records.h"

#include "app/mainwindow.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/formmidware.h"

// Without a main window or pin page the lists are emptied, so a reused snapshot keeps no records
// from an earlier call.
void ProjectSnapshot::Collect()
{
    mcu = g_mainWindow ? g_mainWindow->GetCurrentMcu() : nullptr;
    FormGPIO *pins = g_mainWindow ? g_mainWindow->GetFormGPIO() : nullptr;
    if (!pins) {
        gpios.clear();
        periphs.clear();
        midwares.clear();
        return;
    }
    pins->GetPinRecords(gpios);
    pins->GetPeriphRecords(periphs);
    pins->GetMidwareRecords(midwares);
}

bool IsPlatformEnabled()
{
    FormGPIO *pins = g_mainWindow ? g_mainWindow->GetFormGPIO() : nullptr;
    if (!pins)
        return false;
    // Looks at the page's own enabled flag rather than the record's activated one; one enabled
    // PLATFORM page is enough.
    for (FormMidware *page : pins->GetMidwareForms()) {
        if (page->midware.midwareType == QLatin1String("PLATFORM") && page->enabled)
            return true;
    }
    return false;
}
