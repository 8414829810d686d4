<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>配置保存</source>
        <translation>Save config</translation>
    </message>
    <message>
        <source>配置保存成功-</source>
        <translation>Config saved successfully -</translation>
    </message>
    <message>
        <source>配置保存失败-</source>
        <translation>Failed to save config -</translation>
    </message>
    <message>
        <source>配置加载失败!</source>
        <translation>Failed to load configuration!</translation>
    </message>
</context>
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
<context>
    <name>FormHome</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>已创建的项目</source>
        <translation>Created Projects</translation>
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
    <message>
        <source>项目</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>最后修改时间</source>
        <translation>Last modified</translation>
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
<context>
    <name>AppsetDlg</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>界面设置</source>
        <translation>UI Settings</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>选择字体</source>
        <translation>Choose Font</translation>
    </message>
    <message>
        <source>主题色</source>
        <translation>Theme Color</translation>
    </message>
    <message>
        <source>选择主题色</source>
        <translation>Choose Theme Color</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MCPSetDlg</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>MCP服务配置</source>
        <translation>MCP Service Config</translation>
    </message>
    <message>
        <source>MCP使能</source>
        <translation>MCP Enable</translation>
    </message>
    <message>
        <source>启用MCP服务</source>
        <translation>Enable MCP service</translation>
    </message>
    <message>
        <source>监听端口</source>
        <translation>Listen Port</translation>
    </message>
    <message>
        <source>当前状态</source>
        <translation>Current Status</translation>
    </message>
    <message>
        <source>未启动</source>
        <translation>Not started</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
