/* Event groups of the FreeRTOS stand-in: a word of bits. */
#include "FreeRTOS.h"
#include "task.h"
#include "event_groups.h"

struct EventGroupDef_t
{
    EventBits_t bits;
};

/* Returns NULL when the kernel heap has no room; a new group starts with all bits clear. */
EventGroupHandle_t xEventGroupCreate(void)
{
    EventGroupHandle_t g = (EventGroupHandle_t)pvPortMalloc(sizeof(*g));

    if (g != NULL)
        g->bits = 0U;
    return g;
}

EventBits_t xEventGroupSetBits(EventGroupHandle_t xEventGroup, const EventBits_t uxBitsToSet)
{
    taskENTER_CRITICAL();
    /* The read, change and write must not be split by an interrupt that sets bits too, or one of
       the changes would be lost. */
    xEventGroup->bits |= uxBitsToSet;
    taskEXIT_CRITICAL();
    return xEventGroup->bits;
}

EventBits_t xEventGroupClearBits(EventGroupHandle_t xEventGroup, const EventBits_t uxBitsToClear)
{
    EventBits_t before;

    taskENTER_CRITICAL();
    /* The caller gets the bits as they were: clearing 0x2 from 0x7 returns 0x7 and leaves 0x5. */
    before = xEventGroup->bits;
    xEventGroup->bits &= ~uxBitsToClear;
    taskEXIT_CRITICAL();
    return before;
}

EventBits_t xEventGroupGetBits(EventGroupHandle_t xEventGroup)
{
    return xEventGroup->bits;
}
