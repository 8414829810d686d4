// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_GPIO_Enable(void)
{
}

void HAL_GPIO_SetMode(HAL_GPIO_x gpio, u32 mode)
{
    (void)gpio;
    (void)mode;
}

void HAL_GPIO_SetOutput(HAL_GPIO_x gpio, u8 level)
{
    (void)gpio;
    (void)level;
}

u8 HAL_GPIO_GetInput(HAL_GPIO_x gpio)
{
    (void)gpio;
    return 0;
}
