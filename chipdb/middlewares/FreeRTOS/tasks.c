/* Tasks of the FreeRTOS stand-in. Tasks are recorded at creation, their stacks taken from the
 * kernel heap; the scheduler start runs the one of highest priority (the first created among
 * equals) on the main stack and never switches, and a delay waits for the tick count that the
 * SysTick interrupt advances. */
#include "FreeRTOS.h"
#include "task.h"

#define MAX_TASKS 16

struct tskTaskControlBlock
{
    TaskFunction_t code;
    void *parameters;
    UBaseType_t priority;
    char name[configMAX_TASK_NAME_LEN];
    BaseType_t suspended;
    StackType_t *stack;
};

static struct tskTaskControlBlock s_tasks[MAX_TASKS];
static UBaseType_t s_taskCount;
static TaskHandle_t s_current;
static volatile TickType_t s_tickCount;
static volatile BaseType_t s_started;
static UBaseType_t s_suspendDepth;

BaseType_t xTaskCreate(TaskFunction_t pxTaskCode, const char *const pcName, const uint16_t usStackDepth,
                       void *const pvParameters, UBaseType_t uxPriority, TaskHandle_t *const pxCreatedTask)
{
    struct tskTaskControlBlock *t;
    StackType_t *stack;
    UBaseType_t i;

    if (s_taskCount >= MAX_TASKS || pxTaskCode == NULL)
        return errCOULD_NOT_ALLOCATE_REQUIRED_MEMORY;
    /* The stack comes from the kernel heap, as the kernel's own does: the heap is then part of
     * every image that creates a task, so one larger than the RAM fails to link. */
    stack = (StackType_t *)pvPortMalloc((size_t)usStackDepth * sizeof(StackType_t));
    if (stack == NULL)
        return errCOULD_NOT_ALLOCATE_REQUIRED_MEMORY;
    t = &s_tasks[s_taskCount++];
    t->stack = stack;
    t->code = pxTaskCode;
    t->parameters = pvParameters;
    t->priority = uxPriority < (UBaseType_t)configMAX_PRIORITIES ? uxPriority : (UBaseType_t)configMAX_PRIORITIES - 1U;
    for (i = 0; pcName != NULL && i + 1U < (UBaseType_t)configMAX_TASK_NAME_LEN && pcName[i] != '\0'; i++)
        t->name[i] = pcName[i];
    t->name[i] = '\0';
    t->suspended = pdFALSE;
    if (pxCreatedTask != NULL)
        *pxCreatedTask = t;
    return pdPASS;
}

void vTaskDelete(TaskHandle_t xTaskToDelete)
{
    TaskHandle_t t = xTaskToDelete != NULL ? xTaskToDelete : s_current;

    if (t != NULL)
        t->suspended = pdTRUE;
    if (t == s_current && t != NULL)
        for (;;)
            ;
}

void vTaskDelay(const TickType_t xTicksToDelay)
{
    TickType_t start = s_tickCount;

    if (xTaskGetSchedulerState() != taskSCHEDULER_RUNNING)
        return;
    while ((TickType_t)(s_tickCount - start) < xTicksToDelay)
        ;
}

void vTaskDelayUntil(TickType_t *const pxPreviousWakeTime, const TickType_t xTimeIncrement)
{
    TickType_t wake = *pxPreviousWakeTime + xTimeIncrement;

    if (xTaskGetSchedulerState() == taskSCHEDULER_RUNNING)
        while ((TickType_t)(wake - s_tickCount) <= xTimeIncrement && s_tickCount != wake)
            ;
    *pxPreviousWakeTime = wake;
}

UBaseType_t uxTaskPriorityGet(const TaskHandle_t xTask)
{
    TaskHandle_t t = xTask != NULL ? xTask : s_current;

    return t != NULL ? t->priority : 0U;
}

void vTaskPrioritySet(TaskHandle_t xTask, UBaseType_t uxNewPriority)
{
    TaskHandle_t t = xTask != NULL ? xTask : s_current;

    if (t != NULL)
        t->priority = uxNewPriority;
}

void vTaskSuspend(TaskHandle_t xTaskToSuspend)
{
    if (xTaskToSuspend != NULL)
        xTaskToSuspend->suspended = pdTRUE;
}

void vTaskResume(TaskHandle_t xTaskToResume)
{
    if (xTaskToResume != NULL)
        xTaskToResume->suspended = pdFALSE;
}

void vTaskStartScheduler(void)
{
    UBaseType_t i;

    s_current = NULL;
    for (i = 0; i < s_taskCount; i++)
        if (s_current == NULL || s_tasks[i].priority > s_current->priority)
            s_current = &s_tasks[i];
    s_started = pdTRUE;
    (void)xPortStartScheduler();
    if (s_current != NULL)
        s_current->code(s_current->parameters);
    for (;;)
        ;
}

void vTaskEndScheduler(void)
{
    vPortEndScheduler();
    s_started = pdFALSE;
}

void vTaskSuspendAll(void)
{
    s_suspendDepth++;
}

BaseType_t xTaskResumeAll(void)
{
    if (s_suspendDepth > 0U)
        s_suspendDepth--;
    return pdFALSE;
}

TickType_t xTaskGetTickCount(void)
{
    return s_tickCount;
}

TickType_t xTaskGetTickCountFromISR(void)
{
    return s_tickCount;
}

UBaseType_t uxTaskGetNumberOfTasks(void)
{
    return s_taskCount;
}

TaskHandle_t xTaskGetCurrentTaskHandle(void)
{
    return s_current;
}

BaseType_t xTaskGetSchedulerState(void)
{
    if (!s_started)
        return taskSCHEDULER_NOT_STARTED;
    return s_suspendDepth > 0U ? taskSCHEDULER_SUSPENDED : taskSCHEDULER_RUNNING;
}

BaseType_t xTaskIncrementTick(void)
{
    s_tickCount++;
    return pdFALSE;
}
