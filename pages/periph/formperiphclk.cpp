#include "formperiphclk.h"

#include "pages/framework/mainclock.h"

#include <QDebug>

qint64 MainClockHertz(const QString &mclk)
{
    QString megahertz = mclk.section(QLatin1Char('_'), -1);
    megahertz.remove(QStringLiteral("MHZ"), Qt::CaseSensitive);
    bool ok = false;
    const int value = megahertz.toInt(&ok, 10);
    // Formed in 64 bits: a 32-bit product wraps from 2148 MHz on.
    return ok ? qint64(value) * 1000000 : 0;
}

FormPeriphClk::FormPeriphClk(QWidget *parent)
    : FormPeriphCommon(parent)
{
}

void FormPeriphClk::OnParamChanged(const ParamModel &param, const QString &value)
{
    if (param.name != QLatin1String("mclk"))
        return;
    g_mcuMainClock = MainClockHertz(value);
    qDebug().noquote() << "mclk 选择为" << g_mcuMainClock;
    // On every notification, also of an unchanged value: the pages recalculate from the event loop.
    PostMainClockChanged();
}

QStringList FormPeriphClk::GenInitCode()
{
    QStringList lines;
    AppendCall(lines, QStringLiteral("HAL_CLK_SetMcuFreq"), {GetParamValue(QStringLiteral("mclk"))});
    return lines;
}

QString FormPeriphClk::IrqFuncName() const
{
    return QString();
}

QString FormPeriphClk::IrqFuncHead() const
{
    return QString();
}
