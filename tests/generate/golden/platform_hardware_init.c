// src file: hardware_init.c
#include "hardware_init.h"
#include "../ZQVconfig_interface.h"

/* USER CODE BEGIN Includes */

/* USER CODE END Includes */


/* USER CODE BEGIN Defines */

/* USER CODE END Defines */


void Hardware_init(void)
{
    /* USER CODE BEGIN Hardware_init_0 */

    /* USER CODE END Hardware_init_0 */

    HAL_IWDG_Disable(HAL_IWDG_0);
    CLK_init();

    GPIO_init();
    UART0_init();

    /* USER CODE BEGIN Hardware_init_1 */

    /* USER CODE END Hardware_init_1 */
}

void SystemInit(void)
{
    /* USER CODE BEGIN SystemInit_0 */

    /* USER CODE END SystemInit_0 */

    HAL_INIT_SysInit();

    /* USER CODE BEGIN SystemInit_1 */

    /* USER CODE END SystemInit_1 */
}

void CLK_init(void)
{
    /* USER CODE BEGIN CLK_init_0 */

    /* USER CODE END CLK_init_0 */

    HAL_CLK_SetMcuFreq(HAL_CLK_MCLK_96MHZ);

    /* USER CODE BEGIN CLK_init_1 */

    /* USER CODE END CLK_init_1 */
}

void GPIO_init(void)
{
    /* USER CODE BEGIN GPIO_init_0 */

    /* USER CODE END GPIO_init_0 */

    HAL_GPIO_Enable();


    /* USER CODE BEGIN GPIO_init_1 */

    /* USER CODE END GPIO_init_1 */
}

void UART0_init(void)
{
    /* USER CODE BEGIN UART0_init_0 */

    /* USER CODE END UART0_init_0 */

    HAL_UART_Enable(HAL_UART_0);
    HAL_UART_SetBaud(HAL_UART_0, 115200);
    HAL_UART_SetMode(HAL_UART_0, HAL_UART_MODE_LSB_1STOP_NONE);
    HAL_UART_SetPolarity(HAL_UART_0, HAL_UART_POL_RXP_TXP);

    HAL_UART_SetGpioTx(HAL_UART_0, HAL_GPIO_P0_3);  // 串口发送
    HAL_UART_SetGpioRx(HAL_UART_0, HAL_GPIO_P0_4);

    /* USER CODE BEGIN UART0_init_1 */

    /* USER CODE END UART0_init_1 */
}

/* USER CODE BEGIN Hardware_init_tail */

/* USER CODE END Hardware_init_tail */

/******************** Pinwright generated file: END OF FILE *********************/
