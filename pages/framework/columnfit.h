#pragma once

// Column widths of the page trees that follow their texts. Each column is as wide as its
// header and cells need, never narrower than the width it was given and, from its texts, never
// wider than MaxWidth: a longer text is elided, and the user can still drag the column wider.
// The last column also takes what room the view has left, as a stretched last column would,
// and a column the user resized keeps the user's width. The widths follow the texts while the
// tree is shown; a hidden tree is fitted when it is shown.

#include <QList>
#include <QObject>
#include <QSet>

class QTreeView;

class ColumnFit : public QObject
{
    Q_OBJECT

public:
    // The widest a column grows for its texts (README).
    static constexpr int MaxWidth = 400;

    // Gives the tree its fitter (once; a second call sets the minimum widths anew) and the
    // columns their minimum widths.
    static ColumnFit *Attach(QTreeView *tree, const QList<int> &minimumWidths);
    // The width a column's header and cells need, at most MaxWidth, hidden tree or not.
    static int ContentWidth(const QTreeView *tree, int column);
    // The width the whole tree needs to show its fitted columns without scrolling sideways.
    static int NeededWidth(const QTreeView *tree);

    void Fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ColumnFit(QTreeView *tree);
    void Schedule();

    QTreeView *tree;
    QList<int> minimum;
    QSet<int> userSized;
    bool fitting = false;
    bool pending = false;
};
