// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Option values of the chip database's parameters.
#ifndef HAL_ZADUDI_VALUES_H
#define HAL_ZADUDI_VALUES_H

#ifdef __cplusplus
extern "C" {
#endif

/* ADC.adc_ref */
#define HAL_ADC_REF_INTERNAL                     0u
// A zeroed configuration selects the internal reference, as that option is 0.
#define HAL_ADC_REF_VDD                          1u

/* ADC.adc_trig */
#define HAL_ADC_TRIG_MCPWM_T0                    0u
// T0 and T1 are separate trigger choices, in line with the two times that HAL_MCPWM_SetAdcTrig
// takes.
#define HAL_ADC_TRIG_MCPWM_T1                    1u
#define HAL_ADC_TRIG_TIMER                       2u
#define HAL_ADC_TRIG_SOFTWARE                    3u

/* ADC.ie */
#define ADC_IrqSeg1Done                          0u
// The interrupt values are ordinal numbers, not masks: the first is 0 and would vanish in an OR.
// To combine them, shift first: (1u << 0) | (1u << 1) gives 3.
#define ADC_IrqSeg2Done                          1u

/* ADC.samp_seq0 */
#define HAL_ADC_CHANNEL_0                        0u
#define HAL_ADC_CHANNEL_1                        1u
#define HAL_ADC_CHANNEL_2                        2u
#define HAL_ADC_CHANNEL_3                        3u
#define HAL_ADC_CHANNEL_4                        4u
#define HAL_ADC_CHANNEL_5                        5u
#define HAL_ADC_CHANNEL_6                        6u
#define HAL_ADC_CHANNEL_7                        7u
#define HAL_ADC_CHANNEL_8                        8u
#define HAL_ADC_CHANNEL_9                        9u
#define HAL_ADC_CHANNEL_10                       10u
// From here the value no longer equals the number in the name, because internal signals are mixed
// in between the numbered channels.
#define HAL_ADC_CHANNEL_OPA0                     11u
// Channel 11 has the value 12, and channel 15 further down has 21. Passing a bare 11 would select
// OPA0, so use the names and don't calculate a channel above 10.
#define HAL_ADC_CHANNEL_11                       12u
#define HAL_ADC_CHANNEL_OPA1                     13u
#define HAL_ADC_CHANNEL_12                       14u
#define HAL_ADC_CHANNEL_TMP0                     15u
#define HAL_ADC_CHANNEL_13                       16u
#define HAL_ADC_CHANNEL_DAC0                     17u
#define HAL_ADC_CHANNEL_14                       18u
#define HAL_ADC_CHANNEL_GND                      19u
#define HAL_ADC_CHANNEL_OPA2                     20u
#define HAL_ADC_CHANNEL_15                       21u
#define HAL_ADC_CHANNEL_OPA3                     22u
#define HAL_ADC_CHANNEL_VREF                     23u
#define HAL_ADC_CHANNEL_VDD                      24u
#define HAL_ADC_CHANNEL_OPA4                     25u
#define HAL_ADC_CHANNEL_OPA5                     26u
#define HAL_ADC_CHANNEL_DAC1                     27u

/* CAN.ie */
#define CAN_IrqTxDone                            0u
#define CAN_IrqRxDone                            1u
#define CAN_IrqRxOverflow                        2u
// The value 3 equals 1 | 2, so ORing the raw numbers of two other sources can't be told from this
// one.
#define CAN_IrqErrWarn                           3u
#define CAN_IrqBusErr                            4u
#define CAN_IrqArbLost                           5u
#define CAN_IrqErrPassive                        6u

/* CLK.mclk */
#define HAL_CLK_MCLK_12MHZ                       12000000u
#define HAL_CLK_MCLK_24MHZ                       24000000u
#define HAL_CLK_MCLK_72MHZ                       72000000u
// The values are frequencies in hertz, not option indexes, and HAL_CLK_SetMcuFreq stores such a
// number as it is. The list is not in ascending order: 72 MHz stands before 48 MHz.
#define HAL_CLK_MCLK_48MHZ                       48000000u
#define HAL_CLK_MCLK_96MHZ                       96000000u
#define HAL_CLK_MCLK_192MHZ                      192000000u

/* CMP.ch_n */
#define HAL_CMP_N_IN                             0u
#define HAL_CMP_N_VREF                           1u
#define HAL_CMP_N_DAC0                           2u
// BEMF sits between the two DACs, so HAL_CMP_N_DAC0 + 1 gives BEMF and not DAC1.
#define HAL_CMP_N_BEMF                           3u
#define HAL_CMP_N_DAC1                           4u

/* CMP.ch_p */
#define HAL_CMP_P_IP0                            0u
#define HAL_CMP_P_IP1                            1u
#define HAL_CMP_P_IP2                            2u
#define HAL_CMP_P_IP3                            3u
#define HAL_CMP_P_IP4                            4u
#define HAL_CMP_P_IP5                            5u

/* CMP.hys */
#define HAL_CMP_HYS_20mV                         0u
// Off is 1, not 0. A zeroed configuration therefore selects 20 mV of hysteresis.
#define HAL_CMP_HYS_OFF                          1u

/* HALL.ie */
#define HALL_IrqCapture                          0u
#define HALL_IrqOverflow                         1u

/* I2C.ie */
#define I2C_IrqTxDone                            0u
#define I2C_IrqRxDone                            1u

/* MCPWM.def_state */
#define HAL_MCPWM_DEFAULT_LOW                    0u
#define HAL_MCPWM_DEFAULT_HIGH                   1u

/* MCPWM.fail0_sel */
#define HAL_MCPWM_FAIL_SRC_BKIN0_HIGH            0u
// Each input takes two values, high on the even one and low on the odd one. The comparators start
// at 4, so CMP1 low is 4 + 2 * 1 + 1 = 7.
#define HAL_MCPWM_FAIL_SRC_BKIN0_LOW             1u
#define HAL_MCPWM_FAIL_SRC_BKIN1_HIGH            2u
#define HAL_MCPWM_FAIL_SRC_BKIN1_LOW             3u
#define HAL_MCPWM_FAIL_SRC_CMP0_HIGH             4u
#define HAL_MCPWM_FAIL_SRC_CMP0_LOW              5u
#define HAL_MCPWM_FAIL_SRC_CMP1_HIGH             6u
#define HAL_MCPWM_FAIL_SRC_CMP1_LOW              7u
#define HAL_MCPWM_FAIL_SRC_CMP2_HIGH             8u
#define HAL_MCPWM_FAIL_SRC_CMP2_LOW              9u

/* MCPWM.ie */
#define MCPWM_IrqOverflow                        0u
#define MCPWM_IrqZero                            1u
#define MCPWM_IrqFail0                           2u

/* MCPWM.out_ch0 */
#define HAL_MCPWM_OUTPUT_STATE_OFF               0u
// Off is 0 and low is 1; they are different states, so a zero here does not mean a low output.
#define HAL_MCPWM_OUTPUT_STATE_LOW               1u
#define HAL_MCPWM_OUTPUT_STATE_HIGH              2u
#define HAL_MCPWM_OUTPUT_STATE_PWM               3u
#define HAL_MCPWM_OUTPUT_STATE_LOW_PWM           4u
#define HAL_MCPWM_OUTPUT_STATE_HIGH_PWM          5u

/* MCPWM.out_en */
#define ENABLE                                   1u
// These two names carry no prefix, and the preprocessor replaces them in all code after this
// include. An enum or variable of the same name elsewhere would clash.
#define DISABLE                                  0u

/* MCPWM.polarity */
#define HAL_MCPWM_POLARITY_PL_NL                 0u
// The value is a pair of bits: PH adds 1 and NH adds 2, so PH with NH is 3.
#define HAL_MCPWM_POLARITY_PH_NL                 1u
#define HAL_MCPWM_POLARITY_PL_NH                 2u
#define HAL_MCPWM_POLARITY_PH_NH                 3u

/* MCPWM.swap */
#define HAL_MCPWM_SWAP_DISABLE                   0u
#define HAL_MCPWM_SWAP_ENABLE                    1u

/* MCPWM.update_mode */
#define HAL_MCPWM_UPDATE_T0                      0u
#define HAL_MCPWM_UPDATE_ZERO                    1u
#define HAL_MCPWM_UPDATE_T0_ZERO                 2u

/* OPA.gain */
#define HAL_OPA_GAIN_5X                          0u
// The value is an index, not the factor. The factor is 5 * (value + 1), so 3 stands for 5 * 4 = 20
// times.
#define HAL_OPA_GAIN_10X                         1u
#define HAL_OPA_GAIN_15X                         2u
#define HAL_OPA_GAIN_20X                         3u

/* QEP.ie */
#define QEP_IrqOverflow                          0u
#define QEP_IrqIndex                             1u

/* QEP.mode */
#define HAL_QEP_MODE_QUADRATURE                  0u
#define HAL_QEP_MODE_PULSE_DIR                   1u
#define HAL_QEP_MODE_DOUBLE_PULSE                2u

/* SPI.ie */
#define SPI_IrqTxDone                            0u
// Here the error source takes 1 and receive-done takes 2, while in CAN, I2C and UART receive-done
// is 1. Don't carry a number over from one module to another.
#define SPI_IrqErr                               1u
#define SPI_IrqRxDone                            2u

/* SPI.mode */
#define HAL_SPI_MODE_MASTER_LSB_CPOL0_CPHA0      0u
// Four bits make up the mode: CPHA adds 1, CPOL adds 2, MSB first adds 4 and slave adds 8. Master,
// MSB, CPOL1, CPHA0 is 4 + 2 = 6.
#define HAL_SPI_MODE_MASTER_LSB_CPOL0_CPHA1      1u
#define HAL_SPI_MODE_MASTER_LSB_CPOL1_CPHA0      2u
#define HAL_SPI_MODE_MASTER_LSB_CPOL1_CPHA1      3u
#define HAL_SPI_MODE_MASTER_MSB_CPOL0_CPHA0      4u
#define HAL_SPI_MODE_MASTER_MSB_CPOL0_CPHA1      5u
#define HAL_SPI_MODE_MASTER_MSB_CPOL1_CPHA0      6u
#define HAL_SPI_MODE_MASTER_MSB_CPOL1_CPHA1      7u
// The slave modes repeat the eight master modes in the same order, each 8 higher.
#define HAL_SPI_MODE_SLAVE_LSB_CPOL0_CPHA0       8u
#define HAL_SPI_MODE_SLAVE_LSB_CPOL0_CPHA1       9u
#define HAL_SPI_MODE_SLAVE_LSB_CPOL1_CPHA0       10u
#define HAL_SPI_MODE_SLAVE_LSB_CPOL1_CPHA1       11u
#define HAL_SPI_MODE_SLAVE_MSB_CPOL0_CPHA0       12u
#define HAL_SPI_MODE_SLAVE_MSB_CPOL0_CPHA1       13u
#define HAL_SPI_MODE_SLAVE_MSB_CPOL1_CPHA0       14u
#define HAL_SPI_MODE_SLAVE_MSB_CPOL1_CPHA1       15u

/* TIMER.ie */
#define TIMER_IrqOverflow                        0u
#define TIMER_IrqCmp0                            1u
#define TIMER_IrqCmp1                            2u

/* TIMER.mode */
#define HAL_TIMER_MODE_COUNT                     0u
#define HAL_TIMER_MODE_PWMOUT                    1u
#define HAL_TIMER_MODE_PWMIN                     2u

/* UART.ie */
#define UART_IrqTxDone                           0u
#define UART_IrqRxDone                           1u
#define UART_IrqStopErr                          2u
#define UART_IrqParityErr                        3u

/* UART.mode */
#define HAL_UART_MODE_LSB_1STOP_NONE             0u
// The value is a sum: two stop bits add 1, odd parity 2, even parity 4, and MSB first 6. MSB, two
// stops, odd is 6 + 1 + 2 = 9.
#define HAL_UART_MODE_LSB_2STOP_NONE             1u
#define HAL_UART_MODE_LSB_1STOP_ODD              2u
#define HAL_UART_MODE_LSB_2STOP_ODD              3u
#define HAL_UART_MODE_LSB_1STOP_EVEN             4u
#define HAL_UART_MODE_LSB_2STOP_EVEN             5u
// As MSB adds 6 and not a power of two, the options can't be tested bit by bit: this value has bit
// 2 set, yet has no parity.
#define HAL_UART_MODE_MSB_1STOP_NONE             6u
#define HAL_UART_MODE_MSB_2STOP_NONE             7u
#define HAL_UART_MODE_MSB_1STOP_ODD              8u
#define HAL_UART_MODE_MSB_2STOP_ODD              9u
#define HAL_UART_MODE_MSB_1STOP_EVEN             10u
#define HAL_UART_MODE_MSB_2STOP_EVEN             11u

/* UART.pol */
#define HAL_UART_POL_RXP_TXP                     0u
// TXN adds 1 and RXN adds 2, so the side named first holds the higher bit, the reverse of the
// MCPWM polarity.
#define HAL_UART_POL_RXP_TXN                     1u
#define HAL_UART_POL_RXN_TXP                     2u
#define HAL_UART_POL_RXN_TXN                     3u

#ifdef __cplusplus
}
#endif

#endif
