/* Trim words through flash block A. */
#ifndef TRIM_A_H
#define TRIM_A_H

#include <stdint.h>

/* Leaves the interrupt mask to the caller. */
uint32_t Read_Trim(uint32_t address);

#endif
