#pragma once

// Modal designer of one MCPWM port's output waveform: frequency, compare counts t0/t1, output
// state, polarity, swap and dead times, over a counter that runs from -TH to TH.

#include "draggablechartview.h"

#include <QDialog>
#include <QString>

class MyIntValidator;
class QComboBox;
class QLineEdit;
class ValueModel;
namespace QtCharts {
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;
}
namespace Ui {
class MCPWMSetDlg;
}

struct McpwmCurveResult
{
    int freq = 0;
    int th = 0;
    int pDead = 0;
    int nDead = 0;
    QString state;
    QString polarity;
    QString swap;
    int t0 = 0;
    int t1 = 0;

    // The value text of an "out_ch" parameter: "state,polarity,swap,t0,t1".
    QString CurveText() const;
};

class MCPWMSetDlg : public QDialog
{
    Q_OBJECT

public:
    explicit MCPWMSetDlg(QWidget *parent = nullptr);
    ~MCPWMSetDlg() override;

    void SetChannel(const QString &channel);
    void FillStateCombo(const QList<ValueModel> &options);
    void FillPolarityCombo(const QList<ValueModel> &options);
    void FillSwapCombo(const QList<ValueModel> &options);
    void SetDeadTimes(int pNs, int nNs);
    void SetValues(int frequency, const QString &curve);
    McpwmCurveResult Result() const;

    Ui::MCPWMSetDlg *Form() const { return ui; }
    DraggableChartView *ChartView() const { return chartView; }
    QtCharts::QLineSeries *PSeries() const { return pSeries; }
    QtCharts::QLineSeries *NSeries() const { return nSeries; }
    QtCharts::QValueAxis *CountAxisX() const { return countAxisX; }

public slots:
    void onLineXChanged(DraggableChartView::DragLineType type, double x);
    void UpdateTh(int th);
    void UpdateLine();
    void UpdateState();

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    struct CurveFields
    {
        int th = 0;
        QString state;
        QString polarity;
        QString swap;
        int t0 = 0;
        int t1 = 0;
    };

    void BuildCharts(int th);
    CurveFields ReadCurveFields() const;
    void OnFreqChanged(const QString &text);
    void OnDeadChanged(const QString &text, QLineEdit *countField);
    void OnT0Changed();
    void OnT1Changed();

    Ui::MCPWMSetDlg *ui;
    int periodCount = 2;
    MyIntValidator *t0Validator = nullptr;
    MyIntValidator *t1Validator = nullptr;
    QtCharts::QChart *countChart = nullptr;
    QtCharts::QChart *pChart = nullptr;
    QtCharts::QChart *nChart = nullptr;
    QtCharts::QValueAxis *countAxisX = nullptr;
    QtCharts::QValueAxis *countAxisY = nullptr;
    QtCharts::QValueAxis *pAxisX = nullptr;
    QtCharts::QValueAxis *pAxisY = nullptr;
    QtCharts::QValueAxis *nAxisX = nullptr;
    QtCharts::QValueAxis *nAxisY = nullptr;
    QtCharts::QLineSeries *zeroSeries = nullptr;
    QtCharts::QLineSeries *countSeries = nullptr;
    QtCharts::QLineSeries *t0Series = nullptr;
    QtCharts::QLineSeries *t1Series = nullptr;
    QtCharts::QLineSeries *pSeries = nullptr;
    QtCharts::QLineSeries *nSeries = nullptr;
    DraggableChartView *chartView = nullptr;
    QtCharts::QChartView *pView = nullptr;
    QtCharts::QChartView *nView = nullptr;
    bool chartsReady = false;
    // The curve SetValues was given: opened at frequency 0, the dialog waits with it for a
    // frequency to draw the charts for.
    QString openedCurve;
};

// Option entry texts of the dialog's combos: "<description> (<last n '_' sections of value>)".
QString WaveformOptionText(const QString &desc, const QString &value, int sections);
// Makes the first entry whose data equals text current; keeps the current entry otherwise.
void SelectComboByData(QComboBox *combo, const QString &text);
