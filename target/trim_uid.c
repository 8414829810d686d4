/*
 * Reads block D with interrupts masked: one keyed word at an aligned address, or seven UID words
 * in table order under one mask.
 */
#include "trim_uid.h"
#include "flash_info.h"

const uint32_t addrs[FLASH_UID_WORDS] = FLASH_UID_ADDRESSES;

uint32_t TRIM_Read(uint32_t address)
{
    return flash_masked_keyed_read(FLASH_D_CFG, FLASH_D_ADDR, FLASH_D_DATA, FLASH_NO_MODE_WORD, FLASH_ALIGN(address));
}

void TRIM_ReadUid(uint32_t uid[7])
{
    int i;
    const uint32_t mask = flash_irq_save();
    for (i = 0; i < FLASH_UID_WORDS; ++i)
        uid[i] = flash_uid_read(addrs[i]);
    REG32(FLASH_D_UID_KEY) = 0u;
    flash_irq_restore(mask);
}
