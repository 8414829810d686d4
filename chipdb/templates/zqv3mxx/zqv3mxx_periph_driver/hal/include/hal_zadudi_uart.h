// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the serial ports driver.
#ifndef HAL_ZADUDI_UART_H
#define HAL_ZADUDI_UART_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_UART_Enable(HAL_UART_x uart_x);
void HAL_UART_SetBaud(HAL_UART_x uart_x, u32 baud);
void HAL_UART_SetMode(HAL_UART_x uart_x, u32 mode);
void HAL_UART_SetPolarity(HAL_UART_x uart_x, u32 polarity);
void HAL_UART_SetGpioTx(HAL_UART_x uart_x, HAL_GPIO_x gpio);
void HAL_UART_SetGpioRx(HAL_UART_x uart_x, HAL_GPIO_x gpio);
void HAL_UART_TxData(HAL_UART_x uart_x, const u8 *data, u32 len);
u8 HAL_UART_ReadBuffer(HAL_UART_x uart_x);

#ifdef __cplusplus
}
#endif

#endif
