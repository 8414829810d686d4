#pragma once

// What the RTOS and KFIFO pages share: a parameter tree above a table of their own items
// (tasks, buffers), grown and shrunk through a right-click menu and edited cell by cell.

#include "pages/framework/formmidwarecommon.h"

#include <QList>
#include <QPoint>
#include <QStringList>

class QAbstractItemDelegate;
class QTreeWidget;
class QTreeWidgetItem;

class FormMidwareTable : public FormMidwareCommon
{
    Q_OBJECT

public:
    static constexpr int TableParamColumn0Width = 150;
    static constexpr int NameColumnWidth = 160;

    explicit FormMidwareTable(QWidget *parent = nullptr);
    ~FormMidwareTable() override;

    void SetupTrees() override;
    // The parameter rows and the table's headers in the current language.
    void ReloadParams() override;

    // A count cell: an unsigned decimal number, 0 for anything else.
    static int CellNumber(const QString &text);

public slots:
    void treeDoubleClicked(QTreeWidgetItem *item, int column);
    void treeContextMenuRequested(QPoint pos);

protected:
    // The table's headers, least widths (the columns then follow their texts) and cell editor.
    void SetUpTable(QTreeWidget *table, const QList<int> &widths, QAbstractItemDelegate *delegate);
    // One selectable, editable, enabled row of the texts.
    void AddTableRow(const QStringList &cells);
    void ClearTable();
    QList<QTreeWidgetItem *> TableRows() const;

    // The table's column headers, in the current language.
    virtual QStringList TableHeaders() const = 0;
    virtual QString AddItemText() const = 0;
    virtual QString DeleteItemText() const = 0;
    // The row the add entry appends; its name numbers it after the rows already there.
    virtual void AddDefaultRow() = 0;
};
