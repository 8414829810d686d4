/*
 * Passes the parent on and leaves all behaviour to FormPeriphCommon.
 */
#include "formperiphwake.h"

FormPeriphWake::FormPeriphWake(QWidget *parent)
    : FormPeriphCommon(parent)
{
}
