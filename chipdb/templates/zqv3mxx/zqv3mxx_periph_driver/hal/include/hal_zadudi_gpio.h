// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the general-purpose pins driver.
#ifndef HAL_ZADUDI_GPIO_H
#define HAL_ZADUDI_GPIO_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define HAL_GPIO_MODE_IN                 0u
#define HAL_GPIO_MODE_INUP               1u
#define HAL_GPIO_MODE_OUT                2u
#define HAL_GPIO_MODE_OUT_0              3u
#define HAL_GPIO_MODE_OUT_1              4u
#define HAL_GPIO_MODE_INOUT              5u
#define HAL_GPIO_MODE_INOUT_0            6u
#define HAL_GPIO_MODE_INOUT_1            7u
#define HAL_GPIO_MODE_INUPOUT            8u
#define HAL_GPIO_MODE_INUPOUT_0          9u
#define HAL_GPIO_MODE_INUPOUT_1          10u

void HAL_GPIO_Enable(void);
void HAL_GPIO_SetMode(HAL_GPIO_x gpio, u32 mode);
void HAL_GPIO_SetOutput(HAL_GPIO_x gpio, u8 level);
u8 HAL_GPIO_GetInput(HAL_GPIO_x gpio);

#ifdef __cplusplus
}
#endif

#endif
