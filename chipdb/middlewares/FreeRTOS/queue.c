/* Queues of the FreeRTOS stand-in: a ring of fixed-size items on the kernel heap. Nothing blocks:
 * a full queue refuses an item, an empty one gives none, whatever the time to wait. */
#include <string.h>

#include "FreeRTOS.h"
#include "queue.h"

/* The ring is kept as the oldest item's slot and a count, so full and empty differ without a spare
   slot. The next free slot is worked out from the two. */
struct QueueDefinition
{
    uint8_t *storage;
    UBaseType_t length;
    UBaseType_t itemSize;
    UBaseType_t head;
    UBaseType_t count;
};

QueueHandle_t xQueueGenericCreate(const UBaseType_t uxQueueLength, const UBaseType_t uxItemSize)
{
    QueueHandle_t q;

    if (uxQueueLength == 0U)
        return NULL;
    /* One block holds the header and, right behind it, the items, so a single vPortFree covers
       both. */
    q = (QueueHandle_t)pvPortMalloc(sizeof(*q) + (size_t)uxQueueLength * uxItemSize);
    if (q == NULL)
        return NULL;
    q->storage = (uint8_t *)(q + 1);
    q->length = uxQueueLength;
    q->itemSize = uxItemSize;
    q->head = 0U;
    q->count = 0U;
    return q;
}

BaseType_t xQueueGenericSend(QueueHandle_t xQueue, const void *const pvItemToQueue, TickType_t xTicksToWait,
                             const BaseType_t xCopyPosition)
{
    UBaseType_t slot;

    (void)xTicksToWait;
    if (xQueue->count == xQueue->length)
    {
        if (xCopyPosition != queueOVERWRITE)
            return errQUEUE_FULL;
        /* Making room discards everything the queue holds, which for a length of 1 is the single
           old item. */
        xQueue->count = 0U;
    }
    if (xCopyPosition == queueSEND_TO_FRONT)
    {
        /* The new item becomes the oldest and is received next. Slot 0 wraps: with length 4, head
           0 moves to 3. */
        xQueue->head = xQueue->head == 0U ? xQueue->length - 1U : xQueue->head - 1U;
        slot = xQueue->head;
    }
    else
    {
        /* With length 4, head 3 and count 2 the sum is 5, so the item goes to slot 1. Head and
           count are both below the length here, so one subtraction is enough. */
        slot = xQueue->head + xQueue->count;
        if (slot >= xQueue->length)
            slot -= xQueue->length;
    }
    /* Semaphores come here with size 0 and no item; for them the count alone changes. */
    if (xQueue->itemSize > 0U && pvItemToQueue != NULL)
        memcpy(xQueue->storage + (size_t)slot * xQueue->itemSize, pvItemToQueue, xQueue->itemSize);
    xQueue->count++;
    return pdPASS;
}

BaseType_t xQueueGenericSendFromISR(QueueHandle_t xQueue, const void *const pvItemToQueue,
                                    BaseType_t *const pxHigherPriorityTaskWoken, const BaseType_t xCopyPosition)
{
    /* No task ever blocks on a queue, so a send cannot wake one and the interrupt has no switch to
       ask for. */
    if (pxHigherPriorityTaskWoken != NULL)
        *pxHigherPriorityTaskWoken = pdFALSE;
    return xQueueGenericSend(xQueue, pvItemToQueue, 0U, xCopyPosition);
}

BaseType_t xQueueReceive(QueueHandle_t xQueue, void *const pvBuffer, TickType_t xTicksToWait)
{
    (void)xTicksToWait;
    if (xQueue->count == 0U)
        return errQUEUE_EMPTY;
    if (xQueue->itemSize > 0U && pvBuffer != NULL)
        memcpy(pvBuffer, xQueue->storage + (size_t)xQueue->head * xQueue->itemSize, xQueue->itemSize);
    /* The freed slot's bytes stay as they are; moving head and lowering the count is what removes
       the item. */
    xQueue->head = xQueue->head + 1U == xQueue->length ? 0U : xQueue->head + 1U;
    xQueue->count--;
    return pdPASS;
}

BaseType_t xQueueReceiveFromISR(QueueHandle_t xQueue, void *const pvBuffer, BaseType_t *const pxHigherPriorityTaskWoken)
{
    if (pxHigherPriorityTaskWoken != NULL)
        *pxHigherPriorityTaskWoken = pdFALSE;
    return xQueueReceive(xQueue, pvBuffer, 0U);
}

UBaseType_t uxQueueMessagesWaiting(const QueueHandle_t xQueue)
{
    return xQueue->count;
}

void vQueueDelete(QueueHandle_t xQueue)
{
    vPortFree(xQueue);
}
