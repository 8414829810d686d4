// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

// Changes no register and records nothing, so the setters below may come before or after it with
// the same result.
void HAL_MCPWM_Enable(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

void HAL_MCPWM_SetFreq(HAL_MCPWM_x mcpwm_x, u32 freq)
{
    (void)mcpwm_x;
    (void)freq;
}

void HAL_MCPWM_SetUpdateMode(HAL_MCPWM_x mcpwm_x, u32 mode, u32 interval)
{
    (void)mcpwm_x;
    (void)mode;
    (void)interval;
}

void HAL_MCPWM_SetDefaultState(HAL_MCPWM_x mcpwm_x, u32 state)
{
    (void)mcpwm_x;
    (void)state;
}

// Takes the two values separately and drops both; neither is checked against a range or against
// the other.
void HAL_MCPWM_SetDead(HAL_MCPWM_x mcpwm_x, u32 p_dead_ns, u32 n_dead_ns)
{
    (void)mcpwm_x;
    (void)p_dead_ns;
    (void)n_dead_ns;
}

void HAL_MCPWM_SetRemap(HAL_MCPWM_x mcpwm_x, u32 remap)
{
    (void)mcpwm_x;
    (void)remap;
}

void HAL_MCPWM_SetOutState(HAL_MCPWM_x mcpwm_x, u32 port, u32 state)
{
    (void)mcpwm_x;
    (void)port;
    (void)state;
}

void HAL_MCPWM_SetDrivePolarityPort(HAL_MCPWM_x mcpwm_x, u32 port, u32 polarity)
{
    (void)mcpwm_x;
    (void)port;
    (void)polarity;
}

void HAL_MCPWM_SetSwapPort(HAL_MCPWM_x mcpwm_x, u32 port, u32 swap)
{
    (void)mcpwm_x;
    (void)port;
    (void)swap;
}

// t0 and t1 are signed, so a negative value arrives unchanged instead of wrapping to a large
// unsigned one; both are then dropped.
void HAL_MCPWM_SetPwm(HAL_MCPWM_x mcpwm_x, u32 port, s32 t0, s32 t1)
{
    (void)mcpwm_x;
    (void)port;
    (void)t0;
    (void)t1;
}

void HAL_MCPWM_SetFailSignal(HAL_MCPWM_x mcpwm_x, u32 fail, u32 source)
{
    (void)mcpwm_x;
    (void)fail;
    (void)source;
}

void HAL_MCPWM_SetFailFilter(HAL_MCPWM_x mcpwm_x, u32 filter)
{
    (void)mcpwm_x;
    (void)filter;
}

void HAL_MCPWM_SetAdcTrig(HAL_MCPWM_x mcpwm_x, s32 t0, s32 t1)
{
    (void)mcpwm_x;
    (void)t0;
    (void)t1;
}

void HAL_MCPWM_SetGpioOut(HAL_MCPWM_x mcpwm_x, HAL_GPIO_x gpio)
{
    (void)mcpwm_x;
    (void)gpio;
}

void HAL_MCPWM_SetGpioFail(HAL_MCPWM_x mcpwm_x, HAL_GPIO_x gpio)
{
    (void)mcpwm_x;
    (void)gpio;
}

// Has no effect that HAL_MCPWM_SetOutputDisable would have to undo, so the order of the two does
// not matter.
void HAL_MCPWM_SetOutputEnable(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

void HAL_MCPWM_SetOutputDisable(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

// Returns at once and starts nothing that a caller could wait for.
void HAL_MCPWM_StartCounting(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}
