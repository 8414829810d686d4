// The peripheral page factory. A kind whose page class is not written yet gets the common page.

#include "pages/periph/periphfactory.h"

#include "pages/framework/formperiph.h"
#include "pages/framework/formperiphcommon.h"
#include "pages/framework/pagekinds.h"
#include "pages/periph/formperiphclk.h"
#include "pages/periph/formperiphhall.h"
#include "pages/periph/formperiphmcpwm.h"
#include "pages/periph/formperiphtimer.h"

namespace {

constexpr PageMaker<FormPeriph> Common = MakePage<FormPeriphCommon, FormPeriph>;

const PageKind<FormPeriph> Kinds[] = {
    {"CLK", MakePage<FormPeriphClk, FormPeriph>},
    {"HALL", MakePage<FormPeriphHall, FormPeriph>},
    {"TIMER", MakePage<FormPeriphTimer, FormPeriph>},
    {"MCPWM", MakePage<FormPeriphMcpwm, FormPeriph>},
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

FormPeriph *MakePeriphPage(QWidget *parent, const QString &periphType)
{
    return FindPageMaker(Kinds, periphType, Common)(parent);
}
