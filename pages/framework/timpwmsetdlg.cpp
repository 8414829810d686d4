/*
 * Draws a counter's sawtooth with a movable threshold t0, and below it the PWM output that
 * results. SetValues builds both charts and fills the fields; from then on a typed threshold
 * reaches UpdateLine through textChanged, and a dragged one through onLineXChanged. UpdateLine is
 * the one place that computes waveform and duty. Each direction blocks the other side's signals
 * while it writes, so text and line follow each other without looping.
 */
#include "timpwmsetdlg.h"
#include "ui_timpwmsetdlg.h"

#include "myintvalidator.h"
#include "waveformchart.h"
#include "waveformmath.h"

#include <QSignalBlocker>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

using namespace QtCharts;
using Waveform::CountFromText;
using WaveformChart::CurvePen;

namespace {

// Fixes the axis to 0..max and hides its numbers, leaving the title.
void HideLabels(QValueAxis *axis, double max, const QString &title)
{
    axis->setRange(0, max);
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%06d"));
    axis->setLabelsVisible(false);
}

} // namespace

// Creates the widgets and empty charts only; axes and series come with SetValues. Polarity, period
// and duty are disabled because they are shown, not edited. The item order matters: UpdateLine
// reads index 0 as low and 1 as high.
TimPWMSetDlg::TimPWMSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::TimPWMSetDlg)
{
    ui->setupUi(this);
    periodCount = 3;
    setWindowTitle(tr("Timer-PWM波形设置"));
    ui->comboPolarity->addItem(tr("低电平"));
    ui->comboPolarity->addItem(tr("高电平"));
    ui->comboPolarity->setEnabled(false);
    ui->editTh->setEnabled(false);
    ui->editDuty->setEnabled(false);
    t0Validator = new MyIntValidator(this);
    t0Validator->setBottom(0);
    ui->editT0->setValidator(t0Validator);

    countChart = new QChart;
    pwmChart = new QChart;
    chartView = new DraggableChartView(this);
    pwmView = new QChartView(this);
    WaveformChart::Attach(chartView, countChart);
    WaveformChart::Attach(pwmView, pwmChart);
    countChart->legend()->setVisible(true);
    pwmChart->legend()->setVisible(false);
    ui->verticalLayout->addWidget(chartView, 60);
    ui->verticalLayout->addWidget(pwmView, 40);

    // The slots of the two buttons need no connect here: setupUi wires them by their
    // on_..._clicked names.
    connect(ui->editT0, &QLineEdit::textChanged, this, &TimPWMSetDlg::UpdateLine);
    ui->labelTip->setText(tr("选中t0曲线拖动可实现粗调，使用键盘方向键可实现细调。在输入文本框使用键盘上下键可实现细调。"));
}

TimPWMSetDlg::~TimPWMSetDlg()
{
    delete ui;
}

void TimPWMSetDlg::SetTitle(const QString &name)
{
    setWindowTitle(tr("Timer-PWM波形设置-") + name);
}

// Order matters. The charts must exist before a field changes, because setting editT0 runs
// UpdateLine, and editTh must hold the period by then, because UpdateLine clips the threshold to
// it.
void TimPWMSetDlg::SetValues(int polarity, int maxCount, const QString &text)
{
    BuildCharts(maxCount);
    ui->comboPolarity->setCurrentIndex(polarity > 0 ? 1 : 0);
    ui->editTh->setText(QString::number(maxCount));
    ui->editT0->setText(text);
    chartView->SetLineX(DraggableChartView::Line1, text.toInt());
    ui->editT0->setToolTip(tr("输入范围：%1~%2").arg(0).arg(maxCount));
    t0Validator->setTop(maxCount);
}

