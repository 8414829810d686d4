<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FormHome</name>
    <message>
        <source>已创建的项目</source>
        <translation>Created Projects</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>最后修改时间</source>
        <translation>Last modified</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>选择MCU 开始项目</source>
        <translation>Select MCU to start</translation>
    </message>
    <message>
        <source>MCU选择</source>
        <translation>MCU Selection</translation>
    </message>
    <message>
        <source>选择热门例程开始项目</source>
        <translation>Start from a popular example</translation>
    </message>
    <message>
        <source>例程选择</source>
        <translation>Example Selection</translation>
    </message>
    <message>
        <source>ZQV 更多工具</source>
        <translation>More ZQV tools</translation>
    </message>
    <message>
        <source>等待后续更新</source>
        <translation>Coming soon</translation>
    </message>
    <message>
        <source>ZQV_MCU 可视化调试工具</source>
        <translation>ZQV_MCU visual debug tool</translation>
    </message>
    <message>
        <source>ZQV_MCU FLASH数据读写工具</source>
        <translation>ZQV_MCU FLASH data R/W tool</translation>
    </message>
</context>
<context>
    <name>FormMcuSel</name>
    <message>
        <source>资讯</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>MCU 筛选</source>
        <translation>MCU Filter</translation>
    </message>
    <message>
        <source>MCU系列</source>
        <translation>MCU Series</translation>
    </message>
    <message>
        <source>MCU型号</source>
        <translation>MCU Model</translation>
    </message>
    <message>
        <source>确认选择</source>
        <translation>Confirm Selection</translation>
    </message>
    <message>
        <source>MCU属性</source>
        <translation>MCU property</translation>
    </message>
    <message>
        <source>值</source>
        <translation>value</translation>
    </message>
</context>
</TS>
