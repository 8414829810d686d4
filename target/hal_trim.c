/*
 * Gives each series its own entry point to one information-area word. These reads are keyed and
 * run with interrupts masked, so no handler can break into the register sequence.
 * HAL_TRIM_ReadMcu73 also serves UID words, taking bit 31 of its argument as the selector.
 */
#include "hal_trim.h"
#include "flash_info.h"

const uint32_t addrs[FLASH_UID_WORDS] = FLASH_UID_ADDRESSES;

uint32_t HAL_TRIM_ReadMcu41(uint32_t address)
{
    return flash_masked_keyed_read(FLASH_A_CFG, FLASH_A_ADDR, FLASH_A_DATA, FLASH_NO_MODE_WORD, FLASH_ALIGN(address));
}

/* Kept out of line: HAL_TRIM_ReadMcu84 is defined as a call of it. */
__attribute__((noinline)) uint32_t HAL_TRIM_ReadMcu17(uint32_t address)
{
    return flash_masked_keyed_read(FLASH_B_CFG, FLASH_B_ADDR, FLASH_B_DATA, FLASH_B_MODE, FLASH_ALIGN(address));
}

uint32_t HAL_TRIM_ReadMcu38(uint32_t address)
{
    return flash_masked_keyed_read(FLASH_C_CFG, FLASH_C_ADDR, FLASH_C_DATA, FLASH_C_MODE, FLASH_ALIGN(address));
}

uint32_t HAL_TRIM_ReadMcu84(uint32_t address)
{
    return HAL_TRIM_ReadMcu17(address);
}

/* This series takes the address as given. */
uint32_t HAL_TRIM_ReadMcu26(uint32_t address)
{
    return flash_masked_keyed_read(FLASH_C_CFG, FLASH_C_ADDR, FLASH_C_DATA, FLASH_C_MODE, address);
}

uint32_t HAL_TRIM_ReadMcu73(uint32_t addressOrUid)
{
    uint32_t word = 0;
    const uint32_t mask = flash_irq_save();
    if ((addressOrUid & 0x80000000u) == 0u) {
        word = flash_keyed_read(FLASH_D_CFG, FLASH_D_ADDR, FLASH_D_DATA, FLASH_NO_MODE_WORD, FLASH_ALIGN(addressOrUid));
    } else {
        /* 0x80000002 reads addrs[2]; index 7, or a set bit among bits 3 to 30, leaves the result
           at 0. */
        const uint32_t index = addressOrUid & 7u;
        if ((addressOrUid & 0x7FFFFFF8u) == 0u && index < FLASH_UID_WORDS)
            word = flash_uid_read(addrs[index]);
    }
    /* Cleared on each path, and before interrupts come back. */
    REG32(FLASH_D_UID_KEY) = 0u;
    flash_irq_restore(mask);
    return word;
}
