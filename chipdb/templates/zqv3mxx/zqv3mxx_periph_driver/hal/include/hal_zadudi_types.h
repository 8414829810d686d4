// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Basic types and the handle types of every module.
#ifndef HAL_ZADUDI_TYPES_H
#define HAL_ZADUDI_TYPES_H

#include <stdint.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint8_t u8;
typedef uint16_t u16;
typedef uint32_t u32;
typedef int8_t s8;
typedef int16_t s16;
typedef int32_t s32;

/* Handles of the instances, pins and interrupts. */
typedef u32 HAL_ADC_x;
typedef u32 HAL_CAN_x;
typedef u32 HAL_CMP_x;
typedef u32 HAL_DAC_x;
typedef u32 HAL_DSP_x;
typedef u32 HAL_GPIO_x;
typedef u32 HAL_HALL_x;
typedef u32 HAL_I2C_x;
typedef u32 HAL_IRQ_x;
typedef u32 HAL_IWDG_x;
typedef u32 HAL_MCPWM_x;
typedef u32 HAL_OPA_x;
typedef u32 HAL_QEP_x;
typedef u32 HAL_SPI_x;
typedef u32 HAL_TIMER_x;
typedef u32 HAL_TMP_x;
typedef u32 HAL_UART_x;
typedef u32 HAL_WAKE_x;
typedef u32 HAL_OPA_GAIN_x;

#ifdef __cplusplus
}
#endif

#endif
