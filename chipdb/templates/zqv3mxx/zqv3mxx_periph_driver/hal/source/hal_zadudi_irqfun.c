// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"
#if defined(__ICCARM__)
#include <intrinsics.h>
#endif


// Masks interrupts at the core with PRIMASK; NMI and HardFault still get through. No nesting count
// is kept and the earlier mask is not returned, so the first HAL_IRQ_Enable unmasks again even
// when two Disable calls came before it.
void HAL_IRQ_Disable(void)
{
#if defined(__CC_ARM)
    __disable_irq();
#elif defined(__ICCARM__)
    // Declared in intrinsics.h, which is included above under this same IAR macro.
    __disable_interrupt();
#else
    // The branch for GCC-style compilers. The memory clobber stops the compiler from moving loads
    // and stores across the mask; without it, access to shared data could slip out in front of the
    // protected section.
    __asm volatile ("cpsid i" : : : "memory");
#endif
}

// Clears PRIMASK without regard to who set it. Interrupts that became pending while masked are
// taken right after this, in order of priority.
void HAL_IRQ_Enable(void)
{
#if defined(__CC_ARM)
    __enable_irq();
#elif defined(__ICCARM__)
    __enable_interrupt();
#else
    // Here the clobber forces stores made while masked to be emitted before interrupts return, so
    // a handler sees the finished data.
    __asm volatile ("cpsie i" : : : "memory");
#endif
}

void HAL_IRQ_ModuleEnable(HAL_IRQ_x module, u32 priority)
{
    // Each priority word holds four lines, one byte apiece: module 5 gives word 1.
    volatile u32 *ipr = &ZQV_NVIC_IPR[module >> 2];
    // The byte's bit offset within that word. For module 5 it is 8, so priority 2 becomes 0x80 and
    // lands as 0x8000, while the mask keeps the three neighbouring lines.
    u32 shift = (module & 3u) * 8u;

    *ipr = (*ipr & ~(0xFFu << shift)) | (((priority & 3u) << 6) << shift);
    // Zero bits written here have no effect, so a plain assignment enables this line and leaves
    // the others alone; no read is needed.
    ZQV_NVIC_ISER = 1u << (module & 31u);
}

// Writes a one to the clear register, which disables just this line. Its priority byte stays as
// set, and so does a pending state: an interrupt raised while the line is off is taken after the
// next HAL_IRQ_ModuleEnable.
void HAL_IRQ_ModuleDisable(HAL_IRQ_x module)
{
    ZQV_NVIC_ICER = 1u << (module & 31u);
}

// The cast to void marks the argument as used, which keeps unused-parameter warnings away. No
// register is written and no state is kept, so repeated calls change nothing.
void HAL_ADC_IrqSeg1DoneEnable(HAL_ADC_x adc_x)
{
    (void)adc_x;
}

void HAL_ADC_IrqSeg1DoneDisable(HAL_ADC_x adc_x)
{
    (void)adc_x;
}

// Returns 0 for each converter and whatever Enable or Clear did before, so a handler that tests it
// skips its branch and a loop waiting for a nonzero value would not end.
u8 HAL_ADC_IrqSeg1DoneFlg(HAL_ADC_x adc_x)
{
    (void)adc_x;
    return 0;
}

void HAL_ADC_IrqSeg1DoneClear(HAL_ADC_x adc_x)
{
    (void)adc_x;
}

void HAL_ADC_IrqSeg2DoneEnable(HAL_ADC_x adc_x)
{
    (void)adc_x;
}

void HAL_ADC_IrqSeg2DoneDisable(HAL_ADC_x adc_x)
{
    (void)adc_x;
}

u8 HAL_ADC_IrqSeg2DoneFlg(HAL_ADC_x adc_x)
{
    (void)adc_x;
    return 0;
}

void HAL_ADC_IrqSeg2DoneClear(HAL_ADC_x adc_x)
{
    (void)adc_x;
}

