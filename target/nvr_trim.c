/*
 * Built three times: NVR_TRIM_BLOCK_B for nvr_trim_b, NVR_TRIM_BLOCK_C for nvr_trim_c, and
 * for trim_c block C again with Read_Trim renamed to TRIM_Read and NVR_TRIM_ONLY set.
 * These routines leave the interrupt mask to the caller and take the address as given.
 */
#include "nvr_trim.h"
#include "flash_info.h"

#if defined(NVR_TRIM_BLOCK_B)
#define NVR_CFG FLASH_B_CFG
#define NVR_ADDR FLASH_B_ADDR
#define NVR_DATA FLASH_B_DATA
#define NVR_MODE FLASH_B_MODE
#elif defined(NVR_TRIM_BLOCK_C)
#define NVR_CFG FLASH_C_CFG
#define NVR_ADDR FLASH_C_ADDR
#define NVR_DATA FLASH_C_DATA
#define NVR_MODE FLASH_C_MODE
#else
#error "define NVR_TRIM_BLOCK_B or NVR_TRIM_BLOCK_C"
#endif

uint32_t Read_Trim(uint32_t address)
{
    return flash_keyed_read(NVR_CFG, NVR_ADDR, NVR_DATA, NVR_MODE, address);
}

#ifndef NVR_TRIM_ONLY
uint32_t Read_NVR(uint32_t address)
{
    return flash_plain_read(NVR_CFG, NVR_ADDR, NVR_DATA, NVR_MODE, address);
}
#endif
