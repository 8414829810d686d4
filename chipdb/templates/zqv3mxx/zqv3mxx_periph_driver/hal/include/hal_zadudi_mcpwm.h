// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the motor-control PWM driver.
#ifndef HAL_ZADUDI_MCPWM_H
#define HAL_ZADUDI_MCPWM_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Ports are plain indexes from 0 to 9, passed as the port argument of the per-port setters below.
// A loop counter can serve in their place.
#define HAL_MCPWM_PORT_0                 0u
#define HAL_MCPWM_PORT_1                 1u
#define HAL_MCPWM_PORT_2                 2u
#define HAL_MCPWM_PORT_3                 3u
#define HAL_MCPWM_PORT_4                 4u
#define HAL_MCPWM_PORT_5                 5u
#define HAL_MCPWM_PORT_6                 6u
#define HAL_MCPWM_PORT_7                 7u
#define HAL_MCPWM_PORT_8                 8u
#define HAL_MCPWM_PORT_9                 9u
// Selects a fail input, not the signal that drives it; that is the source argument. FAIL_0 with
// HAL_MCPWM_FAIL_SRC_BKIN0_LOW passes (0, 1). Swapped, (1, 0) reads as FAIL_1 with BKIN0_HIGH, and
// the compiler can't tell.
#define HAL_MCPWM_FAIL_0                 0u
#define HAL_MCPWM_FAIL_1                 1u
#define HAL_MCPWM_FAIL_2                 2u
#define HAL_MCPWM_FAIL_3                 3u
#define HAL_MCPWM_FAIL_4                 4u
#define HAL_MCPWM_FAIL_5                 5u
#define HAL_MCPWM_FAIL_6                 6u
#define HAL_MCPWM_FAIL_7                 7u

void HAL_MCPWM_Enable(HAL_MCPWM_x mcpwm_x);
void HAL_MCPWM_SetFreq(HAL_MCPWM_x mcpwm_x, u32 freq);
void HAL_MCPWM_SetUpdateMode(HAL_MCPWM_x mcpwm_x, u32 mode, u32 interval);
void HAL_MCPWM_SetDefaultState(HAL_MCPWM_x mcpwm_x, u32 state);
// Dead times are in nanoseconds, positive side first; they are not timer counts.
void HAL_MCPWM_SetDead(HAL_MCPWM_x mcpwm_x, u32 p_dead_ns, u32 n_dead_ns);
void HAL_MCPWM_SetRemap(HAL_MCPWM_x mcpwm_x, u32 remap);
void HAL_MCPWM_SetOutState(HAL_MCPWM_x mcpwm_x, u32 port, u32 state);
void HAL_MCPWM_SetDrivePolarityPort(HAL_MCPWM_x mcpwm_x, u32 port, u32 polarity);
void HAL_MCPWM_SetSwapPort(HAL_MCPWM_x mcpwm_x, u32 port, u32 swap);
// The two times are signed, unlike the port, so negative values can be passed. An unsigned
// expression mixed into their calculation would turn a negative intermediate into a large number.
void HAL_MCPWM_SetPwm(HAL_MCPWM_x mcpwm_x, u32 port, s32 t0, s32 t1);
void HAL_MCPWM_SetFailSignal(HAL_MCPWM_x mcpwm_x, u32 fail, u32 source);
void HAL_MCPWM_SetFailFilter(HAL_MCPWM_x mcpwm_x, u32 filter);
void HAL_MCPWM_SetAdcTrig(HAL_MCPWM_x mcpwm_x, s32 t0, s32 t1);
void HAL_MCPWM_SetGpioOut(HAL_MCPWM_x mcpwm_x, HAL_GPIO_x gpio);
void HAL_MCPWM_SetGpioFail(HAL_MCPWM_x mcpwm_x, HAL_GPIO_x gpio);
void HAL_MCPWM_SetOutputEnable(HAL_MCPWM_x mcpwm_x);
void HAL_MCPWM_SetOutputDisable(HAL_MCPWM_x mcpwm_x);
void HAL_MCPWM_StartCounting(HAL_MCPWM_x mcpwm_x);

#ifdef __cplusplus
}
#endif

#endif
