/*
 * Interrupt entry points of the generated project: SysTick drives the kernel tick, UART0 and CAN0
 * hand over to the example code, and the others return at once.
 */
#include "hal_zadudi.h"
#include "example.h"
#include "FreeRTOS.h"
#include "task.h"

extern void xPortSysTickHandler(void);

// systick中断服务函数,使用OS时用到
void SysTick_Handler(void)
{
    // A tick before vTaskStartScheduler would work on kernel lists not yet set up.
    if (xTaskGetSchedulerState() != taskSCHEDULER_NOT_STARTED)
    {
        xPortSysTickHandler();
    }
}

void GPIO_IRQHandler(void)
{
}

void MCPWM0_IRQHandler(void)
{
}

void TIMER0_IRQHandler(void)
{
}

void HALL_IRQHandler(void)
{
}

void ADC0_IRQHandler(void)
{
}

void UART0_IRQHandler(void)
{
    UART0_irq_example();
}

void I2C0_IRQHandler(void)
{
}

void SPI0_IRQHandler(void)
{
}

void CAN0_IRQHandler(void)
{
    CAN0_irq_example();
}

void QEP0_IRQHandler(void)
{
}

void WAKE_IRQHandler(void)
{
}
