// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the digital-to-analog converters driver.
#ifndef HAL_ZADUDI_DAC_H
#define HAL_ZADUDI_DAC_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_DAC_Enable(HAL_DAC_x dac_x);
void HAL_DAC_Out2GpioEnable(HAL_DAC_x dac_x);
void HAL_DAC_Out2GpioDisable(HAL_DAC_x dac_x);
void HAL_DAC_SetGpioOut(HAL_DAC_x dac_x, HAL_GPIO_x gpio);
void HAL_DAC_SetOutVoltagemV(HAL_DAC_x dac_x, u32 millivolts);
void HAL_DAC_SetOutVal(HAL_DAC_x dac_x, u32 value);

#ifdef __cplusplus
}
#endif

#endif
