// src file: hardware_init.c
#include "hardware_init.h"
#include "rtt_debug.h"
#include "kfifo.h"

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

void RTOS_init(void)
{
    /* USER CODE BEGIN RTOS_init_0 */

    /* USER CODE END RTOS_init_0 */



    /* USER CODE BEGIN RTOS_init_1 */

    /* USER CODE END RTOS_init_1 */
}

void KFIFO_init(void)
{
    /* USER CODE BEGIN KFIFO_init_0 */

    /* USER CODE END KFIFO_init_0 */

    #define RXFIFO_SIZE 64
    static u8 rxfifo_buf[RXFIFO_SIZE] = {0x00};
    extern struct kfifo g_RxFifo;

    kfifo_init(&g_RxFifo, rxfifo_buf, RXFIFO_SIZE);

    /* USER CODE BEGIN KFIFO_init_1 */

    /* USER CODE END KFIFO_init_1 */
}

void RTT_init(void)
{
    /* USER CODE BEGIN RTT_init_0 */

    /* USER CODE END RTT_init_0 */

#if (USE_RTT_DATA > 0)
    #define RTT_DATA_BUFFER_LEN	1024
    static uint8_t rttDataBuffer[RTT_DATA_BUFFER_LEN] = {0};

    PRINTF("init rtt_data_buffer\r\n");
    SEGGER_RTT_ConfigUpBuffer(1, "JSCope_i2u4f4", rttDataBuffer, RTT_DATA_BUFFER_LEN, SEGGER_RTT_MODE_NO_BLOCK_SKIP);
#endif

    /* USER CODE BEGIN RTT_init_1 */

    /* USER CODE END RTT_init_1 */
}

/* USER CODE BEGIN Hardware_init_tail */

/* USER CODE END Hardware_init_tail */

/******************** Pinwright generated file: END OF FILE *********************/
