// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the trigonometry coprocessor driver.
// 本文件以GBK编码保存，与原厂驱动包一致。
#ifndef HAL_ZADUDI_DSP_H
#define HAL_ZADUDI_DSP_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_DSP_Enable(HAL_DSP_x dsp_x);
s16 HAL_DSP_Sin(HAL_DSP_x dsp_x, s32 degrees);
s16 HAL_DSP_Cos(HAL_DSP_x dsp_x, s32 degrees);

#ifdef __cplusplus
}
#endif

#endif
