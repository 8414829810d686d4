<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ConfigRules</name>
    <message>
        <source>不能为空</source>
        <translation>must not be empty</translation>
    </message>
    <message>
        <source>“%1”不是C标识符：只能由字母、数字和下划线组成，且不能以数字开头</source>
        <translation>'%1' is not a C identifier: only letters, digits and underscores, not starting with a digit</translation>
    </message>
    <message>
        <source>“%1”是C语言关键字</source>
        <translation>'%1' is a C keyword</translation>
    </message>
    <message>
        <source>“%1”以两个下划线或下划线加大写字母开头，这样的名称由C语言保留</source>
        <translation>'%1' starts with two underscores or an underscore and a capital letter, which C reserves</translation>
    </message>
    <message>
        <source>“%1”已被生成的代码、驱动或C库使用</source>
        <translation>'%1' is already used by the generated code, the driver or the C library</translation>
    </message>
    <message>
        <source>“%1”是main.c中另一个用户代码块的名称</source>
        <translation>'%1' is the name of another user-code block of main.c</translation>
    </message>
    <message>
        <source>生成的名称“%1”与任务%2的相同</source>
        <translation>gives '%1', as task %2 does</translation>
    </message>
    <message>
        <source>生成的名称“%1”与FIFO %2的相同</source>
        <translation>gives '%1', as FIFO %2 does</translation>
    </message>
    <message>
        <source>“%1”不是十进制整数</source>
        <translation>'%1' is not a whole decimal number</translation>
    </message>
    <message>
        <source>任务栈大小%1超出范围1~%2（字）</source>
        <translation>stack size %1 is outside 1..%2 words</translation>
    </message>
    <message>
        <source>任务优先级%1超出范围0~%2（configMAX_PRIORITIES为%3）</source>
        <translation>priority %1 is outside 0..%2 (configMAX_PRIORITIES is %3)</translation>
    </message>
    <message>
        <source>FIFO大小%1超出范围1~%2字节</source>
        <translation>size %1 is outside 1..%2 bytes</translation>
    </message>
    <message>
        <source>工程名称不能包含“%1”：只能使用字母、数字、下划线、减号和点</source>
        <translation>a project name cannot hold '%1': only letters, digits, '_', '-' and '.'</translation>
    </message>
    <message>
        <source>工程名称不能以点开头或结尾</source>
        <translation>a project name cannot start or end with '.'</translation>
    </message>
    <message>
        <source>“%1”是Windows保留的设备名</source>
        <translation>'%1' is a device name Windows reserves</translation>
    </message>
    <message>
        <source>工程名称有%1字节（UTF-8），最多%2字节</source>
        <translation>a project name of %1 bytes (UTF-8) is longer than %2 bytes</translation>
    </message>
    <message>
        <source>“%1”不是支持的IDE（%2）</source>
        <translation>'%1' is not a supported IDE (%2)</translation>
    </message>
    <message>
        <source>不是支持的取值之一</source>
        <translation>not one of the supported values</translation>
    </message>
    <message>
        <source>应为整数</source>
        <translation>expected an integer</translation>
    </message>
    <message>
        <source>应为数字（该值原样写入生成的C代码）</source>
        <translation>expected a number (value is emitted into generated C code as-is)</translation>
    </message>
    <message>
        <source>不能为负数（该值传给uint32_t参数）</source>
        <translation>must not be negative (value is passed to a uint32_t parameter)</translation>
    </message>
    <message>
        <source>不能大于4294967295（uint32_t范围）</source>
        <translation>must be &lt;= 4294967295 (uint32_t range)</translation>
    </message>
    <message>
        <source>应为两个整数“t0,t1”</source>
        <translation>expected 't0,t1' with integers</translation>
    </message>
    <message>
        <source>应为以逗号分隔的3段或5段（state[,polarity,swap],t0,t1）</source>
        <translation>expected 3 or 5 comma-separated segments (state[,polarity,swap],t0,t1)</translation>
    </message>
    <message>
        <source>未知的输出状态: %1</source>
        <translation>unknown output state: %1</translation>
    </message>
    <message>
        <source>未知的极性: %1</source>
        <translation>unknown polarity: %1</translation>
    </message>
    <message>
        <source>未知的通道交换: %1</source>
        <translation>unknown swap: %1</translation>
    </message>
    <message>
        <source>t0/t1必须为整数: %1,%2</source>
        <translation>t0/t1 must be integers: %1,%2</translation>
    </message>
    <message>
        <source>t0必须小于等于t1: %1 &gt; %2</source>
        <translation>t0 must be &lt;= t1: %1 &gt; %2</translation>
    </message>
    <message>
        <source>未设置的波形必须为“&lt;state&gt;,0,0”</source>
        <translation>unset curve must be '&lt;state&gt;,0,0'</translation>
    </message>
    <message>
        <source>功能%1同时分配给了引脚%2</source>
        <translation>function %1 is on pins %2</translation>
    </message>
    <message>
        <source>引脚%1不提供功能%2</source>
        <translation>pin %1 cannot serve function %2</translation>
    </message>
    <message>
        <source>中断%1在%2中的优先级不同（%3）</source>
        <translation>interrupt %1 gets different priorities from %2 (%3)</translation>
    </message>
    <message>
        <source>含有控制字符U+%1（第%2个字符）</source>
        <translation>holds the control character U+%1 (character %2)</translation>
    </message>
    <message>
        <source>%1为负数：工程文件只保存0及以上的值</source>
        <translation>%1 is negative: the project file keeps only 0 and up</translation>
    </message>
    <message>
        <source>配置中有生成后无法编译的值，请修改后再生成:</source>
        <translation>the configuration holds values that would not compile; change them and generate again:</translation>
    </message>
    <message>
        <source>引脚冲突，请修改后再生成:</source>
        <translation>pins are in conflict; change them and generate again:</translation>
    </message>
    <message>
        <source>无效的值</source>
        <translation>Invalid value</translation>
    </message>
    <message>
        <source>第%1行</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>任务名称</source>
        <translation>task name</translation>
    </message>
    <message>
        <source>任务优先级</source>
        <translation>task priority</translation>
    </message>
    <message>
        <source>任务栈大小</source>
        <translation>task stack size</translation>
    </message>
    <message>
        <source>FIFO名称</source>
        <translation>FIFO name</translation>
    </message>
    <message>
        <source>FIFO大小</source>
        <translation>FIFO size</translation>
    </message>
    <message>
        <source>工程名称</source>
        <translation>project name</translation>
    </message>
    <message>
        <source>IDE</source>
        <translation>IDE</translation>
    </message>
    <message>
        <source>代码生成</source>
        <translation>Code generation</translation>
    </message>
</context>
</TS>
