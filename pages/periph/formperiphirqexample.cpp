/*
 * Derives the example function's name and head from the instance's description; both must keep the
 * same "%1_irq_example" pattern.
 */
#include "formperiphirqexample.h"

FormPeriphIrqExample::FormPeriphIrqExample(QWidget *parent)
    : FormPeriphCommon(parent)
{
}

QString FormPeriphIrqExample::IrqExampleName() const
{
    return QStringLiteral("%1_irq_example").arg(periph.desc);
}

QString FormPeriphIrqExample::IrqExampleHead() const
{
    return QStringLiteral("void %1_irq_example(void)").arg(periph.desc);
}
