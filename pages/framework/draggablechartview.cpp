/*
 * Lets the user pick, drag and nudge two vertical lines on a chart. A press tests the lines and
 * sets both dragLine, which lasts until the release, and selectedLine, which the arrow keys use
 * afterwards. Mouse and keys alike end in SetLineX, which clamps, redraws and emits lineXChanged.
 * SetLines must come first, as it supplies the series, the limits and the pens the rest relies on.
 */
#include "draggablechartview.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <cmath>

using namespace QtCharts;

DraggableChartView::DraggableChartView(QWidget *parent)
    : QChartView(parent)
{
    setInteractive(true);
    setDragMode(QGraphicsView::NoDrag);
    setRubberBand(QChartView::NoRubberBand);
    // Takes the focus by click and by Tab; without it the arrow keys would not arrive.
    setFocusPolicy(Qt::StrongFocus);
}

DraggableChartView::~DraggableChartView() = default;

void DraggableChartView::SetLines(QLineSeries *line1, QLineSeries *line2, int xMinValue, int xMaxValue)
{
    Select(NoLine);
    line1Series = line1;
    line2Series = line2;
    xMin = xMinValue;
    xMax = xMaxValue;
    // The range is copied once, so a later change of the axis does not alter the lines' height.
    // Without a vertical value axis the earlier range stays.
    if (QChart *c = chart()) {
        const QList<QAbstractAxis *> axes = c->axes(Qt::Vertical);
        if (!axes.isEmpty()) {
            if (auto *axis = qobject_cast<QValueAxis *>(axes.first())) {
                yMin = axis->min();
                yMax = axis->max();
            }
        }
    }
    // Kept to undo the highlight, which replaces the series' pen.
    if (line1Series)
        line1Pen = line1Series->pen();
    if (line2Series)
        line2Pen = line2Series->pen();
}

void DraggableChartView::SetLineX(DragLineType type, double x)
{
    // A position that is no number goes to the lower bound, not through the comparisons.
    double v = std::isnan(x) ? double(xMin) : (x <= xMax ? x : double(xMax));
    // With limits 0 and 2000, 2300 ends at 2000 and -5 at 0.
    v = v > xMin ? v : double(xMin);
    QLineSeries *series = nullptr;
    if (type == Line1 && line1Series) {
        line1X = v;
        series = line1Series;
    } else if (type == Line2 && line2Series) {
        line2X = v;
        series = line2Series;
    }
    // With NoLine, or a line that has no series, nothing is stored or emitted.
    if (!series)
        return;
    series->clear();
    series->append(v, yMin);
    series->append(v, yMax);
    // Sent even when x has not changed, so a receiver that calls SetLineX from its handler must
    // block this signal.
    emit lineXChanged(type, v);
}

double DraggableChartView::MapX(const QPoint &pos) const
{
    QChart *c = chart();
    if (!c)
        return 0;
    // Goes from widget pixels to the scene, then to the chart's own coordinates, then to axis
    // values.
    return c->mapToValue(c->mapFromScene(mapToScene(pos))).x();
}

bool DraggableChartView::HitLine(const QPoint &pos, QLineSeries *series) const
{
    // A line that has not been placed yet has no points and cannot be hit.
    if (!series || series->count() < 2)
        return false;
    const double mouseX = MapX(pos);
    const double lineX = series->at(0).x();
    qDebug().noquote() << QStringLiteral("mouseX=%1 lineX=%2")
                              .arg(QString::number(mouseX, 'g', QLocale::FloatingPointShortest),
                                   QString::number(lineX, 'g', QLocale::FloatingPointShortest));
    // The tolerance is in axis units, a fiftieth of the range: for 0..2000 it is 40, so a press 39
    // away hits and one 40 away misses.
    return double(Tolerance()) > std::fabs(mouseX - lineX);
}

void DraggableChartView::Highlight(QLineSeries *series, const QPen &pen)
{
    QPen wide(pen);
    wide.setWidth(highlightWidth);
    series->setPen(wide);
}

void DraggableChartView::Select(DragLineType line)
{
    // Picking the same line again needs no change of pens.
    if (line == selectedLine)
        return;
    // The line selected before gets its own pen back.
    if (selectedLine == Line1 && line1Series)
        line1Series->setPen(line1Pen);
    else if (selectedLine == Line2 && line2Series)
        line2Series->setPen(line2Pen);
    selectedLine = line;
    if (line == Line1 && line1Series)
        Highlight(line1Series, line1Pen);
    else if (line == Line2 && line2Series)
        Highlight(line2Series, line2Pen);
}

void DraggableChartView::mousePressEvent(QMouseEvent *event)
{
    pressPos = event->pos();
    // Line1 is tested first and wins where the two lines lie within reach of the same press.
    if (line1Series && HitLine(event->pos(), line1Series)) {
        dragLine = Line1;
        Select(Line1);
        return;
    }
    if (line2Series && HitLine(event->pos(), line2Series)) {
        dragLine = Line2;
        Select(Line2);
        return;
    }
    dragLine = NoLine;
    Select(NoLine);
    QChartView::mousePressEvent(event);
}

void DraggableChartView::mouseMoveEvent(QMouseEvent *event)
{
    if (dragLine == NoLine) {
        QChartView::mouseMoveEvent(event);
        return;
    }
    // A click with a slight tremble selects the line without moving it. The distance is measured
    // from the press, not from the last move.
    if ((event->pos() - pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    SetLineX(dragLine, MapX(event->pos()));
}

void DraggableChartView::mouseReleaseEvent(QMouseEvent *event)
{
    // The line stays selected for the arrow keys.
    dragLine = NoLine;
    QChartView::mouseReleaseEvent(event);
}

void DraggableChartView::keyPressEvent(QKeyEvent *event)
{
    if (selectedLine != NoLine) {
        // Steps one axis unit from the stored, already clamped position, so pressing on at a limit
        // stays there.
        const double current = selectedLine == Line1 ? line1X : line2X;
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            SetLineX(selectedLine, current - 1);
            return;
        case Qt::Key_Up:
        case Qt::Key_Right:
            SetLineX(selectedLine, current + 1);
            return;
        default:
            break;
        }
    }
    // Without a selected line, and for other keys, the view handles the key as usual.
    QGraphicsView::keyPressEvent(event);
}

void DraggableChartView::focusOutEvent(QFocusEvent *event)
{
    // The keys go elsewhere now: no line looks as if they moved it.
    if (dragLine == NoLine)
        Select(NoLine);
    QChartView::focusOutEvent(event);
}
