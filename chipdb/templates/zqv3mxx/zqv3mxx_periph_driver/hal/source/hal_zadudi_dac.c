// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_DAC_Enable(HAL_DAC_x dac_x)
{
    (void)dac_x;
}

void HAL_DAC_Out2GpioEnable(HAL_DAC_x dac_x)
{
    (void)dac_x;
}

void HAL_DAC_Out2GpioDisable(HAL_DAC_x dac_x)
{
    (void)dac_x;
}

void HAL_DAC_SetGpioOut(HAL_DAC_x dac_x, HAL_GPIO_x gpio)
{
    (void)dac_x;
    (void)gpio;
}

void HAL_DAC_SetOutVoltagemV(HAL_DAC_x dac_x, u32 millivolts)
{
    (void)dac_x;
    (void)millivolts;
}

void HAL_DAC_SetOutVal(HAL_DAC_x dac_x, u32 value)
{
    (void)dac_x;
    (void)value;
}
