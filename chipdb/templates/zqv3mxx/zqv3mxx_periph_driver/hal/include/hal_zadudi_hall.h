// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the Hall sensor interface driver.
#ifndef HAL_ZADUDI_HALL_H
#define HAL_ZADUDI_HALL_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_HALL_Enable(HAL_HALL_x hall_x);
void HAL_HALL_SetTh(HAL_HALL_x hall_x, u32 th);
void HAL_HALL_SetFilter(HAL_HALL_x hall_x, u32 filter_mclk);
void HAL_HALL_SetFilter75(HAL_HALL_x hall_x, u32 enable);
void HAL_HALL_SetGpio(HAL_HALL_x hall_x, HAL_GPIO_x gpio);
void HAL_HALL_StartCounting(HAL_HALL_x hall_x);

#ifdef __cplusplus
}
#endif

#endif
