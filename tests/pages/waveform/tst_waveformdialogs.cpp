/*
 * Exercises the waveform dialogs for MCPWM, ADC and timer PWM, the draggable chart they share, and
 * the count arithmetic below them. A test sets the global main clock where needed, fills a dialog
 * and reads its form fields, chart lines and result text. Moving a line has to reach the fields,
 * and changing a field has to reach the lines and duties. In the MCPWM and ADC charts count 0 sits
 * at x = TH, so x is the count plus TH; the timer chart uses the count itself. The clock is a
 * global, so it has to be set before the dialog gets its values.
 */
#include "pages/framework/adcpwmsetdlg.h"
#include "pages/framework/draggablechartview.h"
#include "pages/framework/mainclock.h"
#include "pages/framework/mcpwmsetdlg.h"
#include "pages/framework/timpwmsetdlg.h"
#include "pages/framework/waveformchart.h"
#include "pages/framework/waveformmath.h"
#include "ui_adcpwmsetdlg.h"
#include "ui_mcpwmsetdlg.h"
#include "ui_timpwmsetdlg.h"

#include "chipmodel.h"
#include "pwtest.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTranslator>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <cmath>
#include <limits>

using namespace QtCharts;

namespace {

// The description is the part after the last underscore, so the states PWM, HIGH_PWM and LOW_PWM
// all get "PWM" and only the value tells them apart.
QList<ValueModel> Options(const QStringList &values)
{
    QList<ValueModel> list;
    for (const QString &v : values) {
        ValueModel m;
        m.value = v;
        m.desc = v.section(QLatin1Char('_'), -1);
        list << m;
    }
    return list;
}

// The order matters: mcpwmStateChoice picks LOW, HIGH and PWM by their index 1, 2 and 3 in this
// list.
const QStringList kStates = {"HAL_MCPWM_OUTPUT_STATE_OFF", "HAL_MCPWM_OUTPUT_STATE_LOW", "HAL_MCPWM_OUTPUT_STATE_HIGH",
                             "HAL_MCPWM_OUTPUT_STATE_PWM", "HAL_MCPWM_OUTPUT_STATE_HIGH_PWM", "HAL_MCPWM_OUTPUT_STATE_LOW_PWM"};
const QStringList kPolarities = {"HAL_MCPWM_POLARITY_PH_NH", "HAL_MCPWM_POLARITY_PL_NL", "HAL_MCPWM_POLARITY_PH_NL",
                                 "HAL_MCPWM_POLARITY_PL_NH"};
const QStringList kSwaps = {"HAL_MCPWM_SWAP_DISABLE", "HAL_MCPWM_SWAP_ENABLE"};

// A filled MCPWM dialog as the MCPWM page prepares it.
void Fill(MCPWMSetDlg &dlg, int freq, const QString &curve, int pNs = 0, int nNs = 0)
{
    // SetValues comes last, when the combos already hold the options that the curve text names and
    // the dead times are known.
    dlg.SetChannel(QStringLiteral("out_ch3"));
    dlg.FillStateCombo(Options(kStates));
    dlg.FillPolarityCombo(Options(kPolarities));
    dlg.FillSwapCombo(Options(kSwaps));
    dlg.SetDeadTimes(pNs, nNs);
    dlg.SetValues(freq, curve);
}

// Widget position of a chart value inside a view's viewport.
QPoint ViewPos(QChartView *view, double x, double y)
{
    // Without a series argument Qt maps through the chart's first series, so a series with its
    // axes attached must be there, and the view must have its final size. The result is used as a
    // scene position and brought into the viewport, where the mouse events are sent.
    const QPointF scene = view->chart()->mapToPosition(QPointF(x, y));
    return view->mapFromScene(scene);
}

// Shows the view with a chart whose single line series runs over x in [0, xMax].
QLineSeries *ShowOneLine(DraggableChartView &view, int xMax)
{
    // Axes and series must belong to the chart before attachAxis can join them. The chart owns
    // them and goes with the view, so the returned line must not be deleted by the caller.
    // SetLines is left to the test, which calls it once the window is exposed.
    auto *chart = new QChart;
    auto *axisX = new QValueAxis;
    auto *axisY = new QValueAxis;
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignRight);
    axisX->setRange(0, xMax);
    auto *line1 = new QLineSeries;
    chart->addSeries(line1);
    line1->attachAxis(axisX);
    line1->attachAxis(axisY);
    view.setChart(chart);
    view.resize(600, 300);
    view.show();
    return line1;
}

void SavePng(QWidget *w, const QString &name)
{
    // An explicit resize, even to the same size, marks the widget as sized, so show() does not
    // adjust it to its size hint. Processing events afterwards lets layouts and charts settle
    // before the grab.
    w->resize(w->size());
    w->show();
    QCoreApplication::processEvents();
    w->grab().save(PwTest::OutputDir() + QLatin1Char('/') + name);
}

} // namespace

// The prefixes chart, mcpwm, adc and timer tell which widget a test drives; counts checks the
// plain functions without a widget.
class TestWaveformDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so a clock changed by one
    // test does not reach the next. A test that needs another clock sets it in its own body.
    void init() { g_mcuMainClock = 96000000; }

    void counts_data();
    void counts();

    void chartClampsAndEmits();
    void chartDragWithMouseAndKeys();
    void chartNarrowRangeHasNoHit();
    void chartReplacesBuiltInChart();
    void chartHitLogsFullNumbers();

    void mcpwmTiming();
    void mcpwmOpening_data();
    void mcpwmOpening();
    void mcpwmDuties_data();
    void mcpwmDuties();
    void mcpwmSwapExchangesCharts();
    void mcpwmStateChoice();
    void mcpwmDragKeepsOrder();
    void mcpwmResult();

    void adcOpening_data();
    void adcOpening();
    void adcDragHasNoOrder();

    void timerOpening_data();
    void timerOpening();

    void screenshots();
    void englishForms();
};

