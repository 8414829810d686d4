// header file: example.h
#ifndef _EXAMPLE_H
#define _EXAMPLE_H

#include "hal_zadudi.h"

// Declares parameterless demo routines for single peripherals and for the KFIFO and RTT helpers,
// plus two for received UART and CAN data.
void TMP0_example(void);
void DAC0_example(void);
void UART0_example(void);
void I2C0_example(void);
void SPI0_example(void);
void CAN0_example(void);
void QEP0_example(void);
void IWDG0_example(void);
void DSP0_example(void);

void KFIFO_example(void);
void RTT_example(void);

void UART0_irq_example(void);
void CAN0_irq_example(void);

#endif
