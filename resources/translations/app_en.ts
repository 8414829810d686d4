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
    <message>
        <source>是否保存对 %1 的更改？</source>
        <translation>Save changes to %1?</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>外设配置</source>
        <translation>Peripheral Configuration</translation>
    </message>
    <message>
        <source>代码生成</source>
        <translation>Code Generation</translation>
    </message>
    <message>
        <source>代码编辑</source>
        <translation>Code Editing</translation>
    </message>
    <message>
        <source>已选择MCU: </source>
        <translation>Selected MCU: </translation>
    </message>
    <message>
        <source>已选择MCU: 无</source>
        <translation>Selected MCU: none</translation>
    </message>
    <message>
        <source>打开项目配置文件失败！</source>
        <translation>Failed to open the project file!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>配置加载失败，是否从最近工程中删除?</source>
        <translation>Failed to load the configuration. Remove it from the recent projects?</translation>
    </message>
    <message>
        <source>打开配置文件</source>
        <translation>Open Configuration File</translation>
    </message>
    <message>
        <source>确认退出程序?</source>
        <translation>Exit the program?</translation>
    </message>
</context>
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
    <message>
        <source>选择MCU型号-开始项目</source>
        <translation>Choose the MCU - Start a Project</translation>
    </message>
    <message>
        <source>Tempreture</source>
        <translation>Temperature</translation>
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
</TS>
