#!/usr/bin/env python3
"""Writes the chip database files from the series descriptions below.

    gen_chipdb.py shipped <dir>   the ten series of the product (chipdb/), and the parts of the
                                  stand-in driver that follow from the data (templates/...)
    gen_chipdb.py fixture <dir>   the small test database (tests/fixtures/chipdb/)

The XML files are the database; this script only keeps the many parameter tables of the
series consistent. Edit the tables here and regenerate rather than editing the XML by hand.
The fixture database uses the shipped templates (the build lays them out for both).
"""
import os
import re
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver_api  # noqa: E402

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
                     armCore=s["core"], header="%s.h" % s["name"], template="templates/%s" % template_dir(s["core"]),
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


# ------------------------------------------------------------------ stand-in driver

# One template directory per ARM core: the makefile carries the core's CPU flags, and the merge
# of generated projects edits only its name, source and include lines. The build lays both out
# from the one source tree templates/zqv3mxx (files named *_cm0.* / *_cm4f.* go to one of them).
CORES = {1: "cm0", 2: "cm4f"}
TEMPLATE_SOURCE = "templates/zqv3mxx"
DRIVER = "zqv3mxx_periph_driver"


def template_dir(core):
    return "zqv3mxx_" + CORES[core]


def natural(name):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", name)]


C_IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
BANNER = "// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver."


def collect(all_series):
    """What the driver must name, over every series of both databases."""
    ids, gpios, irqs, values, ie = {}, {}, {}, {}, []
    for s in all_series:
        insts = instances(s)
        for i in insts:
            if i["name"].startswith("HAL_"):
                ids.setdefault(i["type"], set()).add(i["name"])
            if i["irq"]:
                irqs[i["module"]] = i["irq"]
        for g in make_gpios(s, insts):
            gpios["HAL_GPIO_" + g["name"]] = g["group"] * 16 + g["pad"]
        params = [(t, p) for t, fn in PARAMS if t in {i["type"] for i in insts} for p in fn(s)]
        params += midware_params(s, [i["name"] for i in insts])
        for t, p in params:
            for k, (v, _d) in enumerate(p["options"]):
                if not C_IDENT.match(v) or v == "NULL":
                    continue
                values.setdefault(v, ("%s.%s" % (t, p["name"]), k))
                if p["name"] == "ie" and v not in ie:
                    ie.append(v)
    id_names = {n for group in ids.values() for n in group}
    values = {v: x for v, x in values.items() if v not in id_names}
    return dict(ids={t: sorted(n, key=natural) for t, n in sorted(ids.items())}, gpios=gpios,
                irqs=sorted(irqs.items(), key=lambda kv: natural(kv[0])), values=values,
                ie=sorted(ie, key=natural))


def option_value(name, index):
    m = re.match(r"^HAL_CLK_MCLK_(\d+)MHZ$", name)
    if m:
        return "%du" % (int(m.group(1)) * 1000000)
    if name in ("ENABLE", "DISABLE"):
        return "1u" if name == "ENABLE" else "0u"
    return "%du" % index


def guard(name):
    return re.sub(r"[^A-Za-z0-9]", "_", name).upper()


def header(name, brief, body, includes=()):
    g = guard(name)
    L = [BANNER, "// %s" % brief, "#ifndef %s" % g, "#define %s" % g, ""]
    L += ['#include %s' % i for i in includes]
    if includes:
        L.append("")
    L += ["#ifdef __cplusplus", 'extern "C" {', "#endif", ""]
    L += body
    L += ["", "#ifdef __cplusplus", "}", "#endif", "", "#endif"]
    return L


def proto(f):
    params = ", ".join("%s%s%s" % (t, "" if t.endswith("*") else " ", n) for t, n in f["params"]) or "void"
    return "%s %s(%s)" % (f["ret"], f["name"], params)