// Runs on each SetValues call and makes new axes and series, so pointers fetched earlier must not
// be kept across it.
void TimPWMSetDlg::BuildCharts(int maxCount)
{
    const double width = double(periodCount) * maxCount;
    WaveformChart::Reset(countChart);
    countAxisX = new QValueAxis;
    countAxisY = new QValueAxis;
    countChart->addAxis(countAxisX, Qt::AlignBottom);
    countChart->addAxis(countAxisY, Qt::AlignRight);
    countSeries = new QLineSeries;
    countSeries->setName(tr("计数曲线"));
    countSeries->setPen(CurvePen(Qt::cyan, 1, Qt::DashLine));
    t0Series = new QLineSeries;
    t0Series->setName(QStringLiteral("t0"));
    t0Series->setPen(CurvePen(Qt::red, 2, Qt::DotLine));
    for (QLineSeries *series : {countSeries, t0Series}) {
        // A series has to be in the chart before it can attach to the chart's axes.
        countChart->addSeries(series);
        series->attachAxis(countAxisX);
        series->attachAxis(countAxisY);
    }

    WaveformChart::Reset(pwmChart);
    pwmAxisX = new QValueAxis;
    pwmAxisY = new QValueAxis;
    pwmChart->addAxis(pwmAxisX, Qt::AlignBottom);
    pwmChart->addAxis(pwmAxisY, Qt::AlignRight);
    pwmSeries = new QLineSeries;
    pwmSeries->setName(tr("PWM曲线"));
    pwmSeries->setPen(CurvePen(Qt::magenta, 2, Qt::SolidLine));
    pwmChart->addSeries(pwmSeries);
    pwmSeries->attachAxis(pwmAxisX);
    pwmSeries->attachAxis(pwmAxisY);

    countAxisX->setRange(0, width);
    countAxisX->setVisible(true);
    HideLabels(countAxisY, maxCount, tr("计数"));
    pwmAxisX->setRange(0, width);
    pwmAxisX->setVisible(true);
    HideLabels(pwmAxisY, 1, tr("输出"));

    QVector<QPointF> saw;
    // Two points per period: for maxCount 100 they are (0,0), (100,100), (100,0), (200,100) and so
    // on. The repeated x makes the vertical drop.
    for (int i = 0; i < periodCount; ++i)
        saw << QPointF(double(i) * maxCount, 0) << QPointF(double(i + 1) * maxCount, maxCount);
    countSeries->replace(saw);
    chartView->SetLines(t0Series, nullptr, 0, maxCount);
    // UniqueConnection keeps repeated calls from connecting the slot twice, which would run it
    // twice per drag step.
    connect(chartView, &DraggableChartView::lineXChanged, this, &TimPWMSetDlg::onLineXChanged, Qt::UniqueConnection);
}

void TimPWMSetDlg::UpdateLine()
{
    // Text may change before SetValues has built the charts; there is nothing to draw then.
    if (!pwmSeries)
        return;
    const int p = ui->comboPolarity->currentIndex();
    const int max = CountFromText(ui->editTh->text());
    // Clips only the drawn value; the typed text stays as it is.
    const int m = qMin(CountFromText(ui->editT0->text()), max);
    // The output level before the threshold: low for index 0, high for index 1. After it comes the
    // opposite level.
    const int first = p == 0 ? 0 : 1;
    const int second = 1 - first;
    QVector<QPointF> points;
    for (int i = 0; i < periodCount; ++i) {
        const double s = double(i) * max;
        points << QPointF(s, first) << QPointF(s + m, first) << QPointF(s + m, second) << QPointF(s + max, second);
    }
    pwmSeries->replace(points);
    // Duty is the high share of a period. With max 1000 and m 250, index 0 is high for 750 counts
    // (0.75) and index 1 for 250 (0.25).
    const double duty = p == 0 ? Waveform::Ratio(double(max) - m, max) : Waveform::Ratio(m, max);
    {
        // Otherwise moving the line would come back through onLineXChanged and rewrite the text
        // being typed.
        const QSignalBlocker block(chartView);
        chartView->SetLineX(DraggableChartView::Line1, m);
    }
    ui->editDuty->setText(Waveform::Fixed2(duty));
}

void TimPWMSetDlg::onLineXChanged(DraggableChartView::DragLineType type, double x)
{
    if (type == DraggableChartView::Line1) {
        // Blocked so that textChanged does not run UpdateLine as well; the call below redraws
        // once.
        const QSignalBlocker block(ui->editT0);
        ui->editT0->setText(QString::number(Waveform::NearestCount(x)));
    }
    UpdateLine();
}

// Not clipped to the period, and possibly empty, so the caller has to check it.
QString TimPWMSetDlg::Threshold() const
{
    return ui->editT0->text();
}

void TimPWMSetDlg::on_btnOK_clicked()
{
    accept();
}

void TimPWMSetDlg::on_btnCancel_clicked()
{
    reject();
}
