// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the comparators driver.
#ifndef HAL_ZADUDI_CMP_H
#define HAL_ZADUDI_CMP_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_CMP_Enable(HAL_CMP_x cmp_x);
void HAL_CMP_SetChannel(HAL_CMP_x cmp_x, u32 positive, u32 negative);
void HAL_CMP_SetDigitalFilter(HAL_CMP_x cmp_x, u32 filter);
void HAL_CMP_SetHysteresis(HAL_CMP_x cmp_x, u32 hysteresis);
void HAL_CMP_SetGpioIn(HAL_CMP_x cmp_x, HAL_GPIO_x gpio);
void HAL_CMP_SetGpioOut(HAL_CMP_x cmp_x, HAL_GPIO_x gpio);
u8 HAL_CMP_GetOutput(HAL_CMP_x cmp_x);

#ifdef __cplusplus
}
#endif

#endif
