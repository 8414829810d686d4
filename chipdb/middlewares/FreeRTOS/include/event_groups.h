/* Event group API of the FreeRTOS stand-in. */
#ifndef EVENT_GROUPS_H
#define EVENT_GROUPS_H

#ifndef INC_FREERTOS_H
#error "include FreeRTOS.h must appear in source files before include event_groups.h"
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The structure is defined in event_groups.c alone, so users hold just the pointer. */
typedef struct EventGroupDef_t *EventGroupHandle_t;
/* A group has as many bits as a tick count, 32 on the Cortex-M ports. */
typedef TickType_t EventBits_t;

EventGroupHandle_t xEventGroupCreate(void);
/* Returns the bits after setting, whereas xEventGroupClearBits returns those before clearing. */
EventBits_t xEventGroupSetBits(EventGroupHandle_t xEventGroup, const EventBits_t uxBitsToSet);
EventBits_t xEventGroupClearBits(EventGroupHandle_t xEventGroup, const EventBits_t uxBitsToClear);
EventBits_t xEventGroupGetBits(EventGroupHandle_t xEventGroup);

#ifdef __cplusplus
}
#endif

#endif
