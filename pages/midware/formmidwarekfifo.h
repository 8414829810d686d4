#pragma once

// The KFIFO middleware page: the project's byte ring buffers, and for code generation their
// definitions, the init and example bodies and the FIFO objects of main.c.

#include "formmidwaretable.h"

#include "project/records.h"

#include <QList>
#include <QStringList>

class FormMidwareKfifo : public FormMidwareTable
{
    Q_OBJECT

public:
    explicit FormMidwareKfifo(QWidget *parent = nullptr);
    ~FormMidwareKfifo() override;

    void InitGPIOTree(QTreeWidget *tree) override;
    void SaveItemList(MidwareConfig &record) override;
    void LoadItemList(const MidwareConfig &record) override;
    // Name and size of a buffer row, among the other buffers and the RTOS tasks.
    ConfigRules::Refusal RefuseItemCell(int row, int column, const QString &text) const override;
    QStringList GenInitCode() override;
    // Prints what it got only while the RTT middleware is generated too.
    QStringList GenExampleCode() override;

    QList<FifoConfig> GetFifoList() const;
    // "struct kfifo g_<name>;" per FIFO, for main.c.
    QStringList GetFifoDefinitions() const;
    void AddFifoItem(const FifoConfig &fifo);

protected:
    QStringList TableHeaders() const override;
    QString AddItemText() const override;
    QString DeleteItemText() const override;
    void AddDefaultRow() override;
};
