#pragma once

// Chart plumbing the three waveform dialogs share.

#include <QColor>
#include <QPen>

namespace QtCharts {
class QChart;
class QChartView;
}

namespace WaveformChart {

// Solid brush of the colour, square caps, bevel joins: the look of every curve in the dialogs.
QPen CurvePen(const QColor &color, int width, Qt::PenStyle style);
// Removes every series and axis, deleting them, so a chart can be rebuilt for a new count.
void Reset(QtCharts::QChart *chart);
// Shows the chart in the view and deletes the chart the view had before (a chart view
// creates one of its own, which setChart() would leave behind).
void SetChart(QtCharts::QChartView *view, QtCharts::QChart *chart);
// Zero chart margins, antialiasing and zero contents margins.
void Attach(QtCharts::QChartView *view, QtCharts::QChart *chart);

} // namespace WaveformChart
