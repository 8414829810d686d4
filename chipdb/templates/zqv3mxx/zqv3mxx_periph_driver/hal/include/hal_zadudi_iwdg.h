// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the independent watchdog driver.
#ifndef HAL_ZADUDI_IWDG_H
#define HAL_ZADUDI_IWDG_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_IWDG_Enable(HAL_IWDG_x iwdg_x);
void HAL_IWDG_Disable(HAL_IWDG_x iwdg_x);
void HAL_IWDG_SetResetTimemS(HAL_IWDG_x iwdg_x, u32 ms);
void HAL_IWDG_Feed(HAL_IWDG_x iwdg_x);

#ifdef __cplusplus
}
#endif

#endif
