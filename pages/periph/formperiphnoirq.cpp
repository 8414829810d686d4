/*
 * Overrides the interrupt handler's name and head with empty strings, meaning no handler.
 */
#include "formperiphnoirq.h"

FormPeriphNoIrq::FormPeriphNoIrq(QWidget *parent)
    : FormPeriphCommon(parent)
{
}

QString FormPeriphNoIrq::IrqFuncName() const
{
    return QString();
}

QString FormPeriphNoIrq::IrqFuncHead() const
{
    return QString();
}
