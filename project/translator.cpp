/*
 * Turns Chinese interface text into English through a fixed table of pairs. TranslateText asks
 * IsEnglishInterface for the current language and passes the answer to TranslateTextTo, which
 * tries the whole text first and then the text with its numbers replaced by "%". A text that
 * neither step finds comes back unchanged, so a missing entry shows the Chinese wording instead of
 * a blank. Two things are kept between calls: the hash built from the pairs on first use, and the
 * language last read from the settings.
 */
#include "project/translator.h"

#include "ctranslations.h"
#include "pubactions.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// One table row as plain pointers to string literals, so the array needs no QString objects of its
// own. TranslationTable decodes the bytes as UTF-8, so the literals must reach the program in that
// encoding or no Chinese key will match.
struct TextPair
{
    // The key has to equal the displayed text character for character, including spaces, letter
    // case and the width of punctuation: "主频12MHz" and "主频12Mhz" need separate rows, and some keys
    // use a full-width comma where others use the ASCII one. A key meant for the number step must
    // have "%" for each run of digits, because the text it is compared with has no digits left by
    // then.
    const char *chinese;
    // Must not be empty, since the exact lookup takes an empty result for a missing row. In a row
    // reached through the number step, "%" directly followed by "th" is read as an ordinal, so a
    // plain number needs some other character after it, as in "Port % output state & waveform".
    // The numbers keep the order of the Chinese text; a translation that needs them swapped cannot
    // be expressed.
    const char *english;
};

