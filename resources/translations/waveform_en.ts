<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>MCPWMSetDlg</name>
    <message>
        <source>波形参数</source>
        <translation>Waveform Parameters</translation>
    </message>
    <message>
        <source>PWM波形</source>
        <translation>PWM Waveform</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>周期</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>最大计数</source>
        <translation>Max Count</translation>
    </message>
    <message>
        <source>输出状态</source>
        <translation>Output State</translation>
    </message>
    <message>
        <source>极性</source>
        <translation>Polarity</translation>
    </message>
    <message>
        <source>通道交换</source>
        <translation>Channel Swap</translation>
    </message>
    <message>
        <source>P死区时间ns</source>
        <translation>P Dead-time (ns)</translation>
    </message>
    <message>
        <source>P死区计数</source>
        <translation>P Dead-time Count</translation>
    </message>
    <message>
        <source>N死区时间ns</source>
        <translation>N Dead-time (ns)</translation>
    </message>
    <message>
        <source>N死区计数</source>
        <translation>N Dead-time Count</translation>
    </message>
    <message>
        <source>TH00</source>
        <translation>TH00</translation>
    </message>
    <message>
        <source>TH01</source>
        <translation>TH01</translation>
    </message>
    <message>
        <source>P管占空比</source>
        <translation>P-switch Duty Cycle</translation>
    </message>
    <message>
        <source>N管占空比</source>
        <translation>N-switch Duty Cycle</translation>
    </message>
    <message>
        <source>选中t0/t1曲线拖动可实现粗调，使用键盘方向键可实现细调。在输入文本框使用键盘上下键可实现细调。</source>
        <translation>Drag the t0/t1 line for a coarse setting and use the arrow keys for a fine one; in a text field the Up and Down keys step the value.</translation>
    </message>
    <message>
        <source>MCPWM输出波形设置</source>
        <translation>MCPWM Output Waveform</translation>
    </message>
    <message>
        <source>MCPWM输出波形设置-</source>
        <translation>MCPWM Output Waveform - </translation>
    </message>
    <message>
        <source>输入范围：%1~%2</source>
        <translation>Range: %1 to %2</translation>
    </message>
    <message>
        <source>计数曲线</source>
        <translation>Counter</translation>
    </message>
    <message>
        <source>计数</source>
        <translation>Count</translation>
    </message>
</context>
<context>
    <name>ADCPWMSetDlg</name>
    <message>
        <source>波形参数</source>
        <translation>Waveform Parameters</translation>
    </message>
    <message>
        <source>PWM波形</source>
        <translation>PWM Waveform</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>周期</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>最大计数</source>
        <translation>Max Count</translation>
    </message>
    <message>
        <source>TMR0</source>
        <translation>TMR0</translation>
    </message>
    <message>
        <source>TMR1</source>
        <translation>TMR1</translation>
    </message>
    <message>
        <source>TMR0百分比</source>
        <translation>TMR0 Percentage</translation>
    </message>
    <message>
        <source>TMR1百分比</source>
        <translation>TMR1 Percentage</translation>
    </message>
    <message>
        <source>选中t0/t1曲线拖动可实现粗调，使用键盘方向键可实现细调。在输入文本框使用键盘上下键可实现细调。</source>
        <translation>Drag the t0/t1 line for a coarse setting and use the arrow keys for a fine one; in a text field the Up and Down keys step the value.</translation>
    </message>
    <message>
        <source>MCPWM输出ADC采样点位置</source>
        <translation>MCPWM ADC Sampling Points</translation>
    </message>
    <message>
        <source>MCPWM输出ADC采样点位置-</source>
        <translation>MCPWM ADC Sampling Points - </translation>
    </message>
    <message>
        <source>输入范围：%1~%2</source>
        <translation>Range: %1 to %2</translation>
    </message>
    <message>
        <source>计数曲线</source>
        <translation>Counter</translation>
    </message>
</context>
<context>
    <name>TimPWMSetDlg</name>
    <message>
        <source>波形参数</source>
        <translation>Waveform Parameters</translation>
    </message>
    <message>
        <source>PWM波形</source>
        <translation>PWM Waveform</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>最大计数</source>
        <translation>Max Count</translation>
    </message>
    <message>
        <source>零点极性</source>
        <translation>Zero-Cross Polarity</translation>
    </message>
    <message>
        <source>CHN</source>
        <translation>CHN</translation>
    </message>
    <message>
        <source>占空比</source>
        <translation>Duty Cycle</translation>
    </message>
    <message>
        <source>选中t0曲线拖动可实现粗调，使用键盘方向键可实现细调。在输入文本框使用键盘上下键可实现细调。</source>
        <translation>Drag the t0 line for a coarse setting and use the arrow keys for a fine one; in a text field the Up and Down keys step the value.</translation>
    </message>
    <message>
        <source>Timer-PWM波形设置</source>
        <translation>Timer PWM Waveform</translation>
    </message>
    <message>
        <source>Timer-PWM波形设置-</source>
        <translation>Timer PWM Waveform - </translation>
    </message>
    <message>
        <source>低电平</source>
        <translation>Low level</translation>
    </message>
    <message>
        <source>高电平</source>
        <translation>High level</translation>
    </message>
    <message>
        <source>输入范围：%1~%2</source>
        <translation>Range: %1 to %2</translation>
    </message>
    <message>
        <source>计数曲线</source>
        <translation>Counter</translation>
    </message>
    <message>
        <source>PWM曲线</source>
        <translation>PWM</translation>
    </message>
    <message>
        <source>计数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
</context>
</TS>
