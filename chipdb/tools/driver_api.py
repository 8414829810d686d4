"""The C interface of the stand-in peripheral driver, one table row per function.

gen_chipdb.py writes hal_zadudi_<module>.h and hal_zadudi_<module>.c from these rows, so a
prototype and its stand-in body cannot disagree. The stand-ins only have to compile and link:
they keep the last value written where a later read would otherwise make no sense, and
return 0 elsewhere. The user replaces the whole driver folder with the maker's package.
"""

# Parameter shorthands: (C type, name).
G = ("HAL_GPIO_x", "gpio")


def X(t):
    return ("HAL_%s_x" % t, "%s_x" % t.lower())


def F(ret, name, params=(), body=None):
    return dict(ret=ret, name=name, params=list(params), body=body)


# module -> (brief, constants [(name, value)], functions)
MODULES = [
    ("init", "start-up of the chip", [], [
        F("void", "HAL_INIT_SysInit", body=["    HAL_CLK_SetMcuFreq(HAL_CLK_DEFAULT_FREQ);"]),
    ]),
    ("clk", "main clock", [("HAL_CLK_DEFAULT_FREQ", "48000000u")], [
        F("void", "HAL_CLK_SetMcuFreq", [("u32", "mclk")], body=["    g_mcuFreq = mclk;"]),
        F("u32", "HAL_CLK_GetMcuFreq", body=["    return g_mcuFreq;"]),
    ]),
    ("gpio", "general-purpose pins",
     [("HAL_GPIO_MODE_IN", "0u"), ("HAL_GPIO_MODE_INUP", "1u"), ("HAL_GPIO_MODE_OUT", "2u"),
      ("HAL_GPIO_MODE_OUT_0", "3u"), ("HAL_GPIO_MODE_OUT_1", "4u"), ("HAL_GPIO_MODE_INOUT", "5u"),
      ("HAL_GPIO_MODE_INOUT_0", "6u"), ("HAL_GPIO_MODE_INOUT_1", "7u"), ("HAL_GPIO_MODE_INUPOUT", "8u"),
      ("HAL_GPIO_MODE_INUPOUT_0", "9u"), ("HAL_GPIO_MODE_INUPOUT_1", "10u")], [
        F("void", "HAL_GPIO_Enable"),
        F("void", "HAL_GPIO_SetMode", [G, ("u32", "mode")]),
        F("void", "HAL_GPIO_SetOutput", [G, ("u8", "level")]),
        F("u8", "HAL_GPIO_GetInput", [G]),
    ]),
    ("mcpwm", "motor-control PWM",
     [("HAL_MCPWM_PORT_%d" % i, "%du" % i) for i in range(10)]
     + [("HAL_MCPWM_FAIL_%d" % i, "%du" % i) for i in range(8)], [
        F("void", "HAL_MCPWM_Enable", [X("MCPWM")]),
        F("void", "HAL_MCPWM_SetFreq", [X("MCPWM"), ("u32", "freq")]),
        F("void", "HAL_MCPWM_SetUpdateMode", [X("MCPWM"), ("u32", "mode"), ("u32", "interval")]),
        F("void", "HAL_MCPWM_SetDefaultState", [X("MCPWM"), ("u32", "state")]),
        F("void", "HAL_MCPWM_SetDead", [X("MCPWM"), ("u32", "p_dead_ns"), ("u32", "n_dead_ns")]),
        F("void", "HAL_MCPWM_SetRemap", [X("MCPWM"), ("u32", "remap")]),
        F("void", "HAL_MCPWM_SetOutState", [X("MCPWM"), ("u32", "port"), ("u32", "state")]),
        F("void", "HAL_MCPWM_SetDrivePolarityPort", [X("MCPWM"), ("u32", "port"), ("u32", "polarity")]),
        F("void", "HAL_MCPWM_SetSwapPort", [X("MCPWM"), ("u32", "port"), ("u32", "swap")]),
        F("void", "HAL_MCPWM_SetPwm", [X("MCPWM"), ("u32", "port"), ("s32", "t0"), ("s32", "t1")]),
        F("void", "HAL_MCPWM_SetFailSignal", [X("MCPWM"), ("u32", "fail"), ("u32", "source")]),
        F("void", "HAL_MCPWM_SetFailFilter", [X("MCPWM"), ("u32", "filter")]),
        F("void", "HAL_MCPWM_SetAdcTrig", [X("MCPWM"), ("s32", "t0"), ("s32", "t1")]),
        F("void", "HAL_MCPWM_SetGpioOut", [X("MCPWM"), G]),
        F("void", "HAL_MCPWM_SetGpioFail", [X("MCPWM"), G]),
        F("void", "HAL_MCPWM_SetOutputEnable", [X("MCPWM")]),
        F("void", "HAL_MCPWM_SetOutputDisable", [X("MCPWM")]),
        F("void", "HAL_MCPWM_StartCounting", [X("MCPWM")]),
    ]),
    ("timer", "general timers", [], [
        F("void", "HAL_TIMER_Enable", [X("TIMER")]),
        F("void", "HAL_TIMER_SetFreq", [X("TIMER"), ("u32", "freq")]),
        F("void", "HAL_TIMER_SetWorkMode", [X("TIMER"), ("u32", "mode")]),
        F("void", "HAL_TIMER_SetPwm", [X("TIMER"), ("u32", "ch0"), ("u32", "ch1")]),
        F("void", "HAL_TIMER_SetGpioOut", [X("TIMER"), G]),
        F("void", "HAL_TIMER_SetGpioIn", [X("TIMER"), G]),
        F("void", "HAL_TIMER_StartCounting", [X("TIMER")]),
    ]),
    ("hall", "Hall sensor interface", [], [
        F("void", "HAL_HALL_Enable", [X("HALL")]),
        F("void", "HAL_HALL_SetTh", [X("HALL"), ("u32", "th")]),
        F("void", "HAL_HALL_SetFilter", [X("HALL"), ("u32", "filter_mclk")]),
        F("void", "HAL_HALL_SetFilter75", [X("HALL"), ("u32", "enable")]),
        F("void", "HAL_HALL_SetGpio", [X("HALL"), G]),
        F("void", "HAL_HALL_StartCounting", [X("HALL")]),
    ]),
    ("adc", "analog-to-digital converters",
     [("HAL_ADC_SAMP_SEQUENCE_%d" % i, "%du" % i) for i in range(20)], [
        F("void", "HAL_ADC_Enable", [X("ADC")]),
        F("void", "HAL_ADC_SetTriggerSignal", [X("ADC"), ("u32", "trigger")]),
        F("void", "HAL_ADC_SetReference", [X("ADC"), ("u32", "reference")]),
        F("void", "HAL_ADC_SetSamplingQuantity", [X("ADC"), ("u32", "seg1"), ("u32", "seg2")]),
        F("void", "HAL_ADC_SetSamplingChannel", [X("ADC"), ("u32", "sequence"), ("u32", "channel")]),
        F("void", "HAL_ADC_SetGpioIn", [X("ADC"), G]),
        F("void", "HAL_ADC_SetGpioTriggerOut", [X("ADC"), G]),
        F("u16", "HAL_ADC_GetData", [X("ADC"), ("u32", "sequence")]),
    ]),
    ("tmp", "temperature sensor", [], [
        F("void", "HAL_TMP_Enable", [X("TMP")]),
        F("s32", "HAL_TMP_GetTemperature", [X("TMP"), X("ADC"), ("u32", "sequence")]),
    ]),
    ("opa", "operational amplifiers", [], [
        F("void", "HAL_OPA_Enable", [X("OPA")]),
        F("void", "HAL_OPA_SetGain", [X("OPA"), ("HAL_OPA_GAIN_x", "gain")]),
        F("void", "HAL_OPA_Out2GpioEnable", [X("OPA")]),
        F("void", "HAL_OPA_Out2GpioDisable", [X("OPA")]),
        F("void", "HAL_OPA_SetGpioIn", [X("OPA"), G]),
        F("void", "HAL_OPA_SetGpioOut", [X("OPA"), G]),
    ]),
    ("cmp", "comparators", [], [
        F("void", "HAL_CMP_Enable", [X("CMP")]),
        F("void", "HAL_CMP_SetChannel", [X("CMP"), ("u32", "positive"), ("u32", "negative")]),
        F("void", "HAL_CMP_SetDigitalFilter", [X("CMP"), ("u32", "filter")]),
        F("void", "HAL_CMP_SetHysteresis", [X("CMP"), ("u32", "hysteresis")]),
        F("void", "HAL_CMP_SetGpioIn", [X("CMP"), G]),
        F("void", "HAL_CMP_SetGpioOut", [X("CMP"), G]),
        F("u8", "HAL_CMP_GetOutput", [X("CMP")]),
    ]),
    ("dac", "digital-to-analog converters", [], [
        F("void", "HAL_DAC_Enable", [X("DAC")]),
        F("void", "HAL_DAC_Out2GpioEnable", [X("DAC")]),
        F("void", "HAL_DAC_Out2GpioDisable", [X("DAC")]),
        F("void", "HAL_DAC_SetGpioOut", [X("DAC"), G]),
        F("void", "HAL_DAC_SetOutVoltagemV", [X("DAC"), ("u32", "millivolts")]),
        F("void", "HAL_DAC_SetOutVal", [X("DAC"), ("u32", "value")]),
    ]),
    ("uart", "serial ports", [], [
        F("void", "HAL_UART_Enable", [X("UART")]),
        F("void", "HAL_UART_SetBaud", [X("UART"), ("u32", "baud")]),
        F("void", "HAL_UART_SetMode", [X("UART"), ("u32", "mode")]),
        F("void", "HAL_UART_SetPolarity", [X("UART"), ("u32", "polarity")]),
        F("void", "HAL_UART_SetGpioTx", [X("UART"), G]),
        F("void", "HAL_UART_SetGpioRx", [X("UART"), G]),
        F("void", "HAL_UART_TxData", [X("UART"), ("const u8 *", "data"), ("u32", "len")]),
        F("u8", "HAL_UART_ReadBuffer", [X("UART")]),
    ]),
    ("i2c", "I2C buses", [], [
        F("void", "HAL_I2C_Enable", [X("I2C")]),
        F("void", "HAL_I2C_SetBaud", [X("I2C"), ("u32", "baud")]),
        F("void", "HAL_I2C_SetGpioScl", [X("I2C"), G]),
        F("void", "HAL_I2C_SetGpioSda", [X("I2C"), G]),
        F("void", "HAL_I2C_BusReset", [X("I2C")]),
        F("void", "HAL_I2C_TxData", [X("I2C"), ("u8", "addr"), ("const u8 *", "data"), ("u32", "len")]),
        F("void", "HAL_I2C_RxData", [X("I2C"), ("u8", "addr"), ("u8 *", "data"), ("u32", "len")]),
    ]),
    ("spi", "SPI buses", [], [
        F("void", "HAL_SPI_Enable", [X("SPI")]),
        F("void", "HAL_SPI_SetBaud", [X("SPI"), ("u32", "baud")]),
        F("void", "HAL_SPI_SetMode", [X("SPI"), ("u32", "mode")]),
        F("void", "HAL_SPI_SetGpioDi", [X("SPI"), G]),
        F("void", "HAL_SPI_SetGpioDo", [X("SPI"), G]),
        F("void", "HAL_SPI_SetGpioClk", [X("SPI"), G]),
        F("void", "HAL_SPI_SetGpioCs", [X("SPI"), G]),
        F("void", "HAL_SPI_RxTxData", [X("SPI"), ("u8 *", "rx"), ("const u8 *", "tx"), ("u32", "len")]),
    ]),
    ("can", "CAN controllers",
     [("HAL_CAN_AE_%d" % i, "%du" % i) for i in range(4)]
     + [("HAL_CAN_IDEFilter_All", "0u"), ("HAL_CAN_IDEFilter_Std", "1u"), ("HAL_CAN_IDEFilter_Ext", "2u"),
        ("HAL_CAN_FRAME_IDE0_RTR0", "0u"), ("HAL_CAN_FRAME_IDE0_RTR1", "1u"),
        ("HAL_CAN_FRAME_IDE1_RTR0", "2u"), ("HAL_CAN_FRAME_IDE1_RTR1", "3u")], [
        F("void", "HAL_CAN_Enable", [X("CAN")]),
        F("void", "HAL_CAN_SetBaud", [X("CAN"), ("u32", "kbaud")]),
        F("void", "HAL_CAN_SetFastBaud", [X("CAN"), ("u32", "kbaud")]),
        F("void", "HAL_CAN_SetTDC", [X("CAN"), ("u32", "offset")]),
        F("void", "HAL_CAN_IDx_Filter", [X("CAN"), ("u32", "filter"), ("u32", "id"), ("u32", "mask"),
                                        ("u32", "ide")]),
        F("void", "HAL_CAN_SetGpioTx", [X("CAN"), G]),
        F("void", "HAL_CAN_SetGpioRx", [X("CAN"), G]),
        F("u8", "HAL_CAN_Txing", [X("CAN")]),
        F("void", "HAL_CAN_TxData", [X("CAN"), ("u32", "id"), ("u32", "frame"), ("const u8 *", "data"),
                                    ("u32", "len")]),
        F("u8", "HAL_CAN_RxData", [X("CAN")]),
        F("u32", "HAL_CAN_RxDataID", [X("CAN")]),
        F("u8", "HAL_CAN_RxDataIde", [X("CAN")]),
        F("u8", "HAL_CAN_RxDataRtr", [X("CAN")]),
        F("u8", "HAL_CAN_RxDataLen", [X("CAN")]),
        F("void", "HAL_CAN_RxDataBuf", [X("CAN"), ("u8 *", "buf")]),
    ]),
    ("qep", "quadrature encoder interface", [], [
        F("void", "HAL_QEP_Enable", [X("QEP")]),
        F("void", "HAL_QEP_SetTh", [X("QEP"), ("u32", "th")]),
        F("void", "HAL_QEP_SetMode", [X("QEP"), ("u32", "mode")]),
        F("void", "HAL_QEP_SetGpio", [X("QEP"), G]),
        F("u32", "HAL_QEP_ReadCnt", [X("QEP")]),
    ]),
    ("iwdg", "independent watchdog", [], [
        F("void", "HAL_IWDG_Enable", [X("IWDG")]),
        F("void", "HAL_IWDG_Disable", [X("IWDG")]),
        F("void", "HAL_IWDG_SetResetTimemS", [X("IWDG"), ("u32", "ms")]),
        F("void", "HAL_IWDG_Feed", [X("IWDG")]),
    ]),
    ("dsp", "trigonometry coprocessor", [], [
        F("void", "HAL_DSP_Enable", [X("DSP")]),
        F("s16", "HAL_DSP_Sin", [X("DSP"), ("s32", "degrees")]),
        F("s16", "HAL_DSP_Cos", [X("DSP"), ("s32", "degrees")]),
    ]),
]

# Module written in GBK, as parts of the maker's package are: the clean-up pass and the HAL
# summary have to cope with it.
GBK_MODULE = "dsp"

# Interrupt functions beyond Enable/Flg/Clear of each interrupt source of the chip database.
EXTRA_IRQ_FUNCTIONS = [
    F("void", "HAL_CAN_IrqAllClear", [X("CAN")]),
    # The platform interface header names both fail inputs of a break-fail group.
    F("void", "HAL_MCPWM_IrqFail1Enable", [X("MCPWM")]),
    F("u8", "HAL_MCPWM_IrqFail1Flg", [X("MCPWM")]),
    F("void", "HAL_MCPWM_IrqFail1Clear", [X("MCPWM")]),
]

# Module-level lines of a stand-in source, before its functions.
PREAMBLE = {
    "clk": ["static u32 g_mcuFreq = HAL_CLK_DEFAULT_FREQ;"],
}
