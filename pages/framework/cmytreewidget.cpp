/*
 * Passes the base class a copy of the row's options, the originals being const, with the rectangle
 * moved right.
 */
#include "cmytreewidget.h"

CMyTreeWidget::CMyTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
}

CMyTreeWidget::~CMyTreeWidget() = default;

void CMyTreeWidget::drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const
{
    QStyleOptionViewItem shifted(options);
    shifted.rect.translate(200, 0);
    QTreeWidget::drawRow(painter, shifted, index);
}
