// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Device header of the ZQV3M60X series.
#ifndef ZQV3M60X_H
#define ZQV3M60X_H

#include "zqv3mxx.h"

#define ZQV_SERIES_ZQV3M60X          1
#define ZQV_ARM_CORE                2
#define ZQV_GPIO_COUNT              64

#endif
