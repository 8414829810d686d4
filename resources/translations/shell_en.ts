<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>MainWindow</name>
    <message>
        <source>找不到使用说明：</source>
        <translation>The user manual is missing: </translation>
    </message>
    <message>
        <source>无法打开使用说明：</source>
        <translation>The user manual cannot be opened: </translation>
    </message>
    <message>
        <source>退出前保存工程失败：
%1

不保存就退出吗？</source>
        <translation>Saving the project before exit failed:
%1

Quit without saving?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>使用说明</source>
        <translation>User Manual</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>主题色</source>
        <translation>Theme Color</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>置顶</source>
        <translation>Pin on Top</translation>
    </message>
    <message>
        <source>置顶本窗口</source>
        <translation>Pin this window on top</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>查找</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>全局查找</source>
        <translation>Find in All</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>环境设置</source>
        <translation>Environment Settings</translation>
    </message>
    <message>
        <source>构建</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>重新构建</source>
        <translation>Rebuild</translation>
    </message>
    <message>
        <source>程序下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>外设全选-测试用</source>
        <translation>Select all peripherals - for testing</translation>
    </message>
    <message>
        <source>scope调试</source>
        <translation>Scope Debug</translation>
    </message>
    <message>
        <source>新建或打开Vizmora调试工程</source>
        <translation>Create or open Vizmora debug project</translation>
    </message>
    <message>
        <source>语言/Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <translation>Alt+Left</translation>
    </message>
    <message>
        <source>Alt+Right</source>
        <translation>Alt+Right</translation>
    </message>
    <message>
        <source>Alt+←</source>
        <translation>Alt+←</translation>
    </message>
    <message>
        <source>Alt+→</source>
        <translation>Alt+→</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Ctrl+Shift+F</source>
        <translation>Ctrl+Shift+F</translation>
    </message>
    <message>
        <source>Ctrl+/</source>
        <translation>Ctrl+/</translation>
    </message>
    <message>
        <source>F7</source>
        <translation>F7</translation>
    </message>
    <message>
        <source>Ctrl+F7</source>
        <translation>Ctrl+F7</translation>
    </message>
    <message>
        <source>F8</source>
        <translation>F8</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>新建配置文件-选择存储路径</source>
        <translation>New configuration file - choose where to save</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>上次启动时自动加载最近工程未能完成，本次不再自动加载：
%1
该工程仍在最近工程列表中。</source>
        <translation>The last start did not finish opening the most recent project, so this start does not open it:
%1
The project stays in the list of recent projects.</translation>
    </message>
    <message>
        <source>MCU型号已选择: %1</source>
        <translation>MCU model selected: %1</translation>
    </message>
    <message>
        <source>新建配置失败-</source>
        <translation>Failed to create configuration - </translation>
    </message>
    <message>
        <source>取消置顶</source>
        <translation>Unpin</translation>
    </message>
</context>
<context>
    <name>FormGenerate</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>生成工程</source>
        <translation>Generate Project</translation>
    </message>
    <message>
        <source>工程名称</source>
        <translation>Project Name</translation>
    </message>
    <message>
        <source>工程目录</source>
        <translation>Project Directory</translation>
    </message>
    <message>
        <source>库函数文件选项</source>
        <translation>Library File Options</translation>
    </message>
    <message>
        <source>复制库函数文件</source>
        <translation>Copy library files</translation>
    </message>
    <message>
        <source>工程文件选项</source>
        <translation>Project File Options</translation>
    </message>
    <message>
        <source>复制工程文件模板</source>
        <translation>Copy project template</translation>
    </message>
    <message>
        <source>其他功能选项</source>
        <translation>Other Options</translation>
    </message>
    <message>
        <source>生成调用Example</source>
        <translation>Generate Example calls</translation>
    </message>
    <message>
        <source>兼容电机控制新平台</source>
        <translation>Compatible with new motor-control platform</translation>
    </message>
    <message>
        <source>文件生成选项</source>
        <translation>File Generation Options</translation>
    </message>
    <message>
        <source>为每个外设配置生成独立的.h/.c文件</source>
        <translation>Generate independent .h/.c files for each peripheral</translation>
    </message>
    <message>
        <source>重新生成文件时，备份已生成文件</source>
        <translation>Backup generated files on regeneration</translation>
    </message>
    <message>
        <source>生成文件时保留用户代码</source>
        <translation>Preserve user code when generating</translation>
    </message>
    <message>
        <source>删除不再生成的无用文件</source>
        <translation>Delete obsolete generated files</translation>
    </message>
    <message>
        <source>生成代码</source>
        <translation>Generate Code</translation>
    </message>
    <message>
        <source>编辑代码</source>
        <translation>Edit Code</translation>
    </message>
    <message>
        <source>打开目录</source>
        <translation>Open Directory</translation>
    </message>
</context>
</TS>
