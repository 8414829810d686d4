/* Semaphores of the FreeRTOS stand-in, on top of its queues. */
#ifndef SEMAPHORE_H
#define SEMAPHORE_H

#ifndef INC_FREERTOS_H
#error "include FreeRTOS.h must appear in source files before include semphr.h"
#endif

#include "queue.h"

typedef QueueHandle_t SemaphoreHandle_t;

/* A queue of one item of no size: its count of 0 or 1 is the semaphore's state. It starts empty,
   so a take fails until the first give. */
#define xSemaphoreCreateBinary()               xQueueGenericCreate((UBaseType_t)1, (UBaseType_t)0)
#define xSemaphoreTake(xSemaphore, xBlockTime) xQueueReceive((xSemaphore), NULL, (xBlockTime))
/* Giving a semaphore that is already available returns errQUEUE_FULL. */
#define xSemaphoreGive(xSemaphore)             xQueueGenericSend((xSemaphore), NULL, (TickType_t)0, queueSEND_TO_BACK)
#define vSemaphoreDelete(xSemaphore)           vQueueDelete((xSemaphore))

#endif
