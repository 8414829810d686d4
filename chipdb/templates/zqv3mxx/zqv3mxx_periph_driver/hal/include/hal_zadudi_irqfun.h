// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Interrupt control and the flags of every interrupt source.
#ifndef HAL_ZADUDI_IRQFUN_H
#define HAL_ZADUDI_IRQFUN_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Interrupt handlers: the start-up file binds each to a weak default; the project defines
   those it uses (Source/interrupt.c). */
void NMI_Handler(void);
// The start-up file refers to these handlers by symbol name, so the spelling must match exactly. A
// misspelt definition still compiles and links as an ordinary function, and the weak default then
// stays in the vector table. The C linkage above keeps the names unmangled when a C++ file defines
// one.
void HardFault_Handler(void);
void MemManage_Handler(void);
void BusFault_Handler(void);
void UsageFault_Handler(void);
void SVC_Handler(void);
void DebugMon_Handler(void);
void PendSV_Handler(void);
// The last of the core exceptions; the handlers after it belong to the chip's peripherals.
void SysTick_Handler(void);
// Each instance has its own handler, but an instance's sources share it. The handler gets no
// argument, so it has to name its instance itself when it calls the flag functions below, and test
// one flag after another to learn which source fired.
void ADC0_IRQHandler(void);
void ADC1_IRQHandler(void);
void ADC2_IRQHandler(void);
void CAN0_IRQHandler(void);
// GPIO has a handler without an instance number, and like WAKE it has no flag functions in this
// header.
void GPIO_IRQHandler(void);
void HALL_IRQHandler(void);
void I2C0_IRQHandler(void);
void MCPWM0_IRQHandler(void);
void MCPWM1_IRQHandler(void);
void QEP0_IRQHandler(void);
void QEP1_IRQHandler(void);
void SPI0_IRQHandler(void);
void TIMER0_IRQHandler(void);
void TIMER1_IRQHandler(void);
void TIMER2_IRQHandler(void);
void TIMER3_IRQHandler(void);
void UART0_IRQHandler(void);
void UART1_IRQHandler(void);
void UART2_IRQHandler(void);
void WAKE_IRQHandler(void);

