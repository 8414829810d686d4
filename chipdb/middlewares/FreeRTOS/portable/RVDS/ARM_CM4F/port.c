/* FreeRTOS stand-in: port for Keil (ARM compiler) on Cortex-M4F. */
#include "FreeRTOS.h"
#include "task.h"

#include "../../Common/port_cortex_m.inc"
