#include "treestyle.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTreeView>
#include <QWidget>

namespace {

// Cell borders drawn after each item's panel. One shared style object for every tree: a
// style sheet per tree would re-polish it and all its children, which the pages, creating
// dozens of trees at once, cannot afford.
class GridStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element != PE_PanelItemViewItem)
            return;
        painter->save();
        painter->setPen(option->palette.color(QPalette::Midlight).darker(115));
        painter->drawLine(option->rect.topRight(), option->rect.bottomRight());
        painter->drawLine(option->rect.bottomLeft(), option->rect.bottomRight());
        painter->restore();
    }
};

QPointer<GridStyle> &SharedGridStyleInstance()
{
    static QPointer<GridStyle> style;
    return style;
}

QStyle *SharedGridStyle()
{
    QPointer<GridStyle> &style = SharedGridStyleInstance();
    if (!style) {
        style = new GridStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

void FollowApplicationStyle()
{
    GridStyle *style = SharedGridStyleInstance();
    if (!style || !QApplication::style())
        return;
    // A proxy takes its base style once; a new one of the application's kind replaces it.
    if (QStyle *base = QStyleFactory::create(QApplication::style()->objectName()))
        style->setBaseStyle(base);
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->style() == style) {
            style->unpolish(widget);
            style->polish(widget);
            widget->update();
        }
    }
}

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
        tree->setStyle(SharedGridStyle());
}
