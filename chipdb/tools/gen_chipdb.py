#!/usr/bin/env python3
"""Writes the chip database files from the series descriptions below.

    gen_chipdb.py shipped <dir>   the ten series of the product (chipdb/)
    gen_chipdb.py fixture <dir>   the small test database (tests/fixtures/chipdb/)

The XML files are the database; this script only keeps the many parameter tables of the
series consistent. Edit the tables here and regenerate rather than editing the XML by hand.
"""
import os
import re
import sys
from xml.sax.saxutils import quoteattr

# ------------------------------------------------------------------ parameter tables

PRIORITIES = [(str(i), str(i)) for i in range(4)]
DIVS = [(str(i), "%d分频" % (1 << i)) for i in range(8)]
ENABLE_DISABLE = [("ENABLE", "ENABLE"), ("DISABLE", "DISABLE")]


def P(name, desc, show="LINEEDIT", default="", options=(), hidden=0, readonly=0, restrict=()):
    return dict(name=name, desc=desc, show=show, default=default, options=list(options),
                hidden=hidden, readonly=readonly, restrict=list(restrict))


def ie(desc, opts):
    return P("ie", desc, "MULTICHECK", "0", opts)


def prio(desc):
    return P("priority", desc, "COMBO_NOEDIT", "1", PRIORITIES)


def clk_params(s):
    opts = [("HAL_CLK_MCLK_%dMHZ" % f, "主频%dMHz" % f) for f in s["mclk"]]
    return [P("mclk", "时钟选择", "COMBO_NOEDIT", "HAL_CLK_MCLK_%dMHZ" % s["mclk_default"], opts)]


def hall_params(s):
    return [
        P("freq", "HALL频率", default="10"),
        P("th", "HALL最大计数", default="0"),
        P("div", "HALL时钟分频", "COMBO_NOEDIT", "0", DIVS, readonly=1),
        P("filter_mclk", "HALL滤波时钟数", default="255"),
        P("filter_us", "HALL滤波时间宽度(us)", default="2.66", readonly=1),
        P("filter75", "HALL七取五滤波", "COMBO_NOEDIT", "1", [("0", "滤波关闭"), ("1", "滤波使能")]),
        ie("HALL中断使能", [("HALL_IrqCapture", "HALL捕获中断"), ("HALL_IrqOverflow", "HALL溢出中断")]),
        prio("HALL中断优先级"),
    ]


def timer_params(s):
    return [
        P("freq", "TIMER工作频率", default="10000"),
        P("period", "TIMER周期(us)", default="100"),
        P("th", "TIMER最大计数", default="0"),
        P("div", "TIMER时钟分频", "COMBO_NOEDIT", "0", DIVS, readonly=1),
        P("mode", "TIMER工作模式", "COMBO_NOEDIT", "HAL_TIMER_MODE_COUNT",
          [("HAL_TIMER_MODE_COUNT", "计数模式"), ("HAL_TIMER_MODE_PWMOUT", "PWM输出模式"),
           ("HAL_TIMER_MODE_PWMIN", "PWM输入模式")]),
        P("chn0", "CH0 PWM波形", "TIMPWMCURVE", "0"),
        P("chn1", "CH1 PWM波形", "TIMPWMCURVE", "0"),
        P("polarity", "PWM极性", "COMBO_NOEDIT", "1", [("0", "低电平在前"), ("1", "高电平在前")]),
        ie("TIMER中断使能", [("TIMER_IrqOverflow", "计数溢出中断"), ("TIMER_IrqCmp0", "CMP0中断"),
                           ("TIMER_IrqCmp1", "CMP1中断")]),
        prio("TIMER中断优先级"),
    ]


MCPWM_STATES = [
    ("HAL_MCPWM_OUTPUT_STATE_OFF", "关闭输出"),
    ("HAL_MCPWM_OUTPUT_STATE_LOW", "下管恒开"),
    ("HAL_MCPWM_OUTPUT_STATE_HIGH", "上管恒开"),
    ("HAL_MCPWM_OUTPUT_STATE_PWM", "上下管对称pwm"),
    ("HAL_MCPWM_OUTPUT_STATE_LOW_PWM", "下管pwm"),
    ("HAL_MCPWM_OUTPUT_STATE_HIGH_PWM", "上管pwm"),
]


def fail_sources(s):
    out = [("NULL", "无")]
    for b in range(2):
        out += [("HAL_MCPWM_FAIL_SRC_BKIN%d_HIGH" % b, "BKIN%d为高电平" % b),
                ("HAL_MCPWM_FAIL_SRC_BKIN%d_LOW" % b, "BKIN%d为低电平" % b)]
    for c in range(s["cmp"]):
        # "CMP<n>为高电平" is the wording the display-text translator knows for every comparator.
        out += [("HAL_MCPWM_FAIL_SRC_CMP%d_HIGH" % c, "CMP%d为高电平" % c),
                ("HAL_MCPWM_FAIL_SRC_CMP%d_LOW" % c, "CMP%d为低电平" % c)]
    return out


