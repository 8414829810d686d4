// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Umbrella header of the driver: generated sources include this one.
#ifndef HAL_ZADUDI_H
#define HAL_ZADUDI_H

#include "zqv3mxx.h"
#include "hal_zadudi_types.h"
#include "hal_zadudi_ids.h"
#include "hal_zadudi_values.h"
#include "hal_zadudi_init.h"
#include "hal_zadudi_clk.h"
#include "hal_zadudi_gpio.h"
#include "hal_zadudi_mcpwm.h"
#include "hal_zadudi_timer.h"
#include "hal_zadudi_hall.h"
#include "hal_zadudi_adc.h"
#include "hal_zadudi_tmp.h"
#include "hal_zadudi_opa.h"
#include "hal_zadudi_cmp.h"
#include "hal_zadudi_dac.h"
#include "hal_zadudi_uart.h"
#include "hal_zadudi_i2c.h"
#include "hal_zadudi_spi.h"
#include "hal_zadudi_can.h"
#include "hal_zadudi_qep.h"
#include "hal_zadudi_iwdg.h"
#include "hal_zadudi_dsp.h"
#include "hal_zadudi_irqfun.h"

#endif
