/* Trim, NVR and UID words of each series; the number in a name is the series code. */
#ifndef HAL_TRIM_H
#define HAL_TRIM_H

#include <stdint.h>

uint32_t HAL_TRIM_ReadMcu41(uint32_t address);
uint32_t HAL_TRIM_ReadMcu17(uint32_t address);
uint32_t HAL_TRIM_ReadMcu38(uint32_t address);
uint32_t HAL_TRIM_ReadMcu84(uint32_t address);
uint32_t HAL_TRIM_ReadMcu26(uint32_t address);
/* Bit 31 clear: an information-area address. Bit 31 set: UID word 0..6 in bits 0..2 (0 if invalid). */
uint32_t HAL_TRIM_ReadMcu73(uint32_t addressOrUid);

extern const uint32_t addrs[7];

#endif