def mcpwm_params(s):
    ps = [
        P("freq", "PWM频率", default="16000"),
        P("th", "PWM最大计数", default="0"),
        P("div", "PWM时钟分频", "COMBO_NOEDIT", "0", DIVS, readonly=1),
        P("period", "PWM周期(us)", default="0", readonly=1),
        P("p_dead", "P死区时间(ns)", default="500"),
        P("n_dead", "N死区时间(ns)", default="500"),
        P("update_mode", "影子寄存器更新时刻", "COMBO_NOEDIT", "HAL_MCPWM_UPDATE_T0",
          [("HAL_MCPWM_UPDATE_T0", "起点更新"), ("HAL_MCPWM_UPDATE_ZERO", "过零更新"),
           ("HAL_MCPWM_UPDATE_T0_ZERO", "起点和过零都更新")]),
        P("update_intv", "影子寄存器更新间隔", default="0"),
        P("def_state", "PWM默认电平", "COMBO_NOEDIT", "HAL_MCPWM_DEFAULT_LOW",
          [("HAL_MCPWM_DEFAULT_LOW", "默认低电平"), ("HAL_MCPWM_DEFAULT_HIGH", "默认高电平")]),
        P("remap", "PWM输出重映射", "COMBO_NOEDIT", "0",
          [("0", "不重映射")] + [(str(i), "重映射模式%d" % i) for i in range(1, 4)]),
        P("out_en", "PWM输出使能", "COMBO_NOEDIT", "ENABLE", ENABLE_DISABLE),
    ]
    for i in range(10):
        ps.append(P("out_ch%d" % i, "端口%d输出状态和波形" % i, "MCPWMCURVE", "0", MCPWM_STATES))
    ps += [
        P("polarity", "PWM极性", "COMBO_NOEDIT", "HAL_MCPWM_POLARITY_PL_NL",
          [("HAL_MCPWM_POLARITY_PL_NL", "上管低有效,下管低有效"),
           ("HAL_MCPWM_POLARITY_PH_NL", "上管高有效,下管低有效"),
           ("HAL_MCPWM_POLARITY_PL_NH", "上管低有效,下管高有效"),
           ("HAL_MCPWM_POLARITY_PH_NH", "上管高有效,下管高有效")], hidden=1),
        P("swap", "PWM通道交换", "COMBO_NOEDIT", "HAL_MCPWM_SWAP_DISABLE",
          [("HAL_MCPWM_SWAP_DISABLE", "PN通道交换禁用"), ("HAL_MCPWM_SWAP_ENABLE", "PN通道交换使能")],
          hidden=1),
        P("t_adc", "ADC采样时间", "MCPWMADC", "0"),
    ]
    src = fail_sources(s)
    for i in range(8):
        ps.append(P("fail%d_sel" % i, "Fail%d来源选择" % i, "COMBO_NOEDIT", "NULL", src))
    ps += [
        P("fail_filter", "FAIL信号滤波宽度", default="0"),
        ie("PWM中断使能", [("MCPWM_IrqOverflow", "MCPWM溢出中断"), ("MCPWM_IrqZero", "MCPWM过零中断"),
                         ("MCPWM_IrqFail0", "MCPWM错误中断")]),
        prio("MCPWM中断优先级"),
    ]
    return ps


def adc_channel_options(s):
    out = [("NULL", "无采样")]
    for n in range(max(s["adc_ch"])):
        out.append(("HAL_ADC_CHANNEL_%d" % n, "ADC采样端口%d" % n))
    for n in range(s["opa"]):
        out.append(("HAL_ADC_CHANNEL_OPA%d" % n, "ADC采样端口运放%d" % n))
    for n in range(s["tmp"]):
        out.append(("HAL_ADC_CHANNEL_TMP%d" % n, "ADC采样温度传感器%d" % n))
    for n in range(s["dac"]):
        out.append(("HAL_ADC_CHANNEL_DAC%d" % n, "ADC采样DAC%d输出" % n))
    out += [("HAL_ADC_CHANNEL_GND", "ADC采样内部地"), ("HAL_ADC_CHANNEL_VREF", "ADC采样内部基准电压"),
            ("HAL_ADC_CHANNEL_VDD", "ADC采样内部电源VDD")]
    return out


def adc_params(s):
    counts = [(str(i), "ADC采样%d次" % i) for i in range(16)]
    ps = [
        P("adc_trig", "ADC触发信号", "COMBO_NOEDIT", "HAL_ADC_TRIG_MCPWM_T0",
          [("HAL_ADC_TRIG_MCPWM_T0", "使用MCPWM触发ADC采样"), ("HAL_ADC_TRIG_MCPWM_T1", "使用MCPWM时基1触发ADC采样"),
           ("HAL_ADC_TRIG_TIMER", "使用TIMER触发ADC采样"), ("HAL_ADC_TRIG_SOFTWARE", "使用软件触发ADC采样")]),
        P("adc_ref", "ADC基准源", "COMBO_NOEDIT", "HAL_ADC_REF_INTERNAL",
          [("HAL_ADC_REF_INTERNAL", "使用内部基准源作为adc基准"), ("HAL_ADC_REF_VDD", "使用芯片供电作为adc基准")]),
        P("samp_num1", "ADC第1段采样数量", "COMBO_NOEDIT", "1", counts),
        P("samp_num2", "ADC第2段采样数量", "COMBO_NOEDIT", "0", counts),
    ]
    chans = adc_channel_options(s)
    for i in range(20):
        ps.append(P("samp_seq%d" % i, "ADC第%d次采样通道" % (i + 1), "COMBO_NOEDIT", "NULL", chans))
    ps += [
        ie("ADC中断使能", [("ADC_IrqSeg1Done", "ADC第1段采样完成中断"), ("ADC_IrqSeg2Done", "ADC第2段采样完成中断")]),
        prio("ADC中断优先级"),
    ]
    return ps


