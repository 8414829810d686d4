/*
 * Edits one PWM curve through form fields and shows it live: a sawtooth counter with two draggable
 * compare lines on top, and the resulting P and N output levels below. SetValues is the entry
 * point; it builds the charts, loads the curve text into the widgets and needs the option combos
 * filled beforehand, because it selects entries by their data. Later edits to a field, a combo or
 * a dragged line end in UpdateLine, which rereads the widgets and redraws. The widgets themselves
 * hold the state, so UpdateLine and Result read it through the same ReadCurveFields. Until a
 * positive frequency arrives no chart content exists and UpdateLine returns at once.
 */
#include "mcpwmsetdlg.h"
#include "ui_mcpwmsetdlg.h"

#include "chipmodel.h"
#include "mainclock.h"
#include "myintvalidator.h"
#include "pagevalues.h"
#include "project/translator.h"
#include "waveformchart.h"
#include "waveformmath.h"

#include <QDebug>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

using namespace QtCharts;
using Waveform::CountFromText;
using WaveformChart::CurvePen;

namespace {

QLineSeries *AddSeries(QChart *chart, QAbstractAxis *x, QAbstractAxis *y, const QString &name, const QPen &pen)
{
    auto *series = new QLineSeries;
    series->setName(name);
    series->setPen(pen);
    // The series joins the chart before attachAxis, which works only for a series and an axis that
    // already belong to the same chart. The chart then owns the series.
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    return series;
}

void SetLevelAxis(QValueAxis *axis, double min, double max, const QString &title, const QColor &color)
{
    axis->setRange(min, max);
    axis->setTitleText(title);
    axis->setLabelsColor(color);
    axis->setLabelFormat(QStringLiteral("%06d"));
    axis->setLabelsVisible(false);
}

// Writes a field without its textChanged signal, so a handler can correct its own field without
// being run again. The caller has to call UpdateLine itself afterwards.
void WriteBlocked(QLineEdit *edit, qint64 value)
{
    const QSignalBlocker block(edit);
    edit->setText(QString::number(value));
}

// Output levels while a switch conducts (active) and while it does not (idle).
struct Levels
{
    int pActive = 0, pIdle = 0, nActive = 0, nIdle = 0;
};

// H makes the active level 1 and L makes it 0, with idle as the opposite: PH_NL gives P 1 active
// and 0 idle, N 0 active and 1 idle. An unknown text gives four zeros, so both curves lie flat at
// 0.
Levels PolarityLevels(const QString &polarity)
{
    if (polarity.endsWith(QLatin1String("PH_NH")))
        return {1, 0, 1, 0};
    if (polarity.endsWith(QLatin1String("PL_NL")))
        return {0, 1, 0, 1};
    if (polarity.endsWith(QLatin1String("PH_NL")))
        return {1, 0, 0, 1};
    if (polarity.endsWith(QLatin1String("PL_NH")))
        return {0, 1, 1, 0};
    return {};
}

} // namespace

QString McpwmCurveResult::CurveText() const
{
    // One pass: a chained arg() would substitute a "%4" inside a value text.
    return QStringLiteral("%1,%2,%3,%4,%5").arg(state, polarity, swap, QString::number(t0), QString::number(t1));
}

QString WaveformOptionText(const QString &desc, const QString &value, int sections)
{
    const QStringList parts = value.split(QLatin1Char('_'));
    // qMax stops the start from going negative when the value has fewer sections than asked for;
    // such a value is shown whole. With 2 sections, X_STATE_OFF gives STATE_OFF.
    const QString suffix = parts.mid(qMax(0, parts.size() - sections)).join(QLatin1Char('_'));
    return TranslateText(desc) + QStringLiteral(" (") + suffix + QLatin1Char(')');
}

void SelectComboByData(QComboBox *combo, const QString &text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toString() == text) {
            // Selecting in code does not emit activated, so no slot of this dialog runs; SetValues
            // calls UpdateState itself once all selections are made.
            combo->setCurrentIndex(i);
            return;
        }
    }
}

