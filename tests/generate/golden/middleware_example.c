// src file: example.c
#include "example.h"
#include "rtt_debug.h"
#include "kfifo.h"
#include "softdelay.h"
/* USER CODE BEGIN Includes */

/* USER CODE END Includes */

/* USER CODE BEGIN Defines */

/* USER CODE END Defines */


void UART0_example(void)
{
    /* USER CODE BEGIN UART0_example_0 */

    /* USER CODE END UART0_example_0 */
    uint8_t uart_data[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    HAL_UART_TxData(HAL_UART_0, uart_data, 8);

    /* USER CODE BEGIN UART0_example_1 */

    /* USER CODE END UART0_example_1 */
}

void UART0_irq_example(void)
{
    /* USER CODE BEGIN UART0_irq_example_0 */

    /* USER CODE END UART0_irq_example_0 */
    if (HAL_UART_IrqRxDoneFlg(HAL_UART_0))
    {
        u8 data = HAL_UART_ReadBuffer(HAL_UART_0);

        // todo, handle data
    }

    /* USER CODE BEGIN UART0_irq_example_1 */

    /* USER CODE END UART0_irq_example_1 */
}

void RTOS_example(void)
{
    /* USER CODE BEGIN RTOS_example_0 */

    /* USER CODE END RTOS_example_0 */


    /* USER CODE BEGIN RTOS_example_1 */

    /* USER CODE END RTOS_example_1 */
}

void KFIFO_example(void)
{
    /* USER CODE BEGIN KFIFO_example_0 */

    /* USER CODE END KFIFO_example_0 */
    extern struct kfifo g_RxFifo;

    u8 put_data[8] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    u8 get_data[8] = {0};

    /* put example */
    kfifo_put(&g_RxFifo, put_data, 8);

    /* gut example */
    u8 len0 = kfifo_get(&g_RxFifo, get_data, 8);
    PRINTF("get %d bytes from g_RxFifo\r\n", len0);

    /* USER CODE BEGIN KFIFO_example_1 */

    /* USER CODE END KFIFO_example_1 */
}

void RTT_example(void)
{
    /* USER CODE BEGIN RTT_example_0 */

    /* USER CODE END RTT_example_0 */
#if (USE_RTT_DATA > 0)
    typedef struct _tagRttData
    {
        int16_t data0;
        uint32_t data1;
        float data2;
    } RttData;

    static RttData rttData = {0, 100, 200};
    rttData.data0 += 10;
    rttData.data1 += 10;
    rttData.data2 += 10;

    if (rttData.data0 >= 5000)  rttData.data0 = 0;
    if (rttData.data1 >= 5000)  rttData.data1 = 0;
    if (rttData.data2 >= 5000)  rttData.data2 = 0;

    WRITEF(&rttData, sizeof(RttData));
#endif

    /* USER CODE BEGIN RTT_example_1 */

    /* USER CODE END RTT_example_1 */
}

/******************** Pinwright generated file: END OF FILE *********************/
