// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_CMP_Enable(HAL_CMP_x cmp_x)
{
    (void)cmp_x;
}

// Positive comes before negative, and both are plain u32. HAL_CMP_P_IP1 and HAL_CMP_N_VREF are
// both 1, so a swap goes unnoticed by the compiler.
void HAL_CMP_SetChannel(HAL_CMP_x cmp_x, u32 positive, u32 negative)
{
    (void)cmp_x;
    (void)positive;
    (void)negative;
}

void HAL_CMP_SetDigitalFilter(HAL_CMP_x cmp_x, u32 filter)
{
    (void)cmp_x;
    (void)filter;
}

void HAL_CMP_SetHysteresis(HAL_CMP_x cmp_x, u32 hysteresis)
{
    (void)cmp_x;
    (void)hysteresis;
}

void HAL_CMP_SetGpioIn(HAL_CMP_x cmp_x, HAL_GPIO_x gpio)
{
    (void)cmp_x;
    (void)gpio;
}

void HAL_CMP_SetGpioOut(HAL_CMP_x cmp_x, HAL_GPIO_x gpio)
{
    (void)cmp_x;
    (void)gpio;
}

u8 HAL_CMP_GetOutput(HAL_CMP_x cmp_x)
{
    (void)cmp_x;
    // Doesn't depend on the channel, filter or hysteresis set earlier.
    return 0;
}