// Creates the widgets and three empty charts. Axes and series follow in BuildCharts, when a
// frequency is known.
MCPWMSetDlg::MCPWMSetDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::MCPWMSetDlg)
{
    ui->setupUi(this);
    // The charts show this many counter periods side by side; the compare lines sit in the first
    // one.
    periodCount = 2;
    setWindowTitle(tr("MCPWM输出波形设置"));

    // These fields are results, filled from the frequency, the dead times and the drawn curve, so
    // they take no typing.
    for (QLineEdit *readOnly : {ui->editPeriod, ui->editTh, ui->editPDeadCnt, ui->editNDeadCnt, ui->editDutyP, ui->editDutyN})
        readOnly->setEnabled(false);
    // The option texts are long, in English above all: the combos show them whole.
    for (QComboBox *combo : {ui->comboState, ui->comboPolarity, ui->comboSwap}) {
        combo->setMaximumWidth(QWIDGETSIZE_MAX);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }

    // The validators get their range in SetValues, because it depends on the maximum count.
    t0Validator = new MyIntValidator(this);
    t1Validator = new MyIntValidator(this);
    ui->editT0->setValidator(t0Validator);
    ui->editT1->setValidator(t1Validator);

    countChart = new QChart;
    pChart = new QChart;
    nChart = new QChart;
    chartView = new DraggableChartView(this);
    pView = new QChartView(this);
    nView = new QChartView(this);
    WaveformChart::Attach(chartView, countChart);
    WaveformChart::Attach(pView, pChart);
    WaveformChart::Attach(nView, nChart);
    countChart->legend()->setVisible(true);
    pChart->legend()->setVisible(false);
    nChart->legend()->setVisible(false);
    // The stretch factors 50, 25 and 25 ask for half of the charts' height for the counter and a
    // quarter for each output.
    ui->verticalLayout->addWidget(chartView, 50);
    ui->verticalLayout->addWidget(pView, 25);
    ui->verticalLayout->addWidget(nView, 25);

    // Connected before any value is loaded, so that the setText calls in SetDeadTimes and
    // SetValues reach the handlers and fill the derived fields.
    connect(ui->editFreq, &QLineEdit::textChanged, this, &MCPWMSetDlg::OnFreqChanged);
    // A state may dictate t0 and t1, so it goes through UpdateState; polarity and swap change just
    // the drawing and go straight to UpdateLine.
    connect(ui->comboState, QOverload<int>::of(&QComboBox::activated), this, &MCPWMSetDlg::UpdateState);
    connect(ui->comboPolarity, QOverload<int>::of(&QComboBox::activated), this, &MCPWMSetDlg::UpdateLine);
    connect(ui->comboSwap, QOverload<int>::of(&QComboBox::activated), this, &MCPWMSetDlg::UpdateLine);
    connect(ui->editT0, &QLineEdit::textChanged, this, &MCPWMSetDlg::OnT0Changed);
    connect(ui->editT1, &QLineEdit::textChanged, this, &MCPWMSetDlg::OnT1Changed);
    connect(ui->editPDeadT, &QLineEdit::textChanged, this,
            [this](const QString &text) { OnDeadChanged(text, ui->editPDeadCnt); });
    connect(ui->editNDeadT, &QLineEdit::textChanged, this,
            [this](const QString &text) { OnDeadChanged(text, ui->editNDeadCnt); });

    ui->labelTip->setText(tr("选中t0/t1曲线拖动可实现粗调，使用键盘方向键可实现细调。在输入文本框使用键盘上下键可实现细调。"));
}

MCPWMSetDlg::~MCPWMSetDlg()
{
    // Frees the struct of widget pointers; the widgets themselves are children of the dialog and
    // go with it.
    delete ui;
}

void MCPWMSetDlg::SetChannel(const QString &channel)
{
    setWindowTitle(tr("MCPWM输出波形设置-") + channel);
    // The last character is taken as the channel digit: a channel text ending in 2 labels the
    // fields TH20 and TH21.
    const QString c = channel.right(1);
    ui->label_t0->setText(QStringLiteral("TH") + c + QLatin1Char('0'));
    ui->label_t1->setText(QStringLiteral("TH") + c + QLatin1Char('1'));
}

