/* FreeRTOS stand-in: port for IAR on Cortex-M0. */
#include "FreeRTOS.h"
#include "task.h"

#include "../../Common/port_cortex_m.inc"
