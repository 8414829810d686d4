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
        // A style sheet on items takes over their whole painting, so selection and hover are
        // restated from the palette.
        tree->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid palette(midlight);"
                                           " border-bottom: 1px solid palette(midlight); padding: 2px; }"
                                           "QTreeView::item:selected { background: palette(highlight);"
                                           " color: palette(highlighted-text); }"));
}
