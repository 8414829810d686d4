// Busy-wait delays for the generated main loop and examples, timed from the main clock.
#ifndef SOFTDELAY_H
#define SOFTDELAY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void SoftDelayuS(uint32_t us);
void SoftDelaymS(uint32_t ms);

#ifdef __cplusplus
}
#endif

#endif
