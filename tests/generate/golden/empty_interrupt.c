#include "hal_zadudi.h"

/* USER CODE BEGIN Includes */

/* USER CODE END Includes */


/* USER CODE BEGIN Defines */

/* USER CODE END Defines */
