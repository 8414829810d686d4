// The lines the MCPWM, OPA, DAC and Timer pages write with the platform middleware on, and what
// user code reads of the platform interface header.
#include "hal_zadudi.h"
#include "ZQVconfig_interface.h"

void platform_lines(void);

void platform_lines(void)
{
    HAL_MCPWM_Enable(HAL_MCPWM_0);
    HAL_MCPWM_SetFreq(HAL_MCPWM_0, ZQVCFG_MCPWM_0_Freq);
    HAL_MCPWM_SetDefaultState(HAL_MCPWM_0, HAL_MCPWM_DEFAULT_LOW);
    HAL_MCPWM_SetDead(HAL_MCPWM_0, ZQVCFG_MCPWM_0_PDead, ZQVCFG_MCPWM_0_NDead);
    HAL_MCPWM_SetAdcTrig(HAL_MCPWM_0, ZQVCFG_MCPWM_0_TMR0, ZQVCFG_MCPWM_0_TMR1);
    HAL_MCPWM_SetOutputDisable(HAL_MCPWM_0);

    HAL_OPA_Enable(HAL_OPA_0);
    HAL_OPA_SetGain(HAL_OPA_0, (HAL_OPA_GAIN_x)ZQVCFG_OPA_0_mode);
    HAL_DAC_SetOutVoltagemV(HAL_DAC_0, ZQVCFG_DAC_0_VoltagemV);

    if (EPWM0_BREAK_FAIL_FLG(HAL_MCPWM_0))
        EPWM0_BREAK_FAIL_CLR(HAL_MCPWM_0);
    if (EPWM1_BREAK_FAIL_FLG(HAL_MCPWM_1))
        EPWM1_BREAK_FAIL_CLR(HAL_MCPWM_1);
    HAL_MCPWM_SetPwm(HAL_MCPWM_0, M0_EVB_MCWPM_U, GET_M0_VSP_DATA, GET_M0_BEMF_A_DATA);
    HAL_ADC_SetSamplingChannel(HAL_ADC_0, HAL_ADC_SAMP_SEQUENCE_0, M0_VSP_CHANNEL);
    (void)GET_M0_BEMF_B_DATA;
    (void)GET_M0_BEMF_C_DATA;
}
