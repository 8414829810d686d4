// src file: hardware_init.c
#include "hardware_init.h"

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

/* USER CODE BEGIN Hardware_init_tail */

/* USER CODE END Hardware_init_tail */

/******************** Pinwright generated file: END OF FILE *********************/
