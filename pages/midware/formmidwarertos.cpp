/*
 * Keeps a list of FreeRTOS tasks in a table and turns it, with the chip and the page's parameters,
 * into C source text. The table's cells are the only store here: LoadItemList writes rows, Tasks
 * parses them afresh on each call, and saving, cell checks and the task code start from that
 * parse. InitGPIOTree has to run before rows are added, as the base drops rows while it has no
 * table. In the generated program the declarations must stand above the creation calls that use
 * them.
 */
#include "formmidwarertos.h"

#include "pages/framework/itemdelegates.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

constexpr int PrioColumnWidth = 130;
// Equal to the configMINIMAL_STACK_SIZE that GenConfigHeader writes as its own literal; a change
// to one does not reach the other.
constexpr int NewTaskStackWords = 64;

} // namespace

FormMidwareRtos::FormMidwareRtos(QWidget *parent)
    : FormMidwareTable(parent)
{
}

FormMidwareRtos::~FormMidwareRtos() = default;

QStringList FormMidwareRtos::GenInitCode()
{
    return {QString()};
}

QStringList FormMidwareRtos::GenExampleCode()
{
    return GenInitCode();
}

void FormMidwareRtos::InitGPIOTree(QTreeWidget *tree)
{
    // Owned by the tree through its parent, since a Qt view does not take ownership of its
    // delegate.
    auto *delegate = new TaskDelegate(tree);
    delegate->SetForm(this);
    SetUpTable(tree, {NameColumnWidth, PrioColumnWidth}, delegate);
}

QStringList FormMidwareRtos::TableHeaders() const
{
    return {tr("任务名称(右键菜单添加)"), tr("任务优先级"), tr("任务栈大小(WORD)")};
}

void FormMidwareRtos::SaveItemList(MidwareConfig &record)
{
    // Replaces the whole task list, so rows deleted from the table also vanish from the record.
    record.tasks = Tasks();
}

void FormMidwareRtos::LoadItemList(const MidwareConfig &record)
{
    // Without this a second load would append the record's tasks below the old rows.
    ClearTable();
    for (const TaskConfig &task : record.tasks)
        AddTaskRow(task);
}

// Entry i is the table's row i, which RefuseItemCell relies on when it uses a row as index. A
// number cell that cannot be read gives 0, so the result alone cannot tell a bad cell from a real
// 0.
QList<TaskConfig> FormMidwareRtos::Tasks() const
{
    QList<TaskConfig> tasks;
    for (const QTreeWidgetItem *row : TableRows())
        tasks.append(TaskConfig{row->text(0), CellNumber(row->text(1)), CellNumber(row->text(2))});
    return tasks;
}

void FormMidwareRtos::AddTaskRow(const TaskConfig &task)
{
    AddTableRow({task.name, QString::number(task.prio), QString::number(task.size)});
}

// The text is passed apart from the task list, because the table may still hold the cell's
// previous content; the row tells the name check which entry is being edited. A Refusal that tests
// true means the text is rejected.
ConfigRules::Refusal FormMidwareRtos::RefuseItemCell(int row, int column, const QString &text) const
{
    const QList<TaskConfig> tasks = Tasks();
    if (row < 0 || row >= tasks.size())
        return ConfigRules::Refusal();
    if (column == 0)
        return ConfigRules::CheckTaskName(text, row, tasks, SiblingItems(QStringLiteral("KFIFO")).fifos,
                                          ConfigRules::NameScopeOf(mcu));
    // Has to come before the conversions below: toLongLong gives 0 for text it cannot read, and
    // that 0 would be judged as if it had been typed.
    if (const ConfigRules::Refusal refusal = ConfigRules::CheckCountText(text))
        return refusal;
    // Converted to 64 bits so that a large number is judged at its own value: 3000000000 stays as
    // it is here, while CellNumber would make it 0. A column other than 0 and 1 is taken as the
    // stack size.
    return column == 1 ? ConfigRules::CheckTaskPriority(text.toLongLong()) : ConfigRules::CheckTaskStack(text.toLongLong());
}