// The function column selects what counts() calls, and a and b change meaning with it: for "th" a
// is the frequency and b the clock, for "dead" a is the time in ns and b the clock. TH is half a
// period in counts: 96000000 / 20000 / 2 = 2400. Dead time is 500 ns * 96000000 / 10^9 = 48
// counts. The values are streamed as qint64 because a row must match its column type exactly.
void TestWaveformDialogs::counts_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<double>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("field with blanks") << "text:  1 2 " << 0.0 << qint64(0) << qint64(12);
    QTest::newRow("field no number") << "text:abc" << 0.0 << qint64(0) << qint64(0);
    QTest::newRow("field negative") << "text:-2400" << 0.0 << qint64(0) << qint64(-2400);
    QTest::newRow("nearest half up") << "nearest" << 2.5 << qint64(0) << qint64(3);
    QTest::newRow("nearest negative half up") << "nearest" << -2.5 << qint64(0) << qint64(-2);
    QTest::newRow("nearest NaN") << "nearest" << std::nan("") << qint64(0) << qint64(0);
    QTest::newRow("th 96MHz 20kHz") << "th" << 20000.0 << qint64(96000000) << qint64(2400);
    QTest::newRow("th clock 0") << "th" << 20000.0 << qint64(0) << qint64(0);
    QTest::newRow("th frequency 0") << "th" << 0.0 << qint64(96000000) << qint64(0);
    QTest::newRow("th doubling past 32 bits (overflow fault)") << "th" << 2000000000.0 << qint64(96000000000) << qint64(24);
    QTest::newRow("dead 500ns at 96MHz") << "dead" << 500.0 << qint64(96000000) << qint64(48);
    QTest::newRow("dead clock 0") << "dead" << 500.0 << qint64(0) << qint64(0);
    QTest::newRow("dead product past 32 bits (overflow fault)") << "dead" << 100000000.0 << qint64(96000000) << qint64(9600000);
}

// A new function name in the table needs its own branch here; without one got stays 0 and that is
// what gets compared.
void TestWaveformDialogs::counts()
{
    QFETCH(QString, function);
    QFETCH(double, a);
    QFETCH(qint64, b);
    QFETCH(qint64, expected);
    qint64 got = 0;
    // The text under test follows the "text:" prefix, which mid(5) cuts off, so blanks after the
    // colon reach the function untouched.
    if (function.startsWith("text:"))
        got = Waveform::CountFromText(function.mid(5));
    else if (function == "nearest")
        got = Waveform::NearestCount(a);
    else if (function == "th")
        got = Waveform::MaxCount(b, int(a));
    else if (function == "dead")
        got = Waveform::DeadCount(int(a), b);
    QCOMPARE(got, expected);
}