// "%" in a key stands for a number of the displayed text; "%th" in its English stands for the
// ordinal of that number ("1st", "2nd", "11th").
const TextPair kTranslationPairs[] = {
    {"1分频", "1-divided"},
    {"2分频", "2-divided"},
    {"4分频", "4-divided"},
    {"8分频", "8-divided"},
    {"16分频", "16-divided"},
    {"32分频", "32-divided"},
    {"64分频", "64-divided"},
    {"128分频", "128-divided"},
    {"无", "None"},
    {"关闭输出", "Output off"},
    {"下管恒开", "Low side always on"},
    {"上管恒开", "High side always on"},
    {"输出到GPIO", "Output to GPIO"},
    {"使用TIMER触发ADC采样", "Trigger ADC sampling by TIMER"},
    {"PWM频率", "PWM Frequency"},
    {"端口%输出状态和波形", "Port % output state & waveform"},
    {"上下管对称pwm", "Symmetric PWM on high and low side"},
    {"下管pwm", "Low-side PWM"},
    {"上管pwm", "High-side PWM"},
    {"BKIN1为高电平", "BKIN1 high level"},
    {"BKIN1为低电平", "BKIN1 low level"},
    {"BKIN0为高电平", "BKIN0 high level"},
    {"BKIN0为低电平", "BKIN0 low level"},
    {"BKIN2为高电平", "BKIN2 high level"},
    {"BKIN2为低电平", "BKIN2 low level"},
    {"BKIN3为高电平", "BKIN3 high level"},
    {"BKIN3为低电平", "BKIN3 low level"},
    {"CMP0为高电平", "CMP0 high level"},
    {"CMP0为低电平", "CMP0 low level"},
    {"CMP1为高电平", "CMP1 high level"},
    {"CMP1为低电平", "CMP1 low level"},
    {"CMP2为高电平", "CMP2 high level"},
    {"CMP2为低电平", "CMP2 low level"},
    {"CMP3为高电平", "CMP3 high level"},
    {"CMP3为低电平", "CMP3 low level"},
    {"CMP4为高电平", "CMP4 high level"},
    {"CMP4为低电平", "CMP4 low level"},
    {"CMP5为高电平", "CMP5 high level"},
    {"CMP5为低电平", "CMP5 low level"},
    {"CLU0输出为高电平", "CLU0 output high level"},
    {"CLU0输出为低电平", "CLU0 output low level"},
    {"CLU1输出为高电平", "CLU1 output high level"},
    {"CLU1输出为低电平", "CLU1 output low level"},
    {"CLU2输出为高电平", "CLU2 output high level"},
    {"CLU2输出为低电平", "CLU2 output low level"},
    {"CLU3输出为高电平", "CLU3 output high level"},
    {"CLU3输出为低电平", "CLU3 output low level"},
    {"CMP0输出为高电平", "CMP0 output high level"},
    {"CMP0输出为低电平", "CMP0 output low level"},
    {"CMP1输出为高电平", "CMP1 output high level"},
    {"CMP1输出为低电平", "CMP1 output low level"},
    {"主频4MHz", "4MHz"},
    {"主频6MHz", "6MHz"},
    {"主频8MHz", "8MHz"},
    {"主频9MHz", "9MHz"},
    {"主频12MHz", "12MHz"},
    {"主频16MHz", "16MHz"},
    {"主频18MHz", "18MHz"},
    {"主频24MHz", "24MHz"},
    {"主频32MHz", "32MHz"},
    {"主频36MHz", "36MHz"},
    {"主频48MHz", "48MHz"},
    {"主频64MHz", "64MHz"},
    {"主频72MHz", "72MHz"},
    {"主频96MHz", "96MHz"},
    {"主频192MHz", "192MHz"},
    {"主频12Mhz", "12MHz"},
    {"主频24Mhz", "24MHz"},
    {"主频48Mhz", "48MHz"},
    {"主频96Mhz", "96MHz"},
    {"主频192Mhz", "192MHz"},
    {"模板工程目录名称", "Template Project Directory"},
    {"外设前缀名", "Peripheral Prefix"},
    {"MCU头文件", "MCU Header File"},
    {"时钟选择", "Clock Selection"},
    {"HALL频率", "HALL Frequency"},
    {"HALL最大计数", "HALL Max Count"},
    {"HALL时钟分频", "HALL Clock Divider"},
    {"HALL滤波时间宽度(us)", "HALL Filter Width (us)"},
    {"HALL滤波时钟数", "HALL Filter Clocks"},
    {"波特率", "Baud Rate"},
    {"UART模式", "UART Mode"},
    {"低位先发 1位停止位 无校验", "LSB first, 1 stop bit, no parity"},
    {"低位先发 2位停止位 无校验", "LSB first, 2 stop bits, no parity"},
    {"低位先发 1位停止位 奇校验", "LSB first, 1 stop bit, odd parity"},
    {"低位先发 2位停止位 奇校验", "LSB first, 2 stop bits, odd parity"},
    {"低位先发 1位停止位 偶校验", "LSB first, 1 stop bit, even parity"},
    {"低位先发 2位停止位 偶校验", "LSB first, 2 stop bits, even parity"},
    {"高位先发 1位停止位 无校验", "MSB first, 1 stop bit, no parity"},
    {"高位先发 2位停止位 无校验", "MSB first, 2 stop bits, no parity"},
    {"高位先发 1位停止位 奇校验", "MSB first, 1 stop bit, odd parity"},
    {"高位先发 2位停止位 奇校验", "MSB first, 2 stop bits, odd parity"},
    {"高位先发 1位停止位 偶校验", "MSB first, 1 stop bit, even parity"},
    {"高位先发 2位停止位 偶校验", "MSB first, 2 stop bits, even parity"},
    {"UART极性", "UART Polarity"},
    {"RX正逻辑 TX正逻辑", "RX positive logic, TX positive logic"},
    {"RX正逻辑 TX负逻辑", "RX positive logic, TX negative logic"},
    {"RX负逻辑 TX正逻辑", "RX negative logic, TX positive logic"},
    {"RX负逻辑 TX负逻辑", "RX negative logic, TX negative logic"},
    {"UART中断使能", "UART Interrupt Enable"},
    {"UART发送完成中断", "UART TX complete interrupt"},
    {"UART接收完成中断", "UART RX complete interrupt"},
    {"UART停止位错误中断", "UART stop bit error interrupt"},
    {"UART校验错误中断", "UART parity error interrupt"},
    {"UART中断优先级", "UART Interrupt Priority"},
    {"TIMER工作频率", "TIMER Frequency"},
    {"TIMER周期(us)", "TIMER Period (us)"},
    {"TIMER最大计数", "TIMER Max Count"},
    {"TIMER时钟分频", "TIMER Clock Divider"},
    {"TIMER工作模式", "TIMER Mode"},
    {"计数模式", "Counter mode"},
    {"PWM输出模式", "PWM output mode"},
    {"PWM输入模式", "PWM input mode"},
    {"CH0 PWM波形", "CH0 PWM Waveform"},
    {"CH1 PWM波形", "CH1 PWM Waveform"},
    {"TIMER中断使能", "TIMER Interrupt Enable"},
    {"计数溢出中断", "Counter overflow interrupt"},
    {"CMP0中断", "CMP0 interrupt"},
    {"CMP1中断", "CMP1 interrupt"},
    {"TIMER中断优先级", "TIMER Interrupt Priority"},
    {"QEP最大计数", "QEP Max Count"},
    {"QEP计数模式", "QEP Counter Mode"},
    {"正交编码计数模式", "Quadrature encoder mode"},
    {"符号加脉冲计数模式", "Sign and pulse mode"},
    {"双脉冲计数模式", "Dual pulse mode"},
    {"SPI传输波特率", "SPI Baud Rate"},
    {"SPI模式", "SPI Mode"},
    {"主模式 低位先发 CPOL=0 CPHA=0", "Master, LSB first, CPOL=0 CPHA=0"},
    {"主模式 低位先发 CPOL=0 CPHA=1", "Master, LSB first, CPOL=0 CPHA=1"},
    {"主模式 低位先发 CPOL=1 CPHA=0", "Master, LSB first, CPOL=1 CPHA=0"},
    {"主模式 低位先发 CPOL=1 CPHA=1", "Master, LSB first, CPOL=1 CPHA=1"},
    {"主模式 高位先发 CPOL=0 CPHA=0", "Master, MSB first, CPOL=0 CPHA=0"},
    {"主模式 高位先发 CPOL=0 CPHA=1", "Master, MSB first, CPOL=0 CPHA=1"},
    {"主模式 高位先发 CPOL=1 CPHA=0", "Master, MSB first, CPOL=1 CPHA=0"},
    {"主模式 高位先发 CPOL=1 CPHA=1", "Master, MSB first, CPOL=1 CPHA=1"},
    {"从模式 低位先发 CPOL=0 CPHA=0", "Slave, LSB first, CPOL=0 CPHA=0"},
    {"从模式 低位先发 CPOL=0 CPHA=1", "Slave, LSB first, CPOL=0 CPHA=1"},
    {"从模式 低位先发 CPOL=1 CPHA=0", "Slave, LSB first, CPOL=1 CPHA=0"},
    {"从模式 低位先发 CPOL=1 CPHA=1", "Slave, LSB first, CPOL=1 CPHA=1"},
    {"从模式 高位先发 CPOL=0 CPHA=0", "Slave, MSB first, CPOL=0 CPHA=0"},
    {"从模式 高位先发 CPOL=0 CPHA=1", "Slave, MSB first, CPOL=0 CPHA=1"},
    {"从模式 高位先发 CPOL=1 CPHA=0", "Slave, MSB first, CPOL=1 CPHA=0"},
    {"从模式 高位先发 CPOL=1 CPHA=1", "Slave, MSB first, CPOL=1 CPHA=1"},
    {"SPI中断使能", "SPI Interrupt Enable"},
    {"SPI发送完成中断", "SPI TX complete interrupt"},
    {"SPI错误中断", "SPI error interrupt"},
    {"SPI接收完成中断", "SPI RX complete interrupt"},
    {"SPI中断优先级", "SPI Interrupt Priority"},
    {"I2C波特率", "I2C Baud Rate"},
    {"P端信号选择", "Positive Input Selection"},
    {"CMP模块外部正端输入0", "CMP external positive input 0"},
    {"CMP模块外部正端输入1", "CMP external positive input 1"},
    {"CMP模块外部正端输入2", "CMP external positive input 2"},
    {"CMP模块外部正端输入3", "CMP external positive input 3"},
    {"CMP模块外部正端输入4", "CMP external positive input 4"},
    {"CMP模块外部正端输入5", "CMP external positive input 5"},
    {"CMP模块外部正端输入6", "CMP external positive input 6"},
    {"CMP模块外部正端输入7", "CMP external positive input 7"},
    {"运放0正端输入", "OPA0 positive input"},
    {"运放0正端输出", "OPA0 output"},
    {"运放1正端输入", "OPA1 positive input"},
    {"运放1正端输出", "OPA1 output"},
    {"运放2正端输入", "OPA2 positive input"},
    {"运放2正端输出", "OPA2 output"},
    {"运放3正端输入", "OPA3 positive input"},
    {"运放3正端输出", "OPA3 output"},
    {"运放4正端输入", "OPA4 positive input"},
    {"运放4正端输出", "OPA4 output"},
    {"运放5正端输入", "OPA5 positive input"},
    {"运放5正端输出", "OPA5 output"},
    {"可以软件配置的运放输出0", "Software-configurable OPA output 0"},
    {"N端信号选择", "Negative Input Selection"},
    {"CMPN选择为外部负端输入", "CMPN: external negative input"},
    {"CMPN选择为内部基准源", "CMPN: internal reference"},
    {"CMPN选择为DAC输出", "CMPN: DAC output"},
    {"CMPN选择为反电动势虚拟中心点", "CMPN: BEMF virtual neutral point"},
    {"CMPN选择为DAC0输出", "CMPN: DAC0 output"},
    {"CMPN选择为DAC1输出", "CMPN: DAC1 output"},
    {"滤波宽度(MCU时钟数)", "Filter Width (MCU clocks)"},
    {"CMP0_IP1/2/3的平均值", "Average of CMP0_IP1/2/3"},
    {"CMP1_IP1/2/3的平均值", "Average of CMP1_IP1/2/3"},
    {"初始化输出值(mv,量程自适应)", "Initial Output Value (mV, auto range)"},
    {"ADC触发信号", "ADC Trigger Source"},
    {"使用MCPWM触发ADC采样", "Trigger ADC sampling by MCPWM"},
    {"使用MCPWM时基1触发ADC采样", "Trigger ADC sampling by MCPWM time base 1"},
    {"使用软件触发ADC采样", "Trigger ADC sampling by software"},
    {"ADC基准源", "ADC Reference"},
    {"使用内部基准源作为adc基准", "Internal reference as ADC reference"},
    {"使用芯片供电作为adc基准", "Chip supply as ADC reference"},
    {"使用内部3.3V基准源作为adc基准", "Internal 3.3V reference as ADC reference"},
    {"使用内部2.4V基准源作为adc基准", "Internal 2.4V reference as ADC reference"},
    {"ADC第%次采样通道", "ADC %th sample channel"},
    {"无采样", "No sampling"},
    {"ADC采样运放0", "Sample OPA0"},
    {"ADC采样运放1", "Sample OPA1"},
    {"ADC采样运放2", "Sample OPA2"},
    {"ADC采样运放3", "Sample OPA3"},
    {"ADC采样端口1", "Sample port 1"},
    {"ADC采样端口2", "Sample port 2"},
    {"ADC采样端口3", "Sample port 3"},
    {"ADC采样端口4", "Sample port 4"},
    {"ADC采样端口5", "Sample port 5"},
    {"ADC采样端口6", "Sample port 6"},
    {"ADC采样端口7", "Sample port 7"},
    {"ADC采样端口8", "Sample port 8"},
    {"ADC采样端口9", "Sample port 9"},
    {"ADC采样端口10", "Sample port 10"},
    {"ADC采样端口11", "Sample port 11"},
    {"ADC采样端口12", "Sample port 12"},
    {"ADC采样端口13", "Sample port 13"},
    {"ADC采样端口14", "Sample port 14"},
    {"ADC采样端口15", "Sample port 15"},
    {"ADC采样端口16", "Sample port 16"},
    {"ADC采样端口17", "Sample port 17"},
    {"ADC采样端口18", "Sample port 18"},
    {"ADC采样端口19", "Sample port 19"},
    {"ADC采样端口运放0", "Sample port OPA0"},
    {"ADC采样端口运放1", "Sample port OPA1"},
    {"ADC采样端口运放2", "Sample port OPA2"},
    {"ADC采样端口运放3", "Sample port OPA3"},
    {"ADC采样端口运放4", "Sample port OPA4"},
    {"ADC采样端口运放5", "Sample port OPA5"},
    {"ADC采样温度传感器", "Sample temperature sensor"},
    {"ADC采样温度传感器0", "Sample temperature sensor 0"},
    {"ADC采样内部地", "Sample internal ground"},
    {"ADC采样内部基准电压", "Sample internal reference voltage"},
    {"ADC采样芯片内部基准电压", "Sample chip internal reference voltage"},
    {"ADC采样内部电源VDD", "Sample internal supply VDD"},
    {"ADC采样供电", "Sample supply"},
    {"ADC采样LDO12(1.2V)内核供电", "Sample LDO12 (1.2V) core supply"},
    {"ADC采样DAC0输出", "Sample DAC0 output"},
    {"ADC采样DAC1输出", "Sample DAC1 output"},
    {"ADC第%段采样数量", "ADC %th segment sample count"},
    {"ADC采样0次", "0 samples"},
    {"ADC采样1次", "1 sample"},
    {"ADC采样2次", "2 samples"},
    {"ADC采样3次", "3 samples"},
    {"ADC采样4次", "4 samples"},
    {"ADC采样5次", "5 samples"},
    {"ADC采样6次", "6 samples"},
    {"ADC采样7次", "7 samples"},
    {"ADC采样8次", "8 samples"},
    {"ADC采样9次", "9 samples"},
    {"ADC采样10次", "10 samples"},
    {"ADC采样11次", "11 samples"},
    {"ADC采样12次", "12 samples"},
    {"ADC采样13次", "13 samples"},
    {"ADC采样14次", "14 samples"},
    {"ADC采样15次", "15 samples"},
    {"ADC中断使能", "ADC Interrupt Enable"},
    {"ADC第1段采样完成中断", "ADC segment 1 sampling complete interrupt"},
    {"ADC第2段采样完成中断", "ADC segment 2 sampling complete interrupt"},
    {"ADC中断优先级", "ADC Interrupt Priority"},
    {"PWM周期(us)", "PWM Period (us)"},
    {"PWM最大计数", "PWM Max Count"},
    {"PWM时钟分频", "PWM Clock Divider"},
    {"PWM极性", "PWM Polarity"},
    {"上管低有效,下管低有效", "High side active low, low side active low"},
    {"上管高有效,下管低有效", "High side active high, low side active low"},
    {"上管低有效,下管高有效", "High side active low, low side active high"},
    {"上管高有效,下管高有效", "High side active high, low side active high"},
    {"PWM通道交换", "PWM Channel Swap"},
    {"PN通道交换禁用", "P/N channel swap disabled"},
    {"PN通道交换使能", "P/N channel swap enabled"},
    {"PWM默认电平", "PWM Default Level"},
    {"P死区时间(ns)", "P Dead Time (ns)"},
    {"N死区时间(ns)", "N Dead Time (ns)"},
    {"Fail0来源选择", "Fail0 Source"},
    {"Fail1来源选择", "Fail1 Source"},
    {"Fail2来源选择", "Fail2 Source"},
    {"Fail3来源选择", "Fail3 Source"},
    {"Fail1来源选择，控制CH012", "Fail1 Source (controls CH012)"},
    {"Fail2来源选择，控制CH3", "Fail2 Source (controls CH3)"},
    {"Fail3来源选择，控制CH3", "Fail3 Source (controls CH3)"},
    {"FAIL信号滤波宽度", "FAIL Signal Filter Width"},
    {"PWM输出使能", "PWM Output Enable"},
    {"ADC采样时间", "ADC Sampling Time"},
    {"PWM中断使能", "PWM Interrupt Enable"},
    {"MCPWM溢出中断", "MCPWM overflow interrupt"},
    {"MCPWM过零中断", "MCPWM zero-crossing interrupt"},
    {"MCPWM错误中断", "MCPWM error interrupt"},
    {"MCPWM中断优先级", "MCPWM Interrupt Priority"},
    {"OPA增益", "OPA Gain"},
    {"关联ADC通道", "Linked ADC Channel"},
    {"复位超时时间ms", "Reset Timeout (ms)"},
    {"CAN波特率(kB)", "CAN Baud Rate (kB)"},
    {"CAN快速波特率(kB)", "CAN Fast Baud Rate (kB)"},
    {"CAN中断使能", "CAN Interrupt Enable"},
    {"CAN发送完成中断", "CAN TX complete interrupt"},
    {"CAN接收完成中断", "CAN RX complete interrupt"},
    {"CAN接收溢出中断", "CAN RX overflow interrupt"},
    {"CAN错误报警中断", "CAN error warning interrupt"},
    {"CAN总线错误中断", "CAN bus error interrupt"},
    {"CAN仲裁丢失中断", "CAN arbitration lost interrupt"},
    {"CAN被动错误中断", "CAN error passive interrupt"},
    {"CAN中断优先级", "CAN Interrupt Priority"},
    {"不使用", "Not used"},
    {"次采样点偏移(0=关闭发送延迟补偿)", "Secondary Sample Point Offset (0 = TX delay compensation off)"},
    {"DAC0输出", "DAC0 output"},
    {"DAC1输出", "DAC1 output"},
    {"模拟地", "Analog ground"},
    {"RTT调试组件", "RTT debug component"},
    {"KFIFO环形缓冲区", "KFIFO ring buffer"},
    {"FreeRTOS系统", "FreeRTOS system"},
    {"电机控制新平台", "New motor-control platform"},
    {"通道0使能(PRINTF打印)", "Channel 0 Enable (printf)"},
    {"通道0缓冲区长度", "Channel 0 Buffer Size"},
    {"通道1使能(RTT数据上送)", "Channel 1 Enable (RTT data upload)"},
    {"通道1缓冲区长度", "Channel 1 Buffer Size"},
    {"通道1数据格式", "Channel 1 Data Format"},
    {"缓冲区长度", "Buffer Size"},
    {"堆的总大小(kB)", "Total Heap Size (kB)"},
    {"M%使用的外设", "Peripherals used by M%"},
    {"配置参数", "Configuration Parameters"},
    {"描述", "Description"},
    {"值", "Value"},
    {"模块引脚", "Module Pin"},
    {"可用的GPIO", "Available GPIO"},
    {"使用的GPIO", "Used GPIO"},
    {"用户标签", "User Label"},
    {"HALL七取五滤波", "HALL 5-of-7 Filter"},
    {"滤波使能", "Filter enabled"},
    {"滤波关闭", "Filter off"},
    {"比较器回差", "Comparator Hysteresis"},
    {"回差20mV", "20mV hysteresis"},
    {"回差关闭", "Hysteresis off"},
    {"影子寄存器更新时刻", "Shadow Register Update Point"},
    {"影子寄存器更新间隔", "Shadow Register Update Interval"},
    {"起点更新", "Update at start"},
    {"过零更新", "Update at zero crossing"},
    {"起点和过零都更新", "Update at start and zero crossing"},
    {"PWM输出重映射", "PWM Output Remap"},
    {"不重映射", "No remap"},
    {"重映射模式%", "Remap mode %"},
    // The rest of the shipped database's wording, and the texts the pages and dialogs build.
    {"ADC采样端口0", "Sample port 0"},
    {"Fail4来源选择", "Fail4 Source"},
    {"Fail5来源选择", "Fail5 Source"},
    {"Fail6来源选择", "Fail6 Source"},
    {"Fail7来源选择", "Fail7 Source"},
    {"HALL中断使能", "HALL Interrupt Enable"},
    {"HALL捕获中断", "HALL capture interrupt"},
    {"HALL溢出中断", "HALL overflow interrupt"},
    {"HALL中断优先级", "HALL Interrupt Priority"},
    {"I2C中断使能", "I2C Interrupt Enable"},
    {"I2C发送完成中断", "I2C TX complete interrupt"},
    {"I2C接收完成中断", "I2C RX complete interrupt"},
    {"I2C中断优先级", "I2C Interrupt Priority"},
    {"QEP中断使能", "QEP Interrupt Enable"},
    {"QEP零位中断", "QEP index interrupt"},
    {"QEP中断优先级", "QEP Interrupt Priority"},
    {"低电平在前", "Low level first"},
    {"高电平在前", "High level first"},
    {"默认低电平", "Default low level"},
    {"默认高电平", "Default high level"},
    {"未配置-请在ADC页面选择配置", "Not configured - choose it on the ADC page"},
    {"UDS诊断服务", "UDS diagnostic service"},
    {"诊断请求ID", "Diagnostic Request ID"},
    {"诊断响应ID", "Diagnostic Response ID"},
    {"P2超时时间ms", "P2 Timeout (ms)"},
    {"经济型单电机控制MCU", "Economy single-motor control MCU"},
    {"入门级单电机控制MCU", "Entry-level single-motor control MCU"},
    {"小封装单电机控制MCU", "Small-package single-motor control MCU"},
    {"通用单电机控制MCU", "General-purpose single-motor control MCU"},
    {"高压单电机控制MCU", "High-voltage single-motor control MCU"},
    {"高性能单电机控制MCU", "High-performance single-motor control MCU"},
    {"双电机控制MCU", "Dual-motor control MCU"},
    {"高性能双电机控制MCU", "High-performance dual-motor control MCU"},
    {"带预驱电机控制MCU", "Motor control MCU with gate driver"},
    {"电机驱动一体化MCU", "Integrated motor driver MCU"},
    {"电机控制MCU", "Motor control MCU"},
    {"三相全桥", "Three-phase full bridge"},
    {"三相预驱", "Three-phase gate driver"},
    {"标准包装", "Standard packing"},
    {"卷带包装", "Tape and reel"},
    {"车规级", "Automotive grade"},
    {"引脚名称", "Pin Name"},
    {"输入输出", "Direction"},
    {"引脚模式", "Pin Mode"},
    {"初始化电平", "Initial Level"},
    {"数值", "Value"},
};

