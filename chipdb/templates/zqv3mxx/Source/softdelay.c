// Busy-wait delays; about four cycles per loop pass, good enough for blinking and pacing.
#include "softdelay.h"
#include "hal_zadudi.h"

void SoftDelayuS(uint32_t us)
{
    volatile uint32_t n = us * (HAL_CLK_GetMcuFreq() / 4000000u);

    while (n > 0u)
    {
        n--;
    }
}

void SoftDelaymS(uint32_t ms)
{
    while (ms-- > 0u)
    {
        SoftDelayuS(1000u);
    }
}