// Returns nothing, so a caller can't learn from it whether interrupts were already off. Code that
// nests disable and enable pairs has to track that state itself.
void HAL_IRQ_Disable(void);
void HAL_IRQ_Enable(void);
// Both parameters are plain u32 underneath, so the compiler accepts module and priority in the
// wrong order.
void HAL_IRQ_ModuleEnable(HAL_IRQ_x module, u32 priority);
void HAL_IRQ_ModuleDisable(HAL_IRQ_x module);
// From here the calls go by source: Enable and Disable switch it, Flg reports it and Clear resets
// it. Enabling a source here is separate from enabling the module's interrupt with
// HAL_IRQ_ModuleEnable.
void HAL_ADC_IrqSeg1DoneEnable(HAL_ADC_x adc_x);
void HAL_ADC_IrqSeg1DoneDisable(HAL_ADC_x adc_x);
// The flag comes back as u8 for one source only. Test it before calling the matching Clear, as
// Clear returns nothing.
u8 HAL_ADC_IrqSeg1DoneFlg(HAL_ADC_x adc_x);
void HAL_ADC_IrqSeg1DoneClear(HAL_ADC_x adc_x);
void HAL_ADC_IrqSeg2DoneEnable(HAL_ADC_x adc_x);
void HAL_ADC_IrqSeg2DoneDisable(HAL_ADC_x adc_x);
u8 HAL_ADC_IrqSeg2DoneFlg(HAL_ADC_x adc_x);
void HAL_ADC_IrqSeg2DoneClear(HAL_ADC_x adc_x);
// CAN has seven sources behind the single CAN0_IRQHandler, so that handler may have to deal with
// several flags in one entry.
void HAL_CAN_IrqArbLostEnable(HAL_CAN_x can_x);
void HAL_CAN_IrqArbLostDisable(HAL_CAN_x can_x);
u8 HAL_CAN_IrqArbLostFlg(HAL_CAN_x can_x);
void HAL_CAN_IrqArbLostClear(HAL_CAN_x can_x);
void HAL_CAN_IrqBusErrEnable(HAL_CAN_x can_x);
void HAL_CAN_IrqBusErrDisable(HAL_CAN_x can_x);
u8 HAL_CAN_IrqBusErrFlg(HAL_CAN_x can_x);
void HAL_CAN_IrqBusErrClear(HAL_CAN_x can_x);
void HAL_CAN_IrqErrPassiveEnable(HAL_CAN_x can_x);
void HAL_CAN_IrqErrPassiveDisable(HAL_CAN_x can_x);
u8 HAL_CAN_IrqErrPassiveFlg(HAL_CAN_x can_x);
void HAL_CAN_IrqErrPassiveClear(HAL_CAN_x can_x);
void HAL_CAN_IrqErrWarnEnable(HAL_CAN_x can_x);
void HAL_CAN_IrqErrWarnDisable(HAL_CAN_x can_x);
u8 HAL_CAN_IrqErrWarnFlg(HAL_CAN_x can_x);
void HAL_CAN_IrqErrWarnClear(HAL_CAN_x can_x);
void HAL_CAN_IrqRxDoneEnable(HAL_CAN_x can_x);
void HAL_CAN_IrqRxDoneDisable(HAL_CAN_x can_x);
u8 HAL_CAN_IrqRxDoneFlg(HAL_CAN_x can_x);
void HAL_CAN_IrqRxDoneClear(HAL_CAN_x can_x);
void HAL_CAN_IrqRxOverflowEnable(HAL_CAN_x can_x);
void HAL_CAN_IrqRxOverflowDisable(HAL_CAN_x can_x);
u8 HAL_CAN_IrqRxOverflowFlg(HAL_CAN_x can_x);
void HAL_CAN_IrqRxOverflowClear(HAL_CAN_x can_x);
void HAL_CAN_IrqTxDoneEnable(HAL_CAN_x can_x);
void HAL_CAN_IrqTxDoneDisable(HAL_CAN_x can_x);
u8 HAL_CAN_IrqTxDoneFlg(HAL_CAN_x can_x);
void HAL_CAN_IrqTxDoneClear(HAL_CAN_x can_x);
// Every handle type is a typedef of u32, so passing, say, a timer handle here compiles without a
// warning.
void HAL_HALL_IrqCaptureEnable(HAL_HALL_x hall_x);
void HAL_HALL_IrqCaptureDisable(HAL_HALL_x hall_x);
u8 HAL_HALL_IrqCaptureFlg(HAL_HALL_x hall_x);
void HAL_HALL_IrqCaptureClear(HAL_HALL_x hall_x);
void HAL_HALL_IrqOverflowEnable(HAL_HALL_x hall_x);
void HAL_HALL_IrqOverflowDisable(HAL_HALL_x hall_x);
u8 HAL_HALL_IrqOverflowFlg(HAL_HALL_x hall_x);
void HAL_HALL_IrqOverflowClear(HAL_HALL_x hall_x);
void HAL_I2C_IrqRxDoneEnable(HAL_I2C_x i2c_x);
void HAL_I2C_IrqRxDoneDisable(HAL_I2C_x i2c_x);
u8 HAL_I2C_IrqRxDoneFlg(HAL_I2C_x i2c_x);
void HAL_I2C_IrqRxDoneClear(HAL_I2C_x i2c_x);
void HAL_I2C_IrqTxDoneEnable(HAL_I2C_x i2c_x);
void HAL_I2C_IrqTxDoneDisable(HAL_I2C_x i2c_x);
u8 HAL_I2C_IrqTxDoneFlg(HAL_I2C_x i2c_x);
void HAL_I2C_IrqTxDoneClear(HAL_I2C_x i2c_x);
// The number in Fail0 is part of the function name, not an argument; code that picks a fail input
// at run time has to branch between the Fail0 and Fail1 calls.
void HAL_MCPWM_IrqFail0Enable(HAL_MCPWM_x mcpwm_x);
void HAL_MCPWM_IrqFail0Disable(HAL_MCPWM_x mcpwm_x);
u8 HAL_MCPWM_IrqFail0Flg(HAL_MCPWM_x mcpwm_x);
void HAL_MCPWM_IrqFail0Clear(HAL_MCPWM_x mcpwm_x);
void HAL_MCPWM_IrqOverflowEnable(HAL_MCPWM_x mcpwm_x);
void HAL_MCPWM_IrqOverflowDisable(HAL_MCPWM_x mcpwm_x);
u8 HAL_MCPWM_IrqOverflowFlg(HAL_MCPWM_x mcpwm_x);
void HAL_MCPWM_IrqOverflowClear(HAL_MCPWM_x mcpwm_x);
void HAL_MCPWM_IrqZeroEnable(HAL_MCPWM_x mcpwm_x);
void HAL_MCPWM_IrqZeroDisable(HAL_MCPWM_x mcpwm_x);
u8 HAL_MCPWM_IrqZeroFlg(HAL_MCPWM_x mcpwm_x);
void HAL_MCPWM_IrqZeroClear(HAL_MCPWM_x mcpwm_x);
void HAL_QEP_IrqIndexEnable(HAL_QEP_x qep_x);
void HAL_QEP_IrqIndexDisable(HAL_QEP_x qep_x);
u8 HAL_QEP_IrqIndexFlg(HAL_QEP_x qep_x);
void HAL_QEP_IrqIndexClear(HAL_QEP_x qep_x);
void HAL_QEP_IrqOverflowEnable(HAL_QEP_x qep_x);
void HAL_QEP_IrqOverflowDisable(HAL_QEP_x qep_x);
u8 HAL_QEP_IrqOverflowFlg(HAL_QEP_x qep_x);
void HAL_QEP_IrqOverflowClear(HAL_QEP_x qep_x);
void HAL_SPI_IrqErrEnable(HAL_SPI_x spi_x);
void HAL_SPI_IrqErrDisable(HAL_SPI_x spi_x);
u8 HAL_SPI_IrqErrFlg(HAL_SPI_x spi_x);
void HAL_SPI_IrqErrClear(HAL_SPI_x spi_x);
void HAL_SPI_IrqRxDoneEnable(HAL_SPI_x spi_x);
void HAL_SPI_IrqRxDoneDisable(HAL_SPI_x spi_x);
u8 HAL_SPI_IrqRxDoneFlg(HAL_SPI_x spi_x);
void HAL_SPI_IrqRxDoneClear(HAL_SPI_x spi_x);
void HAL_SPI_IrqTxDoneEnable(HAL_SPI_x spi_x);
void HAL_SPI_IrqTxDoneDisable(HAL_SPI_x spi_x);
u8 HAL_SPI_IrqTxDoneFlg(HAL_SPI_x spi_x);
void HAL_SPI_IrqTxDoneClear(HAL_SPI_x spi_x);
// Both compare sources and the overflow share one handler per timer, so each enabled source needs
// its own flag test there.
void HAL_TIMER_IrqCmp0Enable(HAL_TIMER_x timer_x);
void HAL_TIMER_IrqCmp0Disable(HAL_TIMER_x timer_x);
u8 HAL_TIMER_IrqCmp0Flg(HAL_TIMER_x timer_x);
void HAL_TIMER_IrqCmp0Clear(HAL_TIMER_x timer_x);
void HAL_TIMER_IrqCmp1Enable(HAL_TIMER_x timer_x);
void HAL_TIMER_IrqCmp1Disable(HAL_TIMER_x timer_x);
u8 HAL_TIMER_IrqCmp1Flg(HAL_TIMER_x timer_x);
void HAL_TIMER_IrqCmp1Clear(HAL_TIMER_x timer_x);
void HAL_TIMER_IrqOverflowEnable(HAL_TIMER_x timer_x);
void HAL_TIMER_IrqOverflowDisable(HAL_TIMER_x timer_x);
u8 HAL_TIMER_IrqOverflowFlg(HAL_TIMER_x timer_x);
void HAL_TIMER_IrqOverflowClear(HAL_TIMER_x timer_x);
void HAL_UART_IrqParityErrEnable(HAL_UART_x uart_x);
void HAL_UART_IrqParityErrDisable(HAL_UART_x uart_x);
u8 HAL_UART_IrqParityErrFlg(HAL_UART_x uart_x);
void HAL_UART_IrqParityErrClear(HAL_UART_x uart_x);
void HAL_UART_IrqRxDoneEnable(HAL_UART_x uart_x);
void HAL_UART_IrqRxDoneDisable(HAL_UART_x uart_x);
u8 HAL_UART_IrqRxDoneFlg(HAL_UART_x uart_x);
void HAL_UART_IrqRxDoneClear(HAL_UART_x uart_x);
void HAL_UART_IrqStopErrEnable(HAL_UART_x uart_x);
void HAL_UART_IrqStopErrDisable(HAL_UART_x uart_x);
u8 HAL_UART_IrqStopErrFlg(HAL_UART_x uart_x);
void HAL_UART_IrqStopErrClear(HAL_UART_x uart_x);
void HAL_UART_IrqTxDoneEnable(HAL_UART_x uart_x);
void HAL_UART_IrqTxDoneDisable(HAL_UART_x uart_x);
u8 HAL_UART_IrqTxDoneFlg(HAL_UART_x uart_x);
void HAL_UART_IrqTxDoneClear(HAL_UART_x uart_x);
// Takes only the handle, so the caller can't pick a source. Read the flags that still matter
// before this call.
void HAL_CAN_IrqAllClear(HAL_CAN_x can_x);
// Fail 1 comes with enable, flag and clear, three calls where the sources above have four.
void HAL_MCPWM_IrqFail1Enable(HAL_MCPWM_x mcpwm_x);
u8 HAL_MCPWM_IrqFail1Flg(HAL_MCPWM_x mcpwm_x);
void HAL_MCPWM_IrqFail1Clear(HAL_MCPWM_x mcpwm_x);

#ifdef __cplusplus
}
#endif

#endif
