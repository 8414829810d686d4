// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the CAN controllers driver.
#ifndef HAL_ZADUDI_CAN_H
#define HAL_ZADUDI_CAN_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Defines the filter and frame selectors for the CAN controllers and declares calls for setup,
// sending, and reading a received frame piece by piece.
#define HAL_CAN_AE_0                     0u
#define HAL_CAN_AE_1                     1u
#define HAL_CAN_AE_2                     2u
#define HAL_CAN_AE_3                     3u
#define HAL_CAN_IDEFilter_All            0u
#define HAL_CAN_IDEFilter_Std            1u
// The filter values are not the IDE bit itself: extended is 2 here, whereas that bit is 1 in an
// extended frame.
#define HAL_CAN_IDEFilter_Ext            2u
#define HAL_CAN_FRAME_IDE0_RTR0          0u
#define HAL_CAN_FRAME_IDE0_RTR1          1u
// Frame codes are IDE * 2 + RTR, so an extended data frame is 1 * 2 + 0 = 2.
#define HAL_CAN_FRAME_IDE1_RTR0          2u
#define HAL_CAN_FRAME_IDE1_RTR1          3u

void HAL_CAN_Enable(HAL_CAN_x can_x);
void HAL_CAN_SetBaud(HAL_CAN_x can_x, u32 kbaud);
void HAL_CAN_SetFastBaud(HAL_CAN_x can_x, u32 kbaud);
void HAL_CAN_SetTDC(HAL_CAN_x can_x, u32 offset);
void HAL_CAN_IDx_Filter(HAL_CAN_x can_x, u32 filter, u32 id, u32 mask, u32 ide);
void HAL_CAN_SetGpioTx(HAL_CAN_x can_x, HAL_GPIO_x gpio);
void HAL_CAN_SetGpioRx(HAL_CAN_x can_x, HAL_GPIO_x gpio);
u8 HAL_CAN_Txing(HAL_CAN_x can_x);
void HAL_CAN_TxData(HAL_CAN_x can_x, u32 id, u32 frame, const u8 *data, u32 len);
u8 HAL_CAN_RxData(HAL_CAN_x can_x);
u32 HAL_CAN_RxDataID(HAL_CAN_x can_x);
u8 HAL_CAN_RxDataIde(HAL_CAN_x can_x);
u8 HAL_CAN_RxDataRtr(HAL_CAN_x can_x);
u8 HAL_CAN_RxDataLen(HAL_CAN_x can_x);
// No length is passed, so buf must have room for the longest frame expected.
void HAL_CAN_RxDataBuf(HAL_CAN_x can_x, u8 *buf);

#ifdef __cplusplus
}
#endif

#endif
