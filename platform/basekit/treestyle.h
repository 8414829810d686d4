#pragma once

class QTreeView;

// The common look of the program's trees and tables. It also switches the tree to the
// custom context-menu policy, so owners receive customContextMenuRequested.
// grid draws cell borders between rows and columns.
void InitTreeStyle(QTreeView *tree, bool grid = true);

// The trees' look is drawn over the application's style: after the application changes its
// style (a theme), the trees follow it.
void FollowApplicationStyle();
