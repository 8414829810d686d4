#include "treestyle.h"

#include <QHeaderView>
#include <QTreeView>

void InitTreeStyle(QTreeView *tree, bool grid)
{
    if (!tree)
        return;
    tree->setAlternatingRowColors(true);
    tree->setUniformRowHeights(true);
    tree->setAnimated(false);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->header()->setStretchLastSection(true);
    tree->header()->setDefaultAlignment(Qt::AlignCenter);
    if (grid)
        tree->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d8d8d8;"
                                           " border-bottom: 1px solid #d8d8d8; padding: 2px; }"));
}
