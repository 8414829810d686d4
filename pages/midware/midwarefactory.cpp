// The middleware page factory. A type whose page class is not written yet gets the common page.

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

FormMidware *FormMidware::CreatePage(QWidget *parent, const MidwareModel &model)
{
    FormMidware *page = FindPageMaker(Kinds, model.midwareType, Common)(parent);
    page->midware = model;
    page->SetupTrees();
    return page;
}
