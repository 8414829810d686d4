/* Definitions that every Cortex-M port of the FreeRTOS stand-in shares; each compiler's
 * portmacro.h defines portDISABLE_INTERRUPTS and portENABLE_INTERRUPTS, then includes this. */
#ifndef PORTMACRO_CORTEX_M_H
#define PORTMACRO_CORTEX_M_H

#include <stdint.h>

typedef uint32_t StackType_t;
typedef long BaseType_t;
typedef unsigned long UBaseType_t;
typedef uint32_t TickType_t;

#define portSTACK_TYPE     uint32_t
#define portBASE_TYPE      long
#define portMAX_DELAY      ((TickType_t)0xffffffffUL)
/* Negative because the Cortex-M stack grows towards lower addresses. */
#define portSTACK_GROWTH   (-1)
#define portBYTE_ALIGNMENT 8
/* Integer division: 1000 Hz gives 1 ms and 100 Hz gives 10 ms, but a rate above 1000 Hz gives 0. */
#define portTICK_PERIOD_MS ((TickType_t)1000 / configTICK_RATE_HZ)

#define portNVIC_INT_CTRL_REG  (*((volatile uint32_t *)0xe000ed04))
#define portNVIC_PENDSVSET_BIT (1UL << 28UL)
/* Setting this bit makes the PendSV exception pending. A plain write is enough, since zeros
   written to the register's other set and clear bits do nothing. */
#define portYIELD()            (portNVIC_INT_CTRL_REG = portNVIC_PENDSVSET_BIT)
#define portYIELD_FROM_ISR(x)  do { if ((x) != 0) portYIELD(); } while (0)
#define portEND_SWITCHING_ISR(x) portYIELD_FROM_ISR(x)

#define portENTER_CRITICAL() vPortEnterCritical()
#define portEXIT_CRITICAL()  vPortExitCritical()
#define portSET_INTERRUPT_MASK_FROM_ISR()      0UL
#define portCLEAR_INTERRUPT_MASK_FROM_ISR(x)   ((void)(x))

#endif
