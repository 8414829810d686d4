/*
 * Fits tree columns to their texts in one delayed pass. Model changes, showing the tree and
 * resizing its viewport all lead to Schedule, which queues a single Fit for the next turn of the
 * event loop. Fit resizes the columns, and the fitting flag tells its own resizes from the user's,
 * whose columns are left alone from then on. ContentWidth does the measuring for both Fit and
 * NeededWidth.
 */
#include "columnfit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

namespace {

// Cells of a column, children included, with their depth below the top level.
void ForEachCell(const QAbstractItemModel *model, const QModelIndex &parent, int column, int depth,
                 const std::function<void(const QModelIndex &, int)> &visit)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        visit(model->index(row, column, parent), depth);
        // Children hang under column 0 of a row, whichever column is being visited.
        const QModelIndex first = model->index(row, 0, parent);
        if (model->hasChildren(first))
            ForEachCell(model, first, column, depth + 1, visit);
    }
}

} // namespace

// The tree must have its model by now: the signals are taken from that model, and one set later is
// not followed.
ColumnFit::ColumnFit(QTreeView *tree)
    : QObject(tree)
    , tree(tree)
{
    // Fit gives the last column the spare room itself; the header's own stretching would override
    // its widths.
    tree->header()->setStretchLastSection(false);
    tree->installEventFilter(this);
    tree->viewport()->installEventFilter(this);
    QAbstractItemModel *model = tree->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFit::Schedule);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnFit::Schedule);
    connect(model, &QAbstractItemModel::modelReset, this, &ColumnFit::Schedule);
    connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFit::Schedule);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFit::Schedule);
    // Any resize outside a fitting section counts as the user's and takes the column out of
    // fitting.
    connect(tree->header(), &QHeaderView::sectionResized, this, [this](int column) {
        if (!fitting)
            userSized.insert(column);
    });
}

ColumnFit *ColumnFit::Attach(QTreeView *tree, const QList<int> &minimumWidths)
{
    if (!tree)
        return nullptr;
    // The fitter is the tree's direct child, so it is found again here and dies with the tree.
    ColumnFit *fit = tree->findChild<ColumnFit *>(QString(), Qt::FindDirectChildrenOnly);
    if (!fit)
        fit = new ColumnFit(tree);
    fit->minimum = minimumWidths;
    // setColumnWidth emits sectionResized; without the flag every column would be marked as sized
    // by the user.
    fit->fitting = true;
    for (int column = 0; column < minimumWidths.size(); ++column)
        tree->setColumnWidth(column, minimumWidths.at(column));
    fit->fitting = false;
    fit->Schedule();
    return fit;
}

int ColumnFit::ContentWidth(const QTreeView *tree, int column)
{
    QAbstractItemModel *model = tree->model();
    if (!model)
        return 0;
    int width = tree->header()->sectionSizeHint(column);
    // The leftmost column on screen also carries the indentation. With an indentation of 20 and a
    // decorated root, a cell of 60 at depth 1 needs 60 + 20 * 2 = 100.
    const bool first = tree->header()->visualIndex(column) == 0;
    ForEachCell(model, tree->rootIndex(), column, 0, [&](const QModelIndex &index, int depth) {
        int cell = tree->sizeHintForIndex(index).width();
        if (first)
            cell += tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0));
        width = qMax(width, cell);
    });
    // The cast passes a temporary: qMin takes references, and before C++17 binding one to MaxWidth
    // would need a definition outside the class.
    return qMin(width, int(MaxWidth));
}

int ColumnFit::NeededWidth(const QTreeView *tree)
{
    const ColumnFit *fit = tree->findChild<ColumnFit *>(QString(), Qt::FindDirectChildrenOnly);
    const QHeaderView *header = tree->header();
    // Room for the vertical scroll bar is always counted, shown or not.
    int width = 2 * tree->frameWidth() + tree->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        // Without a fitter, or past the end of the list, the minimum is 0.
        const int least = fit ? fit->minimum.value(column) : 0;
        width += fit && fit->userSized.contains(column) ? header->sectionSize(column)
                                                       : qMax(least, ContentWidth(tree, column));
    }
    return width;
}

void ColumnFit::Schedule()
{
    // Trees are filled row by row, and a page's hidden trees need no widths yet.
    if (pending || !tree->isVisible())
        return;
    pending = true;
    // A hundred rows inserted in a loop cause one Fit, after the loop has returned to the event
    // loop. Having this as the context drops the call if the fitter is gone by then.
    QTimer::singleShot(0, this, [this] {
        pending = false;
        Fit();
    });
}

void ColumnFit::Fit()
{
    QHeaderView *header = tree->header();
    const int count = header->count();
    if (count == 0)
        return;
    fitting = true;
    int last = -1;
    int used = 0;
    // Goes in screen order, since the column to stretch is the last visible one on screen, not the
    // one with the highest index.
    for (int visual = 0; visual < count; ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        // Adds the column before this one, whose width is final by now, so used never includes the
        // last column.
        if (last >= 0)
            used += header->sectionSize(last);
        last = column;
        if (userSized.contains(column))
            continue;
        header->resizeSection(column, qMax(minimum.value(column), ContentWidth(tree, column)));
    }
    if (last >= 0 && !userSized.contains(last)) {
        // With columns of 100, 150 and 80 in a viewport of 400, used is 250 and the last column
        // grows from 80 to 150. It never shrinks here: too little room leaves its fitted width.
        const int room = tree->viewport()->width() - used;
        header->resizeSection(last, qMax(header->sectionSize(last), room));
    }
    fitting = false;
}

bool ColumnFit::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == tree && event->type() == QEvent::Show)
        || (watched == tree->viewport() && event->type() == QEvent::Resize))
        Schedule();
    // The events are only watched; the tree still handles them.
    return QObject::eventFilter(watched, event);
}