QString FormMidwareRtos::AddItemText() const
{
    return tr("添加任务");
}

QString FormMidwareRtos::DeleteItemText() const
{
    return tr("删除任务");
}

void FormMidwareRtos::AddDefaultRow()
{
    // Numbered after the rows, but never a name or priority the generation would refuse: the
    // number moves on past a name already taken, the priority stops at the highest.
    QList<TaskConfig> tasks = Tasks();
    const QList<FifoConfig> fifos = SiblingItems(QStringLiteral("KFIFO")).fifos;
    const ConfigRules::NameScope scope = ConfigRules::NameScopeOf(mcu);
    const int n = tasks.size();
    // With 3 rows the new task gets priority 3, or the highest one if that is lower; later tasks
    // then share the top. FreeRTOS priorities end at configMAX_PRIORITIES - 1, and GenConfigHeader
    // writes that macro from the same constant. The entry goes into a local copy, so the table is
    // untouched until the name is settled.
    tasks.append(TaskConfig{QString(), qMin(n, ConfigRules::RtosMaxPriorities - 1), NewTaskStackWords});
    // Starts at the row count: with app_task0 and app_task2 left after a deletion, n is 2,
    // app_task2 is refused as taken and app_task3 is used. There is no upper limit; the first
    // accepted name ends the loop.
    for (int k = n;; ++k) {
        tasks.last().name = QStringLiteral("app_task%1").arg(k);
        if (!ConfigRules::CheckTaskName(tasks.last().name, n, tasks, fifos, scope))
            break;
    }
    AddTaskRow(tasks.last());
}

// The match is exact and case-sensitive, and an unknown or empty series counts as 4 bits. The
// value matters only where the chip header lacks __NVIC_PRIO_BITS, because the generated file
// prefers that macro.
int FormMidwareRtos::PrioBits(const QString &seriesName)
{
    static const QStringList threeBits{QStringLiteral("zqv3m73x"), QStringLiteral("zqv3m95x"), QStringLiteral("zqv3m60x")};
    return threeBits.contains(seriesName) ? 3 : 4;
}

// Fixed text that uses no page setting. It has to come first in the file, since the guard it opens
// must enclose all that GenConfigHeader adds.
QStringList FormMidwareRtos::GenConfigBanner() const
{
    return {
        QStringLiteral("/*"),
        QStringLiteral(" * FreeRTOS V202111.00"),
        QStringLiteral(" * Copyright (C) 2020 Amazon.com, Inc. or its affiliates.  All Rights Reserved."),
        QStringLiteral(" *"),
        QStringLiteral(" * Permission is hereby granted, free of charge, to any person obtaining a copy of"),
        QStringLiteral(" * this software and associated documentation files (the \"Software\"), to deal in"),
        QStringLiteral(" * the Software without restriction, including without limitation the rights to"),
        QStringLiteral(" * use, copy, modify, merge, publish, distribute, sublicense, and/or sell copies of"),
        QStringLiteral(" * the Software, and to permit persons to whom the Software is furnished to do so,"),
        QStringLiteral(" * subject to the following conditions:"),
        QStringLiteral(" *"),
        QStringLiteral(" * The above copyright notice and this permission notice shall be included in all"),
        QStringLiteral(" * copies or substantial portions of the Software."),
        QStringLiteral(" *"),
        QStringLiteral(" * THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR"),
        QStringLiteral(" * IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS"),
        QStringLiteral(" * FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR"),
        QStringLiteral(" * COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER"),
        QStringLiteral(" * IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN"),
        QStringLiteral(" * CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE."),
        QStringLiteral(" *"),
        QStringLiteral(" * http://www.FreeRTOS.org"),
        QStringLiteral(" * http://aws.amazon.com/freertos"),
        QStringLiteral(" *"),
        QStringLiteral(" * 1 tab == 4 spaces!"),
        QStringLiteral(" */"),
        QString(),
        QString(),
        QStringLiteral("#ifndef FREERTOS_CONFIG_H"),
        QStringLiteral("#define FREERTOS_CONFIG_H"),
        QString(),
    };
}

