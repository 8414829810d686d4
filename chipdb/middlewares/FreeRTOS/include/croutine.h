/* Co-routines of the FreeRTOS stand-in: generated projects switch them off. */
#ifndef CO_ROUTINE_H
#define CO_ROUTINE_H

#ifndef INC_FREERTOS_H
#error "include FreeRTOS.h must appear in source files before include croutine.h"
#endif

typedef void *CoRoutineHandle_t;

#endif
