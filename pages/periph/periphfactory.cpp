// The peripheral page factory. A kind whose page class is not written yet gets the common page.

#include "pages/framework/formperiph.h"
#include "pages/framework/formperiphcommon.h"
#include "pages/framework/pagekinds.h"

namespace {

constexpr PageMaker<FormPeriph> Common = MakePage<FormPeriphCommon, FormPeriph>;

const PageKind<FormPeriph> Kinds[] = {
    {"CLK", Common},   // FormPeriphClk
    {"HALL", Common},  // FormPeriphHall
    {"TIMER", Common}, // FormPeriphTimer
    {"MCPWM", Common}, // FormPeriphMcpwm
    {"ADC", Common},   // FormPeriphAdc
    {"UART", Common},  // FormPeriphUart
    {"DAC", Common},   // FormPeriphDac
    {"TMP", Common},   // FormPeriphTmp
    {"CMP", Common},   // FormPeriphCmp
    {"I2C", Common},   // FormPeriphI2c
    {"SPI", Common},   // FormPeriphSpi
    {"QEP", Common},   // FormPeriphQep
    {"OPA", Common},   // FormPeriphOpa
    {"IWDG", Common},  // FormPeriphIwdg
    {"WAKE", Common},  // FormPeriphWake
    {"CAN", Common},   // FormPeriphCan
    {"DSP", Common},   // FormPeriphDsp
    {"GPIO", Common},  // FormPeriphGpio
};

} // namespace

FormPeriph *FormPeriph::CreatePage(QWidget *parent, const PeriphModel &model)
{
    FormPeriph *page = FindPageMaker(Kinds, model.periphType, Common)(parent);
    page->periph = model;
    page->SetupTrees();
    return page;
}