def definition(f):
    L = [proto(f), "{"]
    if f["body"] is not None:
        L += f["body"]
    else:
        L += ["    (void)%s;" % n for _t, n in f["params"]]
        if f["ret"] != "void":
            L.append("    return 0;")
    L += ["}", ""]
    return L


def irq_functions(c):
    fs = [F("void", "HAL_IRQ_Disable", body=IRQ_BODY("cpsid")),
          F("void", "HAL_IRQ_Enable", body=IRQ_BODY("cpsie")),
          F("void", "HAL_IRQ_ModuleEnable", [("HAL_IRQ_x", "module"), ("u32", "priority")], body=[
              "    volatile u32 *ipr = &ZQV_NVIC_IPR[module >> 2];",
              "    u32 shift = (module & 3u) * 8u;",
              "",
              "    *ipr = (*ipr & ~(0xFFu << shift)) | (((priority & 3u) << 6) << shift);",
              "    ZQV_NVIC_ISER = 1u << (module & 31u);"]),
          F("void", "HAL_IRQ_ModuleDisable", [("HAL_IRQ_x", "module")],
            body=["    ZQV_NVIC_ICER = 1u << (module & 31u);"])]
    for src in c["ie"]:
        t = src.split("_")[0]
        x = ("HAL_%s_x" % t, "%s_x" % t.lower())
        fs += [F("void", "HAL_%sEnable" % src, [x]), F("void", "HAL_%sDisable" % src, [x]),
               F("u8", "HAL_%sFlg" % src, [x]), F("void", "HAL_%sClear" % src, [x])]
    names = {f["name"] for f in fs}
    fs += [f for f in driver_api.EXTRA_IRQ_FUNCTIONS if f["name"] not in names]
    return fs


F = driver_api.F


def IRQ_BODY(op):
    intrinsic = "__disable" if op == "cpsid" else "__enable"
    return ["#if defined(__CC_ARM)", "    %s_irq();" % intrinsic, "#elif defined(__ICCARM__)",
            "    %s_interrupt();" % intrinsic, "#else", '    __asm volatile ("%s i" : : : "memory");' % op,
            "#endif"]


CORE_HANDLERS = ["NMI_Handler", "HardFault_Handler", "MemManage_Handler", "BusFault_Handler",
                 "UsageFault_Handler", "SVC_Handler", "DebugMon_Handler", "PendSV_Handler", "SysTick_Handler"]
# Cortex-M0 has no fault handlers of its own and no debug monitor: their slots stay 0.
CM0_ABSENT = {"MemManage_Handler", "BusFault_Handler", "UsageFault_Handler", "DebugMon_Handler"}


def vector_slots(core, c):
    """Exception vectors after the stack pointer and the reset handler; None is a reserved slot."""
    def h(n):
        return None if core == 1 and n in CM0_ABSENT else n
    core_slots = [h("NMI_Handler"), h("HardFault_Handler"), h("MemManage_Handler"), h("BusFault_Handler"),
                  h("UsageFault_Handler"), None, None, None, None, h("SVC_Handler"), h("DebugMon_Handler"), None,
                  h("PendSV_Handler"), h("SysTick_Handler")]
    return core_slots + [irq for _m, irq in c["irqs"]]


def handler_names(c):
    """Every handler the interrupt header declares gets a weak default, also those a Cortex-M0
    has no vector for, so that a project naming one still links."""
    return CORE_HANDLERS + [irq for _m, irq in c["irqs"]]