// Gives the pairs as a hash, so a lookup does not walk the whole array. The reference points to a
// static object that stays alive and unchanged after it is built, which lets TranslateTextTo hold
// an iterator into it.
const QHash<QString, QString> &TranslationTable()
{
    // The lambda runs once, on the first call that needs a translation; C++ makes other threads
    // wait until this initialisation is complete. A program that stays in Chinese does not build
    // the table through TranslateTextTo, which returns before asking for it.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        // The array's size in bytes divided by that of one row is the number of pairs; reserving
        // that many avoids repeated rehashing while the hash fills.
        t.reserve(int(sizeof kTranslationPairs / sizeof kTranslationPairs[0]));
        // QHash::insert replaces the value of an existing key, so if a Chinese text is listed
        // twice, the later row decides the English.
        for (const TextPair &p : kTranslationPairs)
            t.insert(QString::fromUtf8(p.chinese), QString::fromUtf8(p.english));
        return t;
    }();
    return table;
}

} // namespace

// Works on the text of the number, not its value, so the digits are kept as written: "1" gives
// "1st", "22" gives "22nd", "112" gives "112th" and "01" gives "01st". An empty string gives just
// "th".
QString EnglishOrdinal(const QString &digits)
{
    // Two digits are enough to recognise 11, 12 and 13 at the end of a number. Converting just
    // those also keeps a very long run of digits from overflowing int, where toInt would return 0.
    // A single digit is taken whole.
    const int lastTwo = digits.right(2).toInt();
    // QString::back must not be called on an empty string, so "0" stands in, which leads to the
    // plain "th" ending.
    const QChar last = digits.isEmpty() ? QLatin1Char('0') : digits.back();
    const char *suffix = "th";
    // Numbers ending in 11, 12 or 13 keep "th" despite their last digit: 111 has lastTwo 11 and
    // stays "111th", while 121 has lastTwo 21 and goes on to "121st". Last digits other than 1, 2
    // and 3 keep "th" too.
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == QLatin1Char('1'))
            suffix = "st";
        else if (last == QLatin1Char('2'))
            suffix = "nd";
        else if (last == QLatin1Char('3'))
            suffix = "rd";
    }
    return digits + QLatin1String(suffix);
}

