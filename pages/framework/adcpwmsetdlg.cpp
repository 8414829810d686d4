/*
 * Places two sample points, t0 and t1, on a count ramp that climbs from -th to th over one period
 * of 2 * th counts. On the chart's x axis a point lies at th + t. The text fields hold the state:
 * typing runs RefreshLines, which moves the lines, and moving a line runs onLineXChanged, which
 * writes the field and then refreshes. Each direction blocks the other's signals, or the two would
 * call each other without end. SetParams must run first, since it sets th, draws the chart and
 * connects the lines.
 */
#include "adcpwmsetdlg.h"
#include "ui_adcpwmsetdlg.h"

#include "mainclock.h"
#include "myintvalidator.h"
#include "pagevalues.h"
#include "waveformchart.h"
#include "waveformmath.h"

#include <QDebug>
#include <QSignalBlocker>
#include <QtCharts/QChart>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>

using namespace QtCharts;
using Waveform::CountFromText;

namespace {

QLineSeries *NewSeries(const QString &name, const QPen &pen)
{
    auto *series = new QLineSeries;
    series->setName(name);
    series->setPen(pen);
    return series;
}

// Where count t lies in the period, the ramp's start being 0%: th 1000 and t -500 give 500 / 2000,
// "25.00%".
QString Percent(qint64 th, qint64 t)
{
    return QString::asprintf("%.2f%%", Waveform::Ratio(double(th + t), double(2 * th)) * 100);
}

} // namespace

ADCPWMSetDlg::ADCPWMSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ADCPWMSetDlg)
{
    ui->setupUi(this);
    periodCount = 1;
    setWindowTitle(tr("MCPWM输出ADC采样点位置"));
    // These fields only show values worked out from the frequency and the two counts.
    for (QWidget *readOnly : {ui->editFreq, ui->editPeriod, ui->editTh, ui->editT0Percent, ui->editT1Percent})
        readOnly->setEnabled(false);
    // The bounds depend on th, so SetParams sets them.
    t0Validator = new MyIntValidator(this);
    t1Validator = new MyIntValidator(this);
    ui->editT0->setValidator(t0Validator);
    ui->editT1->setValidator(t1Validator);

    countChart = new QChart;
    chartView = new DraggableChartView(this);
    WaveformChart::SetChart(chartView, countChart);
    chartView->setRenderHint(QPainter::Antialiasing);
    ui->gridLayout_3->addWidget(chartView, 0, 0);
    ui->groupCurve->setFlat(true);

    // textChanged also fires on setText, not just on typing, which is why onLineXChanged blocks
    // the field it writes.
    connect(ui->editT0, &QLineEdit::textChanged, this, &ADCPWMSetDlg::RefreshLines);
    connect(ui->editT1, &QLineEdit::textChanged, this, &ADCPWMSetDlg::RefreshLines);
    ui->labelTip->setText(tr("选中t0/t1曲线拖动可实现粗调，使用键盘方向键可实现细调。在输入文本框使用键盘上下键可实现细调。"));
}

ADCPWMSetDlg::~ADCPWMSetDlg()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

void ADCPWMSetDlg::SetTitleSuffix(const QString &name)
{
    setWindowTitle(tr("MCPWM输出ADC采样点位置-") + name);
}

// A frequency of zero or less leaves the dialog as it was and keeps the division below defined.
void ADCPWMSetDlg::SetParams(int frequency, const QString &text)
{
    if (frequency <= 0)
        return;
    const int th = Waveform::MaxCount(g_mcuMainClock, frequency);
    ui->editFreq->setText(QString::number(frequency));
    // Must be filled before the lines are placed: their handler reads th back from this field.
    ui->editTh->setText(QString::number(th));
    ui->editPeriod->setText(QString::asprintf("%.2fms", 1000.0 / frequency));
    DrawChart(th);

    int t0 = 0, t1 = 0;
    ParsePair(text, t0, t1);
    // The t0 and t1 fields are filled through the signal these calls emit. With th 1000, t0 = -250
    // puts the line at 750, and the handler writes -250 back. The view's clamp to 0..2000 also
    // holds a stored 1500 down to 1000.
    chartView->SetLineX(DraggableChartView::Line1, double(th) + t0);
    chartView->SetLineX(DraggableChartView::Line2, double(th) + t1);

    const QString range = tr("输入范围：%1~%2").arg(-qint64(th)).arg(th);
    ui->editT0->setToolTip(range);
    ui->editT1->setToolTip(range);
    t0Validator->setBottom(-th);
    t0Validator->setTop(th);
    t1Validator->setBottom(-th);
    t1Validator->setTop(th);
}

