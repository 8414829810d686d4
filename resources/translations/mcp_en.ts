<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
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
    <message>
        <source>MCP设置</source>
        <translation>MCP Settings</translation>
    </message>
    <message>
        <source>已启动</source>
        <translation>Running</translation>
    </message>
</context>
</TS>
