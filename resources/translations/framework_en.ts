<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>FormPeriphCommon</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>FormMidwareCommon</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>GPIODelegate</name>
    <message>
        <source>自定义或下拉选择</source>
        <translation>Custom or select from list</translation>
    </message>
</context>
<context>
    <name>IOView</name>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>图层已缩放至最小</source>
        <translation>The view is zoomed out as far as it goes</translation>
    </message>
</context>
</TS>
