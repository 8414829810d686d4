/*
 * Moves a stored record into a page in two separate steps: values are first written into the
 * tree's value column, then chosen rows are reported through OnParamChanged. Both reporting
 * functions share one loop and differ only in the name test they hand it.
 */
#include "recordload.h"

#include "pages/framework/formbase.h"

#include <QTreeWidget>

void LoadStoredValues(FormBase &page, const PageConfig &record)
{
    QTreeWidget *tree = page.treeParam;
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = tree->topLevelItem(i);
        const QString stored = FindParamValue(record, row->text(0));
        // An empty result leaves the row's present value standing.
        if (!stored.isEmpty())
            row->setText(2, stored);
    }
}

namespace {

template<typename Wanted>
void ReportRows(FormBase &page, Wanted wanted)
{
    // By index and re-read each time: a handler may write other rows' values.
    for (int i = 0; page.treeParam && i < page.treeParam->topLevelItemCount(); ++i) {
        // Column 2 is read at the moment of the report, so a value written by an earlier row's
        // handler is the one passed on.
        QTreeWidgetItem *row = page.treeParam->topLevelItem(i);
        if (wanted(row->text(0)))
            page.OnParamChanged(FormBase::RowParam(row), row->text(2));
    }
}

} // namespace

void ReportRowsExcept(FormBase &page, const QSet<QString> &skip)
{
    ReportRows(page, [&skip](const QString &name) { return !skip.contains(name); });
}

void ReportRowsNamed(FormBase &page, const QSet<QString> &names)
{
    ReportRows(page, [&names](const QString &name) { return names.contains(name); });
}
