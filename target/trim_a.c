/*
 * Reads word-aligned block A words, keyed, without masking interrupts itself.
 */
#include "trim_a.h"
#include "flash_info.h"

uint32_t Read_Trim(uint32_t address)
{
    return flash_keyed_read(FLASH_A_CFG, FLASH_A_ADDR, FLASH_A_DATA, FLASH_NO_MODE_WORD, FLASH_ALIGN(address));
}
