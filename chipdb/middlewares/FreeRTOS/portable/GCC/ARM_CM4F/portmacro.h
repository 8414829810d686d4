/* FreeRTOS stand-in: port macros for GCC on Cortex-M4F. */
#ifndef PORTMACRO_H
#define PORTMACRO_H

#define portDISABLE_INTERRUPTS() __asm volatile ("cpsid i" : : : "memory")
#define portENABLE_INTERRUPTS()  __asm volatile ("cpsie i" : : : "memory")

#include "../../Common/portmacro_cortex_m.h"

#endif