// Leaves the NVIC alone: whether the CAN line can interrupt the core depends on
// HAL_IRQ_ModuleEnable, not on this call.
void HAL_CAN_IrqArbLostEnable(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqArbLostDisable(HAL_CAN_x can_x)
{
    (void)can_x;
}

u8 HAL_CAN_IrqArbLostFlg(HAL_CAN_x can_x)
{
    (void)can_x;
    return 0;
}

void HAL_CAN_IrqArbLostClear(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqBusErrEnable(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqBusErrDisable(HAL_CAN_x can_x)
{
    (void)can_x;
}

u8 HAL_CAN_IrqBusErrFlg(HAL_CAN_x can_x)
{
    (void)can_x;
    return 0;
}

void HAL_CAN_IrqBusErrClear(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqErrPassiveEnable(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqErrPassiveDisable(HAL_CAN_x can_x)
{
    (void)can_x;
}

u8 HAL_CAN_IrqErrPassiveFlg(HAL_CAN_x can_x)
{
    (void)can_x;
    return 0;
}

void HAL_CAN_IrqErrPassiveClear(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqErrWarnEnable(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqErrWarnDisable(HAL_CAN_x can_x)
{
    (void)can_x;
}

u8 HAL_CAN_IrqErrWarnFlg(HAL_CAN_x can_x)
{
    (void)can_x;
    return 0;
}

void HAL_CAN_IrqErrWarnClear(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqRxDoneEnable(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqRxDoneDisable(HAL_CAN_x can_x)
{
    (void)can_x;
}

u8 HAL_CAN_IrqRxDoneFlg(HAL_CAN_x can_x)
{
    (void)can_x;
    return 0;
}

void HAL_CAN_IrqRxDoneClear(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqRxOverflowEnable(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqRxOverflowDisable(HAL_CAN_x can_x)
{
    (void)can_x;
}

u8 HAL_CAN_IrqRxOverflowFlg(HAL_CAN_x can_x)
{
    (void)can_x;
    return 0;
}

void HAL_CAN_IrqRxOverflowClear(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqTxDoneEnable(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_IrqTxDoneDisable(HAL_CAN_x can_x)
{
    (void)can_x;
}

// A constant 0, so a sender that polls for completion needs a limit of its own.
u8 HAL_CAN_IrqTxDoneFlg(HAL_CAN_x can_x)
{
    (void)can_x;
    return 0;
}

void HAL_CAN_IrqTxDoneClear(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_HALL_IrqCaptureEnable(HAL_HALL_x hall_x)
{
    (void)hall_x;
}

void HAL_HALL_IrqCaptureDisable(HAL_HALL_x hall_x)
{
    (void)hall_x;
}

u8 HAL_HALL_IrqCaptureFlg(HAL_HALL_x hall_x)
{
    (void)hall_x;
    return 0;
}

void HAL_HALL_IrqCaptureClear(HAL_HALL_x hall_x)
{
    (void)hall_x;
}

void HAL_HALL_IrqOverflowEnable(HAL_HALL_x hall_x)
{
    (void)hall_x;
}

void HAL_HALL_IrqOverflowDisable(HAL_HALL_x hall_x)
{
    (void)hall_x;
}

u8 HAL_HALL_IrqOverflowFlg(HAL_HALL_x hall_x)
{
    (void)hall_x;
    return 0;
}

void HAL_HALL_IrqOverflowClear(HAL_HALL_x hall_x)
{
    (void)hall_x;
}

void HAL_I2C_IrqRxDoneEnable(HAL_I2C_x i2c_x)
{
    (void)i2c_x;
}

void HAL_I2C_IrqRxDoneDisable(HAL_I2C_x i2c_x)
{
    (void)i2c_x;
}

u8 HAL_I2C_IrqRxDoneFlg(HAL_I2C_x i2c_x)
{
    (void)i2c_x;
    return 0;
}

void HAL_I2C_IrqRxDoneClear(HAL_I2C_x i2c_x)
{
    (void)i2c_x;
}

void HAL_I2C_IrqTxDoneEnable(HAL_I2C_x i2c_x)
{
    (void)i2c_x;
}

void HAL_I2C_IrqTxDoneDisable(HAL_I2C_x i2c_x)
{
    (void)i2c_x;
}

u8 HAL_I2C_IrqTxDoneFlg(HAL_I2C_x i2c_x)
{
    (void)i2c_x;
    return 0;
}

void HAL_I2C_IrqTxDoneClear(HAL_I2C_x i2c_x)
{
    (void)i2c_x;
}

void HAL_MCPWM_IrqFail0Enable(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

void HAL_MCPWM_IrqFail0Disable(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

// Zero here is a fixed answer and says nothing about the state of the unit.
u8 HAL_MCPWM_IrqFail0Flg(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
    return 0;
}

void HAL_MCPWM_IrqFail0Clear(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

void HAL_MCPWM_IrqOverflowEnable(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

void HAL_MCPWM_IrqOverflowDisable(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

u8 HAL_MCPWM_IrqOverflowFlg(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
    return 0;
}

void HAL_MCPWM_IrqOverflowClear(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

void HAL_MCPWM_IrqZeroEnable(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

void HAL_MCPWM_IrqZeroDisable(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

u8 HAL_MCPWM_IrqZeroFlg(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
    return 0;
}

void HAL_MCPWM_IrqZeroClear(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

void HAL_QEP_IrqIndexEnable(HAL_QEP_x qep_x)
{
    (void)qep_x;
}

void HAL_QEP_IrqIndexDisable(HAL_QEP_x qep_x)
{
    (void)qep_x;
}

u8 HAL_QEP_IrqIndexFlg(HAL_QEP_x qep_x)
{
    (void)qep_x;
    return 0;
}

void HAL_QEP_IrqIndexClear(HAL_QEP_x qep_x)
{
    (void)qep_x;
}

void HAL_QEP_IrqOverflowEnable(HAL_QEP_x qep_x)
{
    (void)qep_x;
}

void HAL_QEP_IrqOverflowDisable(HAL_QEP_x qep_x)
{
    (void)qep_x;
}

u8 HAL_QEP_IrqOverflowFlg(HAL_QEP_x qep_x)
{
    (void)qep_x;
    return 0;
}

void HAL_QEP_IrqOverflowClear(HAL_QEP_x qep_x)
{
    (void)qep_x;
}

void HAL_SPI_IrqErrEnable(HAL_SPI_x spi_x)
{
    (void)spi_x;
}

void HAL_SPI_IrqErrDisable(HAL_SPI_x spi_x)
{
    (void)spi_x;
}

u8 HAL_SPI_IrqErrFlg(HAL_SPI_x spi_x)
{
    (void)spi_x;
    return 0;
}

void HAL_SPI_IrqErrClear(HAL_SPI_x spi_x)
{
    (void)spi_x;
}

void HAL_SPI_IrqRxDoneEnable(HAL_SPI_x spi_x)
{
    (void)spi_x;
}

void HAL_SPI_IrqRxDoneDisable(HAL_SPI_x spi_x)
{
    (void)spi_x;
}

u8 HAL_SPI_IrqRxDoneFlg(HAL_SPI_x spi_x)
{
    (void)spi_x;
    return 0;
}

void HAL_SPI_IrqRxDoneClear(HAL_SPI_x spi_x)
{
    (void)spi_x;
}

void HAL_SPI_IrqTxDoneEnable(HAL_SPI_x spi_x)
{
    (void)spi_x;
}

void HAL_SPI_IrqTxDoneDisable(HAL_SPI_x spi_x)
{
    (void)spi_x;
}

u8 HAL_SPI_IrqTxDoneFlg(HAL_SPI_x spi_x)
{
    (void)spi_x;
    return 0;
}

void HAL_SPI_IrqTxDoneClear(HAL_SPI_x spi_x)
{
    (void)spi_x;
}

void HAL_TIMER_IrqCmp0Enable(HAL_TIMER_x timer_x)
{
    (void)timer_x;
}

void HAL_TIMER_IrqCmp0Disable(HAL_TIMER_x timer_x)
{
    (void)timer_x;
}

u8 HAL_TIMER_IrqCmp0Flg(HAL_TIMER_x timer_x)
{
    (void)timer_x;
    return 0;
}

void HAL_TIMER_IrqCmp0Clear(HAL_TIMER_x timer_x)
{
    (void)timer_x;
}

void HAL_TIMER_IrqCmp1Enable(HAL_TIMER_x timer_x)
{
    (void)timer_x;
}

void HAL_TIMER_IrqCmp1Disable(HAL_TIMER_x timer_x)
{
    (void)timer_x;
}

u8 HAL_TIMER_IrqCmp1Flg(HAL_TIMER_x timer_x)
{
    (void)timer_x;
    return 0;
}

void HAL_TIMER_IrqCmp1Clear(HAL_TIMER_x timer_x)
{
    (void)timer_x;
}

void HAL_TIMER_IrqOverflowEnable(HAL_TIMER_x timer_x)
{
    (void)timer_x;
}

void HAL_TIMER_IrqOverflowDisable(HAL_TIMER_x timer_x)
{
    (void)timer_x;
}

u8 HAL_TIMER_IrqOverflowFlg(HAL_TIMER_x timer_x)
{
    (void)timer_x;
    return 0;
}

void HAL_TIMER_IrqOverflowClear(HAL_TIMER_x timer_x)
{
    (void)timer_x;
}

void HAL_UART_IrqParityErrEnable(HAL_UART_x uart_x)
{
    (void)uart_x;
}

void HAL_UART_IrqParityErrDisable(HAL_UART_x uart_x)
{
    (void)uart_x;
}

u8 HAL_UART_IrqParityErrFlg(HAL_UART_x uart_x)
{
    (void)uart_x;
    return 0;
}

void HAL_UART_IrqParityErrClear(HAL_UART_x uart_x)
{
    (void)uart_x;
}

void HAL_UART_IrqRxDoneEnable(HAL_UART_x uart_x)
{
    (void)uart_x;
}

void HAL_UART_IrqRxDoneDisable(HAL_UART_x uart_x)
{
    (void)uart_x;
}

u8 HAL_UART_IrqRxDoneFlg(HAL_UART_x uart_x)
{
    (void)uart_x;
    return 0;
}

void HAL_UART_IrqRxDoneClear(HAL_UART_x uart_x)
{
    (void)uart_x;
}

void HAL_UART_IrqStopErrEnable(HAL_UART_x uart_x)
{
    (void)uart_x;
}

void HAL_UART_IrqStopErrDisable(HAL_UART_x uart_x)
{
    (void)uart_x;
}

u8 HAL_UART_IrqStopErrFlg(HAL_UART_x uart_x)
{
    (void)uart_x;
    return 0;
}

void HAL_UART_IrqStopErrClear(HAL_UART_x uart_x)
{
    (void)uart_x;
}

void HAL_UART_IrqTxDoneEnable(HAL_UART_x uart_x)
{
    (void)uart_x;
}

void HAL_UART_IrqTxDoneDisable(HAL_UART_x uart_x)
{
    (void)uart_x;
}

u8 HAL_UART_IrqTxDoneFlg(HAL_UART_x uart_x)
{
    (void)uart_x;
    return 0;
}

void HAL_UART_IrqTxDoneClear(HAL_UART_x uart_x)
{
    (void)uart_x;
}

// Takes the unit alone, with no event to choose; the CAN flag functions above return 0 before and
// after it.
void HAL_CAN_IrqAllClear(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_MCPWM_IrqFail1Enable(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}

u8 HAL_MCPWM_IrqFail1Flg(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
    return 0;
}

void HAL_MCPWM_IrqFail1Clear(HAL_MCPWM_x mcpwm_x)
{
    (void)mcpwm_x;
}
