<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>FormMidwareRtos</name>
    <message>
        <source>任务名称(右键菜单添加)</source>
        <translation>Task name (add with the right-click menu)</translation>
    </message>
    <message>
        <source>任务优先级</source>
        <translation>Task priority</translation>
    </message>
    <message>
        <source>任务栈大小(WORD)</source>
        <translation>Task stack size (WORD)</translation>
    </message>
    <message>
        <source>添加任务</source>
        <translation>Add task</translation>
    </message>
    <message>
        <source>删除任务</source>
        <translation>Delete task</translation>
    </message>
</context>
<context>
    <name>FormMidwareKfifo</name>
    <message>
        <source>FIFO名称(右键菜单添加)</source>
        <translation>FIFO name (add with the right-click menu)</translation>
    </message>
    <message>
        <source>FIFO栈大小(Byte)</source>
        <translation>FIFO size (Byte)</translation>
    </message>
    <message>
        <source>添加FIFO</source>
        <translation>Add FIFO</translation>
    </message>
    <message>
        <source>删除FIFO</source>
        <translation>Delete FIFO</translation>
    </message>
</context>
</TS>
