// src file: hardware_init.c
#include "hardware_init.h"
#include "rtt_debug.h"
#include "kfifo.h"

// Setup runs in a fixed order from reset state to a running board. The watchdog is off while it
// runs and starts again near the end, and the clock is set before the modules whose frequencies
// and baud rates are asked for in real units. main calls this with interrupts masked, so each
// module can enable its own interrupt on the way without a handler running yet.
void Hardware_init(void)
{
    HAL_IWDG_Disable(HAL_IWDG_0);
    CLK_init();

    GPIO_init();
    MCPWM0_init();
    TIMER0_init();
    HALL0_init();
    ADC0_init();
    TMP0_init();
    OPA0_init();
    CMP0_init();
    DAC0_init();
    UART0_init();
    I2C0_init();
    SPI0_init();
    CAN0_init();
    QEP0_init();
    IWDG0_init();
    DSP0_init();
}

// The start-up code branches here before it branches to main, so this runs ahead of Hardware_init
// and must not count on anything set up there.
void SystemInit(void)
{
    HAL_INIT_SysInit();
}

void CLK_init(void)
{
    // Must agree with ZQVCFG_MCLK (96) in ZQVconfig_interface.h, since the PWM period given there
    // is worked out from it.
    HAL_CLK_SetMcuFreq(HAL_CLK_MCLK_96MHZ);
}

void GPIO_init(void)
{
    HAL_GPIO_Enable();

    HAL_GPIO_SetMode(HAL_GPIO_P0_1, HAL_GPIO_MODE_INUP);

    HAL_GPIO_SetMode(HAL_GPIO_P0_2, HAL_GPIO_MODE_OUT_1);  // LED
    HAL_GPIO_SetMode(HAL_GPIO_P1_3, HAL_GPIO_MODE_OUT);

    HAL_GPIO_SetMode(HAL_GPIO_P1_4, HAL_GPIO_MODE_INUPOUT_0);
}

// Everything is configured first; outputs and the counter are switched on in the last two calls,
// so the pins never switch with half-set dead time, polarity or duty.
void MCPWM0_init(void)
{
    HAL_MCPWM_Enable(HAL_MCPWM_0);
    // At 96 MHz, 16 kHz is 6000 clocks per period, which fits a counter running from -3000 to 3000
    // (ZQVCFG_MCPWM_0_Period is 3000).
    HAL_MCPWM_SetFreq(HAL_MCPWM_0, 16000);
    HAL_MCPWM_SetUpdateMode(HAL_MCPWM_0, HAL_MCPWM_UPDATE_ZERO, 1);
    HAL_MCPWM_SetDefaultState(HAL_MCPWM_0, HAL_MCPWM_DEFAULT_LOW);
    HAL_MCPWM_SetDead(HAL_MCPWM_0, 500, 500);
    HAL_MCPWM_SetRemap(HAL_MCPWM_0, 1);

    HAL_MCPWM_SetOutState(HAL_MCPWM_0, HAL_MCPWM_PORT_0, HAL_MCPWM_OUTPUT_STATE_PWM);
    HAL_MCPWM_SetDrivePolarityPort(HAL_MCPWM_0, HAL_MCPWM_PORT_0, HAL_MCPWM_POLARITY_PH_NL);
    HAL_MCPWM_SetSwapPort(HAL_MCPWM_0, HAL_MCPWM_PORT_0, HAL_MCPWM_SWAP_DISABLE);
    // The window from -1500 to 1500 spans 3000 of the 6000 counts, a duty of 50%.
    HAL_MCPWM_SetPwm(HAL_MCPWM_0, HAL_MCPWM_PORT_0, -1500, 1500);

    // The break signal comes from comparator 0, which CMP0_init sets against DAC0, so the trip
    // level is the voltage written in DAC0_init.
    HAL_MCPWM_SetFailSignal(HAL_MCPWM_0, HAL_MCPWM_FAIL_1, HAL_MCPWM_FAIL_SRC_CMP0_HIGH);
    HAL_MCPWM_SetFailFilter(HAL_MCPWM_0, 10);

    // Two counter positions at which the PWM can trigger the ADC; ADC0_init picks the T0 trigger
    // to start its conversions.
    HAL_MCPWM_SetAdcTrig(HAL_MCPWM_0, 100, 200);

    HAL_MCPWM_SetGpioOut(HAL_MCPWM_0, HAL_GPIO_P0_4);  // M0_EVB_MCWPM_U
    HAL_MCPWM_SetGpioOut(HAL_MCPWM_0, HAL_GPIO_P0_5);
    HAL_MCPWM_SetGpioFail(HAL_MCPWM_0, HAL_GPIO_P0_6);

    HAL_MCPWM_IrqOverflowEnable(HAL_MCPWM_0);
    HAL_MCPWM_IrqFail0Enable(HAL_MCPWM_0);
    HAL_IRQ_ModuleEnable(HAL_IRQ_MCPWM0, 1);

    HAL_MCPWM_SetOutputEnable(HAL_MCPWM_0);
    HAL_MCPWM_StartCounting(HAL_MCPWM_0);
}

