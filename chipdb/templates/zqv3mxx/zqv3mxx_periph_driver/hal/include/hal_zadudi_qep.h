// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the quadrature encoder interface driver.
#ifndef HAL_ZADUDI_QEP_H
#define HAL_ZADUDI_QEP_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_QEP_Enable(HAL_QEP_x qep_x);
void HAL_QEP_SetTh(HAL_QEP_x qep_x, u32 th);
void HAL_QEP_SetMode(HAL_QEP_x qep_x, u32 mode);
void HAL_QEP_SetGpio(HAL_QEP_x qep_x, HAL_GPIO_x gpio);
u32 HAL_QEP_ReadCnt(HAL_QEP_x qep_x);

#ifdef __cplusplus
}
#endif

#endif
