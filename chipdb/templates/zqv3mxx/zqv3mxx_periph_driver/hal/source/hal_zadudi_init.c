// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_INIT_SysInit(void)
{
    HAL_CLK_SetMcuFreq(HAL_CLK_DEFAULT_FREQ);
}