void TIMER0_init(void)
{
    HAL_TIMER_Enable(HAL_TIMER_0);
    HAL_TIMER_SetFreq(HAL_TIMER_0, 10000);
    HAL_TIMER_SetWorkMode(HAL_TIMER_0, HAL_TIMER_MODE_PWMOUT);
    // At 96 MHz a 10 kHz period is 9600 counts, so a compare value of 2400 is a quarter of the
    // period.
    HAL_TIMER_SetPwm(HAL_TIMER_0, 2400, 0);

    HAL_TIMER_SetGpioOut(HAL_TIMER_0, HAL_GPIO_P0_7);
    HAL_TIMER_SetGpioIn(HAL_TIMER_0, HAL_GPIO_P0_8);

    HAL_TIMER_IrqOverflowEnable(HAL_TIMER_0);
    HAL_TIMER_IrqCmp0Enable(HAL_TIMER_0);
    HAL_IRQ_ModuleEnable(HAL_IRQ_TIMER0, 2);

    HAL_TIMER_StartCounting(HAL_TIMER_0);
}

void HALL0_init(void)
{
    HAL_HALL_Enable(HAL_HALL_0);
    HAL_HALL_SetTh(HAL_HALL_0, 60000);
    HAL_HALL_SetFilter(HAL_HALL_0, 255);
    HAL_HALL_SetFilter75(HAL_HALL_0, 1);

    HAL_HALL_SetGpio(HAL_HALL_0, HAL_GPIO_P0_9);

    HAL_HALL_IrqCaptureEnable(HAL_HALL_0);
    HAL_IRQ_ModuleEnable(HAL_IRQ_HALL, 1);

    // Started last, once the filter, pins and capture interrupt are in place.
    HAL_HALL_StartCounting(HAL_HALL_0);
}

void ADC0_init(void)
{
    HAL_ADC_Enable(HAL_ADC_0);
    HAL_ADC_SetTriggerSignal(HAL_ADC_0, HAL_ADC_TRIG_MCPWM_T0);
    HAL_ADC_SetReference(HAL_ADC_0, HAL_ADC_REF_INTERNAL);
    // Three samples in the first segment and none in the second. The 3 must match the number of
    // sequence slots filled below, and the segment 1 interrupt then marks the whole set as done.
    HAL_ADC_SetSamplingQuantity(HAL_ADC_0, 3, 0);

    // The slot decides where a result is read: channel 3 in slot 0 is what GET_M0_VSP_DATA fetches
    // from data register 0. Moving a channel to another slot means changing its reader too.
    HAL_ADC_SetSamplingChannel(HAL_ADC_0, HAL_ADC_SAMP_SEQUENCE_0, HAL_ADC_CHANNEL_3);
    HAL_ADC_SetSamplingChannel(HAL_ADC_0, HAL_ADC_SAMP_SEQUENCE_1, HAL_ADC_CHANNEL_OPA0);
    HAL_ADC_SetSamplingChannel(HAL_ADC_0, HAL_ADC_SAMP_SEQUENCE_2, HAL_ADC_CHANNEL_TMP0);

    HAL_ADC_SetGpioIn(HAL_ADC_0, HAL_GPIO_P0_10);  // M0_VSP
    HAL_ADC_SetGpioTriggerOut(HAL_ADC_0, HAL_GPIO_P0_11);

    HAL_ADC_IrqSeg1DoneEnable(HAL_ADC_0);
    HAL_IRQ_ModuleEnable(HAL_IRQ_ADC0, 1);
}

