// The middleware page factory. A type whose page class is not written yet gets the common page.

#include "pages/midware/midwarefactory.h"

#include "pages/framework/formmidware.h"
#include "pages/framework/formmidwarecommon.h"
#include "pages/framework/pagekinds.h"

namespace {

constexpr PageMaker<FormMidware> Common = MakePage<FormMidwareCommon, FormMidware>;

const PageKind<FormMidware> Kinds[] = {
    {"RTT", Common},      // FormMidwareRtt
    {"KFIFO", Common},    // FormMidwareKfifo
    {"RTOS", Common},     // FormMidwareRtos
    {"UDS", Common},      // FormMidwareUds
    {"PLATFORM", Common}, // FormMidwarePlat
};

} // namespace

FormMidware *MakeMidwarePage(QWidget *parent, const QString &midwareType)
{
    return FindPageMaker(Kinds, midwareType, Common)(parent);
}