def startup_gnu(core, c):
    cpu = "cortex-m0" if core == 1 else "cortex-m4"
    L = ["/* Written by chipdb/tools/gen_chipdb.py. GNU start-up of the Cortex-%s parts (stand-in):" % (
        "M0" if core == 1 else "M4F"),
         " * every handler is a weak alias of Default_Handler that the project's own definition replaces;",
         " * the reset handler copies .data, clears .bss, calls SystemInit and then main. */",
         "    .syntax unified", "    .cpu %s" % cpu]
    if core == 2:
        L += ["    .fpu fpv4-sp-d16"]
    L += ["    .thumb", "", "    .section .isr_vector,\"a\",%progbits", "    .type g_pfnVectors, %object",
          "    .global g_pfnVectors", "g_pfnVectors:", "    .word _estack", "    .word Reset_Handler"]
    for v in vector_slots(core, c):
        L.append("    .word %s" % (v or "0"))
    L += ["    .size g_pfnVectors, .-g_pfnVectors", "",
          "    .section .text.Reset_Handler,\"ax\",%progbits", "    .global Reset_Handler",
          "    .type Reset_Handler, %function", "Reset_Handler:"]
    if core == 2:
        L += ["    /* Full access to the floating-point unit before any code that may use it. */",
              "    ldr r0, =0xE000ED88", "    ldr r1, [r0]", "    ldr r2, =0x00F00000", "    orrs r1, r1, r2",
              "    str r1, [r0]", "    dsb", "    isb"]
    L += ["    ldr r0, =_sdata", "    ldr r1, =_edata", "    ldr r2, =_sidata", "1:", "    cmp r0, r1",
          "    bhs 2f", "    ldr r3, [r2]", "    str r3, [r0]", "    adds r0, r0, #4", "    adds r2, r2, #4",
          "    b 1b", "2:", "    ldr r0, =_sbss", "    ldr r1, =_ebss", "    movs r3, #0", "3:", "    cmp r0, r1",
          "    bhs 4f", "    str r3, [r0]", "    adds r0, r0, #4", "    b 3b", "4:", "    bl SystemInit",
          "    bl main", "5:", "    b 5b", "    .size Reset_Handler, .-Reset_Handler", "",
          "    .section .text.Default_Handler,\"ax\",%progbits", "    .global Default_Handler",
          "    .type Default_Handler, %function", "Default_Handler:", "    b Default_Handler",
          "    .size Default_Handler, .-Default_Handler", ""]
    for v in handler_names(c):
        L += ["    .weak %s" % v, "    .thumb_set %s, Default_Handler" % v]
    return L


def startup_keil(core, c):
    L = ["; Written by chipdb/tools/gen_chipdb.py. Keil (ARM assembler) start-up of the Cortex-%s parts" % (
        "M0" if core == 1 else "M4F"),
         "; (stand-in): weak default handlers; the reset handler calls SystemInit, then __main, which",
         "; initialises the C library and calls main.", "",
         "Stack_Size      EQU     0x00000400", "", "                AREA    STACK, NOINIT, READWRITE, ALIGN=3",
         "Stack_Mem       SPACE   Stack_Size", "__initial_sp", "",
         "Heap_Size       EQU     0x00000200", "", "                AREA    HEAP, NOINIT, READWRITE, ALIGN=3",
         "__heap_base", "Heap_Mem        SPACE   Heap_Size", "__heap_limit", "",
         "                PRESERVE8", "                THUMB", "",
         "                AREA    RESET, DATA, READONLY", "                EXPORT  __Vectors", "",
         "__Vectors       DCD     __initial_sp", "                DCD     Reset_Handler"]
    for v in vector_slots(core, c):
        L.append("                DCD     %s" % (v or "0"))
    L += ["", "                AREA    |.text|, CODE, READONLY", "",
          "Reset_Handler   PROC", "                EXPORT  Reset_Handler             [WEAK]",
          "                IMPORT  SystemInit", "                IMPORT  __main"]
    if core == 2:
        L += ["                LDR     R0, =0xE000ED88", "                LDR     R1, [R0]",
              "                ORR     R1, R1, #0x00F00000", "                STR     R1, [R0]"]
    L += ["                LDR     R0, =SystemInit", "                BLX     R0", "                LDR     R0, =__main",
          "                BX      R0", "                ENDP", "", "Default_Handler PROC"]
    named = handler_names(c)
    L += ["                EXPORT  %-24s [WEAK]" % v for v in named]
    L += ["%s" % v for v in named]
    L += ["                B       .", "                ENDP", "", "                ALIGN", "",
          "                EXPORT  __initial_sp", "                EXPORT  __heap_base", "                EXPORT  __heap_limit",
          "", "                END"]
    return L


