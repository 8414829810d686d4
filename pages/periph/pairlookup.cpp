/*
 * Goes from a page to its pin page and searches there under the page's own periphType.
 */
#include "pairlookup.h"

#include "pages/framework/formgpio.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/pinpageof.h"

FormPeriph *FindSiblingPage(const FormPeriph &page, const QString &index)
{
    FormGPIO *pins = PinPageOf(&page);
    return pins ? pins->FindPeriph(page.periph.periphType, index) : nullptr;
}
