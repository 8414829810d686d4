// The peripheral page factory. A kind without a class of its own gets the common page.

#include "pages/periph/periphfactory.h"

#include "pages/framework/formperiph.h"
#include "pages/framework/formperiphcommon.h"
#include "pages/framework/pagekinds.h"
#include "pages/periph/formperiphadc.h"
#include "pages/periph/formperiphcan.h"
#include "pages/periph/formperiphclk.h"
#include "pages/periph/formperiphcmp.h"
#include "pages/periph/formperiphdac.h"
#include "pages/periph/formperiphdsp.h"
#include "pages/periph/formperiphgpio.h"
#include "pages/periph/formperiphhall.h"
#include "pages/periph/formperiphi2c.h"
#include "pages/periph/formperiphiwdg.h"
#include "pages/periph/formperiphmcpwm.h"
#include "pages/periph/formperiphopa.h"
#include "pages/periph/formperiphqep.h"
#include "pages/periph/formperiphspi.h"
#include "pages/periph/formperiphtimer.h"
#include "pages/periph/formperiphtmp.h"
#include "pages/periph/formperiphuart.h"
#include "pages/periph/formperiphwake.h"

namespace {

// The fallback handed to the lookup, so a kind without a row still yields a page instead of a null
// maker.
constexpr PageMaker<FormPeriph> Common = MakePage<FormPeriphCommon, FormPeriph>;

// Each row ties a kind text to a maker for one page class. The second template argument gives the
// makers one common type, which lets them share an array. A new page class needs a row here as
// well as its include: without the row its kind gets the common page and nothing reports it. The
// match is exact, so "CAN" makes a FormPeriphCan while "can" would get the common page.
const PageKind<FormPeriph> Kinds[] = {
    {"CLK", MakePage<FormPeriphClk, FormPeriph>},
    {"HALL", MakePage<FormPeriphHall, FormPeriph>},
    {"TIMER", MakePage<FormPeriphTimer, FormPeriph>},
    {"MCPWM", MakePage<FormPeriphMcpwm, FormPeriph>},
    {"ADC", MakePage<FormPeriphAdc, FormPeriph>},
    {"UART", MakePage<FormPeriphUart, FormPeriph>},
    {"DAC", MakePage<FormPeriphDac, FormPeriph>},
    {"TMP", MakePage<FormPeriphTmp, FormPeriph>},
    {"CMP", MakePage<FormPeriphCmp, FormPeriph>},
    {"I2C", MakePage<FormPeriphI2c, FormPeriph>},
    {"SPI", MakePage<FormPeriphSpi, FormPeriph>},
    {"QEP", MakePage<FormPeriphQep, FormPeriph>},
    {"OPA", MakePage<FormPeriphOpa, FormPeriph>},
    {"IWDG", MakePage<FormPeriphIwdg, FormPeriph>},
    {"WAKE", MakePage<FormPeriphWake, FormPeriph>},
    {"CAN", MakePage<FormPeriphCan, FormPeriph>},
    {"DSP", MakePage<FormPeriphDsp, FormPeriph>},
    {"GPIO", MakePage<FormPeriphGpio, FormPeriph>},
};

} // namespace

FormPeriph *MakePeriphPage(QWidget *parent, const QString &periphType)
{
    // The lookup only picks the maker; the trailing call runs it with the parent. Nothing is
    // cached, so each call makes a new page.
    return FindPageMaker(Kinds, periphType, Common)(parent);
}
