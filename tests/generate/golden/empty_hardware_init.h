// header file: hardware_init.h
#ifndef _HARDWAREINIT_H
#define _HARDWAREINIT_H

#include "hal_zadudi.h"

/* USER CODE BEGIN Includes */

/* USER CODE END Includes */

void Hardware_init(void);

/* USER CODE BEGIN Periphs */

/* USER CODE END Periphs */


/* USER CODE BEGIN GPIOs */

/* USER CODE END GPIOs */


/* USER CODE BEGIN Midwares */

/* USER CODE END Midwares */

#endif

/******************** Pinwright generated file: END OF FILE *********************/
