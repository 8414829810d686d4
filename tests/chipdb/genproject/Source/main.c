// src file: main.c
#include "hardware_init.h"
#include "softdelay.h"
#include "rtt_debug.h"
#include "kfifo.h"
#include "FreeRTOS.h"
#include "task.h"
#include "example.h"

// Global because KFIFO_init reaches them by extern; they hold nothing until it has run.
struct kfifo g_kfifo0;
struct kfifo g_RxFifo;

/* app_task0 */
TaskHandle_t app_task0_handler = NULL;
void app_task0(void *pvParameters);

/* app_task1 */
TaskHandle_t app_task1_handler = NULL;
void app_task1(void *pvParameters);

int main()
{
    PRINTF("start pinwright generated project...\r\n");
    // Hardware_init enables module interrupts one by one; masking them until the fifos and RTT are
    // ready keeps handlers off unset state.
    HAL_IRQ_Disable();

    Hardware_init();

    RTOS_init();
    KFIFO_init();
    RTT_init();

    HAL_IRQ_Enable();

    // Stack depth counts words, so 64 is 256 bytes. Priority 0 is shared with the idle task, and
    // app_task1 at 1 preempts this one.
    xTaskCreate(
        (TaskFunction_t)app_task0,
        (const char *)"app_task0",
        (uint16_t)64,
        (void *)NULL,
        (UBaseType_t)0,
        (TaskHandle_t *)&app_task0_handler
    );
    xTaskCreate(
        (TaskFunction_t)app_task1,
        (const char *)"app_task1",
        (uint16_t)64,
        (void *)NULL,
        (UBaseType_t)1,
        (TaskHandle_t *)&app_task1_handler
    );
    // Returns only if the kernel lacks heap to start.
    vTaskStartScheduler();
}

void app_task0(void *pvParameters)
{
    while (1)
    {
        KFIFO_example();
        RTT_example();
        TMP0_example();
        DAC0_example();
        UART0_example();
        I2C0_example();
        SPI0_example();
        CAN0_example();
        QEP0_example();
        IWDG0_example();
        DSP0_example();

        // One pass of the examples plus the 50-tick delay must stay under the 1000 ms watchdog
        // time.
        HAL_IWDG_Feed(HAL_IWDG_0);
        vTaskDelay(50);
    }
}

void app_task1(void *pvParameters)
{
    while (1)
    {
        vTaskDelay(200);
    }
}