void MCPWMSetDlg::FillStateCombo(const QList<ValueModel> &options)
{
    ui->comboState->clear();
    for (const ValueModel &option : options) {
        // The entry data is the part before the first comma, because ParseCurveValue delivers the
        // state as one field and SelectComboByData compares for equality.
        const QString data = option.value.section(QLatin1Char(','), 0, 0);
        ui->comboState->addItem(WaveformOptionText(option.desc, data, 2), data);
    }
}

void MCPWMSetDlg::FillPolarityCombo(const QList<ValueModel> &options)
{
    ui->comboPolarity->clear();
    // The whole value is the entry data; its last two sections, shown in the entry, are also what
    // PolarityLevels tests.
    for (const ValueModel &option : options)
        ui->comboPolarity->addItem(WaveformOptionText(option.desc, option.value, 2), option.value);
}

void MCPWMSetDlg::FillSwapCombo(const QList<ValueModel> &options)
{
    ui->comboSwap->clear();
    for (const ValueModel &option : options)
        ui->comboSwap->addItem(WaveformOptionText(option.desc, option.value, 1), option.value);
}

// Each setText runs OnDeadChanged when the text differs, which fills the matching count field and
// redraws.
void MCPWMSetDlg::SetDeadTimes(int pNs, int nNs)
{
    ui->editPDeadT->setText(QString::number(pNs));
    ui->editNDeadT->setText(QString::number(nNs));
}

void MCPWMSetDlg::OnDeadChanged(const QString &text, QLineEdit *countField)
{
    // Text that is no number counts as a dead time of 0. The count field is written before
    // UpdateLine, which reads it back.
    countField->setText(QString::number(Waveform::DeadCount(text.toInt(), g_mcuMainClock)));
    UpdateLine();
}

void MCPWMSetDlg::OnFreqChanged(const QString &text)
{
    // Empty, unreadable or non-positive text leaves the last drawing and counts standing, and
    // keeps a zero out of the division below.
    bool ok = false;
    const int frequency = text.toInt(&ok);
    if (!ok || frequency <= 0)
        return;
    // SetValues comes back into this handler, but BuildCharts has set chartsReady by then, so the
    // nesting ends there.
    if (!chartsReady) {
        // Opened at frequency 0: the first frequency typed fills the dialog as an opening with
        // it would have.
        SetValues(frequency, openedCurve);
        return;
    }
    const int th = Waveform::MaxCount(g_mcuMainClock, frequency);
    // UpdateLine reads TH back from this field, so it has to be written before the redraw.
    ui->editTh->setText(QString::number(th));
    // The period in microseconds: 16000 shows as 62.50us.
    ui->editPeriod->setText(QString::asprintf("%.2fus", 1000000.0 / frequency));
    // Axes and counter curve are rescaled first, then the lines and outputs are redrawn on them.
    UpdateTh(th);
    UpdateLine();
}

// Keeps t0 from passing t1 by pulling back the field being edited: 50 typed into t0 with t1 at 30
// becomes 30.
void MCPWMSetDlg::OnT0Changed()
{
    const int t0 = CountFromText(ui->editT0->text());
    const int t1 = CountFromText(ui->editT1->text());
    if (t1 < t0)
        WriteBlocked(ui->editT0, t1);
    UpdateLine();
}

// The mirror of OnT0Changed: a t1 below t0 is raised to t0, and t0 stays untouched.
void MCPWMSetDlg::OnT1Changed()
{
    const int t0 = CountFromText(ui->editT0->text());
    const int t1 = CountFromText(ui->editT1->text());
    if (t1 < t0)
        WriteBlocked(ui->editT1, t0);
    UpdateLine();
}