def tmp_params(s):
    return [P("adc_ch", "关联ADC通道", default="未配置-请在ADC页面选择配置", readonly=1)]


def opa_params(s):
    gains = [("HAL_OPA_GAIN_%dX" % g, "%dX" % g) for g in s["opa_gains"]]
    return [
        P("gain", "OPA增益", "COMBO_NOEDIT", gains[1][0], gains),
        P("out_en", "输出到GPIO", "COMBO_NOEDIT", "DISABLE", [("ENABLE", "输出到GPIO"), ("DISABLE", "不使用")]),
    ]


def cmp_params(s):
    chp = [("HAL_CMP_P_IP%d" % i, "CMP模块外部正端输入%d" % i) for i in range(s["cmp_ip"])]
    chn = [("HAL_CMP_N_IN", "CMPN选择为外部负端输入"), ("HAL_CMP_N_VREF", "CMPN选择为内部基准源")]
    chn += [("HAL_CMP_N_DAC%d" % i, "CMPN选择为DAC%d输出" % i) for i in range(s["dac"])]
    chn += [("HAL_CMP_N_BEMF", "CMPN选择为反电动势虚拟中心点")]
    return [
        P("ch_p", "P端信号选择", "COMBO_NOEDIT", chp[0][0], chp),
        P("ch_n", "N端信号选择", "COMBO_NOEDIT", chn[0][0], chn),
        P("filter", "滤波宽度(MCU时钟数)", default="0"),
        P("hys", "比较器回差", "COMBO_NOEDIT", "HAL_CMP_HYS_20mV",
          [("HAL_CMP_HYS_20mV", "回差20mV"), ("HAL_CMP_HYS_OFF", "回差关闭")]),
    ]


def dac_params(s):
    return [
        P("init_mv", "初始化输出值(mv,量程自适应)", default="1000"),
        P("out_en", "输出到GPIO", "COMBO_NOEDIT", "DISABLE", [("ENABLE", "输出到GPIO"), ("DISABLE", "不使用")]),
    ]


def uart_params(s):
    modes = []
    for order, o in (("LSB", "低位先发"), ("MSB", "高位先发")):
        for parity, pd in (("NONE", "无校验"), ("ODD", "奇校验"), ("EVEN", "偶校验")):
            for stop in (1, 2):
                modes.append(("HAL_UART_MODE_%s_%dSTOP_%s" % (order, stop, parity), "%s %d位停止位 %s" % (o, stop, pd)))
    pol = [("HAL_UART_POL_RXP_TXP", "RX正逻辑 TX正逻辑"), ("HAL_UART_POL_RXP_TXN", "RX正逻辑 TX负逻辑"),
           ("HAL_UART_POL_RXN_TXP", "RX负逻辑 TX正逻辑"), ("HAL_UART_POL_RXN_TXN", "RX负逻辑 TX负逻辑")]
    return [
        P("baud", "波特率", "COMBO_EDIT", "115200", [(b, b) for b in ("9600", "19200", "38400", "57600", "115200")]),
        P("mode", "UART模式", "COMBO_NOEDIT", modes[0][0], modes),
        P("pol", "UART极性", "COMBO_NOEDIT", pol[0][0], pol),
        ie("UART中断使能", [("UART_IrqTxDone", "UART发送完成中断"), ("UART_IrqRxDone", "UART接收完成中断"),
                          ("UART_IrqStopErr", "UART停止位错误中断"), ("UART_IrqParityErr", "UART校验错误中断")]),
        prio("UART中断优先级"),
    ]


def i2c_params(s):
    return [
        P("baud", "I2C波特率", "COMBO_EDIT", "100000", [("100000", "100kHz"), ("400000", "400kHz")]),
        ie("I2C中断使能", [("I2C_IrqTxDone", "I2C发送完成中断"), ("I2C_IrqRxDone", "I2C接收完成中断")]),
        prio("I2C中断优先级"),
    ]


def spi_params(s):
    modes = []
    for role, r in (("MASTER", "主模式"), ("SLAVE", "从模式")):
        for order, o in (("LSB", "低位先发"), ("MSB", "高位先发")):
            for cpol in (0, 1):
                for cpha in (0, 1):
                    modes.append(("HAL_SPI_MODE_%s_%s_CPOL%d_CPHA%d" % (role, order, cpol, cpha),
                                  "%s %s CPOL=%d CPHA=%d" % (r, o, cpol, cpha)))
    return [
        P("baud", "SPI传输波特率", "COMBO_EDIT", "1000000",
          [(b, b) for b in ("500000", "1000000", "2000000", "4000000")]),
        P("mode", "SPI模式", "COMBO_NOEDIT", "HAL_SPI_MODE_MASTER_MSB_CPOL0_CPHA0", modes),
        ie("SPI中断使能", [("SPI_IrqTxDone", "SPI发送完成中断"), ("SPI_IrqErr", "SPI错误中断"),
                         ("SPI_IrqRxDone", "SPI接收完成中断")]),
        prio("SPI中断优先级"),
    ]


