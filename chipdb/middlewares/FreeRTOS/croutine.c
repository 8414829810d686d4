/* Co-routines of the FreeRTOS stand-in: generated projects build with configUSE_CO_ROUTINES 0. */
#include "FreeRTOS.h"
#include "task.h"
#include "croutine.h"

#if (configUSE_CO_ROUTINES != 0)
#error "the FreeRTOS stand-in has no co-routines"
#endif