void MCPWMSetDlg::SetValues(int frequency, const QString &curve)
{
    // Stored before the early return, so that OnFreqChanged can finish the opening once a usable
    // frequency is typed.
    openedCurve = curve;
    if (frequency <= 0)
        return;
    const qint64 th = Waveform::MaxCount(g_mcuMainClock, frequency);
    // Built first, because the field writes below run handlers that draw into these series.
    BuildCharts(int(th));
    // Its handler fills the maximum count and the period; a field that already holds the text
    // (the first frequency typed into a dialog opened at 0) sends no change.
    const QString frequencyText = QString::number(frequency);
    if (ui->editFreq->text() == frequencyText)
        OnFreqChanged(frequencyText);
    else
        ui->editFreq->setText(frequencyText);

    QString state, polarity, swap;
    int t0 = 0, t1 = 0;
    // A count t lies at x = th + t in the first period, so count 0 is at x = th. With TH 1000, a
    // t1 of 300 puts the line at 1300.
    double line2 = double(th);
    if (ParseCurveValue(curve, state, polarity, swap, t0, t1)) {
        SelectComboByData(ui->comboState, state);
        SelectComboByData(ui->comboPolarity, polarity);
        SelectComboByData(ui->comboSwap, swap);
        ui->editT0->setText(QString::number(t0));
        ui->editT1->setText(QString::number(t1));
        chartView->SetLineX(DraggableChartView::Line1, double(th) + t0);
        line2 = double(th) + t1;
    } else {
        // The output-off entry is recognised by its value, whatever its description says.
        for (int i = 0; i < ui->comboState->count(); ++i) {
            if (ui->comboState->itemData(i).toString().endsWith(QLatin1String("STATE_OFF"))) {
                ui->comboState->setCurrentIndex(i);
                break;
            }
        }
        ui->editT0->setText(QStringLiteral("0"));
        ui->editT1->setText(QStringLiteral("0"));
        chartView->SetLineX(DraggableChartView::Line1, double(th));
    }
    chartView->SetLineX(DraggableChartView::Line2, line2);

    const QString range = tr("输入范围：%1~%2").arg(-th).arg(th);
    ui->editT0->setToolTip(range);
    ui->editT1->setToolTip(range);
    // Typed counts are limited to the range the counter runs through, -TH to TH.
    t0Validator->setBottom(int(-th));
    t0Validator->setTop(int(th));
    t1Validator->setBottom(int(-th));
    t1Validator->setTop(int(th));
    // Comes last because it acts on the state just selected: it may replace the counts, decides
    // whether they can be edited and redraws.
    UpdateState();
}

// Replaces the axes and series of all three charts. Pointers obtained earlier from PSeries,
// NSeries or CountAxisX have to be fetched again after it.
void MCPWMSetDlg::BuildCharts(int th)
{
    WaveformChart::Reset(countChart);
    countAxisX = new QValueAxis;
    countAxisY = new QValueAxis;
    countChart->addAxis(countAxisX, Qt::AlignBottom);
    countChart->addAxis(countAxisY, Qt::AlignRight);
    zeroSeries = AddSeries(countChart, countAxisX, countAxisY, QStringLiteral("y0"), CurvePen(Qt::gray, 2, Qt::SolidLine));
    countSeries = AddSeries(countChart, countAxisX, countAxisY, tr("计数曲线"), CurvePen(Qt::cyan, 1, Qt::DashLine));
    t0Series = AddSeries(countChart, countAxisX, countAxisY, QStringLiteral("t0"), CurvePen(Qt::red, 2, Qt::DotLine));
    t1Series = AddSeries(countChart, countAxisX, countAxisY, QStringLiteral("t1"), CurvePen(Qt::green, 2, Qt::DotLine));
    // The zero line is just a reference, so it gets no legend entry.
    for (QLegendMarker *marker : countChart->legend()->markers(zeroSeries))
        marker->setVisible(false);

    WaveformChart::Reset(pChart);
    pAxisX = new QValueAxis;
    pAxisY = new QValueAxis;
    pChart->addAxis(pAxisX, Qt::AlignBottom);
    pChart->addAxis(pAxisY, Qt::AlignRight);
    pSeries = AddSeries(pChart, pAxisX, pAxisY, QStringLiteral("P"), CurvePen(Qt::magenta, 2, Qt::SolidLine));

    WaveformChart::Reset(nChart);
    nAxisX = new QValueAxis;
    nAxisY = new QValueAxis;
    nChart->addAxis(nAxisX, Qt::AlignBottom);
    nChart->addAxis(nAxisY, Qt::AlignRight);
    nSeries = AddSeries(nChart, nAxisX, nAxisY, QStringLiteral("N"), CurvePen(Qt::blue, 2, Qt::SolidLine));

    UpdateTh(th);
    // The charts are rebuilt on each SetValues with a positive frequency; without UniqueConnection
    // the slot would then run several times for one drag.
    connect(chartView, &DraggableChartView::lineXChanged, this, &MCPWMSetDlg::onLineXChanged, Qt::UniqueConnection);
    // Set after all series exist, since UpdateLine takes it as leave to use them.
    chartsReady = true;
}

