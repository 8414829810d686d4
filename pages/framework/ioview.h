#pragma once

// The package scene and the zoomable, rotatable view that shows it, plus the second scene of
// the pin page's hidden view.

#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsView>

class IOView;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsSvgItem;
class QGraphicsTextItem;

// The package picture and its caption; the pin page adds the pins as proxy widgets.
class IOScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit IOScene(QObject *parent = nullptr);

    QGraphicsPixmapItem *PixmapItem() const { return pixmapItem; }
    QGraphicsTextItem *TextItem() const { return textItem; }

    QGraphicsPixmapItem *pixmapItem = nullptr;
    QGraphicsTextItem *textItem = nullptr;
};

// Ctrl+wheel zooms the owning IOView; a plain wheel scrolls.
class GraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit GraphicsView(IOView *owner);

    IOView *ioView = nullptr;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

// zoom 250 is 1:1; every 50 doubles or halves the scale. Zooming out stops at 100.
class IOView : public QFrame
{
    Q_OBJECT

public:
    static constexpr qreal DefaultZoom = 250;
    static constexpr qreal MinZoom = 100;

    IOView(const QString &name, QWidget *parent = nullptr);

    GraphicsView *view() const { return graphicsView; }
    void Rotate(qreal degrees);
    // The scale that zoom stands for.
    static qreal ZoomScale(qreal zoom);
    // Steps zoom out by level, or tells the user, without a box to close, that it is as small
    // as it gets.
    void StepOut(qreal level);
    // Shows the whole of rect (scene coordinates), turned as the view is, in the middle of the
    // view, as large as fits (but never below the smallest zoom). The view keeps fitting it as
    // it is resized or turned until the user zooms.
    void FitRect(const QRectF &rect);
    // Fits the last rectangle again.
    void Refit();
    bool IsFitting() const { return fitting; }
    // The zoom at which a rect of that size, turned by rotation degrees, fits into viewport.
    static qreal FitZoom(const QSizeF &rect, const QSizeF &viewport, qreal rotation);

    GraphicsView *graphicsView = nullptr;
    qreal zoom = DefaultZoom;
    qreal rotation = 0;

private:
    friend class GraphicsView;
    void ZoomBy(qreal level);
    void ApplyFit();

    QRectF fitRect;
    bool fitting = false;

public:
public slots:
    void zoomIn(int level);
    void zoomIn();
    void zoomOut(int level);
    void zoomOut();
    void resetView();
    void setResetButtonEnabled();
    void setupMatrix();
    void togglePointerMode();
    void toggleOpenGL();
    void toggleAntialiasing();
    void print();
    void rotateLeft();
    void rotateRight();
};

class ParamScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit ParamScene(QObject *parent = nullptr);

    virtual void InitScene();
};

class CLUParamScene : public ParamScene
{
    Q_OBJECT

public:
    CLUParamScene();

    void InitScene() override;

    QGraphicsSvgItem *svgItem = nullptr;
    QGraphicsRectItem *rect1 = nullptr;
    QGraphicsRectItem *rect2 = nullptr;
};
