// The two record operations that read the running program: the pin page holds the project's
// MCU, pins and pages, so they are answered here rather than in the records' own layer.

#include "project/records.h"

#include "pages/framework/formgpio.h"
#include "pages/framework/formmidware.h"

#include <QPointer>

namespace {

QPointer<FormGPIO> g_projectPinPage;

} // namespace

void SetProjectPinPage(FormGPIO *page)
{
    g_projectPinPage = page;
}

FormGPIO *ProjectPinPage()
{
    return g_projectPinPage;
}

void ProjectSnapshot::Collect()
{
    FormGPIO *pins = ProjectPinPage();
    mcu = pins ? pins->GetMCU() : nullptr;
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
    FormGPIO *pins = ProjectPinPage();
    if (!pins)
        return false;
    for (FormMidware *page : pins->GetMidwareForms()) {
        if (page->midware.midwareType == QLatin1String("PLATFORM") && page->enabled)
            return true;
    }
    return false;
}
