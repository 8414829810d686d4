/* Task API of the FreeRTOS stand-in. */
#ifndef INC_TASK_H
#define INC_TASK_H

#ifndef INC_FREERTOS_H
#error "include FreeRTOS.h must appear in source files before include task.h"
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tskTaskControlBlock *TaskHandle_t;

#define taskSCHEDULER_SUSPENDED   ((BaseType_t)0)
#define taskSCHEDULER_NOT_STARTED ((BaseType_t)1)
#define taskSCHEDULER_RUNNING     ((BaseType_t)2)

#define taskYIELD()              portYIELD()
#define taskENTER_CRITICAL()     portENTER_CRITICAL()
#define taskEXIT_CRITICAL()      portEXIT_CRITICAL()
#define taskDISABLE_INTERRUPTS() portDISABLE_INTERRUPTS()
#define taskENABLE_INTERRUPTS()  portENABLE_INTERRUPTS()

/* The stack depth counts StackType_t words, not bytes: 128 takes 512 bytes of the kernel heap. A
   priority too high is lowered to configMAX_PRIORITIES - 1. */
BaseType_t xTaskCreate(TaskFunction_t pxTaskCode, const char *const pcName, const uint16_t usStackDepth,
                       void *const pvParameters, UBaseType_t uxPriority, TaskHandle_t *const pxCreatedTask);
/* NULL means the current task; a task that deletes itself stays in an endless loop here. */
void vTaskDelete(TaskHandle_t xTaskToDelete);
/* Busy-waits on the tick count, and returns at once unless the scheduler state is running. */
void vTaskDelay(const TickType_t xTicksToDelay);
void vTaskDelayUntil(TickType_t *const pxPreviousWakeTime, const TickType_t xTimeIncrement);
UBaseType_t uxTaskPriorityGet(const TaskHandle_t xTask);
void vTaskPrioritySet(TaskHandle_t xTask, UBaseType_t uxNewPriority);
void vTaskSuspend(TaskHandle_t xTaskToSuspend);
void vTaskResume(TaskHandle_t xTaskToResume);
/* Does not return, even when the chosen task's function does. */
void vTaskStartScheduler(void);
void vTaskEndScheduler(void);
/* Calls nest: the state is suspended until xTaskResumeAll has been called as many times. */
void vTaskSuspendAll(void);
BaseType_t xTaskResumeAll(void);
TickType_t xTaskGetTickCount(void);
TickType_t xTaskGetTickCountFromISR(void);
UBaseType_t uxTaskGetNumberOfTasks(void);
TaskHandle_t xTaskGetCurrentTaskHandle(void);
BaseType_t xTaskGetSchedulerState(void);
/* Advances the tick count that the delays wait for; pdFALSE says that no task switch is needed. */
BaseType_t xTaskIncrementTick(void);

#ifdef __cplusplus
}
#endif

#endif