// Scales the axes and the counter curve to a new maximum count. It leaves the output curves alone,
// so UpdateLine has to follow.
void MCPWMSetDlg::UpdateTh(int th)
{
    if (!countAxisX)
        return; // charts not built yet: a frequency typed into an empty dialog
    // The counter climbs from -TH to TH, so a period is 2 * TH counts; 64 bits keep the doubling
    // from overflowing. TH 1000 and two periods give an x range of 0 to 4000.
    const qint64 period = qint64(2) * th;
    const double width = double(periodCount) * double(period);
    countAxisX->setRange(0, width);
    countAxisX->setVisible(true);
    SetLevelAxis(countAxisY, -th, th, tr("计数"), Qt::cyan);
    pAxisX->setRange(0, width);
    pAxisX->setVisible(true);
    SetLevelAxis(pAxisY, 0, 1, QStringLiteral("P"), Qt::magenta);
    nAxisX->setRange(0, width);
    nAxisX->setVisible(true);
    SetLevelAxis(nAxisY, 0, 1, QStringLiteral("N"), Qt::blue);

    zeroSeries->replace(QVector<QPointF>{QPointF(0, 0), QPointF(width, 0)});
    QVector<QPointF> saw;
    for (int k = 0; k < periodCount; ++k) {
        // Each period ends at the x where the next begins, which draws the vertical drop. TH 1000
        // gives (0,-1000), (2000,1000), (2000,-1000), (4000,1000).
        saw << QPointF(double(k) * period, -th) << QPointF(double(k + 1) * period, th);
    }
    countSeries->replace(saw);
    // The bounds passed are those of the first period, saturated because the period is 64 bits
    // wide and may exceed an int.
    chartView->SetLines(t0Series, t1Series, 0, Waveform::SaturateInt(period));
}

MCPWMSetDlg::CurveFields MCPWMSetDlg::ReadCurveFields() const
{
    CurveFields f;
    f.th = CountFromText(ui->editTh->text());
    // A combo without a current entry yields an empty text, which matches no state or polarity.
    f.state = ui->comboState->currentData().toString();
    f.polarity = ui->comboPolarity->currentData().toString();
    f.swap = ui->comboSwap->currentData().toString();
    f.t0 = CountFromText(ui->editT0->text());
    f.t1 = CountFromText(ui->editT1->text());
    return f;
}

