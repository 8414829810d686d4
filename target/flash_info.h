/*
 * Flash controllers' indirect reads of the information area and the UID words.
 *
 * Everything here is inlined into the routine that uses it: the objects are linked into
 * target programs that may place each routine anywhere, so no routine calls into another
 * section except where a routine is defined as calling another one.
 */
#ifndef FLASH_INFO_H
#define FLASH_INFO_H

#include <stdint.h>

/* Device constants, given by the build (see target/CMakeLists.txt). */
#if !defined(TRIM_UNLOCK_WORD) || !defined(TRIM_RELOCK_WORD) || !defined(TRIM_UID_KEY)
#error "TRIM_UNLOCK_WORD, TRIM_RELOCK_WORD and TRIM_UID_KEY must be defined by the build"
#endif

#define REG32(address) (*(volatile uint32_t *)(uintptr_t)(address))

#define FLASH_INFO_READ 0x800u /* configuration bit 11: information-area read */
#define FLASH_UID_READ 0x80u   /* configuration bit 7, block D: UID read */
#define FLASH_NO_MODE_WORD 0u

/* Block A */
#define FLASH_A_CFG 0x00010000u
#define FLASH_A_ADDR 0x00010004u
#define FLASH_A_DATA 0x0001000Cu
/* Block B */
#define FLASH_B_CFG 0x40000400u
#define FLASH_B_ADDR 0x40000404u
#define FLASH_B_DATA 0x4000040Cu
#define FLASH_B_MODE 0x400000A8u
/* Block C */
#define FLASH_C_CFG 0x00020000u
#define FLASH_C_ADDR 0x00020004u
#define FLASH_C_DATA 0x0002000Cu
#define FLASH_C_MODE 0x400000A0u
/* Block D */
#define FLASH_D_CFG 0x4001A080u
#define FLASH_D_ADDR 0x4001A084u
#define FLASH_D_DATA 0x4001A08Cu
#define FLASH_D_UID_KEY 0x4001A0A8u

#define FLASH_UID_WORDS 7
#define FLASH_UID_ADDRESSES {0x0003FC30u, 0x0003FC34u, 0x0003FC38u, 0x0003FC3Cu, 0x0003FF20u, 0x0003FF10u, 0x0003FF00u}

#define FLASH_INLINE static inline __attribute__((always_inline))

/* Saves PRIMASK and masks interrupts. */
FLASH_INLINE uint32_t flash_irq_save(void)
{
    uint32_t mask;
    __asm volatile("mrs %0, primask\n\tcpsid i" : "=r"(mask) : : "memory");
    return mask;
}

FLASH_INLINE void flash_irq_restore(uint32_t mask)
{
    __asm volatile("msr primask, %0" : : "r"(mask) : "memory");
}

/* Bit 11 for the read: set, or cleared where the block's mode word reads 1. */
FLASH_INLINE void flash_info_enter(uint32_t cfg, uint32_t mode_word)
{
    if (mode_word != FLASH_NO_MODE_WORD && REG32(mode_word) == 1u)
        REG32(cfg) &= ~FLASH_INFO_READ;
    else
        REG32(cfg) |= FLASH_INFO_READ;
}

FLASH_INLINE void flash_info_leave(uint32_t cfg)
{
    REG32(cfg) &= ~FLASH_INFO_READ;
}

/* The guard words bracket the address; the controller refuses a keyed read without them. */
FLASH_INLINE uint32_t flash_keyed_read(uint32_t cfg, uint32_t addr_reg, uint32_t data_reg, uint32_t mode_word,
                                       uint32_t address)
{
    uint32_t word;
    flash_info_enter(cfg, mode_word);
    REG32(addr_reg) = TRIM_UNLOCK_WORD;
    REG32(addr_reg) = address;
    word = REG32(data_reg);
    REG32(addr_reg) = TRIM_RELOCK_WORD;
    flash_info_leave(cfg);
    return word;
}

FLASH_INLINE uint32_t flash_plain_read(uint32_t cfg, uint32_t addr_reg, uint32_t data_reg, uint32_t mode_word,
                                       uint32_t address)
{
    uint32_t word;
    flash_info_enter(cfg, mode_word);
    REG32(addr_reg) = address;
    word = REG32(data_reg);
    flash_info_leave(cfg);
    return word;
}

/* A keyed read with interrupts masked around the register sequence. */
FLASH_INLINE uint32_t flash_masked_keyed_read(uint32_t cfg, uint32_t addr_reg, uint32_t data_reg, uint32_t mode_word,
                                              uint32_t address)
{
    const uint32_t mask = flash_irq_save();
    const uint32_t word = flash_keyed_read(cfg, addr_reg, data_reg, mode_word, address);
    flash_irq_restore(mask);
    return word;
}

/* One UID word of block D; the caller clears the key register when done. */
FLASH_INLINE uint32_t flash_uid_read(uint32_t address)
{
    uint32_t word;
    REG32(FLASH_D_CFG) |= FLASH_UID_READ;
    REG32(FLASH_D_UID_KEY) = TRIM_UID_KEY;
    REG32(FLASH_D_ADDR) = address;
    word = REG32(FLASH_D_DATA);
    REG32(FLASH_D_CFG) &= ~FLASH_UID_READ;
    return word;
}

#define FLASH_ALIGN(address) ((address) & ~3u)

#endif /* FLASH_INFO_H */