void TMP0_init(void)
{
    HAL_TMP_Enable(HAL_TMP_0);
}

void OPA0_init(void)
{
    HAL_OPA_Enable(HAL_OPA_0);
    // Samples of this channel are ten times the pin voltage: 50 mV at the input is read as 500 mV.
    HAL_OPA_SetGain(HAL_OPA_0, HAL_OPA_GAIN_10X);

    HAL_OPA_Out2GpioEnable(HAL_OPA_0);
    HAL_OPA_SetGpioIn(HAL_OPA_0, HAL_GPIO_P0_12);  // M0_CURRETN_A
    HAL_OPA_SetGpioOut(HAL_OPA_0, HAL_GPIO_P0_13);
}

void CMP0_init(void)
{
    HAL_CMP_Enable(HAL_CMP_0);
    // The positive input is the pin and the negative one is DAC0, so the output goes high when the
    // pin rises above the DAC voltage. That high level is the PWM break source.
    HAL_CMP_SetChannel(HAL_CMP_0, HAL_CMP_P_IP0, HAL_CMP_N_DAC0);
    HAL_CMP_SetDigitalFilter(HAL_CMP_0, 0);
    HAL_CMP_SetHysteresis(HAL_CMP_0, HAL_CMP_HYS_OFF);

    HAL_CMP_SetGpioIn(HAL_CMP_0, HAL_GPIO_P0_14);
    HAL_CMP_SetGpioOut(HAL_CMP_0, HAL_GPIO_P0_15);
}

void DAC0_init(void)
{
    HAL_DAC_Enable(HAL_DAC_0);
    HAL_DAC_Out2GpioEnable(HAL_DAC_0);
    HAL_DAC_SetGpioOut(HAL_DAC_0, HAL_GPIO_P1_0);

    // Comparator threshold in millivolts; changing it moves the level at which the PWM breaks.
    HAL_DAC_SetOutVoltagemV(HAL_DAC_0, 1000);
}

void UART0_init(void)
{
    HAL_UART_Enable(HAL_UART_0);
    HAL_UART_SetBaud(HAL_UART_0, 115200);
    HAL_UART_SetMode(HAL_UART_0, HAL_UART_MODE_LSB_1STOP_NONE);
    HAL_UART_SetPolarity(HAL_UART_0, HAL_UART_POL_RXP_TXP);

    HAL_UART_SetGpioTx(HAL_UART_0, HAL_GPIO_P1_1);
    HAL_UART_SetGpioRx(HAL_UART_0, HAL_GPIO_P1_2);

    // Received bytes are handled in UART0_IRQHandler, which passes them on to UART0_irq_example.
    HAL_UART_IrqRxDoneEnable(HAL_UART_0);
    HAL_UART_IrqParityErrEnable(HAL_UART_0);
    HAL_IRQ_ModuleEnable(HAL_IRQ_UART0, 1);
}

void I2C0_init(void)
{
    HAL_I2C_Enable(HAL_I2C_0);
    HAL_I2C_SetBaud(HAL_I2C_0, 100000);

    HAL_I2C_SetGpioScl(HAL_I2C_0, HAL_GPIO_P1_5);
    HAL_I2C_SetGpioSda(HAL_I2C_0, HAL_GPIO_P1_6);

    // Comes after the pin assignment, because the reset has to reach the SCL and SDA lines.
    HAL_I2C_BusReset(HAL_I2C_0);

    HAL_I2C_IrqTxDoneEnable(HAL_I2C_0);
    HAL_IRQ_ModuleEnable(HAL_IRQ_I2C0, 3);
}

void SPI0_init(void)
{
    HAL_SPI_Enable(HAL_SPI_0);
    HAL_SPI_SetBaud(HAL_SPI_0, 1000000);
    // Clock idles low and data is sampled on its first edge; the device on the bus must use the
    // same mode.
    HAL_SPI_SetMode(HAL_SPI_0, HAL_SPI_MODE_MASTER_MSB_CPOL0_CPHA0);

    HAL_SPI_SetGpioDi(HAL_SPI_0, HAL_GPIO_P1_7);
    HAL_SPI_SetGpioDo(HAL_SPI_0, HAL_GPIO_P1_8);
    HAL_SPI_SetGpioClk(HAL_SPI_0, HAL_GPIO_P1_9);
    HAL_SPI_SetGpioCs(HAL_SPI_0, HAL_GPIO_P1_10);

    HAL_SPI_IrqRxDoneEnable(HAL_SPI_0);
    HAL_IRQ_ModuleEnable(HAL_IRQ_SPI0, 1);
}

