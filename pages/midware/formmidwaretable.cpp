/*
 * Runs an editable table of items for the pages derived from it, which supply the headers, the
 * menu texts and the default row. A derived page hands its tree to SetUpTable, which stores it in
 * treeGPIO and connects the mouse signals to the slots here. Until then treeGPIO may be null, and
 * the row helpers do nothing or return an empty list.
 */
#include "formmidwaretable.h"

#include "pages/framework/columnfit.h"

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
        ColumnFit::Attach(treeParam, {TableParamColumn0Width, ParamColumn1Width});
}

void FormMidwareTable::ReloadParams()
{
    FormMidwareCommon::ReloadParams();
    if (treeGPIO)
        treeGPIO->setHeaderLabels(TableHeaders());
}

// "64" gives 64, while "", "-1", "0x10" and "2147483648" all give 0.
int FormMidwareTable::CellNumber(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    // A count beyond the record's int is no count the target could take either.
    return ok && value <= uint(std::numeric_limits<int>::max()) ? int(value) : 0;
}

void FormMidwareTable::SetUpTable(QTreeWidget *table, const QList<int> &widths, QAbstractItemDelegate *delegate)
{
    // Call this once per table: a second call would connect the slots again, and one right click
    // would then open the menu twice.
    treeGPIO = table;
    if (!table)
        return;
    // The common style also gives the table the custom context-menu policy the menu needs.
    InitTreeStyle(table, true);
    const QStringList headers = TableHeaders();
    table->setColumnCount(headers.size());
    table->setHeaderLabels(headers);
    ColumnFit::Attach(table, widths);
    table->setItemDelegate(delegate);
    connect(table, &QTreeWidget::itemDoubleClicked, this, &FormMidwareTable::treeDoubleClicked);
    connect(table, &QTreeWidget::customContextMenuRequested, this, &FormMidwareTable::treeContextMenuRequested);
}

void FormMidwareTable::AddTableRow(const QStringList &cells)
{
    if (!treeGPIO)
        return;
    auto *row = new QTreeWidgetItem(treeGPIO, cells);
    // Replaces Qt's default flags: editing is added, which editItem needs, and dragging and
    // dropping are left out.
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
    // Blocks until the menu closes and returns null when it is dismissed, which matches neither
    // entry.
    QAction *chosen = menu.exec(QCursor::pos());
    if (chosen == add) {
        AddDefaultRow();
    } else if (chosen == remove) {
        // Acts on the selection, not on the row under the cursor. Deleting an item also takes it
        // out of the tree, and selectedItems returns a separate list, so the walk is not
        // disturbed.
        qDeleteAll(treeGPIO->selectedItems());
    }
}
