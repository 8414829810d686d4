// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_CAN_Enable(HAL_CAN_x can_x)
{
    (void)can_x;
}

void HAL_CAN_SetBaud(HAL_CAN_x can_x, u32 kbaud)
{
    (void)can_x;
    (void)kbaud;
}

void HAL_CAN_SetFastBaud(HAL_CAN_x can_x, u32 kbaud)
{
    (void)can_x;
    (void)kbaud;
}

void HAL_CAN_SetTDC(HAL_CAN_x can_x, u32 offset)
{
    (void)can_x;
    (void)offset;
}

void HAL_CAN_IDx_Filter(HAL_CAN_x can_x, u32 filter, u32 id, u32 mask, u32 ide)
{
    (void)can_x;
    (void)filter;
    (void)id;
    (void)mask;
    (void)ide;
}

void HAL_CAN_SetGpioTx(HAL_CAN_x can_x, HAL_GPIO_x gpio)
{
    (void)can_x;
    (void)gpio;
}

void HAL_CAN_SetGpioRx(HAL_CAN_x can_x, HAL_GPIO_x gpio)
{
    (void)can_x;
    (void)gpio;
}

// A loop that waits while this is nonzero ends at its first test.
u8 HAL_CAN_Txing(HAL_CAN_x can_x)
{
    (void)can_x;
    return 0;
}

// Neither the identifier nor the payload is kept, and data is never dereferenced, so the caller
// may reuse the buffer as soon as the call returns.
void HAL_CAN_TxData(HAL_CAN_x can_x, u32 id, u32 frame, const u8 *data, u32 len)
{
    (void)can_x;
    (void)id;
    (void)frame;
    (void)data;
    (void)len;
}

u8 HAL_CAN_RxData(HAL_CAN_x can_x)
{
    (void)can_x;
    // Zero on each call, so a branch taken on a nonzero result never runs.
    return 0;
}

u32 HAL_CAN_RxDataID(HAL_CAN_x can_x)
{
    (void)can_x;
    return 0;
}

u8 HAL_CAN_RxDataIde(HAL_CAN_x can_x)
{
    (void)can_x;
    return 0;
}

u8 HAL_CAN_RxDataRtr(HAL_CAN_x can_x)
{
    (void)can_x;
    return 0;
}

u8 HAL_CAN_RxDataLen(HAL_CAN_x can_x)
{
    (void)can_x;
    // A copy loop bounded by this length runs zero times.
    return 0;
}

// Leaves buf untouched; the caller sees whatever the buffer held before, so it has to be
// initialised before it is read.
void HAL_CAN_RxDataBuf(HAL_CAN_x can_x, u8 *buf)
{
    (void)can_x;
    (void)buf;
}
