#include "formmidwaretable.h"

#include "treestyle.h"

#include <QAbstractItemDelegate>
#include <QCursor>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <limits>

FormMidwareTable::FormMidwareTable(QWidget *parent)
    : FormMidwareCommon(parent)
{
}

FormMidwareTable::~FormMidwareTable() = default;

void FormMidwareTable::SetupTrees()
{
    FormMidwareCommon::SetupTrees();
    if (treeParam)
        treeParam->setColumnWidth(0, TableParamColumn0Width);
}

int FormMidwareTable::CellNumber(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    // A count beyond the record's int is no count the target could take either.
    return ok && value <= uint(std::numeric_limits<int>::max()) ? int(value) : 0;
}

void FormMidwareTable::SetUpTable(QTreeWidget *table, const QStringList &headers, const QList<int> &widths,
                                  QAbstractItemDelegate *delegate)
{
    treeGPIO = table;
    if (!table)
        return;
    // The common style also gives the table the custom context-menu policy the menu needs.
    InitTreeStyle(table, true);
    table->setColumnCount(headers.size());
    table->setHeaderLabels(headers);
    for (int column = 0; column < widths.size(); ++column)
        table->setColumnWidth(column, widths.at(column));
    table->setItemDelegate(delegate);
    connect(table, &QTreeWidget::itemDoubleClicked, this, &FormMidwareTable::treeDoubleClicked);
    connect(table, &QTreeWidget::customContextMenuRequested, this, &FormMidwareTable::treeContextMenuRequested);
}

void FormMidwareTable::AddTableRow(const QStringList &cells)
{
    if (!treeGPIO)
        return;
    auto *row = new QTreeWidgetItem(treeGPIO, cells);
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
}

void FormMidwareTable::ClearTable()
{
    if (treeGPIO)
        treeGPIO->clear();
}

QList<QTreeWidgetItem *> FormMidwareTable::TableRows() const
{
    QList<QTreeWidgetItem *> rows;
    if (!treeGPIO)
        return rows;
    for (int i = 0; i < treeGPIO->topLevelItemCount(); ++i)
        rows.append(treeGPIO->topLevelItem(i));
    return rows;
}

void FormMidwareTable::treeDoubleClicked(QTreeWidgetItem *item, int column)
{
    if (item && treeGPIO)
        treeGPIO->editItem(item, column);
}

void FormMidwareTable::treeContextMenuRequested(QPoint)
{
    if (!treeGPIO)
        return;
    QMenu menu(this);
    QAction *add = menu.addAction(AddItemText());
    QAction *remove = menu.addAction(DeleteItemText());
    QAction *chosen = menu.exec(QCursor::pos());
    if (chosen == add) {
        AddDefaultRow();
    } else if (chosen == remove) {
        qDeleteAll(treeGPIO->selectedItems());
    }
}