def startup_iar(core, c):
    L = [";; Written by chipdb/tools/gen_chipdb.py. IAR start-up of the Cortex-%s parts (stand-in):" % (
        "M0" if core == 1 else "M4F"),
         ";; weak default handlers; the reset handler calls SystemInit, then __iar_program_start, which",
         ";; initialises the C library and calls main.", "",
         "        MODULE  ?cstartup", "", "        SECTION CSTACK:DATA:NOROOT(3)", "",
         "        SECTION .intvec:CODE:NOROOT(2)", "", "        EXTERN  __iar_program_start",
         "        EXTERN  SystemInit", "        PUBLIC  __vector_table", "", "        DATA", "__vector_table",
         "        DCD     sfe(CSTACK)", "        DCD     Reset_Handler"]
    for v in vector_slots(core, c):
        L.append("        DCD     %s" % (v or "0"))
    L += ["", "        THUMB", "        PUBWEAK Reset_Handler", "        SECTION .text:CODE:REORDER:NOROOT(2)",
          "Reset_Handler", "        LDR     R0, =SystemInit", "        BLX     R0",
          "        LDR     R0, =__iar_program_start", "        BX      R0", ""]
    for v in handler_names(c):
        if v:
            L += ["        PUBWEAK %s" % v, "        SECTION .text:CODE:REORDER:NOROOT(1)", v, "        B       %s" % v, ""]
    L += ["        END"]
    return L


# Flash and RAM in KiB of the stand-in parts of each core; the Keil and IAR templates say the same
# (tools/layout_chipdb.cmake). The maker's package has each part's own.
MEMORY = {1: (64, 16), 2: (128, 32)}


def linker_gnu(core):
    flash, ram = MEMORY[core]
    return ["/* Written by chipdb/tools/gen_chipdb.py. GNU linker script of the Cortex-%s parts (stand-in). */" % (
        "M0" if core == 1 else "M4F"),
            "ENTRY(Reset_Handler)", "",
            "_Min_Heap_Size = 0x200;", "_Min_Stack_Size = 0x400;", "",
            "MEMORY", "{", "    FLASH (rx)  : ORIGIN = 0x00000000, LENGTH = %dK" % flash,
            "    RAM   (rwx) : ORIGIN = 0x20000000, LENGTH = %dK" % ram, "}", "",
            "_estack = ORIGIN(RAM) + LENGTH(RAM);", "",
            "SECTIONS", "{",
            "    .isr_vector :", "    {", "        . = ALIGN(4);", "        KEEP(*(.isr_vector))", "        . = ALIGN(4);",
            "    } > FLASH", "",
            "    .text :", "    {", "        . = ALIGN(4);", "        *(.text)", "        *(.text*)", "        *(.glue_7)",
            "        *(.glue_7t)", "        *(.eh_frame)", "        KEEP(*(.init))", "        KEEP(*(.fini))",
            "        . = ALIGN(4);", "        _etext = .;", "    } > FLASH", "",
            "    .rodata :", "    {", "        . = ALIGN(4);", "        *(.rodata)", "        *(.rodata*)",
            "        . = ALIGN(4);", "    } > FLASH", "",
            "    .ARM.extab : { *(.ARM.extab* .gnu.linkonce.armextab.*) } > FLASH",
            "    .ARM : { __exidx_start = .; *(.ARM.exidx*) __exidx_end = .; } > FLASH", "",
            "    .preinit_array : { PROVIDE_HIDDEN(__preinit_array_start = .); KEEP(*(.preinit_array*))"
            " PROVIDE_HIDDEN(__preinit_array_end = .); } > FLASH",
            "    .init_array : { PROVIDE_HIDDEN(__init_array_start = .); KEEP(*(SORT(.init_array.*)))"
            " KEEP(*(.init_array*)) PROVIDE_HIDDEN(__init_array_end = .); } > FLASH",
            "    .fini_array : { PROVIDE_HIDDEN(__fini_array_start = .); KEEP(*(SORT(.fini_array.*)))"
            " KEEP(*(.fini_array*)) PROVIDE_HIDDEN(__fini_array_end = .); } > FLASH", "",
            "    _sidata = LOADADDR(.data);", "",
            "    .data :", "    {", "        . = ALIGN(4);", "        _sdata = .;", "        *(.data)", "        *(.data*)",
            "        . = ALIGN(4);", "        _edata = .;", "    } > RAM AT> FLASH", "",
            "    .bss :", "    {", "        . = ALIGN(4);", "        _sbss = .;", "        __bss_start__ = _sbss;",
            "        *(.bss)", "        *(.bss*)", "        *(COMMON)", "        . = ALIGN(4);", "        _ebss = .;",
            "        __bss_end__ = _ebss;", "    } > RAM", "",
            "    ._user_heap_stack :", "    {", "        . = ALIGN(8);", "        PROVIDE(end = .);",
            "        PROVIDE(_end = .);", "        . = . + _Min_Heap_Size;", "        . = . + _Min_Stack_Size;",
            "        . = ALIGN(8);", "    } > RAM", "",
            "    .ARM.attributes 0 : { *(.ARM.attributes) }", "}"]