// Moves the compare lines, redraws both outputs and recomputes the duties from what the widgets
// hold. Within a period, count c is drawn at th + c from the period's start.
void MCPWMSetDlg::UpdateLine()
{
    if (!chartsReady)
        return;
    const CurveFields f = ReadCurveFields();
    const qint64 th = f.th;
    // Guarantees m <= t1, which qBound below needs and which keeps the pulse length from going
    // negative.
    const qint64 m = qMin(f.t0, f.t1);
    const qint64 t1 = f.t1;
    const qint64 L = 2 * th;
    const qint64 dP = ui->editPDeadCnt->text().toInt();
    const qint64 dN = ui->editNDeadCnt->text().toInt();
    // A dead time longer than the pulse leaves no pulse: P starts conducting no later than it
    // stops, and N comes back no later than the period ends, so no duty reads below 0.
    const qint64 pOn = qBound(m, m + dP, t1);
    // The outer qMax matters when t1 exceeds th, as after a rise in frequency. With TH 1000, t0
    // -200, t1 300 and dead counts of 50, P conducts from -150 to 300 and N is back at 350.
    const qint64 nBack = qMax(t1, qMin(t1 + dN, th));
    {
        // Moving the lines from the fields must not come back as onLineXChanged and write the
        // fields again.
        const QSignalBlocker block(chartView);
        chartView->SetLineX(DraggableChartView::Line1, double(th + m));
        chartView->SetLineX(DraggableChartView::Line2, double(th + t1));
    }

    const Levels lv = PolarityLevels(f.polarity);
    const bool swapped = f.swap.toLower().endsWith(QLatin1String("enable"));
    QVector<QPointF> p, n;
    const double end = double(periodCount) * double(L);
    double pDuty = 0, nDuty = 0;
    // Two points at the same x draw a vertical edge, so each level change below appends the old
    // level and then the new one.
    auto P = [&p](double x, int y) { p << QPointF(x, y); };
    auto N = [&n](double x, int y) { n << QPointF(x, y); };
    // A period of 0 counts makes every duty of a PWM state 0 rather than a division by zero.
    auto duty = [L](qint64 numerator) { return Waveform::Ratio(double(numerator), double(L)); };

    const QString &st = f.state;
    // The suffixes do not overlap: STATE_HIGH_PWM ends neither in STATE_HIGH nor in STATE_PWM. An
    // unknown state takes no branch and leaves both curves empty with duties of 0.
    if (st.endsWith(QLatin1String("STATE_OFF"))) {
        P(0, lv.pIdle); P(end, lv.pIdle);
        N(0, lv.nIdle); N(end, lv.nIdle);
    } else if (st.endsWith(QLatin1String("STATE_LOW"))) {
        // N conducts throughout and P never does; STATE_HIGH below is the reverse.
        P(0, lv.pIdle); P(end, lv.pIdle);
        N(0, lv.nActive); N(end, lv.nActive);
        nDuty = 1;
    } else if (st.endsWith(QLatin1String("STATE_HIGH"))) {
        P(0, lv.pActive); P(end, lv.pActive);
        N(0, lv.nIdle); N(end, lv.nIdle);
        pDuty = 1;
    } else if (st.endsWith(QLatin1String("STATE_PWM"))) {
        // Complementary switching: N conducts until t0, P from pOn to t1, and N again from nBack.
        // Both are idle in the gaps between, which are the dead times.
        for (int k = 0; k < periodCount; ++k) {
            const double s = double(k) * double(L);
            P(s, lv.pIdle);
            N(s, lv.nActive);
            N(s + th + m, lv.nActive);
            N(s + th + m, lv.nIdle);
            P(s + th + pOn, lv.pIdle);
            P(s + th + pOn, lv.pActive);
            P(s + th + t1, lv.pActive);
            P(s + th + t1, lv.pIdle);
            N(s + th + nBack, lv.nIdle);
            N(s + th + nBack, lv.nActive);
            P(s + L, lv.pIdle);
            N(s + L, lv.nActive);
        }
        // With the numbers above P gets 450 / 2000 = 0.225 and N gets (2000 - 550) / 2000 = 0.725;
        // the missing 0.05 is the two dead times.
        pDuty = duty(t1 - pOn);
        nDuty = duty(L - (nBack - m));
    } else if (st.endsWith(QLatin1String("STATE_HIGH_PWM"))) {
        // P alone switches, from t0 to t1, while N stays idle. No hand-over takes place, so the
        // dead counts play no part.
        for (int k = 0; k < periodCount; ++k) {
            const double s = double(k) * double(L);
            P(s, lv.pIdle);
            N(s, lv.nIdle);
            P(s + th + m, lv.pIdle);
            P(s + th + m, lv.pActive);
            N(s + th + m, lv.nIdle);
            P(s + th + t1, lv.pActive);
            P(s + th + t1, lv.pIdle);
            N(s + th + t1, lv.nIdle);
            P(s + L, lv.pIdle);
            N(s + L, lv.nIdle);
        }
        pDuty = duty(t1 - m);
    } else if (st.endsWith(QLatin1String("STATE_LOW_PWM"))) {
        // N alone switches and is off between t0 and t1, again without dead counts.
        for (int k = 0; k < periodCount; ++k) {
            const double s = double(k) * double(L);
            P(s, lv.pIdle);
            N(s, lv.nActive);
            N(s + th + m, lv.nActive);
            N(s + th + m, lv.nIdle);
            N(s + th + t1, lv.nIdle);
            N(s + th + t1, lv.nActive);
            P(s + L, lv.pIdle);
            N(s + L, lv.nActive);
        }
        // duty gives 0 for an empty period, so without this test the subtraction would show a full
        // duty of 1.
        nDuty = L == 0 ? 0 : 1 - duty(t1 - m);
    }

    (swapped ? nSeries : pSeries)->replace(p);
    (swapped ? pSeries : nSeries)->replace(n);
    // The duties are exchanged together with the curves, so each field describes the curve drawn
    // in its own chart.
    ui->editDutyP->setText(Waveform::Fixed2(swapped ? nDuty : pDuty));
    ui->editDutyN->setText(Waveform::Fixed2(swapped ? pDuty : nDuty));
}

