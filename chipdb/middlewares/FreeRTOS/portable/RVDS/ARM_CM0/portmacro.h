/* FreeRTOS stand-in: port macros for Keil (ARM compiler) on Cortex-M0. */
#ifndef PORTMACRO_H
#define PORTMACRO_H

#define portDISABLE_INTERRUPTS() __disable_irq()
#define portENABLE_INTERRUPTS()  __enable_irq()

#include "../../Common/portmacro_cortex_m.h"

#endif
