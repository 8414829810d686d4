/*
 * Sets compile-time constants and declares no type or function. Four groups of seven on/off
 * switches, M0 to M3, are all 0 here, and in step with that the M0 channel and data-getter names
 * are NULL. The PWM timer values are expressions over the period macros, so they follow a changed
 * period by themselves. The header includes nothing, so NULL and the HAL names must be declared by
 * the time a source file expands a macro that uses them.
 */
#ifndef ZQVCONFIG_INTERFACE_H_
#define ZQVCONFIG_INTERFACE_H_

/* USER CODE BEGIN Includes */

/* USER CODE END Includes */

#define ZQVCFG_M0_USE_OPA_0                     (0)
#define ZQVCFG_M0_USE_OPA_1                     (0)
#define ZQVCFG_M0_USE_OPA_2                     (0)
#define ZQVCFG_M0_USE_OPA_3                     (0)
#define ZQVCFG_M0_USE_DAC_0                     (0)
#define ZQVCFG_M0_USE_MCPWM_0                   (0)
#define ZQVCFG_M0_USE_MCPWM_0_1                 (0)

#define ZQVCFG_M1_USE_OPA_0                     (0)
#define ZQVCFG_M1_USE_OPA_1                     (0)
#define ZQVCFG_M1_USE_OPA_2                     (0)
#define ZQVCFG_M1_USE_OPA_3                     (0)
#define ZQVCFG_M1_USE_DAC_0                     (0)
#define ZQVCFG_M1_USE_MCPWM_0                   (0)
#define ZQVCFG_M1_USE_MCPWM_0_1                 (0)

#define ZQVCFG_M2_USE_OPA_0                     (0)
#define ZQVCFG_M2_USE_OPA_1                     (0)
#define ZQVCFG_M2_USE_OPA_2                     (0)
#define ZQVCFG_M2_USE_OPA_3                     (0)
#define ZQVCFG_M2_USE_DAC_0                     (0)
#define ZQVCFG_M2_USE_MCPWM_0                   (0)
#define ZQVCFG_M2_USE_MCPWM_0_1                 (0)

#define ZQVCFG_M3_USE_OPA_0                     (0)
#define ZQVCFG_M3_USE_OPA_1                     (0)
#define ZQVCFG_M3_USE_OPA_2                     (0)
#define ZQVCFG_M3_USE_OPA_3                     (0)
#define ZQVCFG_M3_USE_DAC_0                     (0)
#define ZQVCFG_M3_USE_MCPWM_0                   (0)
#define ZQVCFG_M3_USE_MCPWM_0_1                 (0)

// The same 96 that CLK_init selects with HAL_CLK_MCLK_96MHZ, so the two must change together. The
// LL suffix makes arithmetic with it 64-bit.
#define ZQVCFG_MCLK                             (96LL)

#define ZQVCFG_OPA_0_mode                       (1)  // HAL_OPA_GAIN_10X
#define ZQVCFG_OPA_1_mode                       (1)  // HAL_OPA_GAIN_10X
#define ZQVCFG_OPA_2_mode                       (1)  // HAL_OPA_GAIN_10X
#define ZQVCFG_OPA_3_mode                       (1)  // HAL_OPA_GAIN_10X

#define M0_CURRETN_A_CHANNEL                    (NULL)
#define M0_CURRETN_B_CHANNEL                    (NULL)
#define M0_CURRETN_C_CHANNEL                    (NULL)
#define M0_BUS_CURRETN_CHANNEL                  (NULL)

#define M0_BUS_VOL_CHANNEL                      (NULL)
#define M0_VSP_CHANNEL                          (NULL)
#define M0_BEMF_A_CHANNEL                       (NULL)
#define M0_BEMF_B_CHANNEL                       (NULL)
#define M0_BEMF_C_CHANNEL                       (NULL)

#define GET_M0_BUS_VOL_DATA                     NULL
#define GET_M0_VSP_DATA                         NULL
#define GET_M0_BEMF_A_DATA                      NULL
#define GET_M0_BEMF_B_DATA                      NULL
#define GET_M0_BEMF_C_DATA                      NULL

#define ZQVCFG_DAC_0_VoltagemV                  (1000)

#define ZQVCFG_MCPWM_0_Freq                     (16000)
// A literal of its own, not computed from the frequency above. With a 96 MHz timer clock, 96000000
// / 16000 is 6000 ticks a cycle, and 3000 is half of that.
#define ZQVCFG_MCPWM_0_Period                   (3000)
#define ZQVCFG_MCPWM_0_PDead                    (500)
#define ZQVCFG_MCPWM_0_NDead                    (500)
// Negative: 40 - 3000 = -2960, so whatever takes it must be signed.
#define ZQVCFG_MCPWM_0_TMR0                     (40-ZQVCFG_MCPWM_0_Period)
// One below the period, 3000 - 1 = 2999.
#define ZQVCFG_MCPWM_0_TMR1                     (ZQVCFG_MCPWM_0_Period-1)

#define ZQVCFG_MCPWM_0_1_Freq                   (16000)
#define ZQVCFG_MCPWM_0_1_Period                 (3000)
#define ZQVCFG_MCPWM_0_1_PDead                  (500)
#define ZQVCFG_MCPWM_0_1_NDead                  (500)
// Follows its own period macro, not the one of MCPWM_0; with equal periods it is -2960 too.
#define ZQVCFG_MCPWM_0_1_TMR0                   (40-ZQVCFG_MCPWM_0_1_Period)
#define ZQVCFG_MCPWM_0_1_TMR1                   (ZQVCFG_MCPWM_0_1_Period-1)

#define M0_EVB_MCWPM_U                          NULL
#define M0_EVB_MCWPM_V                          NULL
#define M0_EVB_MCWPM_W                          NULL

// Plain aliases without parameters, so an argument list written after the name goes to the HAL
// name unchanged.
#define EPWM0_BREAK_FAIL_FLG                    HAL_MCPWM_IrqFail0Flg
#define EPWM0_BREAK_FAIL_CLR                    HAL_MCPWM_IrqFail0Clear

/* USER CODE BEGIN Defines */

/* USER CODE END Defines */

#endif