// The heap parameter counts units of 1024 bytes and is inserted as text: 10 gives ( 10 * 1024 ),
// or 10240 bytes. The system call limit is shifted into the top bits of an 8-bit priority field,
// so 5 becomes 5 << 4 = 0x50 with 4 priority bits and 5 << 5 = 0xA0 with 3.
QStringList FormMidwareRtos::GenConfigHeader() const
{
    // Both names stay empty without a chip, and an empty series makes PrioBits give 4.
    const QString header = mcu ? mcu->GetMcuHeaderFile() : QString();
    const QString series = mcu && mcu->series ? mcu->series->name : QString();
    // The __IASMARM__ guard keeps the C include and prototype away from the assembler. The SVC and
    // PendSV lines rename the port's handlers to the CMSIS names; doing the same for SysTick would
    // define SysTick_Handler twice, here and in GenSysTickHandler. That handler also needs
    // configUSE_TIMERS at 1, because FreeRTOS otherwise builds xTaskGetSchedulerState only when
    // INCLUDE_xTaskGetSchedulerState is set, and this text does not set it.
    return {
        QStringLiteral("/*-----------------------------------------------------------"),
        QStringLiteral(" * Application specific definitions."),
        QStringLiteral(" *"),
        QStringLiteral(" * These definitions should be adjusted for your particular hardware and"),
        QStringLiteral(" * application requirements."),
        QStringLiteral(" *"),
        QStringLiteral(" * THESE PARAMETERS ARE DESCRIBED WITHIN THE 'CONFIGURATION' SECTION OF THE"),
        QStringLiteral(" * FreeRTOS API DOCUMENTATION AVAILABLE ON THE FreeRTOS.org WEB SITE."),
        QStringLiteral(" *"),
        QStringLiteral(" * See http://www.freertos.org/a00110.html"),
        QStringLiteral(" *----------------------------------------------------------*/"),
        QStringLiteral("#if !defined(__IASMARM__)"),
        QStringLiteral("#include <stdint.h>"),
        QStringLiteral("#include <%1>").arg(header),
        QStringLiteral("uint32_t HAL_CLK_GetMcuFreq(void);"),
        QStringLiteral("#endif"),
        QString(),
        QStringLiteral("#define configUSE_PREEMPTION           1"),
        QStringLiteral("#define configUSE_IDLE_HOOK            0"),
        QStringLiteral("#define configUSE_TICK_HOOK            0"),
        QStringLiteral("#define configCPU_CLOCK_HZ             ( HAL_CLK_GetMcuFreq() )"),
        QStringLiteral("#define configTICK_RATE_HZ             ( ( TickType_t ) 1000 )"),
        QStringLiteral("#define configMAX_PRIORITIES           ( %1 )").arg(ConfigRules::RtosMaxPriorities),
        QStringLiteral("#define configMINIMAL_STACK_SIZE       ( ( unsigned short ) 64 )"),
        QStringLiteral("#define configTOTAL_HEAP_SIZE          ( ( size_t ) ( %1 * 1024 ) )").arg(GetParamValue(QStringLiteral("TOTAL_HEAP_SIZE"))),
        QStringLiteral("#define configMAX_TASK_NAME_LEN        ( 10 )"),
        QStringLiteral("#define configUSE_TRACE_FACILITY       1"),
        QStringLiteral("#define configUSE_16_BIT_TICKS         0"),
        QStringLiteral("#define configIDLE_SHOULD_YIELD        1"),
        QStringLiteral("#define configUSE_MUTEXES              1"),
        QStringLiteral("#define configQUEUE_REGISTRY_SIZE      8"),
        QStringLiteral("#define configCHECK_FOR_STACK_OVERFLOW 0"),
        QStringLiteral("#define configUSE_RECURSIVE_MUTEXES    1"),
        QStringLiteral("#define configUSE_MALLOC_FAILED_HOOK   0"),
        QStringLiteral("#define configUSE_APPLICATION_TASK_TAG 0"),
        QStringLiteral("#define configUSE_COUNTING_SEMAPHORES  1"),
        QStringLiteral("#define configGENERATE_RUN_TIME_STATS  0"),
        QString(),
        QStringLiteral("/* Co-routine definitions. */"),
        QStringLiteral("#define configUSE_CO_ROUTINES          0"),
        QStringLiteral("#define configMAX_CO_ROUTINE_PRIORITIES ( 2 )"),
        QString(),
        QStringLiteral("/* Software timer definitions. */"),
        QStringLiteral("#define configUSE_TIMERS               1"),
        QStringLiteral("#define configTIMER_TASK_PRIORITY      ( 2 )"),
        QStringLiteral("#define configTIMER_QUEUE_LENGTH       10"),
        QStringLiteral("#define configTIMER_TASK_STACK_DEPTH   ( configMINIMAL_STACK_SIZE * 2 )"),
        QString(),
        QStringLiteral("/* Set the following definitions to 1 to include the API function, or zero"),
        QStringLiteral("to exclude the API function. */"),
        QStringLiteral("#define INCLUDE_vTaskPrioritySet       1"),
        QStringLiteral("#define INCLUDE_uxTaskPriorityGet      1"),
        QStringLiteral("#define INCLUDE_vTaskDelete            1"),
        QStringLiteral("#define INCLUDE_vTaskCleanUpResources  1"),
        QStringLiteral("#define INCLUDE_vTaskSuspend           1"),
        QStringLiteral("#define INCLUDE_vTaskDelayUntil        1"),
        QStringLiteral("#define INCLUDE_vTaskDelay             1"),
        QString(),
        QString(),
        QStringLiteral("/* Cortex-M specific definitions. */"),
        QStringLiteral("#ifdef __NVIC_PRIO_BITS"),
        QStringLiteral("    /* __BVIC_PRIO_BITS will be specified when CMSIS is being used. */"),
        QStringLiteral("    #define configPRIO_BITS            __NVIC_PRIO_BITS"),
        QStringLiteral("#else"),
        QStringLiteral("    #define configPRIO_BITS            %1").arg(PrioBits(series)),
        QStringLiteral("#endif"),
        QString(),
        QStringLiteral("/* The lowest interrupt priority that can be used in a call to a \"set priority\""),
        QStringLiteral("function. */"),
        QStringLiteral("#define configLIBRARY_LOWEST_INTERRUPT_PRIORITY\t\t\t0xf"),
        QString(),
        QStringLiteral("/* The highest interrupt priority that can be used by any interrupt service"),
        QStringLiteral("routine that makes calls to interrupt safe FreeRTOS API functions.  DO NOT CALL"),
        QStringLiteral("INTERRUPT SAFE FREERTOS API FUNCTIONS FROM ANY INTERRUPT THAT HAS A HIGHER"),
        QStringLiteral("PRIORITY THAN THIS! (higher priorities are lower numeric values. */"),
        QStringLiteral("#define configLIBRARY_MAX_SYSCALL_INTERRUPT_PRIORITY\t5"),
        QString(),
        QStringLiteral("/* Interrupt priorities used by the kernel port layer itself.  These are generic"),
        QStringLiteral("to all Cortex-M ports, and do not rely on any particular library functions. */"),
        QStringLiteral("#define configKERNEL_INTERRUPT_PRIORITY \t\t( ( uint32_t ) configLIBRARY_LOWEST_INTERRUPT_PRIORITY << (8 - configPRIO_BITS) )"),
        QStringLiteral("/* !!!! configMAX_SYSCALL_INTERRUPT_PRIORITY must not be set to zero !!!!"),
        QStringLiteral("See http://www.FreeRTOS.org/RTOS-Cortex-M3-M4.html. */"),
        QStringLiteral("#define configMAX_SYSCALL_INTERRUPT_PRIORITY \t( configLIBRARY_MAX_SYSCALL_INTERRUPT_PRIORITY << (8 - configPRIO_BITS) )"),
        QStringLiteral("    "),
        QStringLiteral("/* Normal assert() semantics without relying on the provision of an assert.h"),
        QStringLiteral("header file. */"),
        QStringLiteral("#define configASSERT( x ) if( ( x ) == 0 ) { taskDISABLE_INTERRUPTS(); for( ;; ); }"),
        QStringLiteral("    "),
        QStringLiteral("/* Definitions that map the FreeRTOS port interrupt handlers to their CMSIS"),
        QStringLiteral("standard names. */"),
        QStringLiteral("#define vPortSVCHandler SVC_Handler"),
        QStringLiteral("#define xPortPendSVHandler PendSV_Handler"),
        // The tick goes through GenSysTickHandler, which waits for the scheduler.
        QStringLiteral("//#define xPortSysTickHandler SysTick_Handler"),
    };
}