void CAN0_init(void)
{
    HAL_CAN_Enable(HAL_CAN_0);
    // Unlike the UART and I2C rates, these are in kbit/s: 500 for the base rate and 2000, four
    // times as fast, for the fast one.
    HAL_CAN_SetBaud(HAL_CAN_0, 500);
    HAL_CAN_SetFastBaud(HAL_CAN_0, 2000);
    HAL_CAN_SetTDC(HAL_CAN_0, 5);
    HAL_CAN_IDx_Filter(HAL_CAN_0, HAL_CAN_AE_0, 0x00, 0x1FFFFFFF, HAL_CAN_IDEFilter_All);

    HAL_CAN_SetGpioTx(HAL_CAN_0, HAL_GPIO_P1_11);
    HAL_CAN_SetGpioRx(HAL_CAN_0, HAL_GPIO_P1_12);

    HAL_CAN_IrqRxDoneEnable(HAL_CAN_0);
    HAL_IRQ_ModuleEnable(HAL_IRQ_CAN0, 1);
}

void QEP0_init(void)
{
    HAL_QEP_Enable(HAL_QEP_0);
    // The top of a 16-bit count, so the overflow interrupt enabled below comes once per full
    // 16-bit range.
    HAL_QEP_SetTh(HAL_QEP_0, 65535);
    HAL_QEP_SetMode(HAL_QEP_0, HAL_QEP_MODE_QUADRATURE);

    // The call names no input, so the driver tells the two quadrature signals apart by the pin
    // alone.
    HAL_QEP_SetGpio(HAL_QEP_0, HAL_GPIO_P1_13);
    HAL_QEP_SetGpio(HAL_QEP_0, HAL_GPIO_P1_14);

    HAL_QEP_IrqOverflowEnable(HAL_QEP_0);
    HAL_IRQ_ModuleEnable(HAL_IRQ_QEP0, 1);
}

// From here on the watchdog must be fed within 1000 ms. The first feed is in app_task0, so the
// rest of the setup, the scheduler start and one pass of the examples have to fit in that time.
void IWDG0_init(void)
{
    HAL_IWDG_Enable(HAL_IWDG_0);
    HAL_IWDG_SetResetTimemS(HAL_IWDG_0, 1000);
}

void DSP0_init(void)
{
    HAL_DSP_Enable(HAL_DSP_0);
}

void RTOS_init(void)
{

}

// Gives the two fifos defined in main.c their storage. The buffers are static because the fifos
// keep using them after this returns.
void KFIFO_init(void)
{
    #define KFIFO0_SIZE 128
    static u8 kfifo0_buf[KFIFO0_SIZE] = {0x00};
    extern struct kfifo g_kfifo0;

    #define RXFIFO_SIZE 16
    static u8 rxfifo_buf[RXFIFO_SIZE] = {0x00};
    extern struct kfifo g_RxFifo;

    kfifo_init(&g_kfifo0, kfifo0_buf, KFIFO0_SIZE);
    kfifo_init(&g_RxFifo, rxfifo_buf, RXFIFO_SIZE);
}

// Does nothing unless USE_RTT_DATA is above 0.
void RTT_init(void)
{
#if (USE_RTT_DATA > 0)
    #define RTT_DATA_BUFFER_LEN	1024
    static uint8_t rttDataBuffer[RTT_DATA_BUFFER_LEN] = {0};

    PRINTF("init rtt_data_buffer\r\n");
    // Channel 1 leaves channel 0 to the text output. In skip mode a write that does not fit is
    // dropped whole instead of blocking the caller. J-Scope takes the record layout from the
    // channel name, so change the name together with the data written.
    SEGGER_RTT_ConfigUpBuffer(1, "JSCope_i2u4f4", rttDataBuffer, RTT_DATA_BUFFER_LEN, SEGGER_RTT_MODE_NO_BLOCK_SKIP);
#endif
}
