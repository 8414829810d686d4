// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_HALL_Enable(HAL_HALL_x hall_x)
{
    (void)hall_x;
}

void HAL_HALL_SetTh(HAL_HALL_x hall_x, u32 th)
{
    (void)hall_x;
    (void)th;
}

void HAL_HALL_SetFilter(HAL_HALL_x hall_x, u32 filter_mclk)
{
    (void)hall_x;
    (void)filter_mclk;
}

void HAL_HALL_SetFilter75(HAL_HALL_x hall_x, u32 enable)
{
    (void)hall_x;
    (void)enable;
}

void HAL_HALL_SetGpio(HAL_HALL_x hall_x, HAL_GPIO_x gpio)
{
    (void)hall_x;
    (void)gpio;
}

void HAL_HALL_StartCounting(HAL_HALL_x hall_x)
{
    (void)hall_x;
}
