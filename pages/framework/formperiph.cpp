/*
 * Turns a peripheral model into a page with parameter and pin trees, and supplies the text and
 * arithmetic its code generation shares. Creation runs in a fixed order: page class, model, trees,
 * MCU, labels, then the rows, which depend on the model and MCU. Parameter values are kept as
 * text, so the numeric accessors convert on each read and write. The line builders append to a
 * caller's list and leave out calls that have no pin or interrupt source.
 */
#include "formperiph.h"

#include "pages/periph/periphfactory.h"
#include "prescaler.h"
#include "project/tables.h"
#include "project/translator.h"

#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>

FormPeriph::FormPeriph(QWidget *parent)
    : FormBase(parent)
{
}

FormPeriph::~FormPeriph() = default;

FormPeriph *FormPeriph::CreatePage(QWidget *parent, const PeriphModel &model)
{
    FormPeriph *page = MakePeriphPage(parent, model.periphType);
    page->periph = model;
    page->SetupTrees();
    return page;
}

FormPeriph *FormPeriph::CreateReadyPage(QWidget *parent, const PeriphModel &model, MCUModel *mcu,
                                        const PinLabelLookup &pinLabels)
{
    FormPeriph *page = CreatePage(parent, model);
    // Must precede both fill steps, which leave their trees empty while no MCU is set.
    page->SetMCU(mcu);
    page->SetPinLabelLookup(pinLabels);
    page->BuildParamTree();
    page->FillGPIOTree();
    return page;
}

QString FormPeriph::ModuleName() const
{
    return periph.name;
}

void FormPeriph::ReloadParams()
{
    ReloadKeepingValues([this]() { BuildParamTree(); });
}

QString FormPeriph::IrqFuncName() const
{
    return periph.getIRQFunction();
}

QString FormPeriph::IrqFuncHead() const
{
    const QString name = IrqFuncName();
    // "void (void)" would not compile: no handler, no head.
    if (name.isEmpty())
        return QString();
    return QStringLiteral("void %1(void)").arg(name);
}

QString FormPeriph::IrqExampleName() const
{
    return QString();
}

QString FormPeriph::IrqExampleHead() const
{
    return QString();
}

QStringList FormPeriph::IrqExampleBody()
{
    return {};
}

int FormPeriph::Polarity() const
{
    bool ok = false;
    const int value = GetParamValue(QStringLiteral("polarity")).toInt(&ok, 10);
    // Signed, unlike the other numeric accessors; missing or non-numeric text counts as 0.
    return ok ? value : 0;
}

quint32 FormPeriph::Threshold() const
{
    return UnsignedParam(QStringLiteral("th"));
}

void FormPeriph::SetThreshold(quint32 value)
{
    // Written as plain decimal because Threshold reads it back in base 10.
    SetParamValue(QStringLiteral("th"), QString::number(value));
}

quint32 FormPeriph::Freq() const
{
    return UnsignedParam(QStringLiteral("freq"));
}

QList<ParamModel> FormPeriph::ParamList() const
{
    if (!mcu)
        return QList<ParamModel>();
    // The series' parameter table takes precedence; the MCU's own is used when it has no series.
    return mcu->series ? mcu->series->FindParams(periph.periphType) : mcu->FindParams(periph.periphType);
}

void FormPeriph::BuildParamTree()
{
    if (!treeParam)
        return;
    treeParam->clear();
    if (!mcu)
        return;
    SetParamTreeTitle(periph.desc + QLatin1Char(' ') + TranslateText(QStringLiteral("配置参数")));
    for (const ParamModel &param : ParamList()) {
        // An empty restriction admits every instance; otherwise this instance's name must be
        // listed. Restricted and hidden parameters get no row at all, while read-only ones are
        // shown.
        if (!param.restrictTo.isEmpty() && !param.restrictTo.contains(periph.name))
            continue;
        if (param.hidden)
            continue;
        AddParamRow(param, param.readonly != 0);
    }
    NotifyParamChanged(nullptr, QString());
}

void FormPeriph::FillGPIOTree()
{
    // A page's own table (the GPIO table page) is filled from the pin records instead.
    if (!treeGPIO || !HasBaseGPIOTree())
        return;
    treeGPIO->clear();
    if (!mcu)
        return;
    for (const QString &function : qAsConst(periph.pins)) {
        if (function == QLatin1String("NULL"))
            continue;
        // A function that no pin offers still gets a row, with an empty second column.
        QStringList available;
        for (const GPIOModel &gpio : qAsConst(mcu->gpios)) {
            if (gpio.GetAFs().contains(function))
                available.append(gpio.name);
        }
        std::stable_sort(available.begin(), available.end(), LessGPIOName);
        auto *row = new QTreeWidgetItem(treeGPIO);
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        row->setText(0, function);
        row->setText(1, available.join(QStringLiteral(", ")));
        // Column 2 gets its bold font now, though no text is written to it here.
        QFont bold = row->font(2);
        bold.setWeight(75);
        row->setFont(2, bold);
    }
}

QString FormPeriph::InitFuncName() const
{
    // Generated function names use the description, while AppendInstanceCall passes the instance
    // name to the driver; the two must not be swapped.
    return QStringLiteral("%1_init").arg(periph.desc);
}

