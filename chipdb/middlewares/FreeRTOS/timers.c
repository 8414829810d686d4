/* Software timers of the FreeRTOS stand-in: created, started and stopped, never fired. */
#include "FreeRTOS.h"
#include "timers.h"

/* Allocates software timer objects and tracks whether each is active. Creation fills in the fields
   and leaves the timer inactive; start and stop then only flip the active flag, which the query
   returns. The period and callback are stored, but no code here counts ticks or calls back. */
struct tmrTimerControl
{
    const char *name;
    TickType_t period;
    UBaseType_t autoReload;
    void *id;
    TimerCallbackFunction_t callback;
    BaseType_t active;
};

TimerHandle_t xTimerCreate(const char *const pcTimerName, const TickType_t xTimerPeriodInTicks,
                           const UBaseType_t uxAutoReload, void *const pvTimerID,
                           TimerCallbackFunction_t pxCallbackFunction)
{
    /* A failed allocation is passed on as NULL, and the other calls dereference their handle
       unchecked, so test the result before using it. */
    TimerHandle_t t = (TimerHandle_t)pvPortMalloc(sizeof(*t));

    if (t != NULL)
    {
        t->name = pcTimerName;
        t->period = xTimerPeriodInTicks;
        t->autoReload = uxAutoReload;
        t->id = pvTimerID;
        t->callback = pxCallbackFunction;
        t->active = pdFALSE;
    }
    return t;
}

BaseType_t xTimerStart(TimerHandle_t xTimer, TickType_t xTicksToWait)
{
    (void)xTicksToWait;
    /* Starting an active timer changes nothing, and the wait time has no effect. */
    xTimer->active = pdTRUE;
    return pdPASS;
}

BaseType_t xTimerStop(TimerHandle_t xTimer, TickType_t xTicksToWait)
{
    (void)xTicksToWait;
    xTimer->active = pdFALSE;
    return pdPASS;
}

BaseType_t xTimerIsTimerActive(TimerHandle_t xTimer)
{
    return xTimer->active;
}

void *pvTimerGetTimerID(const TimerHandle_t xTimer)
{
    return xTimer->id;
}
