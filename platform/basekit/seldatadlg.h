#pragma once

#include <QDialog>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

// Multi-selection list: one row per option, the option value in column 0 and its
// description in column 1. exec() gives 1 when accepted.
class SelDataDlg : public QDialog
{
    Q_OBJECT
public:
    explicit SelDataDlg(QWidget *parent = nullptr);

    // Each row is "value,description", split at its first comma only: descriptions may
    // hold commas. A row without a comma is a value with no description.
    void InitData(const QStringList &headers, const QStringList &rows);
    void InitData(const QString &valueHeader, const QString &descHeader, const QStringList &rows);
    // Checks the rows whose value is among values; others are unchecked.
    void InitSeled(const QStringList &values);
    // Values of the checked rows, in option order.
    QStringList GetSelIndex() const;

    QTreeWidget *List() const { return m_list; }

private:
    QTreeWidget *m_list;
    QTreeWidgetItem *m_pressedItem = nullptr;
    Qt::CheckState m_pressedState = Qt::Unchecked;
};
