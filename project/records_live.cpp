// The two record operations that read the running program through the main window.

#include "project/records.h"

#include "app/mainwindow.h"
#include "pages/framework/formgpio.h"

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
    QList<MidwareConfig> records;
    pins->GetMidwareRecords(records);
    for (const MidwareConfig &record : records) {
        if (record.midwareType == QLatin1String("PLATFORM") && record.activated)
            return true;
    }
    return false;
}
