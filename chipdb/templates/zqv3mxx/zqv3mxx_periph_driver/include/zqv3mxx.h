// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Register map shared by every series: what generated code and the platform header read.
#ifndef ZQV3MXX_H
#define ZQV3MXX_H

#include <stdint.h>

// Turns an address into one 32-bit volatile load, which the compiler may neither drop nor merge
// with another. The address must be a multiple of 4. The ADC_DAT names below are plain numbers and
// need it: HAL_REG_READ(ADC_DAT3) loads from 0x4001104C.
#define HAL_REG_READ(reg)           (*(volatile uint32_t *)(reg))
// Stores the whole word, so changing a few bits needs a HAL_REG_READ first. The cast cuts a wider
// value to its low 32 bits and turns -1 into 0xFFFFFFFF.
#define HAL_REG_WRITE(reg, value)   (*(volatile uint32_t *)(reg) = (uint32_t)(value))

// Already dereferenced, so it is read and assigned like a variable and must not go through
// HAL_REG_READ. Writing a one enables that interrupt line; zeros are ignored.
#define ZQV_NVIC_ISER               (*(volatile uint32_t *)0xE000E100u)
// Writing a one disables the line. A read returns the lines now enabled, so use plain assignment:
// with |= the bits read back would be written too and disable them all.
#define ZQV_NVIC_ICER               (*(volatile uint32_t *)0xE000E180u)
#define ZQV_NVIC_IPR                ((volatile uint32_t *)0xE000E400u)

/* ADC result registers: ADC_ names the first converter of the series that have one. */
#define ZQV_ADC0_BASE               0x40011000u
// Converter bases lie 0x100 apart, so number n starts at 0x40011000 + n * 0x100.
#define ZQV_ADC1_BASE               0x40011100u
#define ZQV_ADC2_BASE               0x40011200u
#define ZQV_ADC3_BASE               0x40011300u
// Result n sits at base + 0x40 + 4 * n. For n = 10 that is 0x40 + 0x28 = 0x68, which gives
// 0x40011068.
#define ADC_DAT0                    0x40011040u
#define ADC_DAT1                    0x40011044u
#define ADC_DAT2                    0x40011048u
#define ADC_DAT3                    0x4001104Cu
#define ADC_DAT4                    0x40011050u
#define ADC_DAT5                    0x40011054u
#define ADC_DAT6                    0x40011058u
#define ADC_DAT7                    0x4001105Cu
#define ADC_DAT8                    0x40011060u
#define ADC_DAT9                    0x40011064u
#define ADC_DAT10                   0x40011068u
#define ADC_DAT11                   0x4001106Cu
#define ADC_DAT12                   0x40011070u
#define ADC_DAT13                   0x40011074u
#define ADC_DAT14                   0x40011078u
#define ADC_DAT15                   0x4001107Cu
#define ADC_DAT16                   0x40011080u
#define ADC_DAT17                   0x40011084u
#define ADC_DAT18                   0x40011088u
#define ADC_DAT19                   0x4001108Cu
// Same twenty addresses as the ADC_DAT names, so both spellings reach one register; a change to
// either list has to be made in the other.
#define ADC0_DAT0                   0x40011040u
#define ADC0_DAT1                   0x40011044u
#define ADC0_DAT2                   0x40011048u
#define ADC0_DAT3                   0x4001104Cu
#define ADC0_DAT4                   0x40011050u
#define ADC0_DAT5                   0x40011054u
#define ADC0_DAT6                   0x40011058u
#define ADC0_DAT7                   0x4001105Cu
#define ADC0_DAT8                   0x40011060u
#define ADC0_DAT9                   0x40011064u
#define ADC0_DAT10                  0x40011068u
#define ADC0_DAT11                  0x4001106Cu
#define ADC0_DAT12                  0x40011070u
#define ADC0_DAT13                  0x40011074u
#define ADC0_DAT14                  0x40011078u
#define ADC0_DAT15                  0x4001107Cu
#define ADC0_DAT16                  0x40011080u
#define ADC0_DAT17                  0x40011084u
#define ADC0_DAT18                  0x40011088u
#define ADC0_DAT19                  0x4001108Cu
// Written out as numbers and not built from ZQV_ADC1_BASE, so moving the base does not move these.
#define ADC1_DAT0                   0x40011140u
#define ADC1_DAT1                   0x40011144u
#define ADC1_DAT2                   0x40011148u
#define ADC1_DAT3                   0x4001114Cu
#define ADC1_DAT4                   0x40011150u
#define ADC1_DAT5                   0x40011154u
#define ADC1_DAT6                   0x40011158u
#define ADC1_DAT7                   0x4001115Cu
#define ADC1_DAT8                   0x40011160u
#define ADC1_DAT9                   0x40011164u
#define ADC1_DAT10                  0x40011168u
#define ADC1_DAT11                  0x4001116Cu
#define ADC1_DAT12                  0x40011170u
#define ADC1_DAT13                  0x40011174u
#define ADC1_DAT14                  0x40011178u
#define ADC1_DAT15                  0x4001117Cu
#define ADC1_DAT16                  0x40011180u
#define ADC1_DAT17                  0x40011184u
#define ADC1_DAT18                  0x40011188u
#define ADC1_DAT19                  0x4001118Cu
#define ADC2_DAT0                   0x40011240u
#define ADC2_DAT1                   0x40011244u
#define ADC2_DAT2                   0x40011248u
#define ADC2_DAT3                   0x4001124Cu
#define ADC2_DAT4                   0x40011250u
#define ADC2_DAT5                   0x40011254u
#define ADC2_DAT6                   0x40011258u
#define ADC2_DAT7                   0x4001125Cu
#define ADC2_DAT8                   0x40011260u
#define ADC2_DAT9                   0x40011264u
#define ADC2_DAT10                  0x40011268u
#define ADC2_DAT11                  0x4001126Cu
#define ADC2_DAT12                  0x40011270u
#define ADC2_DAT13                  0x40011274u
#define ADC2_DAT14                  0x40011278u
#define ADC2_DAT15                  0x4001127Cu
#define ADC2_DAT16                  0x40011280u
#define ADC2_DAT17                  0x40011284u
#define ADC2_DAT18                  0x40011288u
#define ADC2_DAT19                  0x4001128Cu
// The last one checks the rule for the whole block: ADC3_DAT19 is 0x40011300 + 0x40 + 0x4C =
// 0x4001138C.
#define ADC3_DAT0                   0x40011340u
#define ADC3_DAT1                   0x40011344u
#define ADC3_DAT2                   0x40011348u
#define ADC3_DAT3                   0x4001134Cu
#define ADC3_DAT4                   0x40011350u
#define ADC3_DAT5                   0x40011354u
#define ADC3_DAT6                   0x40011358u
#define ADC3_DAT7                   0x4001135Cu
#define ADC3_DAT8                   0x40011360u
#define ADC3_DAT9                   0x40011364u
#define ADC3_DAT10                  0x40011368u
#define ADC3_DAT11                  0x4001136Cu
#define ADC3_DAT12                  0x40011370u
#define ADC3_DAT13                  0x40011374u
#define ADC3_DAT14                  0x40011378u
#define ADC3_DAT15                  0x4001137Cu
#define ADC3_DAT16                  0x40011380u
#define ADC3_DAT17                  0x40011384u
#define ADC3_DAT18                  0x40011388u
#define ADC3_DAT19                  0x4001138Cu

#endif
