#include "hal_zadudi.h"
#include "example.h"
#include "FreeRTOS.h"
#include "task.h"

/* USER CODE BEGIN Includes */

/* USER CODE END Includes */


/* USER CODE BEGIN Defines */

/* USER CODE END Defines */

extern void xPortSysTickHandler(void);

// systick中断服务函数,使用OS时用到
void SysTick_Handler(void)
{
    if (xTaskGetSchedulerState() != taskSCHEDULER_NOT_STARTED)
    {
        xPortSysTickHandler();
    }
}

void GPIO_IRQHandler(void)
{
    /* USER CODE BEGIN GPIO_IRQHandler */

    /* USER CODE END GPIO_IRQHandler */
}

void MCPWM0_IRQHandler(void)
{
    /* USER CODE BEGIN MCPWM0_IRQHandler */

    /* USER CODE END MCPWM0_IRQHandler */
}

void TIMER0_IRQHandler(void)
{
    /* USER CODE BEGIN TIMER0_IRQHandler */

    /* USER CODE END TIMER0_IRQHandler */
}

void TIMER1_IRQHandler(void)
{
    /* USER CODE BEGIN TIMER1_IRQHandler */

    /* USER CODE END TIMER1_IRQHandler */
}

void HALL_IRQHandler(void)
{
    /* USER CODE BEGIN HALL_IRQHandler */

    /* USER CODE END HALL_IRQHandler */
}

void ADC0_IRQHandler(void)
{
    /* USER CODE BEGIN ADC0_IRQHandler */

    /* USER CODE END ADC0_IRQHandler */
}

void UART0_IRQHandler(void)
{
    UART0_irq_example();
    /* USER CODE BEGIN UART0_IRQHandler */

    /* USER CODE END UART0_IRQHandler */
}

void UART1_IRQHandler(void)
{
    /* USER CODE BEGIN UART1_IRQHandler */

    /* USER CODE END UART1_IRQHandler */
}

void I2C0_IRQHandler(void)
{
    /* USER CODE BEGIN I2C0_IRQHandler */

    /* USER CODE END I2C0_IRQHandler */
}

void SPI0_IRQHandler(void)
{
    /* USER CODE BEGIN SPI0_IRQHandler */

    /* USER CODE END SPI0_IRQHandler */
}

void QEP0_IRQHandler(void)
{
    /* USER CODE BEGIN QEP0_IRQHandler */

    /* USER CODE END QEP0_IRQHandler */
}

void WAKE_IRQHandler(void)
{
    /* USER CODE BEGIN WAKE_IRQHandler */

    /* USER CODE END WAKE_IRQHandler */
}