// Applies what the chosen state dictates: a state without switching sets the counts and locks
// their fields, any other leaves the counts as they are and unlocks them.
void MCPWMSetDlg::UpdateState()
{
    const QString state = ui->comboState->currentData().toString();
    qDebug().noquote() << "MCPWMSetDlg::UpdateState:" << state;
    const int th = CountFromText(ui->editTh->text());
    bool fixedCounts = true;
    if (state.endsWith(QLatin1String("STATE_OFF"))) {
        ui->editT0->setText(QStringLiteral("0"));
        ui->editT1->setText(QStringLiteral("0"));
    } else if (state.endsWith(QLatin1String("STATE_LOW"))) {
        ui->editT0->setText(QStringLiteral("1"));
        ui->editT1->setText(QStringLiteral("0"));
    } else if (state.endsWith(QLatin1String("STATE_HIGH"))) {
        // The pulse spans the whole counter range, from -TH to TH.
        ui->editT0->setText(QString::number(-qint64(th)));
        ui->editT1->setText(QString::number(th));
    } else {
        fixedCounts = false;
    }
    ui->editT0->setEnabled(!fixedCounts);
    ui->editT1->setEnabled(!fixedCounts);
    // Needed even though the field handlers redraw: a new state can leave both texts unchanged,
    // and then no handler runs.
    UpdateLine();
}

// Turns a dragged position back into a count. A line cannot pass the other one; UpdateLine then
// puts it at the limited position.
void MCPWMSetDlg::onLineXChanged(DraggableChartView::DragLineType type, double x)
{
    const qint64 th = CountFromText(ui->editTh->text());
    // Reverses x = th + t: with TH 1000, x 1300 gives 300. The subtraction runs in 64 bits and is
    // then saturated to an int.
    int t = Waveform::SaturateInt(qint64(Waveform::NearestCount(x)) - th);
    if (type == DraggableChartView::Line1) {
        t = qMin(t, CountFromText(ui->editT1->text()));
        WriteBlocked(ui->editT0, t);
    } else if (type == DraggableChartView::Line2) {
        t = qMax(t, CountFromText(ui->editT0->text()));
        WriteBlocked(ui->editT1, t);
    }
    UpdateLine();
    qDebug().noquote() << (type == DraggableChartView::Line1 ? "t0" : "t1") << "X changed to:" << x << ", t value:" << t;
}

// Reads the fields as they stand. Text that is no number gives 0 for the frequency and the dead
// times, while th is the count last computed.
McpwmCurveResult MCPWMSetDlg::Result() const
{
    McpwmCurveResult r;
    r.freq = ui->editFreq->text().toInt();
    r.pDead = ui->editPDeadT->text().toInt();
    r.nDead = ui->editNDeadT->text().toInt();
    const CurveFields f = ReadCurveFields();
    r.th = f.th;
    r.state = f.state;
    r.polarity = f.polarity;
    r.swap = f.swap;
    r.t0 = f.t0;
    r.t1 = f.t1;
    return r;
}

// setupUi connects slots by the pattern on_object_signal, so this name has to match the button's
// object name.
void MCPWMSetDlg::on_btnOK_clicked()
{
    accept();
}

void MCPWMSetDlg::on_btnCancel_clicked()
{
    reject();
}
