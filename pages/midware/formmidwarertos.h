#pragma once

// The RTOS middleware page: the project's task table, and for code generation the whole
// FreeRTOSConfig.h, the task declarations and creation block of main.c and the SysTick hook.

#include "formmidwaretable.h"

#include "project/records.h"

#include <QList>
#include <QStringList>

class FormMidwareRtos : public FormMidwareTable
{
    Q_OBJECT

public:
    explicit FormMidwareRtos(QWidget *parent = nullptr);
    ~FormMidwareRtos() override;

    // One empty line each: the kernel needs no init or example body of its own.
    QStringList GenInitCode() override;
    QStringList GenExampleCode() override;
    void InitGPIOTree(QTreeWidget *tree) override;
    void SaveItemList(MidwareConfig &record) override;
    void LoadItemList(const MidwareConfig &record) override;
    // Name, priority and stack size of a task row, among the other tasks and the KFIFO buffers.
    ConfigRules::Refusal RefuseItemCell(int row, int column, const QString &text) const override;

    // The table's rows in order; code generation refuses an enabled RTOS without tasks.
    QList<TaskConfig> Tasks() const;
    void AddTaskRow(const TaskConfig &task);

    // FreeRTOSConfig.h: the licence banner with the opening include guard, then the body;
    // the caller closes the guard.
    QStringList GenConfigBanner() const;
    QStringList GenConfigHeader() const;
    // For interrupt.c: forwards the tick to the kernel once the scheduler runs.
    QStringList GenSysTickHandler() const;
    // For main.c: per task its handle and prototype; then the creation calls and the start.
    QStringList GenTaskDecls() const;
    QStringList GenTaskCreate() const;

    // configPRIO_BITS of a series: 3 on the series with three priority bits, else 4.
    static int PrioBits(const QString &seriesName);

protected:
    QStringList TableHeaders() const override;
    QString AddItemText() const override;
    QString DeleteItemText() const override;
    void AddDefaultRow() override;
};
