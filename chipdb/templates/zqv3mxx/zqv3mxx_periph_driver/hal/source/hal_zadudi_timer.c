// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_TIMER_Enable(HAL_TIMER_x timer_x)
{
    (void)timer_x;
}

void HAL_TIMER_SetFreq(HAL_TIMER_x timer_x, u32 freq)
{
    (void)timer_x;
    (void)freq;
}

void HAL_TIMER_SetWorkMode(HAL_TIMER_x timer_x, u32 mode)
{
    (void)timer_x;
    (void)mode;
}

// ch0 and ch1 are unsigned, unlike the signed pair of HAL_MCPWM_SetPwm, so a negative argument
// would be converted to a large positive value on the way in; here both are dropped.
void HAL_TIMER_SetPwm(HAL_TIMER_x timer_x, u32 ch0, u32 ch1)
{
    (void)timer_x;
    (void)ch0;
    (void)ch1;
}

void HAL_TIMER_SetGpioOut(HAL_TIMER_x timer_x, HAL_GPIO_x gpio)
{
    (void)timer_x;
    (void)gpio;
}

void HAL_TIMER_SetGpioIn(HAL_TIMER_x timer_x, HAL_GPIO_x gpio)
{
    (void)timer_x;
    (void)gpio;
}

void HAL_TIMER_StartCounting(HAL_TIMER_x timer_x)
{
    (void)timer_x;
}