def can_params(s):
    return [
        P("baud", "CAN波特率(kB)", "COMBO_EDIT", "500", [(b, b) for b in ("125", "250", "500", "1000")]),
        P("fbaud", "CAN快速波特率(kB)", "COMBO_EDIT", "0",
          [("0", "不使用"), ("2000", "2000"), ("4000", "4000"), ("5000", "5000")]),
        P("sspoff", "次采样点偏移(0=关闭发送延迟补偿)", default="0"),
        ie("CAN中断使能", [("CAN_IrqTxDone", "CAN发送完成中断"), ("CAN_IrqRxDone", "CAN接收完成中断"),
                         ("CAN_IrqRxOverflow", "CAN接收溢出中断"), ("CAN_IrqErrWarn", "CAN错误报警中断"),
                         ("CAN_IrqBusErr", "CAN总线错误中断"), ("CAN_IrqArbLost", "CAN仲裁丢失中断"),
                         ("CAN_IrqErrPassive", "CAN被动错误中断")]),
        prio("CAN中断优先级"),
    ]


def qep_params(s):
    return [
        P("th", "QEP最大计数", default="65535"),
        P("mode", "QEP计数模式", "COMBO_NOEDIT", "HAL_QEP_MODE_QUADRATURE",
          [("HAL_QEP_MODE_QUADRATURE", "正交编码计数模式"), ("HAL_QEP_MODE_PULSE_DIR", "符号加脉冲计数模式"),
           ("HAL_QEP_MODE_DOUBLE_PULSE", "双脉冲计数模式")]),
        ie("QEP中断使能", [("QEP_IrqOverflow", "计数溢出中断"), ("QEP_IrqIndex", "QEP零位中断")]),
        prio("QEP中断优先级"),
    ]


def iwdg_params(s):
    return [P("reset_ms", "复位超时时间ms", default="1000")]


PARAMS = [
    ("CLK", clk_params), ("HALL", hall_params), ("TIMER", timer_params), ("MCPWM", mcpwm_params),
    ("ADC", adc_params), ("TMP", tmp_params), ("OPA", opa_params), ("CMP", cmp_params), ("DAC", dac_params),
    ("UART", uart_params), ("I2C", i2c_params), ("SPI", spi_params), ("CAN", can_params), ("QEP", qep_params),
    ("IWDG", iwdg_params),
]

PLATFORM_IDS = ["HAL_OPA_%d" % i for i in range(6)] + ["HAL_DAC_0", "HAL_DAC_1", "HAL_MCPWM_0", "HAL_MCPWM_0_1",
                                                      "HAL_MCPWM_1", "HAL_MCPWM_1_1"]


def midware_params(s, ids):
    plat = [(i, i) for i in PLATFORM_IDS if i in ids]
    ps = [
        ("RTOS", P("TOTAL_HEAP_SIZE", "堆的总大小(kB)", default="8")),
        ("RTT", P("ch0_len", "通道0缓冲区长度", default="1024")),
        ("RTT", P("ch1_ena", "通道1使能(RTT数据上送)", "COMBO_NOEDIT", "DISABLE", ENABLE_DISABLE)),
        ("RTT", P("ch1_len", "通道1缓冲区长度", default="1024")),
        ("RTT", P("ch1_desc", "通道1数据格式", default="i2u4f4")),
        ("UDS", P("rx_id", "诊断请求ID", default="0x7E0")),
        ("UDS", P("tx_id", "诊断响应ID", default="0x7E8")),
        ("UDS", P("p2_ms", "P2超时时间ms", default="50")),
    ]
    for m in range(4):
        ps.append(("PLATFORM", P("m%d_periphs" % m, "M%d使用的外设" % m, "MULTICHECK", "0", plat)))
    return ps


MIDWARES = [("RTOS", "FreeRTOS系统"), ("KFIFO", "KFIFO环形缓冲区"), ("RTT", "RTT调试组件"),
            ("UDS", "UDS诊断服务"), ("PLATFORM", "电机控制新平台")]

# ------------------------------------------------------------------ instances


def inst(name, desc, ptype, index="", pins=(), irq="", module=""):
    return dict(name=name, desc=desc, type=ptype, index=index, pins=list(pins), irq=irq, module=module)


def analog(fn):
    return fn.startswith(("ADC", "OPA", "CMP", "DAC")) and "TRIGGER" not in fn and not fn.endswith("_OUT") \
        or fn.startswith("DAC") or (fn.startswith("OPA") and fn.endswith("_OUT"))


