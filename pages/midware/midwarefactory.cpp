// The middleware page factory.

#include "pages/midware/midwarefactory.h"

#include "formmidwarekfifo.h"
#include "formmidwareplat.h"
#include "formmidwarertos.h"
#include "formmidwarertt.h"
#include "formmidwareuds.h"
#include "pages/framework/formmidware.h"
#include "pages/framework/formmidwarecommon.h"
#include "pages/framework/pagekinds.h"

namespace {

// The fallback for types without a row below, so the lookup has a maker to return.
constexpr PageMaker<FormMidware> Common = MakePage<FormMidwareCommon, FormMidware>;

// A new page class needs a row here, or its type silently gets the common page. The comparison is
// exact, so "rtt" would not find "RTT".
const PageKind<FormMidware> Kinds[] = {
    {"RTT", MakePage<FormMidwareRtt, FormMidware>},
    {"KFIFO", MakePage<FormMidwareKfifo, FormMidware>},
    {"RTOS", MakePage<FormMidwareRtos, FormMidware>},
    {"UDS", MakePage<FormMidwareUds, FormMidware>},
    {"PLATFORM", MakePage<FormMidwarePlat, FormMidware>},
};

} // namespace

FormMidware *MakeMidwarePage(QWidget *parent, const QString &midwareType)
{
    return FindPageMaker(Kinds, midwareType, Common)(parent);
}
