/*
 * Turns a zoom number and a rotation into the transform of a graphics view, and builds scenes.
 * Zooming and turning change the numbers, then setupMatrix rebuilds the whole matrix from them, so
 * repeated steps add no error to it. While fitting is set, a resize or turn goes through ApplyFit
 * instead, which derives the zoom from fitRect and the viewport. Zooming by hand and resetView
 * clear that flag but keep fitRect, so Refit can take it up again.
 */
#include "ioview.h"

#include <QBrush>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QPen>
#include <QTransform>
#include <QToolTip>
#include <QWheelEvent>
#include <QtMath>

#include <cmath>

IOScene::IOScene(QObject *parent)
    : QGraphicsScene(parent)
{
    pixmapItem = addPixmap(QPixmap());
    textItem = addText(QStringLiteral("ZQV3"), QFont(QStringLiteral("微软雅黑"), 7));
}

GraphicsView::GraphicsView(IOView *owner)
    : QGraphicsView(static_cast<QWidget *>(nullptr))
    , ioView(owner)
{
}

void GraphicsView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || !ioView) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // One step of 6 changes the scale by a factor of 2^(6/50), about 1.09.
    if (event->angleDelta().y() > 0)
        ioView->ZoomBy(6);
    else
        ioView->StepOut(6);
    event->accept();
}

void GraphicsView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if (ioView && ioView->fitting)
        ioView->ApplyFit();
}

IOView::IOView(const QString &name, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(name);
    graphicsView = new GraphicsView(this);
    graphicsView->setRenderHint(QPainter::Antialiasing, false);
    graphicsView->setDragMode(QGraphicsView::ScrollHandDrag);
    graphicsView->setInteractive(true);
    graphicsView->setOptimizationFlags(QGraphicsView::DontSavePainterState);
    graphicsView->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    graphicsView->setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view was built without a parent; adding it to the layout makes this frame its owner.
    layout->addWidget(graphicsView, 0, 0);
    setupMatrix();
}

// Exponential, so equal steps look equally large at any zoom: 300 gives 2, 200 gives 0.5 and
// MinZoom 100 gives 1/8.
qreal IOView::ZoomScale(qreal zoom)
{
    return qPow(qreal(2), (zoom - DefaultZoom) / qreal(50));
}

void IOView::Rotate(qreal degrees)
{
    rotation += degrees;
    if (rotation == 360 || rotation == -360)
        rotation = 0;
    // A quarter turn swaps the sides of the fitted rectangle, so its zoom has to be worked out
    // again.
    if (fitting)
        ApplyFit();
    else
        setupMatrix();
}

void IOView::StepOut(qreal level)
{
    if (zoom > MinZoom) {
        fitting = false;
        zoom -= level;
        setupMatrix();
        return;
    }
    // A box would stop every further turn of the wheel; a tip says it and goes by itself.
    QToolTip::showText(graphicsView->viewport()->mapToGlobal(graphicsView->viewport()->rect().center()),
                       tr("图层已缩放至最小"), graphicsView->viewport());
}

void IOView::ZoomBy(qreal level)
{
    // Must be cleared, or the next resize would replace the user's zoom with the fitted one.
    fitting = false;
    zoom += level;
    setupMatrix();
}

// Inverse of ZoomScale. A 400 x 200 rect turned by 90 in an 800 x 800 viewport counts as 200 x
// 400, so the scale is min(4, 2) = 2 and the zoom 250 + 50 * 1 = 300. Empty sizes give
// DefaultZoom, which keeps the division and the logarithm defined.
qreal IOView::FitZoom(const QSizeF &rect, const QSizeF &viewport, qreal rotation)
{
    const bool across = qRound(qAbs(rotation)) % 180 == 90;
    const qreal w = across ? rect.height() : rect.width();
    const qreal h = across ? rect.width() : rect.height();
    if (w <= 0 || h <= 0 || viewport.width() <= 0 || viewport.height() <= 0)
        return DefaultZoom;
    const qreal scale = qMin(viewport.width() / w, viewport.height() / h);
    return qMax(MinZoom, DefaultZoom + 50 * std::log2(scale));
}

void IOView::FitRect(const QRectF &rect)
{
    fitRect = rect;
    fitting = true;
    ApplyFit();
}

void IOView::Refit()
{
    if (fitRect.isEmpty())
        return;
    fitting = true;
    ApplyFit();
}

void IOView::ApplyFit()
{
    if (fitRect.isEmpty())
        return;
    // A little room around the package, so that the outermost labels do not touch the frame.
    constexpr qreal kMargin = 8;
    const QSize room = graphicsView->viewport()->size();
    // A viewport no larger than both margins leaves no room, and FitZoom then answers DefaultZoom.
    zoom = FitZoom(fitRect.size(), QSizeF(room.width() - 2 * kMargin, room.height() - 2 * kMargin), rotation);
    setupMatrix();
    // Centred last, because the scroll position depends on the transform just set.
    graphicsView->centerOn(fitRect.center());
}

void IOView::zoomIn(int level)
{
    ZoomBy(level);
}

void IOView::zoomIn()
{
    zoomIn(1);
}

void IOView::zoomOut(int level)
{
    StepOut(level);
}

void IOView::zoomOut()
{
    zoomOut(1);
}

void IOView::resetView()
{
    fitting = false;
    zoom = DefaultZoom;
    QTransform matrix;
    // Rotation alone is enough, since DefaultZoom means scale 1; the current turn survives the
    // reset.
    matrix.rotate(rotation);
    graphicsView->setTransform(matrix);
    graphicsView->ensureVisible(QRectF(0, 0, 0, 0), 50, 50);
}

void IOView::setResetButtonEnabled() {}

void IOView::setupMatrix()
{
    const qreal scale = ZoomScale(zoom);
    QTransform matrix;
    matrix.scale(scale, scale);
    matrix.rotate(rotation);
    graphicsView->setTransform(matrix);
}

void IOView::togglePointerMode() {}
void IOView::toggleOpenGL() {}
void IOView::toggleAntialiasing() {}
void IOView::print() {}
void IOView::rotateLeft() {}
void IOView::rotateRight() {}

ParamScene::ParamScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

void ParamScene::InitScene() {}

CLUParamScene::CLUParamScene()
{
    // The base constructor does not call InitScene, so the items are created here, once; another
    // call would add a second set.
    InitScene();
}

void CLUParamScene::InitScene()
{
    svgItem = new QGraphicsSvgItem(QStringLiteral(":/images/clu_bg.svg"));
    addItem(svgItem);
    const QPen pen(QColor(Qt::gray));
    const QBrush brush(QColor(176, 226, 255), Qt::SolidPattern);
    rect1 = addRect(QRectF(25, 44, 21, 15), pen, brush);
    rect1->setFlag(QGraphicsItem::ItemIsSelectable);
    rect2 = addRect(QRectF(25, 196, 21, 15), pen, brush);
    rect2->setFlag(QGraphicsItem::ItemIsSelectable);
}
