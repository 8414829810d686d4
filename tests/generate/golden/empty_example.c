// src file: example.c
#include "example.h"
#include "softdelay.h"
/* USER CODE BEGIN Includes */

/* USER CODE END Includes */

/* USER CODE BEGIN Defines */

/* USER CODE END Defines */


/******************** Pinwright generated file: END OF FILE *********************/
