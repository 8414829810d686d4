<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>FormGPIO</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>外设列表</source>
        <translation>Peripheral list</translation>
    </message>
    <message>
        <source>中间件列表</source>
        <translation>Middleware list</translation>
    </message>
    <message>
        <source>引脚 %1
左键选择复用功能，
右键选择引脚模式</source>
        <translation>Pin %1
Left click: choose the function,
right click: choose the pin mode</translation>
    </message>
    <message>
        <source>%1已复用为%2，是否覆盖设置?</source>
        <translation>%1 is already used as %2. Overwrite it?</translation>
    </message>
    <message>
        <source>请确认</source>
        <translation>Please Confirm</translation>
    </message>
</context>
</TS>
