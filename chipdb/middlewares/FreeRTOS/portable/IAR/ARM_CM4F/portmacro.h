/* FreeRTOS stand-in: port macros for IAR on Cortex-M4F. */
#ifndef PORTMACRO_H
#define PORTMACRO_H

#include <intrinsics.h>
#define portDISABLE_INTERRUPTS() __disable_interrupt()
#define portENABLE_INTERRUPTS()  __enable_interrupt()

#include "../../Common/portmacro_cortex_m.h"

#endif
