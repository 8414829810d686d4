// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the main clock driver.
#ifndef HAL_ZADUDI_CLK_H
#define HAL_ZADUDI_CLK_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define HAL_CLK_DEFAULT_FREQ             48000000u

void HAL_CLK_SetMcuFreq(u32 mclk);
u32 HAL_CLK_GetMcuFreq(void);

#ifdef __cplusplus
}
#endif

#endif