// The kernel's task lists are not set up before the first task is created, so ticks that arrive
// before the start are dropped. A suspended scheduler differs from taskSCHEDULER_NOT_STARTED, so
// its ticks still get through and the kernel can count them.
QStringList FormMidwareRtos::GenSysTickHandler() const
{
    return {
        QStringLiteral("extern void xPortSysTickHandler(void);"),
        QString(),
        QStringLiteral("// systick中断服务函数,使用OS时用到"),
        QStringLiteral("void SysTick_Handler(void)"),
        QStringLiteral("{"),
        QStringLiteral("    if (xTaskGetSchedulerState() != taskSCHEDULER_NOT_STARTED)"),
        QStringLiteral("    {"),
        QStringLiteral("        xPortSysTickHandler();"),
        QStringLiteral("    }"),
        QStringLiteral("}"),
    };
}

// Each name becomes a C function name here and in GenTaskCreate, so it must be a valid, unique
// identifier. The handle is NULL until xTaskCreate fills it.
QStringList FormMidwareRtos::GenTaskDecls() const
{
    QStringList lines;
    for (const TaskConfig &task : Tasks()) {
        lines << QStringLiteral("/* %1 */").arg(task.name);
        lines << QStringLiteral("TaskHandle_t %1 = NULL;").arg(ConfigRules::TaskHandleName(task.name));
        lines << QStringLiteral("void %1(void *pvParameters);").arg(task.name);
        lines << QString();
    }
    return lines;
}