// Takes the language as an argument, so a caller can ask for either one whatever the interface is
// set to; TranslateText is the variant that follows the setting. The exact row comes before the
// numbered pattern, so a specific wording can override a general one.
QString TranslateTextTo(const QString &text, bool english)
{
    // The table's keys are the Chinese texts themselves, so for a Chinese interface the text
    // already is the answer.
    if (!english)
        return text;
    const QHash<QString, QString> &table = TranslationTable();
    // Many keys contain fixed digits and are found only here: "8分频" gives "8-divided", although
    // there is no "%分频" row. QHash::value returns an empty string for a missing key, which serves
    // as the test below.
    const QString exact = table.value(text);
    if (!exact.isEmpty())
        return exact;

    // Static, so the expression is set up once and not for each text. It takes a whole run of
    // digits as one number, and only ASCII digits count.
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    // Without digits the pattern would equal the text, which the exact lookup has just failed to
    // find.
    if (!text.contains(digits))
        return text;
    // Replaces digits in a copy, because the original text is read again below to recover the
    // numbers.
    QString pattern = text;
    // "ADC第12次采样通道" becomes "ADC第%次采样通道", with one "%" for the two digits. A decimal number holds
    // two runs, so "2.4" would become "%.%" and a key would have to be written that way.
    pattern.replace(digits, QStringLiteral("%"));
    // The English value is needed only if the pattern exists, and the iterator answers both
    // questions with one lookup.
    const auto it = table.constFind(pattern);
    if (it == table.constEnd())
        return text;

    // Numbers go into the placeholders left to right; extra numbers are dropped and extra
    // placeholders stay as "%".
    QString result = it.value();
    // The numbers come from the original text, not from result, so digits that belong to the
    // English wording are not taken for numbers to insert.
    QRegularExpressionMatchIterator runs = digits.globalMatch(text);
    // Start of the part of result not yet filled in. It moves past each inserted number, so the
    // next search begins after it.
    int from = 0;
    while (runs.hasNext()) {
        // Looked up before the next number is taken, so the loop ends as soon as the English has
        // no placeholder left, even if numbers remain.
        const int at = result.indexOf(QLatin1Char('%'), from);
        if (at < 0)
            break;
        const QString number = runs.next().captured();
        // Compares the two characters after "%" without copying them. At the end of the string the
        // reference is shorter or empty and simply does not match, so no length check is needed.
        if (result.midRef(at + 1, 2) == QLatin1String("th")) {
            const QString ordinal = EnglishOrdinal(number);
            // Replaces three characters, "%th", because EnglishOrdinal supplies its own ending;
            // replacing one would leave "12thth". For number 12 in "ADC %th sample channel", at is
            // 4, the text becomes "ADC 12th sample channel" and from becomes 8.
            result.replace(at, 3, ordinal);
            from = at + ordinal.size();
        } else {
            // Here only the "%" itself goes. "端口3输出状态和波形" has the English "Port % output state &
            // waveform"; at is 5, the result is "Port 3 output state & waveform" and from becomes
            // 6.
            result.replace(at, 1, number);
            from = at + number.size();
        }
    }
    return result;
}

