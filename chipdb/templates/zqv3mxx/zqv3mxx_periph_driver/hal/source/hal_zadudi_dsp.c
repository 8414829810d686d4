// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// 替身实现(GBK编码)：只求编译和链接通过。
#include "hal_zadudi.h"

void HAL_DSP_Enable(HAL_DSP_x dsp_x)
{
    (void)dsp_x;
}

s16 HAL_DSP_Sin(HAL_DSP_x dsp_x, s32 degrees)
{
    (void)dsp_x;
    (void)degrees;
    return 0;
}

s16 HAL_DSP_Cos(HAL_DSP_x dsp_x, s32 degrees)
{
    (void)dsp_x;
    (void)degrees;
    return 0;
}