QStringList FormMidwareRtos::GenTaskCreate() const
{
    QStringList lines;
    for (const TaskConfig &task : Tasks()) {
        lines << QStringLiteral("    xTaskCreate(");
        lines << QStringLiteral("        (TaskFunction_t)%1,").arg(task.name);
        // The kernel keeps configMAX_TASK_NAME_LEN characters including the closing zero, here 10:
        // app_task0 fits with its 9, while app_task10 is stored as app_task1. The function and the
        // handle keep the full name.
        lines << QStringLiteral("        (const char *)\"%1\",").arg(task.name);
        // The depth counts stack words, not bytes: 64 is 256 bytes on a Cortex-M.
        lines << QStringLiteral("        (uint16_t)%1,").arg(task.size);
        lines << QStringLiteral("        (void *)NULL,");
        lines << QStringLiteral("        (UBaseType_t)%1,").arg(task.prio);
        // Built through TaskHandleName as in GenTaskDecls, so that both texts name the same
        // variable.
        lines << QStringLiteral("        (TaskHandle_t *)&%1").arg(ConfigRules::TaskHandleName(task.name));
        lines << QStringLiteral("    );");
    }
    // Comes after the creation calls, because vTaskStartScheduler does not normally return. It is
    // written even for an empty table.
    lines << QStringLiteral("    vTaskStartScheduler();");
    return lines;
}
