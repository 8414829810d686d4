#pragma once

// The keyboard way into a page tree's editors: the trees open their editors from clicks, so F2
// and Enter on the current row do what a click on its cell does.

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// Installs the keys on tree. open gets the current row and the column to edit: the current
// column when it is one of firstColumn to lastColumn, else firstColumn. While open runs, the
// tree is marked as edited from the keyboard (OpenedFromKeyboard).
void InstallEditKeys(QTreeWidget *tree, int firstColumn, int lastColumn,
                     const std::function<void(QTreeWidgetItem *, int)> &open);

// Whether the editor being made for tree was asked for by a key: its option list then waits for
// Alt+Down instead of dropping down at once, and the arrow keys step through the choices.
bool OpenedFromKeyboard(const QTreeWidget *tree);