def instances(s):
    out = [inst("CLK", "CLK", "CLK"), inst("GPIO", "GPIO", "GPIO", irq="GPIO_IRQHandler", module="HAL_IRQ_GPIO")]
    for unit, subs in enumerate(s["mcpwm"]):
        pre = "MCPWM" if unit == 0 else "MCPWM%d" % unit
        for sub in range(subs):
            idx = "%d" % unit if sub == 0 else "%d_1" % unit
            base = 0 if sub == 0 else 4
            pins = []
            for ch in range(base, base + 4):
                pins += ["%s_CH%dP" % (pre, ch), "%s_CH%dN" % (pre, ch)]
            if sub == 0:
                pins += ["%s_BKIN0" % pre, "%s_BKIN1" % pre]
            # The two time bases of one unit share its vector.
            out.append(inst("HAL_MCPWM_%s" % idx, "MCPWM%s" % idx, "MCPWM", idx, pins,
                            "MCPWM%d_IRQHandler" % unit, "HAL_IRQ_MCPWM%d" % unit))
    for t in range(s["timer"]):
        out.append(inst("HAL_TIMER_%d" % t, "TIMER%d" % t, "TIMER", str(t),
                        ["TIMER%d_CH0" % t, "TIMER%d_CH1" % t, "TIMER%d_BKIN" % t],
                        "TIMER%d_IRQHandler" % t, "HAL_IRQ_TIMER%d" % t))
    out.append(inst("HAL_HALL_0", "HALL0", "HALL", "0", ["HALL_IN0", "HALL_IN1", "HALL_IN2"],
                    "HALL_IRQHandler", "HAL_IRQ_HALL"))
    for k, nch in enumerate(s["adc_ch"]):
        pre = "ADC" if k == 0 else "ADC%d" % k
        pins = ["%s_CH%d" % (pre, n) for n in range(nch)]
        pins += ["%s_TRIGGER0" % pre, "%s_TRIGGER1" % pre] if k == 0 else ["%s_TRIGGER" % pre]
        out.append(inst("HAL_ADC_%d" % k, "ADC%d" % k, "ADC", str(k), pins, "ADC%d_IRQHandler" % k,
                        "HAL_IRQ_ADC%d" % k))
    for n in range(s["tmp"]):
        out.append(inst("HAL_TMP_%d" % n, "TMP%d" % n, "TMP", str(n)))
    for n in range(s["opa"]):
        pins = ["OPA%d_IP" % n, "OPA%d_IN" % n]
        if s.get("opa_b") and n < 2:
            pins += ["OPA%d_IP_B" % n, "OPA%d_IN_B" % n]
        pins.append("OPA%d_OUT" % n)
        out.append(inst("HAL_OPA_%d" % n, "OPA%d" % n, "OPA", str(n), pins))
    for n in range(s["cmp"]):
        out.append(inst("HAL_CMP_%d" % n, "CMP%d" % n, "CMP", str(n),
                        ["CMP%d_IP%d" % (n, i) for i in range(s["cmp_ip"])] + ["CMP%d_IN" % n, "CMP%d_OUT" % n]))
    for n in range(s["dac"]):
        out.append(inst("HAL_DAC_%d" % n, "DAC%d" % n, "DAC", str(n), ["DAC%d_OUT" % n]))
    # Communication blocks: kind, count key, pin suffixes.
    qep = ["Z"] + ["CH%d" % i for i in range(s["qep_ch"])]
    for ptype, key, suffixes in (("UART", "uart", ["TXD", "RXD"]), ("I2C", "i2c", ["SCL", "SDA"]),
                                 ("SPI", "spi", ["DI", "DO", "CLK", "CS"]), ("CAN", "can", ["TX", "RX"]),
                                 ("QEP", "qep", qep)):
        for n in range(s[key]):
            out.append(inst("HAL_%s_%d" % (ptype, n), "%s%d" % (ptype, n), ptype, str(n),
                            ["%s%d_%s" % (ptype, n, x) for x in suffixes], "%s%d_IRQHandler" % (ptype, n),
                            "HAL_IRQ_%s%d" % (ptype, n)))
    out.append(inst("HAL_IWDG_0", "IWDG0", "IWDG", "0"))
    if s["dsp"]:
        out.append(inst("HAL_DSP_0", "DSP0", "DSP", "0"))
    out.append(inst("HAL_WAKE_0", "WAKE0", "WAKE", "0", irq="WAKE_IRQHandler", module="HAL_IRQ_WAKE"))
    return out

# ------------------------------------------------------------------ pins


def function_order(insts):
    """Pin functions with the ones a small package must still reach first."""
    first, rest = [], []
    for i in insts:
        for n, fn in enumerate(i["pins"]):
            key = i["name"]
            important = key in ("HAL_MCPWM_0", "HAL_ADC_0", "HAL_OPA_0", "HAL_UART_0", "HAL_HALL_0") and n < 8
            (first if important else rest).append(fn)
    return first + rest


def bonded_count(mcu):
    n = mcu["pins"]
    fixed = 2 + (2 if n >= 32 else 0) + (1 if n >= 48 else 0) + len(mcu.get("nc", []))
    return n - fixed + len(mcu.get("double", []))


