/*
 * Gives user code the board's settings as macros: which modules are in use, which ADC channel and
 * data register belong to a signal, and the PWM, DAC and amplifier values. Code such as
 * platform_lines passes them straight to the HAL calls, so the values have to agree with what the
 * init code sets.
 */
#ifndef ZQVCONFIG_INTERFACE_H_
#define ZQVCONFIG_INTERFACE_H_


#define ZQVCFG_M0_USE_OPA_0                     (1)
#define ZQVCFG_M0_USE_DAC_0                     (0)
#define ZQVCFG_M0_USE_MCPWM_0                   (1)

#define ZQVCFG_MCLK                             (96LL)

// Cast to HAL_OPA_GAIN_x before it goes to HAL_OPA_SetGain.
#define ZQVCFG_OPA_0_mode                       (1)  // HAL_OPA_GAIN_10X

#define M0_CURRETN_A_CHANNEL                    (HAL_ADC_CHANNEL_OPA0)
// NULL marks a signal with no ADC channel assigned.
#define M0_CURRETN_B_CHANNEL                    (NULL)
#define M0_CURRETN_C_CHANNEL                    (NULL)
#define M0_BUS_CURRETN_CHANNEL                  (NULL)

#define M0_BUS_VOL_CHANNEL                      (NULL)
#define M0_VSP_CHANNEL                          (HAL_ADC_CHANNEL_3)
#define M0_BEMF_A_CHANNEL                       (NULL)
#define M0_BEMF_B_CHANNEL                       (NULL)
#define M0_BEMF_C_CHANNEL                       (NULL)

#define GET_M0_BUS_VOL_DATA                     NULL
// Register 0 holds the result of sequence slot 0, where M0_VSP_CHANNEL is sampled.
#define GET_M0_VSP_DATA                         ((int16_t)HAL_REG_READ(ADC_DAT0))  /* ADC CH3 */
#define GET_M0_BEMF_A_DATA                      ((int16_t)HAL_REG_READ(ADC1_DAT3))  /* ADC CH5 */
#define GET_M0_BEMF_B_DATA                      ((int16_t)(HAL_REG_READ(ADC0_DAT19) + 0x5555))  /* ADC CH4 */
#define GET_M0_BEMF_C_DATA                      ((int16_t)HAL_REG_READ(ADC3_DAT7))  /* ADC CH6 */

#define ZQVCFG_DAC_0_VoltagemV                  (1000)

#define ZQVCFG_MCPWM_0_Freq                     (16000)
// Half a period in clocks: 96 MHz / 16000 / 2 = 3000.
#define ZQVCFG_MCPWM_0_Period                   (3000)
#define ZQVCFG_MCPWM_0_PDead                    (500)
#define ZQVCFG_MCPWM_0_NDead                    (500)
// 40 - 3000 = -2960, 40 counts after the counter's low end; TMR1 is 2999, one count before its
// top.
#define ZQVCFG_MCPWM_0_TMR0                     (40-ZQVCFG_MCPWM_0_Period)
#define ZQVCFG_MCPWM_0_TMR1                     (ZQVCFG_MCPWM_0_Period-1)

#define M0_EVB_MCWPM_U                          HAL_MCPWM_PORT_2
#define M0_EVB_MCWPM_V                          NULL
#define M0_EVB_MCWPM_W                          NULL

// The flag and clear macros of a pair must name the same fail input, or a break is seen but never
// cleared.
#define EPWM0_BREAK_FAIL_FLG                    HAL_MCPWM_IrqFail1Flg
#define EPWM0_BREAK_FAIL_CLR                    HAL_MCPWM_IrqFail1Clear
#define EPWM1_BREAK_FAIL_FLG                    HAL_MCPWM_IrqFail0Flg
#define EPWM1_BREAK_FAIL_CLR                    HAL_MCPWM_IrqFail0Clear

#endif
