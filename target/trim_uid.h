/* Trim words and the seven UID words through flash block D. */
#ifndef TRIM_UID_H
#define TRIM_UID_H

#include <stdint.h>

uint32_t TRIM_Read(uint32_t address);
void TRIM_ReadUid(uint32_t uid[7]);

extern const uint32_t addrs[7];

#endif
