// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the I2C buses driver.
#ifndef HAL_ZADUDI_I2C_H
#define HAL_ZADUDI_I2C_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_I2C_Enable(HAL_I2C_x i2c_x);
void HAL_I2C_SetBaud(HAL_I2C_x i2c_x, u32 baud);
void HAL_I2C_SetGpioScl(HAL_I2C_x i2c_x, HAL_GPIO_x gpio);
void HAL_I2C_SetGpioSda(HAL_I2C_x i2c_x, HAL_GPIO_x gpio);
void HAL_I2C_BusReset(HAL_I2C_x i2c_x);
void HAL_I2C_TxData(HAL_I2C_x i2c_x, u8 addr, const u8 *data, u32 len);
void HAL_I2C_RxData(HAL_I2C_x i2c_x, u8 addr, u8 *data, u32 len);

#ifdef __cplusplus
}
#endif

#endif
