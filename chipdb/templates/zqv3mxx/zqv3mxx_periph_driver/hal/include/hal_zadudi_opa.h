// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the operational amplifiers driver.
#ifndef HAL_ZADUDI_OPA_H
#define HAL_ZADUDI_OPA_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_OPA_Enable(HAL_OPA_x opa_x);
void HAL_OPA_SetGain(HAL_OPA_x opa_x, HAL_OPA_GAIN_x gain);
void HAL_OPA_Out2GpioEnable(HAL_OPA_x opa_x);
void HAL_OPA_Out2GpioDisable(HAL_OPA_x opa_x);
void HAL_OPA_SetGpioIn(HAL_OPA_x opa_x, HAL_GPIO_x gpio);
void HAL_OPA_SetGpioOut(HAL_OPA_x opa_x, HAL_GPIO_x gpio);

#ifdef __cplusplus
}
#endif

#endif