void ADCPWMSetDlg::DrawChart(int th)
{
    // Widened before doubling, since 2 * th may not fit an int.
    const qint64 period = qint64(2) * th;
    const double width = double(periodCount) * double(period);
    zeroSeries = NewSeries(QStringLiteral("y0"), WaveformChart::CurvePen(Qt::gray, 2, Qt::SolidLine));
    zeroSeries->append(0, 0);
    zeroSeries->append(width, 0);
    countSeries = NewSeries(tr("计数曲线"), WaveformChart::CurvePen(Qt::cyan, 1, Qt::DashLine));
    // One rising stroke per period; with th 1000 the first runs from (0, -1000) to (2000, 1000).
    for (int k = 0; k < periodCount; ++k) {
        countSeries->append(double(k) * period, -th);
        countSeries->append(double(k + 1) * period, th);
    }
    t0Series = NewSeries(QStringLiteral("t0"), WaveformChart::CurvePen(Qt::red, 2, Qt::DotLine));
    t1Series = NewSeries(QStringLiteral("t1"), WaveformChart::CurvePen(Qt::green, 2, Qt::DotLine));

    WaveformChart::Reset(countChart);
    for (QLineSeries *series : {zeroSeries, countSeries, t0Series, t1Series})
        countChart->addSeries(series);
    // Needs the series in the chart, and must come before SetLines, which copies the vertical axis
    // range. The t0 and t1 series are still empty here, so the ramp sets that range.
    countChart->createDefaultAxes();
    chartView->SetLines(t0Series, t1Series, 0, Waveform::SaturateInt(period));
    // The baseline is only a guide and gets no legend entry.
    for (QLegendMarker *marker : countChart->legend()->markers(zeroSeries))
        marker->setVisible(false);
    // DrawChart runs on each SetParams; without UniqueConnection every further call would make one
    // move run the handler once more.
    connect(chartView, &DraggableChartView::lineXChanged, this, &ADCPWMSetDlg::onLineXChanged, Qt::UniqueConnection);
}

ADCPWMSetDlg::Counts ADCPWMSetDlg::ReadCounts() const
{
    return {CountFromText(ui->editTh->text()), CountFromText(ui->editT0->text()), CountFromText(ui->editT1->text())};
}

void ADCPWMSetDlg::RefreshLines()
{
    const Counts c = ReadCounts();
    {
        // SetLineX emits even when the position is unchanged. Unblocked, it would reach
        // onLineXChanged, which calls this method again, and so on without end.
        const QSignalBlocker block(chartView);
        chartView->SetLineX(DraggableChartView::Line1, double(c.th) + c.t0);
        chartView->SetLineX(DraggableChartView::Line2, double(c.th) + c.t1);
    }
    ui->editT0Percent->setText(Percent(c.th, c.t0));
    ui->editT1Percent->setText(Percent(c.th, c.t1));
}

void ADCPWMSetDlg::onLineXChanged(DraggableChartView::DragLineType type, double x)
{
    const qint64 th = CountFromText(ui->editTh->text());
    // Turns the chart position back into a count relative to the ramp's middle: x 1250 with th
    // 1000 gives 250.
    const int t = Waveform::SaturateInt(qint64(Waveform::NearestCount(x)) - th);
    QLineEdit *field = type == DraggableChartView::Line1 ? ui->editT0
                     : type == DraggableChartView::Line2 ? ui->editT1
                                                         : nullptr;
    if (field) {
        // Keeps setText from starting a refresh of its own; the one below serves both fields.
        const QSignalBlocker block(field);
        field->setText(QString::number(t));
    }
    // Also sets the dragged line again from the field, so it rests on a whole count.
    RefreshLines();
    qDebug().noquote() << (type == DraggableChartView::Line1 ? "t0" : "t1") << "X changed to:" << x << ", t value:" << t;
}

QString ADCPWMSetDlg::GetResult() const
{
    return ui->editT0->text() + QLatin1Char(',') + ui->editT1->text();
}

// setupUi connects this slot by its name, so renaming the slot or the button breaks the link
// without a compile error.
void ADCPWMSetDlg::on_btnOK_clicked()
{
    accept();
}

void ADCPWMSetDlg::on_btnCancel_clicked()
{
    reject();
}
