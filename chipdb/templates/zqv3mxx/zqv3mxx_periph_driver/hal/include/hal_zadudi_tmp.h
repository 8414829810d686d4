// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the temperature sensor driver.
#ifndef HAL_ZADUDI_TMP_H
#define HAL_ZADUDI_TMP_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_TMP_Enable(HAL_TMP_x tmp_x);
s32 HAL_TMP_GetTemperature(HAL_TMP_x tmp_x, HAL_ADC_x adc_x, u32 sequence);

#ifdef __cplusplus
}
#endif

#endif
