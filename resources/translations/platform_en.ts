<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CTranslations</name>
    <message>
        <source>语言选择</source>
        <translation>Language</translation>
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
    <name>FormEdit</name>
    <message>
        <source>保存文件失败: %1
%2</source>
        <translation>Failed to save the file: %1
%2</translation>
    </message>
    <message>
        <source>工程文件</source>
        <translation>Project files</translation>
    </message>
    <message>
        <source>查找内容</source>
        <translation>Text to find</translation>
    </message>
    <message>
        <source>查找下一个</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>查找上一个</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <source>查找全部</source>
        <translation>Find all</translation>
    </message>
    <message>
        <source>查找:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>查找结果</source>
        <translation>Find results</translation>
    </message>
    <message>
        <source>查找结果 (%1)</source>
        <translation>Find results (%1)</translation>
    </message>
    <message>
        <source>文件不存在: %1</source>
        <translation>The file does not exist: %1</translation>
    </message>
    <message>
        <source>不是可编辑的文本文件: %1</source>
        <translation>Not an editable text file: %1</translation>
    </message>
    <message>
        <source>打开文件失败: %1
%2</source>
        <translation>Failed to open the file: %1
%2</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>文件已修改，是否保存?
%1</source>
        <translation>The file was modified. Save it?
%1</translation>
    </message>
    <message>
        <source>保存文件失败: %1 (%2)</source>
        <translation>Failed to save the file: %1 (%2)</translation>
    </message>
    <message>
        <source>已从头开始</source>
        <translation>Wrapped around</translation>
    </message>
    <message>
        <source>未找到</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>编辑器未初始化配置。</source>
        <translation>The editor has no settings record.</translation>
    </message>
    <message>
        <source>环境设置</source>
        <translation>Environment settings</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>下载前整片擦除</source>
        <translation>Erase the whole chip before download</translation>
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
        <source>调试接口:</source>
        <translation>Debug interface:</translation>
    </message>
    <message>
        <source>接口时钟:</source>
        <translation>Interface clock:</translation>
    </message>
    <message>
        <source>正在编译，请等待当前编译结束。</source>
        <translation>A build is running; wait for it to finish.</translation>
    </message>
    <message>
        <source>没有打开的工程，请先生成代码。</source>
        <translation>No project is open; generate the code first.</translation>
    </message>
    <message>
        <source>%1 工程请在对应的 IDE 中编译，这里只能编译 gcc (makefile) 工程。</source>
        <translation>Build %1 projects in their own IDE; only gcc (makefile) projects are built here.</translation>
    </message>
    <message>
        <source>找不到 makefile: %1</source>
        <translation>No makefile found: %1</translation>
    </message>
    <message>
        <source>无法启动 make: %1</source>
        <translation>Cannot start make: %1</translation>
    </message>
    <message>
        <source>编译完成。</source>
        <translation>Build finished.</translation>
    </message>
    <message>
        <source>编译失败 (退出码 %1)。</source>
        <translation>Build failed (exit code %1).</translation>
    </message>
    <message>
        <source>未配置调试探针工具，无法下载程序。</source>
        <translation>No debug probe tool is configured; cannot download the program.</translation>
    </message>
    <message>
        <source>未配置调试探针工具，无法使用示波器。</source>
        <translation>No debug probe tool is configured; cannot use the scope.</translation>
    </message>
    <message>
        <source>文件已在外部修改，保存将覆盖外部的修改: %1</source>
        <translation>The file was changed outside; saving will overwrite that change: %1</translation>
    </message>
    <message>
        <source>文件已在外部修改，已重新载入: %1</source>
        <translation>The file was changed outside and has been reloaded: %1</translation>
    </message>
    <message>
        <source>重新载入文件失败: %1 (%2)</source>
        <translation>Failed to reload the file: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>SelDataDlg</name>
    <message>
        <source>选择</source>
        <translation>Select</translation>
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
    <name>skindlg</name>
    <message>
        <source>主题设置</source>
        <translation>Theme</translation>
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
        <source>选择界面主题:</source>
        <translation>Choose the interface theme:</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>浅色</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>深色</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>字体设置</source>
        <translation>Font</translation>
    </message>
</context>
</TS>
