/*
 * The caller fills the dialog with SetValues, runs it, and reads Threshold if it was accepted. The
 * charts are rebuilt from each SetValues call, while the dialog and its views stay.
 */
#pragma once

// Modal editor of a general timer's PWM compare count over a counter running from 0 to max.

#include "draggablechartview.h"

#include <QDialog>

class MyIntValidator;
namespace QtCharts {
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;
}
namespace Ui {
class TimPWMSetDlg;
}

class TimPWMSetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TimPWMSetDlg(QWidget *parent = nullptr);
    ~TimPWMSetDlg() override;

    void SetTitle(const QString &name);
    // A polarity above 0 selects high, anything else low. maxCount is the period and the upper
    // input limit.
    void SetValues(int polarity, int maxCount, const QString &text);
    // The compare field's text as typed.
    QString Threshold() const;

    Ui::TimPWMSetDlg *Form() const { return ui; }
    DraggableChartView *ChartView() const { return chartView; }
    // Null until the first SetValues, and replaced by each later one.
    QtCharts::QLineSeries *PwmSeries() const { return pwmSeries; }

public slots:
    // Only Line1 changes the threshold text; any type redraws the output.
    void onLineXChanged(DraggableChartView::DragLineType type, double x);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void BuildCharts(int maxCount);
    void UpdateLine();

    // Owned; deleted in the destructor.
    Ui::TimPWMSetDlg *ui;
    // Periods drawn side by side; it sets the width of both x axes.
    int periodCount = 3;
    MyIntValidator *t0Validator = nullptr;
    QtCharts::QChart *countChart = nullptr;
    QtCharts::QChart *pwmChart = nullptr;
    QtCharts::QValueAxis *countAxisX = nullptr;
    QtCharts::QValueAxis *countAxisY = nullptr;
    QtCharts::QValueAxis *pwmAxisX = nullptr;
    QtCharts::QValueAxis *pwmAxisY = nullptr;
    QtCharts::QLineSeries *countSeries = nullptr;
    QtCharts::QLineSeries *t0Series = nullptr;
    // Also tells UpdateLine whether the charts have been built.
    QtCharts::QLineSeries *pwmSeries = nullptr;
    DraggableChartView *chartView = nullptr;
    QtCharts::QChartView *pwmView = nullptr;
};
