/* Stand-in of the FreeRTOS kernel with the API that generated projects use. It runs the task of
 * highest priority and never switches: enough to build, link and step through a generated
 * project. Replace the FreeRTOS folder with the real kernel (V202111.00) for a scheduler. */
#ifndef INC_FREERTOS_H
#define INC_FREERTOS_H

#include <stddef.h>
#include <stdint.h>

#include "FreeRTOSConfig.h"
#include "projdefs.h"
#include "portable.h"

/* The generated FreeRTOSConfig.h must define these; a missing one stops the build here rather
 * than giving a kernel that silently runs with a default. */
#ifndef configUSE_PREEMPTION
#error "FreeRTOSConfig.h must define configUSE_PREEMPTION"
#endif
#ifndef configUSE_IDLE_HOOK
#error "FreeRTOSConfig.h must define configUSE_IDLE_HOOK"
#endif
#ifndef configUSE_TICK_HOOK
#error "FreeRTOSConfig.h must define configUSE_TICK_HOOK"
#endif
#ifndef configCPU_CLOCK_HZ
#error "FreeRTOSConfig.h must define configCPU_CLOCK_HZ"
#endif
#ifndef configTICK_RATE_HZ
#error "FreeRTOSConfig.h must define configTICK_RATE_HZ"
#endif
#ifndef configMAX_PRIORITIES
#error "FreeRTOSConfig.h must define configMAX_PRIORITIES"
#endif
#ifndef configMINIMAL_STACK_SIZE
#error "FreeRTOSConfig.h must define configMINIMAL_STACK_SIZE"
#endif
#ifndef configTOTAL_HEAP_SIZE
#error "FreeRTOSConfig.h must define configTOTAL_HEAP_SIZE"
#endif
#ifndef configMAX_TASK_NAME_LEN
#error "FreeRTOSConfig.h must define configMAX_TASK_NAME_LEN"
#endif
#ifndef configUSE_16_BIT_TICKS
#error "FreeRTOSConfig.h must define configUSE_16_BIT_TICKS"
#endif
#ifndef configUSE_CO_ROUTINES
#error "FreeRTOSConfig.h must define configUSE_CO_ROUTINES"
#endif
#ifndef configUSE_TIMERS
#error "FreeRTOSConfig.h must define configUSE_TIMERS"
#endif
#ifndef configKERNEL_INTERRUPT_PRIORITY
#error "FreeRTOSConfig.h must define configKERNEL_INTERRUPT_PRIORITY"
#endif
#ifndef configMAX_SYSCALL_INTERRUPT_PRIORITY
#error "FreeRTOSConfig.h must define configMAX_SYSCALL_INTERRUPT_PRIORITY"
#endif
#ifndef INCLUDE_vTaskDelay
#error "FreeRTOSConfig.h must define INCLUDE_vTaskDelay"
#endif
#if configMAX_PRIORITIES < 1
#error "configMAX_PRIORITIES must be at least 1"
#endif
#if configUSE_16_BIT_TICKS != 0
#error "this port keeps 32-bit ticks: configUSE_16_BIT_TICKS must be 0"
#endif
#ifndef configASSERT
#define configASSERT(x)
#endif

#endif
