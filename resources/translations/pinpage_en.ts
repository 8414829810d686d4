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
