// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_I2C_Enable(HAL_I2C_x i2c_x)
{
    (void)i2c_x;
}

void HAL_I2C_SetBaud(HAL_I2C_x i2c_x, u32 baud)
{
    (void)i2c_x;
    (void)baud;
}

void HAL_I2C_SetGpioScl(HAL_I2C_x i2c_x, HAL_GPIO_x gpio)
{
    (void)i2c_x;
    (void)gpio;
}

void HAL_I2C_SetGpioSda(HAL_I2C_x i2c_x, HAL_GPIO_x gpio)
{
    (void)i2c_x;
    (void)gpio;
}

void HAL_I2C_BusReset(HAL_I2C_x i2c_x)
{
    (void)i2c_x;
}

// Returns no status, so a caller can't learn from this call whether the transfer succeeded.
void HAL_I2C_TxData(HAL_I2C_x i2c_x, u8 addr, const u8 *data, u32 len)
{
    (void)i2c_x;
    (void)addr;
    (void)data;
    (void)len;
}

// Nothing is written to data, whatever len says. The buffer keeps its former contents, so
// initialise it before reading it.
void HAL_I2C_RxData(HAL_I2C_x i2c_x, u8 addr, u8 *data, u32 len)
{
    (void)i2c_x;
    (void)addr;
    (void)data;
    (void)len;
}
