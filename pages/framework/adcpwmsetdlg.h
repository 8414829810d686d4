/*
 * Declares a dialog that is built, given a frequency and a "t0,t1" text through SetParams, run,
 * and then asked for GetResult. The counts live in the form's fields, not in members; the members
 * hold the form, the chart objects and the validators.
 */
#pragma once

// Modal placement of an MCPWM unit's two ADC trigger points (TMR0, TMR1) within one period.

#include "draggablechartview.h"

#include <QDialog>

class MyIntValidator;
namespace QtCharts {
class QChart;
class QLineSeries;
}
namespace Ui {
class ADCPWMSetDlg;
}

class ADCPWMSetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ADCPWMSetDlg(QWidget *parent = nullptr);
    ~ADCPWMSetDlg() override;

    void SetTitleSuffix(const QString &name);
    void SetParams(int frequency, const QString &text);
    // "t0,t1" as the fields hold them.
    QString GetResult() const;

    // The dialog keeps ownership of what these three return.
    Ui::ADCPWMSetDlg *Form() const { return ui; }
    DraggableChartView *ChartView() const { return chartView; }
    QtCharts::QChart *Chart() const { return countChart; }

public slots:
    void onLineXChanged(DraggableChartView::DragLineType type, double x);

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // A snapshot of the fields, read anew for each refresh; t0 and t1 count from the ramp's
    // middle.
    struct Counts
    {
        int th = 0, t0 = 0, t1 = 0;
    };

    void DrawChart(int th);
    Counts ReadCounts() const;
    void RefreshLines();

    Ui::ADCPWMSetDlg *ui;
    int periodCount = 1;
    MyIntValidator *t0Validator = nullptr;
    MyIntValidator *t1Validator = nullptr;
    QtCharts::QChart *countChart = nullptr;
    DraggableChartView *chartView = nullptr;
    // DrawChart makes these four anew each time, so a pointer kept across SetParams goes stale.
    QtCharts::QLineSeries *zeroSeries = nullptr;
    QtCharts::QLineSeries *countSeries = nullptr;
    QtCharts::QLineSeries *t0Series = nullptr;
    QtCharts::QLineSeries *t1Series = nullptr;
};
