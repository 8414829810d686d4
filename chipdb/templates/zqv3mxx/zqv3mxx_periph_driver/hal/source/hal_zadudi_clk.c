// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

static u32 g_mcuFreq = HAL_CLK_DEFAULT_FREQ;

void HAL_CLK_SetMcuFreq(u32 mclk)
{
    g_mcuFreq = mclk;
}

u32 HAL_CLK_GetMcuFreq(void)
{
    return g_mcuFreq;
}
