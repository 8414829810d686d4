#include "ioview.h"

#include "pages/framework/prompt.h"

#include <QBrush>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QPen>
#include <QTransform>
#include <QWheelEvent>
#include <QtMath>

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
    if (event->angleDelta().y() > 0) {
        ioView->zoom += 6;
        ioView->setupMatrix();
    } else {
        ioView->StepOut(6);
    }
    event->accept();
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
    layout->addWidget(graphicsView, 0, 0);
    setupMatrix();
}

qreal IOView::ZoomScale(qreal zoom)
{
    return qPow(qreal(2), (zoom - DefaultZoom) / qreal(50));
}

void IOView::Rotate(qreal degrees)
{
    rotation += degrees;
    if (rotation == 360 || rotation == -360)
        rotation = 0;
    setupMatrix();
}

void IOView::StepOut(qreal level)
{
    if (zoom > MinZoom) {
        zoom -= level;
        setupMatrix();
        return;
    }
    Prompt::Information(this, tr("提示"), tr("图层已缩放至最小"));
}

void IOView::zoomIn(int level)
{
    zoom += level;
    setupMatrix();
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
    zoom = DefaultZoom;
    QTransform matrix;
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
