// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the start-up of the chip driver.
#ifndef HAL_ZADUDI_INIT_H
#define HAL_ZADUDI_INIT_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_INIT_SysInit(void);

#ifdef __cplusplus
}
#endif

#endif
