// src file: main.c
#include "hardware_init.h"
#include "softdelay.h"
#include "rtt_debug.h"
#include "kfifo.h"
#include "FreeRTOS.h"
#include "task.h"
#include "example.h"

/* USER CODE BEGIN Includes */

/* USER CODE END Includes */


/* USER CODE BEGIN Defines */

/* USER CODE END Defines */

struct kfifo g_RxFifo;

/* TaskA */
TaskHandle_t TaskA_handler = NULL;
void TaskA(void *pvParameters);

/* TaskB */
TaskHandle_t TaskB_handler = NULL;
void TaskB(void *pvParameters);

int main()
{
    PRINTF("start pinwright generated project...\r\n");
    HAL_IRQ_Disable();

    /* USER CODE BEGIN Main0 */

    /* USER CODE END Main0 */

    Hardware_init();

    RTOS_init();
    KFIFO_init();
    RTT_init();

    /* USER CODE BEGIN Main1 */

    /* USER CODE END Main1 */

    HAL_IRQ_Enable();

    /* USER CODE BEGIN Main2 */

    /* USER CODE END Main2 */

    xTaskCreate(
        (TaskFunction_t)TaskA,
        (const char *)"TaskA",
        (uint16_t)128,
        (void *)NULL,
        (UBaseType_t)2,
        (TaskHandle_t *)&TaskA_handler
    );
    xTaskCreate(
        (TaskFunction_t)TaskB,
        (const char *)"TaskB",
        (uint16_t)96,
        (void *)NULL,
        (UBaseType_t)1,
        (TaskHandle_t *)&TaskB_handler
    );
    vTaskStartScheduler();
}

void TaskA(void *pvParameters)
{
    while (1)
    {
        /* USER CODE BEGIN TaskA */

        /* USER CODE END TaskA */
        RTOS_example();
        KFIFO_example();
        RTT_example();
        UART0_example();

        vTaskDelay(50);
    }
}

void TaskB(void *pvParameters)
{
    while (1)
    {
        /* USER CODE BEGIN TaskB */

        /* USER CODE END TaskB */
        vTaskDelay(200);
    }
}

/******************** Pinwright generated file: END OF FILE *********************/
