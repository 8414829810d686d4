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
</context>
</TS>
