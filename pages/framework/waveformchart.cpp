/*
 * Rebuilds and swaps charts without leaking: whatever Qt Charts hands back to the caller on
 * removal or replacement is deleted here.
 */
#include "waveformchart.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>

using namespace QtCharts;

namespace WaveformChart {

QPen CurvePen(const QColor &color, int width, Qt::PenStyle style)
{
    return QPen(QBrush(color), width, style, Qt::SquareCap, Qt::BevelJoin);
}

void Reset(QChart *chart)
{
    chart->removeAllSeries();
    // axes() returns a list of its own, so removing axes inside the loop does not disturb the
    // iteration.
    const QList<QAbstractAxis *> axes = chart->axes();
    for (QAbstractAxis *axis : axes) {
        chart->removeAxis(axis);
        delete axis;
    }
}

void SetChart(QChartView *view, QChart *chart)
{
    QChart *previous = view->chart();
    view->setChart(chart);
    // Setting the chart that is already shown must not delete it.
    if (previous != chart)
        delete previous;
}

void Attach(QChartView *view, QChart *chart)
{
    chart->setMargins(QMargins());
    SetChart(view, chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setContentsMargins(0, 0, 0, 0);
}

} // namespace WaveformChart
