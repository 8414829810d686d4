#include "recordload.h"

#include "pages/framework/formbase.h"

#include <QTreeWidget>

void LoadStoredValues(FormBase &page, const PageConfig &record)
{
    QTreeWidget *tree = page.treeParam;
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = tree->topLevelItem(i);
        const QString stored = FindParamValue(record, row->text(0));
        if (!stored.isEmpty())
            row->setText(2, stored);
    }
}

void ReportRowsExcept(FormBase &page, const QSet<QString> &skip)
{
    // By index and re-read each time: a handler may write other rows' values.
    for (int i = 0; page.treeParam && i < page.treeParam->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = page.treeParam->topLevelItem(i);
        if (!skip.contains(row->text(0)))
            page.OnParamChanged(FormBase::RowParam(row), row->text(2));
    }
}
