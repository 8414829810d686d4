// header file: hardware_init.h
#ifndef _HARDWAREINIT_H
#define _HARDWAREINIT_H

#include "hal_zadudi.h"

// Declares the set-up routines for clock, pins, peripherals and software helpers, next to a
// general Hardware_init; none takes a parameter or returns a status for the caller to check.
void Hardware_init(void);
void CLK_init(void);
void GPIO_init(void);
void MCPWM0_init(void);
void TIMER0_init(void);
void HALL0_init(void);
void ADC0_init(void);
void TMP0_init(void);
void OPA0_init(void);
void CMP0_init(void);
void DAC0_init(void);
void UART0_init(void);
void I2C0_init(void);
void SPI0_init(void);
void CAN0_init(void);
void QEP0_init(void);
void IWDG0_init(void);
void DSP0_init(void);

void RTOS_init(void);
void KFIFO_init(void);
void RTT_init(void);

#endif
