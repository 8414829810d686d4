// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_UART_Enable(HAL_UART_x uart_x)
{
    (void)uart_x;
}

void HAL_UART_SetBaud(HAL_UART_x uart_x, u32 baud)
{
    (void)uart_x;
    (void)baud;
}

void HAL_UART_SetMode(HAL_UART_x uart_x, u32 mode)
{
    (void)uart_x;
    (void)mode;
}

void HAL_UART_SetPolarity(HAL_UART_x uart_x, u32 polarity)
{
    (void)uart_x;
    (void)polarity;
}

void HAL_UART_SetGpioTx(HAL_UART_x uart_x, HAL_GPIO_x gpio)
{
    (void)uart_x;
    (void)gpio;
}

void HAL_UART_SetGpioRx(HAL_UART_x uart_x, HAL_GPIO_x gpio)
{
    (void)uart_x;
    (void)gpio;
}

// Does not read data and returns at once for any len, zero included.
void HAL_UART_TxData(HAL_UART_x uart_x, const u8 *data, u32 len)
{
    (void)uart_x;
    (void)data;
    (void)len;
}

// Gives 0 on each call. A received zero byte would look the same, so the result alone cannot tell
// a caller whether a byte was there.
u8 HAL_UART_ReadBuffer(HAL_UART_x uart_x)
{
    (void)uart_x;
    return 0;
}
