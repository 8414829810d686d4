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
    <message>
        <source>选择工程存放目录</source>
        <translation>Choose the Project Directory</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>工程名称为空!</source>
        <translation>The project name is empty!</translation>
    </message>
    <message>
        <source>工程目录不存在，请先生成工程代码!</source>
        <translation>The project directory does not exist; generate the code first!</translation>
    </message>
    <message>
        <source>文件夹已存在，是否继续生成？</source>
        <translation>The folder exists already. Generate into it?</translation>
    </message>
    <message>
        <source>正在生成代码工程...</source>
        <translation>Generating the code project...</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>代码生成已完成: </source>
        <translation> code generated: </translation>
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
        <source>无法读取已有文件中的用户代码: %1</source>
        <translation>The user code of an existing file cannot be read: %1</translation>
    </message>
    <message>
        <source>目标文件或目录不可写: %1</source>
        <translation>A file or folder of the project cannot be written: %1</translation>
    </message>
    <message>
        <source>请输入工程名称!</source>
        <translation>Enter a project name!</translation>
    </message>
    <message>
        <source>请选择工程存放路径!</source>
        <translation>Choose where to store the project!</translation>
    </message>
    <message>
        <source>工程名称不能包含路径分隔符或特殊字符!</source>
        <translation>The project name must not contain path separators or special characters!</translation>
    </message>
    <message>
        <source>工程目录不能是根目录或用户主目录: %1</source>
        <translation>The project directory must not be the root or your home folder: %1</translation>
    </message>
    <message>
        <source>请先选择MCU!</source>
        <translation>Choose an MCU first!</translation>
    </message>
    <message>
        <source>RTOS已启用但任务列表为空，请先创建任务!</source>
        <translation>The RTOS is enabled but has no tasks; create a task first!</translation>
    </message>
    <message>
        <source>目标目录已存在: %1；如需覆盖请传 force=true</source>
        <translation>The target directory exists: %1; pass force=true to write over it</translation>
    </message>
    <message>
        <source>代码生成正在进行中!</source>
        <translation>Code generation is already running!</translation>
    </message>
    <message>
        <source>无法创建工程目录: %1</source>
        <translation>Cannot create the project directory: %1</translation>
    </message>
    <message>
        <source>工程模板未找到，请检查程序依赖文件是否完整!</source>
        <translation>The project template is missing; check that the program is installed completely!</translation>
    </message>
    <message>
        <source>正在生成hardware_init.h文件...</source>
        <translation>Generating hardware_init.h...</translation>
    </message>
    <message>
        <source>正在生成正在生成hardware_init.c文件...</source>
        <translation>Generating hardware_init.c...</translation>
    </message>
    <message>
        <source>正在生成example.h文件...</source>
        <translation>Generating example.h...</translation>
    </message>
    <message>
        <source>正在生成example.c文件...</source>
        <translation>Generating example.c...</translation>
    </message>
    <message>
        <source>正在生成rtt_debug.h文件...</source>
        <translation>Generating rtt_debug.h...</translation>
    </message>
    <message>
        <source>正在生成kfifo.h文件...</source>
        <translation>Generating kfifo.h...</translation>
    </message>
    <message>
        <source>正在生成FreeRTOSConfig.h文件...</source>
        <translation>Generating FreeRTOSConfig.h...</translation>
    </message>
    <message>
        <source>正在生成platform_config.h文件...</source>
        <translation>Generating platform_config.h...</translation>
    </message>
    <message>
        <source>正在生成interrupt.c文件...</source>
        <translation>Generating interrupt.c...</translation>
    </message>
    <message>
        <source>正在生成main.c文件...</source>
        <translation>Generating main.c...</translation>
    </message>
    <message>
        <source>正在准备工程文件...</source>
        <translation>Preparing the project files...</translation>
    </message>
</context>
</TS>