QString FormPeriph::InitFuncHead() const
{
    return QStringLiteral("void %1_init(void)").arg(periph.desc);
}

QString FormPeriph::ExampleFuncName() const
{
    return QStringLiteral("%1_example").arg(periph.desc);
}

QString FormPeriph::ExampleFuncHead() const
{
    return QStringLiteral("void %1_example(void)").arg(periph.desc);
}

void FormPeriph::AppendInstanceCall(QStringList &lines, const QString &function, const QStringList &args) const
{
    AppendCall(lines, function, QStringList{periph.name} + args);
}

void FormPeriph::AppendIrqEnable(QStringList &lines) const
{
    const QString ie = GetParamValue(QStringLiteral("ie"));
    QStringList sources;
    // Sources are gathered before anything is appended, so that an "ie" without one leaves no
    // stray blank line or module enable. "UART_IrqRxDone|" splits into two parts, the empty one is
    // dropped, and a single HAL_UART_IrqRxDoneEnable call results.
    if (IsNonZero(ie)) {
        // An empty part ("UART_IrqRxDone|") names no source: "HAL_Enable(...)" is no driver call.
        for (const QString &part : ie.split(QLatin1Char('|'), Qt::KeepEmptyParts)) {
            if (!part.trimmed().isEmpty())
                sources.append(part.trimmed());
        }
    }
    if (sources.isEmpty())
        return;
    lines.append(QString());
    for (const QString &source : qAsConst(sources))
        AppendInstanceCall(lines, QStringLiteral("HAL_%1Enable").arg(source));
    // The module enable follows the source enables, so the sources are already selected when it is
    // reached.
    AppendCall(lines, QStringLiteral("HAL_IRQ_ModuleEnable"),
               QStringList{periph.getIRQModule(), GetParamValue(QStringLiteral("priority"))});
}

void FormPeriph::AppendGPIOCall(QStringList &lines, const QString &function, const QString &gpioName) const
{
    // Lets AppendGPIOCalls pass on the empty name of an unassigned function without testing it.
    if (gpioName.isEmpty())
        return;
    QString line = FormatCallLine(function, QStringList{periph.name, QStringLiteral("HAL_GPIO_") + gpioName});
    const QString label = GetGPIOUserLabel(gpioName);
    if (!label.isEmpty())
        line += QStringLiteral("  // ") + label;
    lines.append(line);
}

void FormPeriph::AppendGPIOCalls(QStringList &lines, const QString &function, const QStringList &suffixes) const
{
    for (const QString &suffix : suffixes)
        AppendGPIOCall(lines, function, GetModuleGPIO(suffix));
}

QStringList FormPeriph::ModuleGPIOs(const QStringList &suffixes) const
{
    QStringList pins;
    // Empty names are kept so that the result has the length and order of the suffixes and can be
    // read by index.
    for (const QString &suffix : suffixes)
        pins.append(GetModuleGPIO(suffix));
    return pins;
}

ClockDivLimit FormPeriph::DivLimit() const
{
    // Without an MCU or series the search runs with an empty series name.
    const QString series = (mcu && mcu->series) ? mcu->series->name : QString();
    return FindTimerDivLimit(series, periph.name);
}

// The leading :: selects the free function; without it lookup would stop at this three-argument
// member and the call would not compile.
void FormPeriph::CalcClockDiv(quint32 raw, quint32 &count, quint32 &exponent) const
{
    ::CalcClockDiv(DivLimit(), raw, count, exponent);
}

void FormPeriph::CalcPairClockDiv(quint32 a, quint32 b, quint32 &countA, quint32 &countB, quint32 &exponent) const
{
    ::CalcPairClockDiv(DivLimit(), a, b, countA, countB, exponent);
}

quint32 FormPeriph::Div() const
{
    return UnsignedParam(QStringLiteral("div"));
}

void FormPeriph::SetDiv(quint32 value)
{
    SetParamValue(QStringLiteral("div"), QString::number(value));
}

void FormPeriph::SetFreq(quint32 value)
{
    SetParamValue(QStringLiteral("freq"), QString::number(value));
}

QString FormPeriph::PeriodText(float microseconds)
{
    static const QRegularExpression trailingZeros(QStringLiteral("\\.?0+$"));
    // Two decimals are always printed, so the pattern meets the point before it could eat zeros of
    // the whole part: 20.50 becomes 20.5, 100.00 becomes 100 and 0.00 becomes 0.
    QString text = QString::number(double(microseconds), 'f', 2);
    text.remove(trailingZeros);
    return text;
}

void FormPeriph::SetPeriod(float microseconds)
{
    SetParamValue(QStringLiteral("period"), PeriodText(microseconds));
}

quint32 FormPeriph::UnsignedParam(const QString &name) const
{
    // Text such as "-1" or "0x10", or a number beyond 32 bits, fails the conversion and reads as
    // 0, the same as a missing parameter.
    bool ok = false;
    const uint value = GetParamValue(name).toUInt(&ok, 10);
    return ok ? quint32(value) : 0;
}
