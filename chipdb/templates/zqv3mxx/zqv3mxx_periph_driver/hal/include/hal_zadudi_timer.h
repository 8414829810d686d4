// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the general timers driver.
#ifndef HAL_ZADUDI_TIMER_H
#define HAL_ZADUDI_TIMER_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_TIMER_Enable(HAL_TIMER_x timer_x);
void HAL_TIMER_SetFreq(HAL_TIMER_x timer_x, u32 freq);
void HAL_TIMER_SetWorkMode(HAL_TIMER_x timer_x, u32 mode);
void HAL_TIMER_SetPwm(HAL_TIMER_x timer_x, u32 ch0, u32 ch1);
void HAL_TIMER_SetGpioOut(HAL_TIMER_x timer_x, HAL_GPIO_x gpio);
void HAL_TIMER_SetGpioIn(HAL_TIMER_x timer_x, HAL_GPIO_x gpio);
void HAL_TIMER_StartCounting(HAL_TIMER_x timer_x);

#ifdef __cplusplus
}
#endif

#endif
