#include "pairlookup.h"

#include "pages/framework/formgpio.h"
#include "pages/framework/formperiph.h"

FormPeriph *FindSiblingPage(const FormPeriph &page, const QString &index)
{
    // The pin page owns its pages as widgets, so the owner is found among the page's ancestors.
    for (QObject *owner = page.parent(); owner; owner = owner->parent()) {
        if (auto *pins = qobject_cast<FormGPIO *>(owner))
            return pins->FindPeriph(page.periph.periphType, index);
    }
    return nullptr;
}
