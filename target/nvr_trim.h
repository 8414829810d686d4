/* Trim and NVR words through flash block B (nvr_trim_b) or C (nvr_trim_c, trim_c). */
#ifndef NVR_TRIM_H
#define NVR_TRIM_H

#include <stdint.h>

/* trim_c builds this routine as TRIM_Read. */
uint32_t Read_Trim(uint32_t address);
uint32_t Read_NVR(uint32_t address);

#endif