// Shows that SetLineX is the one gate for positions: it clamps to the range given to SetLines,
// writes both end points of the line and then reports the clamped x, not the requested one. No
// window is needed, as no mouse position is mapped.
void TestWaveformDialogs::chartClampsAndEmits()
{
    auto *chart = new QChart;
    auto *line1 = new QLineSeries;
    auto *axisY = new QValueAxis;
    chart->addSeries(line1);
    chart->addAxis(axisY, Qt::AlignRight);
    axisY->setRange(-10, 10);
    DraggableChartView view;
    view.setChart(chart);
    view.SetLines(line1, nullptr, 0, 100);
    QSignalSpy spy(&view, &DraggableChartView::lineXChanged);

    view.SetLineX(DraggableChartView::Line1, 250);
    QCOMPARE(spy.last().at(1).toDouble(), 100.0);
    // Both points share the x, and their y values are the ends of the vertical axis, so the line
    // crosses the whole plot.
    QCOMPARE(line1->at(0), QPointF(100, -10));
    QCOMPARE(line1->at(1), QPointF(100, 10));
    view.SetLineX(DraggableChartView::Line1, -5);
    QCOMPARE(spy.last().at(1).toDouble(), 0.0);
    view.SetLineX(DraggableChartView::Line1, 0);
    QCOMPARE(spy.count(), 3); // the same position still reports
    view.SetLineX(DraggableChartView::Line1, std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(spy.last().at(1).toDouble(), 0.0); // NaN lands on the lower bound (fault: it used to reach xMax)
    const int before = spy.count();
    // SetLines got no second line, so moving it must not send a signal that a dialog would take
    // for a new count.
    view.SetLineX(DraggableChartView::Line2, 50); // no second line
    QCOMPARE(spy.count(), before);
}

// Walks through one continuous session of press, drag, keys, release and reselection. Each block
// starts from the line positions and the selection the block before it left, so steps cannot be
// moved or removed alone.
void TestWaveformDialogs::chartDragWithMouseAndKeys()
{
    auto *chart = new QChart;
    auto *axisX = new QValueAxis;
    auto *axisY = new QValueAxis;
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignRight);
    axisX->setRange(0, 1000);
    axisY->setRange(-1, 1);
    auto *line1 = new QLineSeries;
    auto *line2 = new QLineSeries;
    // A base width of 2 makes the widening to 3 on picking, and the return to 2 later, visible to
    // the checks.
    for (QLineSeries *s : {line1, line2}) {
        s->setPen(QPen(Qt::red, 2));
        chart->addSeries(s);
        s->attachAxis(axisX);
        s->attachAxis(axisY);
    }
    DraggableChartView view;
    view.setChart(chart);
    view.resize(800, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.SetLines(line1, line2, 0, 1000);
    view.SetLineX(DraggableChartView::Line1, 300);
    view.SetLineX(DraggableChartView::Line2, 700);
    // The tolerance is in axis units: with lines at 300 and 700, a press at 340 is 40 away and
    // misses, while one at 705 is 5 away and hits.
    QCOMPARE(view.Tolerance(), 20);
    QSignalSpy spy(&view, &DraggableChartView::lineXChanged);
    QWidget *port = view.viewport();

    // Outside the tolerance nothing is picked.
    QTest::mousePress(port, Qt::LeftButton, {}, ViewPos(&view, 340, 0));
    QCOMPARE(view.DragLine(), DraggableChartView::NoLine);
    QTest::mouseRelease(port, Qt::LeftButton, {}, ViewPos(&view, 340, 0));

    // Within it line 2 is picked and drawn wide.
    const QPoint press = ViewPos(&view, 705, 0);
    QTest::mousePress(port, Qt::LeftButton, {}, press);
    QCOMPARE(view.DragLine(), DraggableChartView::Line2);
    QCOMPARE(line2->pen().width(), 3);

    // A move shorter than the start-drag distance leaves the line.
    QMouseEvent small(QEvent::MouseMove, press + QPoint(1, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent directly because the event has to say that the left button is held; one pixel stays
    // below Qt's usual start-drag distance.
    QApplication::sendEvent(port, &small);
    QCOMPARE(view.LineX(DraggableChartView::Line2), 700.0);
    QVERIFY(spy.isEmpty());

    // A longer one puts it at the mapped position at once, clamped to the range.
    const QPoint far = ViewPos(&view, 900, 0);
    QMouseEvent move(QEvent::MouseMove, far, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &move);
    // Widget positions are whole pixels, and 1000 units on less than 800 pixels make one pixel
    // worth more than one unit, so an exact 900 cannot be expected.
    QVERIFY(qAbs(view.LineX(DraggableChartView::Line2) - 900) < 3);
    QMouseEvent beyond(QEvent::MouseMove, ViewPos(&view, 1500, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &beyond);
    // The position for 1500 lies right of the plot, yet the line stops at the upper bound from
    // SetLines.
    QCOMPARE(view.LineX(DraggableChartView::Line2), 1000.0);

    // Arrow keys nudge while the line is held.
    QTest::keyClick(&view, Qt::Key_Left);
    QCOMPARE(view.LineX(DraggableChartView::Line2), 999.0);
    // Up adds one unit as Right does. From 999 it returns to 1000, the upper bound.
    QTest::keyClick(&view, Qt::Key_Up);
    QCOMPARE(view.LineX(DraggableChartView::Line2), 1000.0);

    // Released, the line stays selected and the arrow keys keep nudging it, as the dialogs'
    // tips say (once they moved nothing after the release).
    QTest::mouseRelease(port, Qt::LeftButton, {}, far);
    // The release happens at the position for 900 while the line stands at 1000. The next Left
    // gives 999, so releasing only ends the drag and does not move the line.
    QCOMPARE(view.DragLine(), DraggableChartView::NoLine);
    QCOMPARE(view.SelectedLine(), DraggableChartView::Line2);
    QCOMPARE(line2->pen().width(), 3);
    QTest::keyClick(&view, Qt::Key_Left);
    QCOMPARE(view.LineX(DraggableChartView::Line2), 999.0);

    // Picking the other line selects it instead.
    QTest::mouseClick(port, Qt::LeftButton, {}, ViewPos(&view, 300, 0));
    QCOMPARE(view.SelectedLine(), DraggableChartView::Line1);
    QCOMPARE(line1->pen().width(), 3);
    QCOMPARE(line2->pen().width(), 2);
    // The click moved nothing, so the nudge starts from 300 and gives exactly 301.
    QTest::keyClick(&view, Qt::Key_Right);
    QCOMPARE(view.LineX(DraggableChartView::Line1), 301.0);

    // A press beside the lines ends the selection: the keys move nothing.
    QTest::mouseClick(port, Qt::LeftButton, {}, ViewPos(&view, 500, 0));
    QCOMPARE(view.SelectedLine(), DraggableChartView::NoLine);
    QCOMPARE(line1->pen().width(), 2);
    QTest::keyClick(&view, Qt::Key_Left);
    QCOMPARE(view.LineX(DraggableChartView::Line1), 301.0);
    QCOMPARE(view.LineX(DraggableChartView::Line2), 999.0);
}

// A range of 40 gives a tolerance of 0, and then a press right on the line picks nothing either.
void TestWaveformDialogs::chartNarrowRangeHasNoHit()
{
    DraggableChartView view;
    QLineSeries *line1 = ShowOneLine(view, 40);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.SetLines(line1, nullptr, 0, 40);
    view.SetLineX(DraggableChartView::Line1, 20);
    QCOMPARE(view.Tolerance(), 0);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, ViewPos(&view, 20, 0));
    QCOMPARE(view.DragLine(), DraggableChartView::NoLine);
}

void TestWaveformDialogs::chartHitLogsFullNumbers()
{
    // Fault guard: the hit log wrote six digits ("1.23457e+06") instead of the whole number.
    DraggableChartView view;
    QLineSeries *line1 = ShowOneLine(view, 2000000);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.SetLines(line1, nullptr, 0, 2000000);
    view.SetLineX(DraggableChartView::Line1, 1234567.25);
    // Must be set before the press that logs. An expected message that does not arrive fails the
    // test, so this is the actual check. The mouse value depends on pixels and may be any number,
    // while .25 is exact in binary, so the line's text can be matched in full.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^mouseX=[-+0-9.e]+ lineX=1234567\\.25$")));
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, ViewPos(&view, 1234567.25, 0));
    QCOMPARE(view.DragLine(), DraggableChartView::Line1);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, ViewPos(&view, 1234567.25, 0));
}

void TestWaveformDialogs::chartReplacesBuiltInChart()
{
    // Fault guard: a chart view starts with a chart of its own, which setChart() only unhooks.
    QPointer<QChart> builtIn;
    QPointer<QChart> attached;
    {
        DraggableChartView view;
        builtIn = view.chart();
        attached = new QChart;
        WaveformChart::Attach(&view, attached);
        // The QPointer turns null when its chart is destroyed, so this shows that Attach deletes
        // the view's first chart instead of leaving it without an owner.
        QVERIFY(builtIn.isNull());
        QCOMPARE(view.chart(), attached.data());
        // Replacing a chart by itself must not run the clean-up, or the view would be left with a
        // deleted chart.
        WaveformChart::SetChart(&view, attached); // the same chart again stays
        QCOMPARE(view.chart(), attached.data());
    }
    // The view has gone out of scope and has taken the attached chart with it, so callers do not
    // delete it themselves.
    QVERIFY(attached.isNull());
}

// With 96 MHz and 20 kHz, TH is 2400 and one period is 2 * TH = 4800 counts. Dead times of 500 and
// 250 ns become 48 and 24 counts, and the channel's digit goes into the labels: out_ch3 gives TH30
// and TH31.
void TestWaveformDialogs::mcpwmTiming()
{
    MCPWMSetDlg dlg;
    Fill(dlg, 20000, QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,-100,100"), 500, 250);
    Ui::MCPWMSetDlg *ui = dlg.Form();
    QCOMPARE(ui->editTh->text(), QStringLiteral("2400"));
    QCOMPARE(ui->editPeriod->text(), QStringLiteral("50.00us"));
    QCOMPARE(dlg.CountAxisX()->min(), 0.0);
    // 9600 is 4 * TH, so the chart shows two periods.
    QCOMPARE(dlg.CountAxisX()->max(), 9600.0);
    QCOMPARE(ui->editT0->toolTip(), QStringLiteral("输入范围：-2400~2400"));
    QCOMPARE(ui->editPDeadCnt->text(), QStringLiteral("48"));
    QCOMPARE(ui->editNDeadCnt->text(), QStringLiteral("24"));
    QCOMPARE(ui->label_t0->text(), QStringLiteral("TH30"));
    QCOMPARE(ui->label_t1->text(), QStringLiteral("TH31"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("MCPWM输出波形设置-out_ch3"));
    int pos = 0;
    // validate() takes its text and position by reference and may change them, so a variable is
    // needed here, not a literal.
    QString typed = QStringLiteral("2401");
    QCOMPARE(ui->editT0->validator()->validate(typed, pos), QValidator::Invalid);
    typed = QStringLiteral("-2400");
    QCOMPARE(ui->editT0->validator()->validate(typed, pos), QValidator::Acceptable);
    QCOMPARE(ui->comboState->currentText(), QStringLiteral("PWM (STATE_PWM)"));

    // Changing the frequency redraws for the new TH; the compare fields keep their opening range.
    ui->editFreq->setText(QStringLiteral("10000"));
    // Half the frequency doubles TH: 96000000 / 10000 / 2 = 4800, and the axis follows with 4 *
    // 4800 = 19200.
    QCOMPARE(ui->editTh->text(), QStringLiteral("4800"));
    QCOMPARE(dlg.CountAxisX()->max(), 19200.0);
    QCOMPARE(ui->editT0->toolTip(), QStringLiteral("输入范围：-2400~2400"));
}

// Covers how stored counts are brought into order when a dialog opens. At 40 MHz TH is 1000, so
// -5000,5000 becomes -1000,1000. When t0 lies above t1, t0 gives way: 300,100 opens as 100,100.
void TestWaveformDialogs::mcpwmOpening_data()
{
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<QString>("curve");
    QTest::addColumn<QString>("t0");
    QTest::addColumn<QString>("t1");
    QTest::addColumn<bool>("editable");
    const QString pwm = QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,");
    QTest::newRow("t0 above t1 is lowered") << qint64(96000000) << pwm + "300,100" << "100" << "100" << true;
    QTest::newRow("beyond TH is clamped") << qint64(40000000) << pwm + "-5000,5000" << "-1000" << "1000" << true;
    QTest::newRow("short value opens off") << qint64(96000000) << "HAL_MCPWM_OUTPUT_STATE_PWM,x,y,1" << "0" << "0" << false;
    // The state wins over the stored counts: off shows 0 and 0 and locks both fields, although the
    // text holds -100,100.
    QTest::newRow("off state fixes counts")
        << qint64(96000000) << "HAL_MCPWM_OUTPUT_STATE_OFF,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,-100,100" << "0"
        << "0" << false;
    // Clamping to the range -0 to 0 leaves only 0, but the fields stay editable because that
    // depends on the state and not on TH.
    QTest::newRow("clock 0 gives TH 0") << qint64(0) << pwm + "-100,100" << "0" << "0" << true;
}

void TestWaveformDialogs::mcpwmOpening()
{
    QFETCH(qint64, clock);
    QFETCH(QString, curve);
    g_mcuMainClock = clock;
    MCPWMSetDlg dlg;
    Fill(dlg, 20000, curve);
    // QTEST compares with the named column of the current row, so these columns need no QFETCH.
    QTEST(dlg.Form()->editT0->text(), "t0");
    QTEST(dlg.Form()->editT1->text(), "t1");
    QTEST(dlg.Form()->editT0->isEnabled(), "editable");
    QTEST(dlg.Form()->editT1->isEnabled(), "editable");
}

// A duty is the conducting counts divided by the period of 2 * TH = 2000. From -500 to 0 P
// conducts 500 counts, which is 0.25, and N the other 1500, which is 0.75.
void TestWaveformDialogs::mcpwmDuties_data()
{
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<QString>("curve");
    QTest::addColumn<int>("pNs");
    QTest::addColumn<int>("nNs");
    QTest::addColumn<QString>("dutyP");
    QTest::addColumn<QString>("dutyN");
    // 40 MHz at 20 kHz gives TH = 1000; 25 ns are one count.
    const QString pwm = QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,");
    QTest::newRow("half period") << qint64(40000000) << pwm + "-500,500" << 0 << 0 << "0.50" << "0.50";
    QTest::newRow("quarter period") << qint64(40000000) << pwm + "-500,0" << 0 << 0 << "0.25" << "0.75";
    // 2500 ns are 100 counts and 5000 ns are 200, so P has (1000 - 100) / 2000 = 0.45 and N (1000
    // - 200) / 2000 = 0.40.
    QTest::newRow("dead times shorten both") << qint64(40000000) << pwm + "-500,500" << 2500 << 5000 << "0.45" << "0.40";
    // 30000 ns are 1200 counts, more than the pulse of 1000, so nothing of the pulse is left.
    QTest::newRow("P dead time longer than the pulse: no pulse, never below 0 (once -0.10)")
        << qint64(40000000) << pwm + "-500,500" << 30000 << 0 << "0.00" << "0.50";
    // 50000 ns are 2000 counts. N would return at 500 + 2000 = 2500, past the period's end at
    // 1000, so only the 500 counts before t0 remain: 500 / 2000 = 0.25.
    QTest::newRow("N dead time past the period's end: N back at the end, never below 0 (once -0.50)")
        << qint64(40000000) << pwm + "-500,500" << 0 << 50000 << "0.50" << "0.25";
    QTest::newRow("swap exchanges charts and fields")
        << qint64(40000000) << "HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_ENABLE,-500,0" << 0 << 0
        << "0.75" << "0.25";
    // Only P switches in this state and N stays at 0.00; the low pwm row is the reverse, with N
    // keeping its 0.75.
    QTest::newRow("high pwm")
        << qint64(40000000) << "HAL_MCPWM_OUTPUT_STATE_HIGH_PWM,HAL_MCPWM_POLARITY_PH_NL,HAL_MCPWM_SWAP_DISABLE,-500,0" << 0
        << 0 << "0.25" << "0.00";
    QTest::newRow("low pwm")
        << qint64(40000000) << "HAL_MCPWM_OUTPUT_STATE_LOW_PWM,HAL_MCPWM_POLARITY_PH_NL,HAL_MCPWM_SWAP_DISABLE,-500,0" << 0
        << 0 << "0.00" << "0.75";
    // With TH 0 the period is 0 counts long, so the duty has no divisor and a fixed 0.00 has to
    // stand in.
    QTest::newRow("TH 0 shows 0.00, never nan (fault)") << qint64(0) << pwm + "0,0" << 0 << 0 << "0.00" << "0.00";
    QTest::newRow("TH 0 low pwm shows 0.00 (fault)")
        << qint64(0) << "HAL_MCPWM_OUTPUT_STATE_LOW_PWM,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,0,0" << 0 << 0
        << "0.00" << "0.00";
}

void TestWaveformDialogs::mcpwmDuties()
{
    QFETCH(qint64, clock);
    QFETCH(QString, curve);
    QFETCH(int, pNs);
    QFETCH(int, nNs);
    g_mcuMainClock = clock;
    MCPWMSetDlg dlg;
    Fill(dlg, 20000, curve, pNs, nNs);
    QTEST(dlg.Form()->editDutyP->text(), "dutyP");
    QTEST(dlg.Form()->editDutyN->text(), "dutyN");
    // The waveforms run forward in time, dead times or not.
    for (const QLineSeries *series : {dlg.PSeries(), dlg.NSeries()}) {
        // An edge is drawn as two points with the same x, so neighbours may be equal but must not
        // step back. A dead time longer than its pulse is what could turn the order round.
        const QVector<QPointF> points = series->pointsVector();
        for (int i = 1; i < points.size(); ++i)
            QVERIFY2(points.at(i).x() >= points.at(i - 1).x(), qPrintable(series->name() + QString::number(i)));
    }
}

// Compares whole point lists between a plain and a swapped dialog, so a swap that changed only the
// duty fields would not pass.
void TestWaveformDialogs::mcpwmSwapExchangesCharts()
{
    g_mcuMainClock = 40000000;
    const QString curve = QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PH_NL,%1,-500,0");
    MCPWMSetDlg plain;
    // Both dead times are 100 ns, 4 counts at 40 MHz, so the comparison does not depend on which
    // of them goes with which curve.
    Fill(plain, 20000, curve.arg("HAL_MCPWM_SWAP_DISABLE"), 100, 100);
    MCPWMSetDlg swapped;
    Fill(swapped, 20000, curve.arg("HAL_MCPWM_SWAP_ENABLE"), 100, 100);
    QVERIFY(plain.PSeries()->pointsVector() != plain.NSeries()->pointsVector());
    QCOMPARE(swapped.PSeries()->pointsVector(), plain.NSeries()->pointsVector());
    QCOMPARE(swapped.NSeries()->pointsVector(), plain.PSeries()->pointsVector());
    // The refilled combo holds just this one entry; UpdateLine then redraws from it.
    swapped.FillSwapCombo(Options({"HAL_MCPWM_SWAP_Enable"})); // any letter case swaps
    swapped.UpdateLine();
    QCOMPARE(swapped.PSeries()->pointsVector(), plain.NSeries()->pointsVector());
    // P conducts (level 1 with PH_NL) from count m + dP to t1: from x = 1000 - 500 + 4 to 1000.
    const QVector<QPointF> p = plain.PSeries()->pointsVector();
    // The edge takes two points at x = 504, first at level 0 and then at level 1, before the level
    // runs on to 1000.
    QCOMPARE(p.at(1), QPointF(504, 0));
    QCOMPARE(p.at(2), QPointF(504, 1));
    QCOMPARE(p.at(3), QPointF(1000, 1));
}

// Goes through the states in one dialog, and each step starts from the counts the last one left.
// The fixed states write their own counts and lock the fields, while PWM unlocks them and keeps
// what is there.
void TestWaveformDialogs::mcpwmStateChoice()
{
    g_mcuMainClock = 40000000;
    MCPWMSetDlg dlg;
    Fill(dlg, 20000, QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,-200,300"));
    Ui::MCPWMSetDlg *ui = dlg.Form();
    QComboBox *state = ui->comboState;

    state->setCurrentIndex(2); // HIGH
    // setCurrentIndex() called from code does not send activated(), which Qt keeps for the user's
    // choice, so the test sends it by itself.
    emit state->activated(2);
    QCOMPARE(ui->editT0->text(), QStringLiteral("-1000"));
    QCOMPARE(ui->editT1->text(), QStringLiteral("1000"));
    QVERIFY(!ui->editT0->isEnabled());

    state->setCurrentIndex(1); // LOW writes 1 then 0: t1 pulled up to t0 by the order rule
    emit state->activated(1);
    QCOMPARE(ui->editT0->text(), QStringLiteral("1"));
    QCOMPARE(ui->editT1->text(), QStringLiteral("1"));

    state->setCurrentIndex(3); // PWM: editable again, values kept
    emit state->activated(3);
    QVERIFY(ui->editT0->isEnabled());
    QCOMPARE(ui->editT0->text(), QStringLiteral("1"));

    // t0 is 1 at this point, so -5 is raised to 1. The rule corrects the field being changed and
    // leaves the other one alone.
    ui->editT1->setText(QStringLiteral("-5")); // order rule on typing t1 below t0
    QCOMPARE(ui->editT1->text(), QStringLiteral("1"));
}

// TH is 1000 here, so x - 1000 is the count. The line being dragged stops at the other one's
// count: 600.4 is held at t1 = 300, and -900 is later held at t0 = 300.
void TestWaveformDialogs::mcpwmDragKeepsOrder()
{
    g_mcuMainClock = 40000000;
    MCPWMSetDlg dlg;
    Fill(dlg, 20000, QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,-200,300"));
    DraggableChartView *view = dlg.ChartView();
    view->SetLineX(DraggableChartView::Line1, 1000 + 600.4); // beyond t1
    QCOMPARE(dlg.Form()->editT0->text(), QStringLiteral("300"));
    // The line is set back to TH + 300 = 1300, so the picture and the field agree after a refused
    // move.
    QCOMPARE(view->LineX(DraggableChartView::Line1), 1300.0); // snapped to the stored count
    view->SetLineX(DraggableChartView::Line2, 1000 - 900); // below t0
    QCOMPARE(dlg.Form()->editT1->text(), QStringLiteral("300"));
    view->SetLineX(DraggableChartView::Line2, 1000 + 449.5); // halves go upward
    QCOMPARE(dlg.Form()->editT1->text(), QStringLiteral("450"));
}

void TestWaveformDialogs::mcpwmResult()
{
    g_mcuMainClock = 40000000;
    MCPWMSetDlg dlg;
    // The sixth part "extra" is ignored on reading and must not come back in CurveText.
    Fill(dlg, 20000, QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_ENABLE,-200,300,extra"), 100, 200);
    const McpwmCurveResult r = dlg.Result();
    QCOMPARE(r.freq, 20000);
    QCOMPARE(r.th, 1000);
    // The result carries the dead times in ns as they were given, not the 4 and 8 counts they come
    // to at 40 MHz.
    QCOMPARE(r.pDead, 100);
    QCOMPARE(r.nDead, 200);
    QCOMPARE(r.CurveText(), QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_ENABLE,-200,300"));

    // Fault guard: a value text holding a marker such as "%4" must come out as it is.
    McpwmCurveResult marked;
    // Filling a template step by step would take these markers for its own places, so the parts
    // have to be joined in a way that does not look into them.
    marked.state = QStringLiteral("S%1");
    marked.polarity = QStringLiteral("P%4");
    marked.swap = QStringLiteral("W%5");
    marked.t0 = -7;
    marked.t1 = 8;
    QCOMPARE(marked.CurveText(), QStringLiteral("S%1,P%4,W%5,-7,8"));

    // A frequency that is no positive number leaves the dialog empty ...
    MCPWMSetDlg empty;
    Fill(empty, 0, QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PL_NL,HAL_MCPWM_SWAP_DISABLE,-300,400"));
    QCOMPARE(empty.Form()->editTh->text(), QString());
    // No axis exists before the first valid frequency, so a caller of CountAxisX has to expect
    // null.
    QVERIFY(!empty.CountAxisX());
    // ... until one is typed: then it opens with it, charts and stored curve (once stayed blank).
    empty.Form()->editFreq->setText(QStringLiteral("1000"));
    // TH is 40000000 / 1000 / 2 = 20000, and the stored curve, held back until now, is opened with
    // it.
    QCOMPARE(empty.Form()->editTh->text(), QStringLiteral("20000"));
    QVERIFY(empty.CountAxisX());
    QCOMPARE(empty.CountAxisX()->max(), 80000.0);
    QCOMPARE(empty.Form()->editT0->text(), QStringLiteral("-300"));
    QCOMPARE(empty.Form()->editT1->text(), QStringLiteral("400"));
    QCOMPARE(empty.Form()->editT0->toolTip(), QStringLiteral("输入范围：-20000~20000"));
    QVERIFY(!empty.PSeries()->pointsVector().isEmpty());
    // 700 conducting counts of 40000 are 0.0175, shown as 0.02.
    QCOMPARE(empty.Form()->editDutyP->text(), QStringLiteral("0.02"));
    // Further typing is a frequency change as in any dialog.
    empty.Form()->editFreq->setText(QStringLiteral("10000"));
    QCOMPARE(empty.Form()->editTh->text(), QStringLiteral("2000"));
    QCOMPARE(empty.Form()->editT1->text(), QStringLiteral("400"));
}

// The percentage is the place within the period, (count + TH) / (2 * TH). With TH = 1000, -500
// gives 500 / 2000 = 25.00% and 600 gives 1600 / 2000 = 80.00%. Text without a comma counts as 0,0
// and so lands in the middle at 50.00%.
void TestWaveformDialogs::adcOpening_data()
{
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("t0");
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("p0");
    QTest::addColumn<QString>("p1");
    QTest::newRow("quarter points") << qint64(40000000) << "-500,500" << "-500" << "500" << "25.00%" << "75.00%";
    QTest::newRow("t0 above t1 stays") << qint64(40000000) << "600,-600" << "600" << "-600" << "80.00%" << "20.00%";
    QTest::newRow("no comma") << qint64(40000000) << "12" << "0" << "0" << "50.00%" << "50.00%";
    QTest::newRow("empty") << qint64(40000000) << "" << "0" << "0" << "50.00%" << "50.00%";
    QTest::newRow("beyond TH clamped") << qint64(40000000) << "-3000,3000" << "-1000" << "1000" << "0.00%" << "100.00%";
    // Both counts are clamped to 0, and with a period of 0 counts the percentage is fixed at 0.00%
    // rather than divided.
    QTest::newRow("TH 0 shows 0.00% (fault)") << qint64(0) << "5,5" << "0" << "0" << "0.00%" << "0.00%";
}

void TestWaveformDialogs::adcOpening()
{
    QFETCH(qint64, clock);
    QFETCH(QString, value);
    g_mcuMainClock = clock;
    ADCPWMSetDlg dlg;
    dlg.SetTitleSuffix(QStringLiteral("t_adc"));
    dlg.SetParams(20000, value);
    QTEST(dlg.Form()->editT0->text(), "t0");
    QTEST(dlg.Form()->editT1->text(), "t1");
    QTEST(dlg.Form()->editT0Percent->text(), "p0");
    QTEST(dlg.Form()->editT1Percent->text(), "p1");
    // The period comes from the frequency alone, 1 / 20000 s, so it also holds in the row with
    // clock 0.
    QCOMPARE(dlg.Form()->editPeriod->text(), QStringLiteral("0.05ms"));
    QFETCH(QString, t0);
    QFETCH(QString, t1);
    QCOMPARE(dlg.GetResult(), t0 + ',' + t1);
}

void TestWaveformDialogs::adcDragHasNoOrder()
{
    g_mcuMainClock = 96000000;
    ADCPWMSetDlg dlg;
    dlg.SetParams(20000, QStringLiteral("-500,500"));
    QCOMPARE(dlg.Form()->editTh->text(), QStringLiteral("2400"));
    auto *axis = qobject_cast<QValueAxis *>(dlg.Chart()->axes(Qt::Horizontal).first());
    // 4800 is 2 * TH, one period, where the MCPWM chart shows two.
    QCOMPARE(axis->max(), 4800.0);
    dlg.ChartView()->SetLineX(DraggableChartView::Line1, 2400 + 900);
    QCOMPARE(dlg.GetResult(), QStringLiteral("900,500"));
    // A typed count beyond the range keeps its text; the line stops at the end.
    dlg.Form()->editT1->setText(QStringLiteral("5000"));
    // Count 5000 would be x = 7400, so the line stops at 4800. The clamped position must not be
    // written back into the field, or the typed text would turn into 2400 while the user is still
    // typing.
    QCOMPARE(dlg.ChartView()->LineX(DraggableChartView::Line2), 4800.0);
    QCOMPARE(dlg.GetResult(), QStringLiteral("900,5000"));
}

// The compare value divides the period at value / max. With the low level first the duty is the
// rest, (1000 - 250) / 1000 = 0.75; with the high level first it is 250 / 1000 = 0.25. The line
// stands at the value itself, without an offset.
void TestWaveformDialogs::timerOpening_data()
{
    QTest::addColumn<int>("polarity");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("duty");
    QTest::addColumn<double>("lineX");
    QTest::newRow("low level first") << 0 << 1000 << "250" << "250" << "0.75" << 250.0;
    QTest::newRow("high level first") << 1 << 1000 << "250" << "250" << "0.25" << 250.0;
    QTest::newRow("negative polarity is low") << -3 << 1000 << "250" << "250" << "0.75" << 250.0;
    // 1500 is lowered to max before the duty is worked out, so the result stays between 0 and 1:
    // 0.00 with low first and 1.00 with high first.
    QTest::newRow("above max, low") << 0 << 1000 << "1500" << "1000" << "0.00" << 1000.0;
    QTest::newRow("above max, high") << 1 << 1000 << "1500" << "1000" << "1.00" << 1000.0;
    QTest::newRow("no number") << 0 << 1000 << "abc" << "0" << "1.00" << 0.0;
    // A max of 0 leaves no period to divide by, so the duty is given as 0.00.
    QTest::newRow("max 0 shows 0.00 (fault)") << 0 << 0 << "5" << "0" << "0.00" << 0.0;
}

void TestWaveformDialogs::timerOpening()
{
    QFETCH(int, polarity);
    QFETCH(int, max);
    QFETCH(QString, value);
    TimPWMSetDlg dlg;
    dlg.SetTitle(QStringLiteral("chn0"));
    dlg.SetValues(polarity, max, value);
    QTEST(dlg.Form()->editT0->text(), "field");
    QTEST(dlg.Form()->editDuty->text(), "duty");
    QTEST(dlg.ChartView()->LineX(DraggableChartView::Line1), "lineX");
    // Only a polarity above 0 selects the second entry; 0 and negative numbers select the first.
    QCOMPARE(dlg.Form()->comboPolarity->currentIndex(), polarity > 0 ? 1 : 0);
    // The curve keeps its 12 points in all rows, also where the value sits at 0 or at max and some
    // of them coincide.
    QCOMPARE(dlg.PwmSeries()->count(), 12);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Timer-PWM波形设置-chn0"));
}

// Writes one picture per dialog to the output directory for looking at; nothing is compared, so a
// changed look does not fail here.
void TestWaveformDialogs::screenshots()
{
    g_mcuMainClock = 96000000;
    MCPWMSetDlg mcpwm;
    Fill(mcpwm, 20000, QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PH_NL,HAL_MCPWM_SWAP_DISABLE,-1200,900"), 500, 500);
    SavePng(&mcpwm, QStringLiteral("mcpwmsetdlg.png"));
    ADCPWMSetDlg adc;
    adc.SetParams(20000, QStringLiteral("-1200,1800"));
    SavePng(&adc, QStringLiteral("adcpwmsetdlg.png"));
    TimPWMSetDlg tim;
    tim.SetValues(0, 1000, QStringLiteral("300"));
    SavePng(&tim, QStringLiteral("timpwmsetdlg.png"));
}

// The forms take their texts while they are constructed, so the translator has to be installed
// before the three dialogs are created.
void TestWaveformDialogs::englishForms()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/pinwright_en")));
    QCoreApplication::installTranslator(&english);
    MCPWMSetDlg mcpwm;
    ADCPWMSetDlg adc;
    TimPWMSetDlg tim;
    // Removed at once so that English does not reach the other tests, which expect the Chinese
    // texts. The dialogs keep the texts they were built with, as the checks below show.
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(mcpwm.Form()->label_10->text(), QStringLiteral("P Dead-time (ns)"));
    QCOMPARE(mcpwm.Form()->btnCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(adc.Form()->label_4->text(), QStringLiteral("TMR0 Percentage"));
    QCOMPARE(tim.Form()->label->text(), QStringLiteral("Zero-Cross Polarity"));
    // Texts set in code follow the language too.
    QCOMPARE(mcpwm.windowTitle(), QStringLiteral("MCPWM Output Waveform"));
    QCOMPARE(tim.windowTitle(), QStringLiteral("Timer PWM Waveform"));
    g_mcuMainClock = 96000000;
    // Comes after the title check because SetChannel puts the channel name into the window title.
    Fill(mcpwm, 20000, QStringLiteral("HAL_MCPWM_OUTPUT_STATE_PWM,HAL_MCPWM_POLARITY_PH_NL,HAL_MCPWM_SWAP_DISABLE,-1200,900"), 500, 500);
    SavePng(&mcpwm, QStringLiteral("mcpwmsetdlg_en.png"));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file.
PW_TEST_MAIN(TestWaveformDialogs)
#include "tst_waveformdialogs.moc"
