#pragma once

// The tree of the pin page's lists and of the common page forms. Rows are painted 200 pixels
// to the right of where the view puts them.

#include <QTreeWidget>

class CMyTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CMyTreeWidget(QWidget *parent = nullptr);
    ~CMyTreeWidget() override;

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const override;
};
