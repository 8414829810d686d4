// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_SPI_Enable(HAL_SPI_x spi_x)
{
    (void)spi_x;
}

void HAL_SPI_SetBaud(HAL_SPI_x spi_x, u32 baud)
{
    (void)spi_x;
    (void)baud;
}

void HAL_SPI_SetMode(HAL_SPI_x spi_x, u32 mode)
{
    (void)spi_x;
    (void)mode;
}

void HAL_SPI_SetGpioDi(HAL_SPI_x spi_x, HAL_GPIO_x gpio)
{
    (void)spi_x;
    (void)gpio;
}

void HAL_SPI_SetGpioDo(HAL_SPI_x spi_x, HAL_GPIO_x gpio)
{
    (void)spi_x;
    (void)gpio;
}

void HAL_SPI_SetGpioClk(HAL_SPI_x spi_x, HAL_GPIO_x gpio)
{
    (void)spi_x;
    (void)gpio;
}

void HAL_SPI_SetGpioCs(HAL_SPI_x spi_x, HAL_GPIO_x gpio)
{
    (void)spi_x;
    (void)gpio;
}

// Neither pointer is followed: rx keeps what the caller had in it and tx is not read, whatever len
// says. A caller that needs to tell a reply from old data must fill rx beforehand.
void HAL_SPI_RxTxData(HAL_SPI_x spi_x, u8 *rx, const u8 *tx, u32 len)
{
    (void)spi_x;
    (void)rx;
    (void)tx;
    (void)len;
}
