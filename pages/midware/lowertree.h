#pragma once

// The lower tree of a middleware page that has nothing to list there (platform, RTT): kept as
// the page's second tree, with no columns, so it shows nothing and no language change
// relabels it.

#include "pages/framework/formbase.h"

#include <QTreeWidget>

inline void KeepEmptyLowerTree(FormBase *page, QTreeWidget *tree)
{
    page->treeGPIO = tree;
    if (tree)
        tree->setColumnCount(0);
}
