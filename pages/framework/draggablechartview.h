#pragma once

// Chart view with up to two vertical marker lines (the t0 / t1 compare points of a PWM
// waveform) that the user picks, drags along x and nudges with the arrow keys. A picked line
// stays selected, drawn wide, until a press beside the lines or the view loses the focus.

#include <QPen>
#include <QPoint>
#include <QtCharts/QChartView>

namespace QtCharts {
class QLineSeries;
}

class DraggableChartView : public QtCharts::QChartView
{
    Q_OBJECT

public:
    enum DragLineType { NoLine = 0, Line1 = 1, Line2 = 2 };
    Q_ENUM(DragLineType)

    explicit DraggableChartView(QWidget *parent = nullptr);
    ~DraggableChartView() override;

    // Call after both series are in the chart with their final pens and after the vertical
    // value axis has its range: both are captured here.
    void SetLines(QtCharts::QLineSeries *line1, QtCharts::QLineSeries *line2, int xMin, int xMax);
    // Moves a line to x clamped to [xMin, xMax] (NaN ends at xMin) and always emits lineXChanged.
    void SetLineX(DragLineType type, double x);

    DragLineType DragLine() const { return dragLine; }
    DragLineType SelectedLine() const { return selectedLine; }
    double LineX(DragLineType type) const { return type == Line2 ? line2X : line1X; }
    int Tolerance() const { return (xMax - xMin) / 50; }

signals:
    void lineXChanged(DraggableChartView::DragLineType type, double x);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool HitLine(const QPoint &pos, QtCharts::QLineSeries *series) const;
    double MapX(const QPoint &pos) const;
    void Highlight(QtCharts::QLineSeries *series, const QPen &pen);
    void Select(DragLineType line);

    QtCharts::QLineSeries *line1Series = nullptr;
    QtCharts::QLineSeries *line2Series = nullptr;
    DragLineType dragLine = NoLine;
    // What the arrow keys move: the line picked last.
    DragLineType selectedLine = NoLine;
    double line1X = 0;
    double line2X = 0;
    int xMin = 0;
    int xMax = 0;
    double yMin = 0;
    double yMax = 0;
    QPoint pressPos;
    QPen line1Pen;
    QPen line2Pen;
    int highlightWidth = 3;
};
