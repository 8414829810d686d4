// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_OPA_Enable(HAL_OPA_x opa_x)
{
    (void)opa_x;
}

void HAL_OPA_SetGain(HAL_OPA_x opa_x, HAL_OPA_GAIN_x gain)
{
    (void)opa_x;
    (void)gain;
}

void HAL_OPA_Out2GpioEnable(HAL_OPA_x opa_x)
{
    (void)opa_x;
}

void HAL_OPA_Out2GpioDisable(HAL_OPA_x opa_x)
{
    (void)opa_x;
}

void HAL_OPA_SetGpioIn(HAL_OPA_x opa_x, HAL_GPIO_x gpio)
{
    (void)opa_x;
    (void)gpio;
}

void HAL_OPA_SetGpioOut(HAL_OPA_x opa_x, HAL_GPIO_x gpio)
{
    (void)opa_x;
    (void)gpio;
}
