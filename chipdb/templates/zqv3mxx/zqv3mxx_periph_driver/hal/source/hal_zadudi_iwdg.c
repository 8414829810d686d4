// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_IWDG_Enable(HAL_IWDG_x iwdg_x)
{
    (void)iwdg_x;
}

void HAL_IWDG_Disable(HAL_IWDG_x iwdg_x)
{
    (void)iwdg_x;
}

void HAL_IWDG_SetResetTimemS(HAL_IWDG_x iwdg_x, u32 ms)
{
    (void)iwdg_x;
    (void)ms;
}

void HAL_IWDG_Feed(HAL_IWDG_x iwdg_x)
{
    (void)iwdg_x;
}
