<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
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
    <message>
        <source>用户代码块 %1 (%2) 已不再生成，原文件已备份为: %3</source>
        <translation>User code blocks %1 (%2) are no longer generated; the previous file is kept as %3</translation>
    </message>
    <message>
        <source>文件 %1 与模板不同，已被替换，原文件已备份为: %2</source>
        <translation>%1 differed from its template and was replaced; the previous file is kept as %2</translation>
    </message>
</context>
<context>
    <name>GenerationRun</name>
    <message>
        <source>无法写入生成文件: %1</source>
        <translation>Cannot write a generated file: %1</translation>
    </message>
    <message>
        <source>复制文件失败: %1</source>
        <translation>Copying a file failed: %1</translation>
    </message>
    <message>
        <source>工程文件未能更新: %1</source>
        <translation>The IDE project file was not updated: %1</translation>
    </message>
    <message>
        <source>工程模板不完整，缺少: %1</source>
        <translation>The project template is incomplete; missing: %1</translation>
    </message>
    <message>
        <source>目标文件或目录不可写: %1</source>
        <translation>A file or folder of the project cannot be written: %1</translation>
    </message>
</context>
</TS>
