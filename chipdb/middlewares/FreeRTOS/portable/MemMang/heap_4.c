/* Kernel heap of the FreeRTOS stand-in: configTOTAL_HEAP_SIZE bytes handed out in order, 8-byte
 * aligned; a freed block is not reused (the stand-in creates its objects once at start-up). */
#include "FreeRTOS.h"
#include "task.h"

static union
{
    uint8_t bytes[configTOTAL_HEAP_SIZE];
    uint64_t align;
} s_heap;
static size_t s_used;

void *pvPortMalloc(size_t xWantedSize)
{
    void *p = NULL;
    size_t size = (xWantedSize + 7U) & ~(size_t)7U;

    vTaskSuspendAll();
    if (xWantedSize > 0U && size >= xWantedSize && size <= sizeof(s_heap.bytes) - s_used)
    {
        p = &s_heap.bytes[s_used];
        s_used += size;
    }
    (void)xTaskResumeAll();
    return p;
}

void vPortFree(void *pv)
{
    (void)pv;
}

size_t xPortGetFreeHeapSize(void)
{
    return sizeof(s_heap.bytes) - s_used;
}
