// src file: main.c
#include "hardware_init.h"
#include "softdelay.h"
#include "example.h"

/* USER CODE BEGIN Includes */

/* USER CODE END Includes */


/* USER CODE BEGIN Defines */

/* USER CODE END Defines */

int main()
{
    HAL_IRQ_Disable();

    /* USER CODE BEGIN Main0 */

    /* USER CODE END Main0 */

    Hardware_init();


    /* USER CODE BEGIN Main1 */

    /* USER CODE END Main1 */

    HAL_IRQ_Enable();

    /* USER CODE BEGIN Main2 */

    /* USER CODE END Main2 */

    while(1)
    {
        /* USER CODE BEGIN MainWhile */

        /* USER CODE END MainWhile */

        UART0_example();

    }
}

/******************** Pinwright generated file: END OF FILE *********************/
