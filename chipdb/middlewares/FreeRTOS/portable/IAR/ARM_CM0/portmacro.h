/* FreeRTOS stand-in: port macros for IAR on Cortex-M0. */
#ifndef PORTMACRO_H
#define PORTMACRO_H

/* The IAR compiler's own intrinsics; other compilers reading the project see the macros only. */
#if defined(__ICCARM__)
#include <intrinsics.h>
#endif
#define portDISABLE_INTERRUPTS() __disable_interrupt()
#define portENABLE_INTERRUPTS()  __enable_interrupt()

#include "../../Common/portmacro_cortex_m.h"

#endif