def linker_iar(core):
    flash, ram = MEMORY[core]
    return ["/* Written by chipdb/tools/gen_chipdb.py. IAR linker configuration of the Cortex-%s parts"
            " (stand-in). */" % ("M0" if core == 1 else "M4F"),
            "define symbol __ICFEDIT_intvec_start__ = 0x00000000;",
            "define symbol __ICFEDIT_region_ROM_start__ = 0x00000000;",
            "define symbol __ICFEDIT_region_ROM_end__   = 0x%08X;" % (flash * 1024 - 1),
            "define symbol __ICFEDIT_region_RAM_start__ = 0x20000000;",
            "define symbol __ICFEDIT_region_RAM_end__   = 0x%08X;" % (0x20000000 + ram * 1024 - 1),
            "define symbol __ICFEDIT_size_cstack__ = 0x400;", "define symbol __ICFEDIT_size_heap__   = 0x200;", "",
            "define memory mem with size = 4G;",
            "define region ROM_region = mem:[from __ICFEDIT_region_ROM_start__ to __ICFEDIT_region_ROM_end__];",
            "define region RAM_region = mem:[from __ICFEDIT_region_RAM_start__ to __ICFEDIT_region_RAM_end__];", "",
            "define block CSTACK with alignment = 8, size = __ICFEDIT_size_cstack__ { };",
            "define block HEAP   with alignment = 8, size = __ICFEDIT_size_heap__   { };", "",
            "initialize by copy { readwrite };", "do not initialize { section .noinit };", "",
            "place at address mem:__ICFEDIT_intvec_start__ { readonly section .intvec };",
            "place in ROM_region { readonly };", "place in RAM_region { readwrite, block CSTACK, block HEAP };"]


def adc_base(k):
    return 0x40011000 + 0x100 * k


def register_header(c):
    L = [BANNER, "// Register map shared by every series: what generated code and the platform header read.",
         "#ifndef ZQV3MXX_H", "#define ZQV3MXX_H", "", "#include <stdint.h>", "",
         "#define HAL_REG_READ(reg)           (*(volatile uint32_t *)(reg))",
         "#define HAL_REG_WRITE(reg, value)   (*(volatile uint32_t *)(reg) = (uint32_t)(value))", "",
         "#define ZQV_NVIC_ISER               (*(volatile uint32_t *)0xE000E100u)",
         "#define ZQV_NVIC_ICER               (*(volatile uint32_t *)0xE000E180u)",
         "#define ZQV_NVIC_IPR                ((volatile uint32_t *)0xE000E400u)", "",
         "/* ADC result registers: ADC_ names the first converter of the series that have one. */"]
    for k in range(4):
        L.append("#define ZQV_ADC%d_BASE               0x%08Xu" % (k, adc_base(k)))
    for s in range(20):
        L.append("#define ADC_DAT%-2d                   0x%08Xu" % (s, adc_base(0) + 0x40 + 4 * s))
    for k in range(4):
        for s in range(20):
            L.append("#define ADC%d_DAT%-2d                  0x%08Xu" % (k, s, adc_base(k) + 0x40 + 4 * s))
    L += ["", "#endif"]
    return L


