// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_QEP_Enable(HAL_QEP_x qep_x)
{
    (void)qep_x;
}

void HAL_QEP_SetTh(HAL_QEP_x qep_x, u32 th)
{
    (void)qep_x;
    (void)th;
}

void HAL_QEP_SetMode(HAL_QEP_x qep_x, u32 mode)
{
    (void)qep_x;
    (void)mode;
}

void HAL_QEP_SetGpio(HAL_QEP_x qep_x, HAL_GPIO_x gpio)
{
    (void)qep_x;
    (void)gpio;
}

u32 HAL_QEP_ReadCnt(HAL_QEP_x qep_x)
{
    (void)qep_x;
    return 0;
}
