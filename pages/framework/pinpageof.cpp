/*
 * Climbs the parent chain from the object's parent, so a FormGPIO never finds itself.
 */
#include "pinpageof.h"

#include "formgpio.h"

FormGPIO *PinPageOf(const QObject *object)
{
    for (QObject *owner = object ? object->parent() : nullptr; owner; owner = owner->parent()) {
        if (auto *pins = qobject_cast<FormGPIO *>(owner))
            return pins;
    }
    return nullptr;
}