def make_gpios(s, insts):
    ngpio = s["gpio_count"]
    names = ["P%d_%d" % (k // 16, k % 16) for k in range(ngpio)]
    afs = {n: [] for n in names}
    funcs = function_order(insts)
    # Spread the functions over the GPIOs the largest package bonds, so each is reachable.
    reach = min([ngpio] + [max(bonded_count(m) for m in s["mcus"])] if s["mcus"] else [ngpio])
    for i, fn in enumerate(funcs):
        targets = [i % reach]
        if len(funcs) < 2 * reach:
            targets.append((i + reach // 2 + 3) % reach)
        for t in targets:
            g = names[t]
            if fn not in afs[g]:
                afs[g].append(fn)
    gpios = []
    for k, n in enumerate(names):
        gpios.append(dict(name=n, type="IO", group=k // 16, pad=k % 16, pupd="NULL|PUE|PODE",
                          exti="EXTI%d" % (k % 16), wake="WKUP%d" % (k // 16) if k % 16 == 0 else "",
                          afs=afs[n]))
    return gpios


SUPPLY = [dict(name=n, type=t, group=-1, pad=-1) for n, t in
          (("VDD", "POWER"), ("VSS", "POWER"), ("VDDA", "POWER"), ("VSSA", "POWER"), ("NRST", "SPECIAL"))]


def bond(mcu, gpios):
    """Package pin -> GPIO names. Supply pins sit at fixed places; the rest take the GPIOs in order."""
    n = mcu["pins"]
    fixed = {n // 4: ["VDD"], n // 4 + 1: ["VSS"]}
    if n >= 32:
        fixed[n // 2 + n // 4] = ["VDDA"]
        fixed[n // 2 + n // 4 + 1] = ["VSSA"]
    if n >= 48:
        fixed[n // 2] = ["NRST"]
    for p in mcu.get("nc", []):
        fixed[p] = []
    doubles = set(mcu.get("double", []))
    out = {}
    it = iter(g["name"] for g in gpios)
    for p in range(1, n + 1):
        if p in fixed:
            out[p] = fixed[p]
            continue
        names = [next(it, None)]
        if p in doubles:
            names.append(next(it, None))
        if None in names:
            sys.exit("%s: not enough GPIOs for %d pins" % (mcu["name"], n))
        out[p] = names
    return out

# ------------------------------------------------------------------ writing


def a(**kw):
    return " ".join("%s=%s" % (k, quoteattr(str(v))) for k, v in kw.items())


def write_series(path, s):
    insts = instances(s)
    ids = [i["name"] for i in insts]
    gpios = make_gpios(s, insts)
    L = ['<?xml version="1.0" encoding="UTF-8"?>',
         '<!-- Written by chipdb/tools/gen_chipdb.py; see chipdb/README.md for the format. -->',
         "<series %s>" % a(name=s["name"], desc=s["desc"]), "    <mcus>"]
    core = "Cortex-M4F" if s["core"] == 2 else "Cortex-M0"
    for m in s["mcus"]:
        attrs = dict(name=m["name"], pinNum=m["pins"])
        if m.get("pins2"):
            attrs["pinNum2"] = m["pins2"]
        attrs.update(package=m["package"], brand="ZQV", productType=s.get("ptype", "电机控制MCU"),
                     productSeries=s["name"].upper(), cpuCore=core,
                     deviceSubFunctions=s.get("subfunc", "MCPWM/ADC/OPA/CMP/UART"),
                     subFamilySuffix=m.get("suffix", m["name"][8:10]),
                     gateDriverFunctions=m.get("gate", "无"), pkgDriverVer="V1.0.%d" % m["pins"],
                     mcuVer=m.get("ver", "A1"), flashSize=m.get("flash", s.get("flash", "64KB")),
                     temperature=m.get("temp", "-40~105℃"), options=m.get("options", "标准包装"),
                     armCore=s["core"], header="%s.h" % s["name"], template="templates/zqv3mxx",
                     driver="zqv3mxx_periph_driver", middlewares="middlewares")
        L.append("        <mcu %s>" % a(**attrs))
        for p, names in sorted(bond(m, gpios).items()):
            if names:
                L.append("            <pin %s/>" % a(n=p, gpio=" ".join(names)))
        L.append("        </mcu>")
    L.append("    </mcus>")
    L.append("    <gpios>")
    for g in gpios:
        L.append("        <gpio %s>" % a(name=g["name"], type=g["type"], group=g["group"], pad=g["pad"],
                                         pupd=g["pupd"], exti=g["exti"], wake=g["wake"]))
        for v, fn in enumerate(g["afs"], 1):
            L.append("            <af %s/>" % a(name=fn, value=v, mode="ANALOG" if analog(fn) else "DIGITAL"))
        L.append("        </gpio>")
    for g in SUPPLY:
        L.append("        <gpio %s/>" % a(name=g["name"], type=g["type"], group=g["group"], pad=g["pad"]))
    L.append("    </gpios>")
    L.append("    <periphs>")
    for i in insts:
        attrs = dict(name=i["name"], desc=i["desc"], type=i["type"])
        if i["index"]:
            attrs["index"] = i["index"]
        if i["irq"]:
            attrs.update(irq=i["irq"], irqModule=i["module"])
        if i["pins"]:
            attrs["pins"] = " ".join(i["pins"])
        L.append("        <periph %s/>" % a(**attrs))
    L.append("    </periphs>")

    types = {i["type"] for i in insts}
    periph_params = [(t, p) for t, fn in PARAMS if t in types for p in fn(s)]
    all_params = periph_params + midware_params(s, ids)

    # Option lists used by several parameters are written once, as a named set.
    counts, sets = {}, {}
    for t, p in all_params:
        key = tuple(p["options"])
        counts[key] = counts.get(key, 0) + 1
    for t, p in all_params:
        key = tuple(p["options"])
        if len(key) >= 3 and counts[key] >= 2 and key not in sets:
            sets[key] = "%s_%s" % (t, re.sub(r"\d+", "", p["name"]))

    def write_options(indent, options):
        for v, d in options:
            L.append(indent + "<option %s/>" % a(value=v, desc=d))

    def write_param(ptype, p):
        attrs = dict(type=ptype, name=p["name"], desc=p["desc"], show=p["show"], default=p["default"])
        if p["restrict"]:
            attrs["restrictTo"] = " ".join(p["restrict"])
        if p["hidden"]:
            attrs["hidden"] = 1
        if p["readonly"]:
            attrs["readonly"] = 1
        key = tuple(p["options"])
        if key in sets:
            attrs["options"] = sets[key]
        if not p["options"] or key in sets:
            L.append("        <param %s/>" % a(**attrs))
            return
        L.append("        <param %s>" % a(**attrs))
        write_options("            ", p["options"])
        L.append("        </param>")

    if sets:
        L.append("    <optionSets>")
        for key, name in sets.items():
            L.append("        <optionSet %s>" % a(name=name))
            write_options("            ", key)
            L.append("        </optionSet>")
        L.append("    </optionSets>")

    L.append("    <params>")
    for ptype, p in periph_params:
        write_param(ptype, p)
    L.append("    </params>")
    L.append("    <midwares>")
    for name, desc in MIDWARES:
        L.append("        <midware %s/>" % a(name=name, desc=desc, type=name))
    L.append("    </midwares>")
    L.append("    <midwareParams>")
    for mtype, p in all_params[len(periph_params):]:
        write_param(mtype, p)
    L.append("    </midwareParams>")
    L.append("</series>")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(L) + "\n")


def write_index(path, names):
    L = ['<?xml version="1.0" encoding="UTF-8"?>', "<!-- Series files in database order. -->", "<chipdb>"]
    L += ['    <series file="%s.xml"/>' % n for n in names]
    L.append("</chipdb>")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(L) + "\n")

# ------------------------------------------------------------------ the series


def series(name, desc, core, mcus, **kw):
    s = dict(name=name, desc=desc, core=core, mcus=mcus, mcpwm=[1], timer=4, adc_ch=[12], tmp=1, opa=2,
             opa_gains=[5, 10, 15, 20], cmp=2, cmp_ip=6, dac=1, uart=2, i2c=1, spi=1, can=0, qep=1, qep_ch=4,
             dsp=1, gpio_count=48, mclk=[24, 48, 96], mclk_default=96)
    s.update(kw)
    return s


def M(name, pins, package, **kw):
    d = dict(name=name, pins=pins, package=package)
    d.update(kw)
    return d


SHIPPED = [
    series("zqv3m58x", "入门级单电机控制MCU", 1, [
        M("ZQV3M580F6P6", 20, "TSSOP20", flash="32KB"),
        M("ZQV3M581F6S7-X", 24, "SSOP24", flash="32KB"),
        M("ZQV3M582E6Q8", 32, "QFN32", pins2=40, double=[7]),
    ], timer=2, adc_ch=[10], opa=2, cmp=1, uart=1, qep=0, dsp=0, gpio_count=32, mclk=[12, 24, 48], mclk_default=48,
        subfunc="MCPWM/ADC/OPA/CMP"),
    series("zqv3m84x", "高压单电机控制MCU", 1, [
        M("ZQV3M840C8T6", 48, "LQFP48", gate="三相预驱", double=[9]),
        M("ZQV3M841E8Q7-XY", 48, "QFN48", gate="三相预驱"),
        M("ZQV3M842R8T6", 64, "LQFP64", gate="三相预驱", flash="128KB"),
    ], adc_ch=[12, 8], opa=4, can=1, gpio_count=64, opa_b=True, subfunc="MCPWM/ADC/OPA/CMP/CAN"),
    series("zqv3m17x", "通用单电机控制MCU", 1, [
        M("ZQV3M170F6P7", 24, "TSSOP24", double=[3]),
        M("ZQV3M171E6Q6", 32, "QFN32"),
        M("ZQV3M172C8T6-ABC", 48, "LQFP48", pins2=64),
    ], adc_ch=[16], opa=4, can=1, gpio_count=48),
    series("zqv3m41x", "经济型单电机控制MCU", 1, [
        M("ZQV3M410F6P7", 24, "TSSOP24", double=[5]),
        M("ZQV3M411E6Q6-X", 32, "QFN32"),
        M("ZQV3M412C8T6", 48, "LQFP48"),
        M("ZQV3M413C8T6(T&R)", 48, "LQFP48", options="卷带包装"),
    ], mcpwm=[2], timer=2, adc_ch=[12], opa=4, can=0, gpio_count=48),
    series("zqv3m73x", "高性能双电机控制MCU", 2, [
        M("ZQV3M730C8T6", 48, "LQFP48", flash="256KB", double=[3, 40]),
        M("ZQV3M731R8T6-XY", 64, "LQFP64", flash="256KB"),
        M("ZQV3M732V8T6", 100, "LQFP100", flash="512KB", nc=[50]),
        M("ZQV3M733V8T6(AUTO)", 100, "LQFP100", flash="512KB", temp="-40~125℃", options="车规级", nc=[50]),
    ], mcpwm=[2, 2], adc_ch=[16, 12], opa=6, cmp=2, dac=2, uart=2, can=1, qep=2, gpio_count=96, opa_b=True,
        mclk=[48, 96, 192], mclk_default=192, flash="256KB", subfunc="MCPWM/ADC/OPA/CMP/DAC/CAN/DSP"),
    series("zqv3m38x", "双电机控制MCU", 1, [
        M("ZQV3M380C8T6", 48, "LQFP48", double=[20]),
        M("ZQV3M381E8Q7", 48, "QFN48", pins2=56),
        M("ZQV3M382R8T6-X", 64, "LQFP64", flash="128KB"),
    ], mcpwm=[2], adc_ch=[12, 8], opa=4, can=1, gpio_count=64, opa_b=True),
    series("zqv3m26x", "小封装单电机控制MCU", 1, [
        M("ZQV3M260F6S6", 20, "SSOP20", double=[4]),
        M("ZQV3M261F6P7", 28, "TSSOP28"),
        M("ZQV3M262E6Q6", 32, "QFN32"),
    ], adc_ch=[10, 8], opa=3, gpio_count=40),
    series("zqv3m60x", "带预驱电机控制MCU", 2, [
        M("ZQV3M600E8Q7", 40, "QFN40", gate="三相预驱", double=[2]),
        M("ZQV3M601C8T6", 48, "LQFP48", gate="三相预驱"),
        M("ZQV3M602R8T6", 64, "LQFP64", gate="三相预驱", pins2=80),
    ], adc_ch=[12, 8], opa=4, cmp=3, dac=2, uart=3, can=1, gpio_count=64, mclk=[48, 72, 96], mclk_default=96,
        flash="128KB"),
    series("zqv3t95x", "电机驱动一体化MCU", 2, [
        M("ZQV3T521E7K2", 48, "QFN48", gate="三相全桥"),
        M("ZQV3T492EJK2", 40, "QFN40", gate="三相全桥", double=[33]),
        M("ZQV3T950C8T6", 48, "LQFP48", gate="三相预驱"),
        M("ZQV3T951R8T6-AB", 64, "LQFP64", gate="三相预驱", pins2=72),
    ], adc_ch=[12, 8, 8], opa=4, can=1, gpio_count=64, mclk=[48, 96, 192], mclk_default=96, flash="128KB"),
    series("zqv3m95x", "高性能单电机控制MCU", 2, [
        M("ZQV3M950C8T6", 48, "LQFP48", flash="256KB", double=[14]),
        M("ZQV3M951V8T6", 80, "LQFP80", flash="256KB", pins2=100),
    ], mcpwm=[2], adc_ch=[16, 12], opa=4, dac=2, can=1, qep=2, gpio_count=80, opa_b=True,
        mclk=[48, 96, 192], mclk_default=192, flash="256KB"),
]

# The test database: the pin-count and package cases of the pin diagram, a single- and a dual-motor
# series, and a series without MCUs.
# The test database keeps its smaller comparator and encoder blocks: tests of other parts rely on
# where its pin functions land.
FIXTURE_UNITS = dict(cmp_ip=4, qep_ch=2)

FIXTURE = [
    series("zqv3m41x", "经济型单电机控制MCU", 1, [
        M("ZQV3M410F6P7", 24, "TSSOP24", double=[2]),
        M("ZQV3M411E6Q6-X", 30, "QFN30"),
        M("ZQV3M412F6S8-XY", 32, "SSOP32"),
        M("ZQV3M413E6Q7-ABC", 43, "QFN43"),
        M("ZQV3M415C8T6(T&R)", 48, "LQFP48", pins2=64),
    ], mcpwm=[2], timer=2, adc_ch=[12], opa=4, can=0, gpio_count=48, **FIXTURE_UNITS),
    series("zqv3m73x", "高性能双电机控制MCU", 2, [
        M("ZQV3T521E7K2", 48, "LQFP48"),
        M("ZQV3M730Q8T6", 99, "LQFP99", nc=[7, 60]),
        M("ZQV3M732V8T6", 100, "LQFP100", nc=[50]),
    ], mcpwm=[2, 2], adc_ch=[16, 12], opa=6, cmp=2, dac=2, uart=2, can=1, qep=2, gpio_count=96, opa_b=True,
        mclk=[48, 96, 192], mclk_default=192, **FIXTURE_UNITS),
    series("zqv3m95x", "高性能单电机控制MCU", 2, [], mcpwm=[2], adc_ch=[16, 12], opa=4, dac=2, can=1, qep=2,
           gpio_count=80, mclk=[48, 96, 192], mclk_default=192, **FIXTURE_UNITS),
]


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("shipped", "fixture"):
        sys.exit(__doc__)
    out = sys.argv[2]
    chosen = SHIPPED if sys.argv[1] == "shipped" else FIXTURE
    os.makedirs(out, exist_ok=True)
    for s in chosen:
        write_series(os.path.join(out, s["name"] + ".xml"), s)
    write_index(os.path.join(out, "index.xml"), [s["name"] for s in chosen])


if __name__ == "__main__":
    main()
