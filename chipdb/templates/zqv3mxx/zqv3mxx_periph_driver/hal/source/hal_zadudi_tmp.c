// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_TMP_Enable(HAL_TMP_x tmp_x)
{
    (void)tmp_x;
}

s32 HAL_TMP_GetTemperature(HAL_TMP_x tmp_x, HAL_ADC_x adc_x, u32 sequence)
{
    (void)tmp_x;
    (void)adc_x;
    (void)sequence;
    return 0;
}
