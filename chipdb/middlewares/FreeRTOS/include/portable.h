/* Port layer of the FreeRTOS stand-in: the port folder on the include path gives portmacro.h. */
#ifndef PORTABLE_H
#define PORTABLE_H

#include "portmacro.h"

#ifdef __cplusplus
extern "C" {
#endif

void *pvPortMalloc(size_t xSize);
void vPortFree(void *pv);
size_t xPortGetFreeHeapSize(void);
BaseType_t xPortStartScheduler(void);
void vPortEndScheduler(void);
void vPortEnterCritical(void);
void vPortExitCritical(void);

#ifdef __cplusplus
}
#endif

#endif
