/* FreeRTOS stand-in: port for Keil (ARM compiler) on Cortex-M0. */
#include "FreeRTOS.h"
#include "task.h"

#include "../../Common/port_cortex_m.inc"
