// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the SPI buses driver.
#ifndef HAL_ZADUDI_SPI_H
#define HAL_ZADUDI_SPI_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

void HAL_SPI_Enable(HAL_SPI_x spi_x);
void HAL_SPI_SetBaud(HAL_SPI_x spi_x, u32 baud);
void HAL_SPI_SetMode(HAL_SPI_x spi_x, u32 mode);
void HAL_SPI_SetGpioDi(HAL_SPI_x spi_x, HAL_GPIO_x gpio);
void HAL_SPI_SetGpioDo(HAL_SPI_x spi_x, HAL_GPIO_x gpio);
void HAL_SPI_SetGpioClk(HAL_SPI_x spi_x, HAL_GPIO_x gpio);
void HAL_SPI_SetGpioCs(HAL_SPI_x spi_x, HAL_GPIO_x gpio);
void HAL_SPI_RxTxData(HAL_SPI_x spi_x, u8 *rx, const u8 *tx, u32 len);

#ifdef __cplusplus
}
#endif

#endif