def device_header(name, s):
    g = guard(name + ".h")
    gpio_count = s["gpio_count"]
    return [BANNER, "// Device header of the %s series." % name.upper(), "#ifndef %s" % g, "#define %s" % g, "",
            '#include "zqv3mxx.h"', "", "#define ZQV_SERIES_%s          1" % name.upper(),
            "#define ZQV_ARM_CORE                %d" % s["core"],
            "#define ZQV_GPIO_COUNT              %d" % gpio_count, "", "#endif"]


def write_file(path, lines, encoding="utf-8"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding=encoding, newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_driver(root):
    c = collect(SHIPPED + FIXTURE)
    base = os.path.join(root, TEMPLATE_SOURCE)
    drv = os.path.join(base, DRIVER)
    inc = os.path.join(drv, "hal", "include")
    src = os.path.join(drv, "hal", "source")

    body = ["typedef uint8_t u8;", "typedef uint16_t u16;", "typedef uint32_t u32;", "typedef int8_t s8;",
            "typedef int16_t s16;", "typedef int32_t s32;", "", "/* Handles of the instances, pins and interrupts. */"]
    for t in sorted(set(c["ids"]) | {"GPIO", "IRQ"}):
        body.append("typedef u32 HAL_%s_x;" % t)
    body += ["typedef u32 HAL_OPA_GAIN_x;"]
    write_file(os.path.join(inc, "hal_zadudi_types.h"),
               header("hal_zadudi_types.h", "Basic types and the handle types of every module.", body,
                      ["<stdint.h>", "<stddef.h>"]))

    body = []
    for t, names in c["ids"].items():
        body.append("/* %s */" % t)
        body += ["#define %-32s %du" % (n, k) for k, n in enumerate(names)]
        body.append("")
    body.append("/* GPIO pins: port * 16 + pin */")
    body += ["#define %-32s %du" % (n, v) for n, v in sorted(c["gpios"].items(), key=lambda kv: kv[1])]
    body += ["", "/* Interrupt modules: the vector's interrupt number */"]
    body += ["#define %-32s %du" % (m, k) for k, (m, _irq) in enumerate(c["irqs"])]
    write_file(os.path.join(inc, "hal_zadudi_ids.h"),
               header("hal_zadudi_ids.h", "Instances, pins and interrupt modules of every series.", body))

    # Grouped by the parameter that first lists a value, numbered in option order within the group,
    # so that values of one parameter are distinct and a gain option's number is its index.
    body, last, k = [], None, 0
    for v, (where, _i) in sorted(c["values"].items(), key=lambda kv: (natural(kv[1][0]), kv[1][1], natural(kv[0]))):
        if where != last:
            if last is not None:
                body.append("")
            body.append("/* %s */" % where)
            last, k = where, 0
        body.append("#define %-40s %s" % (v, option_value(v, k)))
        k += 1
    write_file(os.path.join(inc, "hal_zadudi_values.h"),
               header("hal_zadudi_values.h", "Option values of the chip database's parameters.", body))

    fs = irq_functions(c)
    body = ["/* Interrupt handlers: the start-up file binds each to a weak default; the project defines",
            "   those it uses (Source/interrupt.c). */"]
    body += ["void %s(void);" % h for h in CORE_HANDLERS + [irq for _m, irq in c["irqs"]]]
    body.append("")
    body += [proto(f) + ";" for f in fs]
    write_file(os.path.join(inc, "hal_zadudi_irqfun.h"),
               header("hal_zadudi_irqfun.h", "Interrupt control and the flags of every interrupt source.", body,
                      ['"hal_zadudi_types.h"']))
    L = [BANNER, '#include "hal_zadudi.h"', ""]
    if any(f["name"] == "HAL_IRQ_Disable" for f in fs):
        L[2:2] = ["#if defined(__ICCARM__)", "#include <intrinsics.h>", "#endif"]
        L.append("")
    for f in fs:
        L += definition(f)
    write_file(os.path.join(src, "hal_zadudi_irqfun.c"), L[:-1])

    modules = []
    for name, brief, consts, funcs in driver_api.MODULES:
        gbk = name == driver_api.GBK_MODULE
        enc = "gbk" if gbk else "utf-8"
        body = ["#define %-32s %s" % (n, v) for n, v in consts]
        if consts:
            body.append("")
        body += [proto(f) + ";" for f in funcs]
        L = header("hal_zadudi_%s.h" % name, "Stand-in of the %s driver." % brief, body, ['"hal_zadudi_types.h"'])
        if gbk:
            L.insert(2, "// 本文件以GBK编码保存，与原厂驱动包一致。")
        write_file(os.path.join(inc, "hal_zadudi_%s.h" % name), L, enc)
        L = [BANNER, '#include "hal_zadudi.h"', ""]
        if gbk:
            L.insert(1, "// 替身实现(GBK编码)：只求编译和链接通过。")
        L += driver_api.PREAMBLE.get(name, [])
        if driver_api.PREAMBLE.get(name):
            L.append("")
        for f in funcs:
            L += definition(f)
        write_file(os.path.join(src, "hal_zadudi_%s.c" % name), L[:-1], enc)
        modules.append(name)

    body = ['#include "zqv3mxx.h"', '#include "hal_zadudi_types.h"', '#include "hal_zadudi_ids.h"',
            '#include "hal_zadudi_values.h"']
    body += ['#include "hal_zadudi_%s.h"' % m for m in modules]
    body += ['#include "hal_zadudi_irqfun.h"']
    write_file(os.path.join(inc, "hal_zadudi.h"),
               [BANNER, "// Umbrella header of the driver: generated sources include this one.",
                "#ifndef HAL_ZADUDI_H", "#define HAL_ZADUDI_H", ""] + body + ["", "#endif"])

    write_file(os.path.join(drv, "include", "zqv3mxx.h"), register_header(c))
    for s in SHIPPED:
        write_file(os.path.join(drv, "include", s["name"] + ".h"), device_header(s["name"], s))
    for core, tag in CORES.items():
        write_file(os.path.join(drv, "startup", "gcc", "startup_zqv3mxx_%s.s" % tag), startup_gnu(core, c))
        write_file(os.path.join(drv, "startup", "gcc", "zqv3mxx_%s.ld" % tag), linker_gnu(core))
        write_file(os.path.join(drv, "startup", "arm", "startup_zqv3mxx_%s.s" % tag), startup_keil(core, c))
        write_file(os.path.join(drv, "startup", "iar", "zqv3mxx_%s.icf" % tag), linker_iar(core))
        write_file(os.path.join(base, "iar", "startup_zqv3mxx_%s.s" % tag), startup_iar(core, c))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("shipped", "fixture"):
        sys.exit(__doc__)
    out = sys.argv[2]
    chosen = SHIPPED if sys.argv[1] == "shipped" else FIXTURE
    os.makedirs(out, exist_ok=True)
    for s in chosen:
        write_series(os.path.join(out, s["name"] + ".xml"), s)
    write_index(os.path.join(out, "index.xml"), [s["name"] for s in chosen])
    if chosen is SHIPPED:
        write_driver(out)


if __name__ == "__main__":
    main()