// Compares a counter of settings writes with the one seen at the last read, and goes to the
// settings only when they differ. A language change that does not move CPubActions::WriteCount is
// therefore not noticed here.
bool IsEnglishInterface()
{
    // Opening the settings file for every text cost more than the translation itself (hundreds
    // of texts per MCU change): the language is kept and read again only after a settings write,
    // which is how the language changes.
    static quint64 readAt = ~quint64(0);
    // This starting value is not used as an answer: readAt begins at the largest 64-bit number,
    // which a count of writes does not reach in practice, so the first call reads the language.
    static bool english = false;
    // Taken once, before the language is read, and stored as the mark. If another write is counted
    // during the read, the next call sees a different number and reads again instead of keeping a
    // stale answer.
    const quint64 writes = CPubActions::WriteCount();
    if (writes != readAt) {
        readAt = writes;
        // Reduces the setting to a yes or no: a language other than English leaves the texts as
        // they are in Chinese.
        english = CTranslations::GetLanguage(QStringLiteral("pinwright.ini")) == CTranslations::English;
    }
    return english;
}

// Looks at the language on each call, so texts requested after a language change follow it.
// Strings returned earlier are plain copies and have to be requested again from their Chinese
// original, since the table does not lead from English back to Chinese.
QString TranslateText(const QString &text)
{
    return TranslateTextTo(text, IsEnglishInterface());
}
