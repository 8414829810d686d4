/* Stand-in of SEGGER's Real-Time Transfer with its API: a control block in RAM that a debug
 * probe finds by its identifier, with up (target to host) and down (host to target) buffers. */
#ifndef SEGGER_RTT_H
#define SEGGER_RTT_H

#include <stdarg.h>
#include "SEGGER_RTT_Conf.h"

#ifdef __cplusplus
extern "C" {
#endif

#define SEGGER_RTT_MODE_NO_BLOCK_SKIP         (0u)
#define SEGGER_RTT_MODE_NO_BLOCK_TRIM         (1u)
#define SEGGER_RTT_MODE_BLOCK_IF_FIFO_FULL    (2u)
#define SEGGER_RTT_MODE_MASK                  (3u)

typedef struct
{
    const char *sName;
    char *pBuffer;
    unsigned SizeOfBuffer;
    volatile unsigned WrOff;
    volatile unsigned RdOff;
    unsigned Flags;
} SEGGER_RTT_BUFFER;

typedef struct
{
    char acID[16];
    int MaxNumUpBuffers;
    int MaxNumDownBuffers;
    SEGGER_RTT_BUFFER aUp[SEGGER_RTT_MAX_NUM_UP_BUFFERS];
    SEGGER_RTT_BUFFER aDown[SEGGER_RTT_MAX_NUM_DOWN_BUFFERS];
} SEGGER_RTT_CB;

extern SEGGER_RTT_CB _SEGGER_RTT;

void SEGGER_RTT_Init(void);
int SEGGER_RTT_ConfigUpBuffer(unsigned BufferIndex, const char *sName, void *pBuffer, unsigned BufferSize,
                              unsigned Flags);
int SEGGER_RTT_ConfigDownBuffer(unsigned BufferIndex, const char *sName, void *pBuffer, unsigned BufferSize,
                                unsigned Flags);
unsigned SEGGER_RTT_Write(unsigned BufferIndex, const void *pBuffer, unsigned NumBytes);
unsigned SEGGER_RTT_WriteString(unsigned BufferIndex, const char *s);
unsigned SEGGER_RTT_Read(unsigned BufferIndex, void *pBuffer, unsigned BufferSize);
int SEGGER_RTT_HasKey(void);
int SEGGER_RTT_GetKey(void);
int SEGGER_RTT_printf(unsigned BufferIndex, const char *sFormat, ...);
int SEGGER_RTT_vprintf(unsigned BufferIndex, const char *sFormat, va_list *pParamList);

#ifdef __cplusplus
}
#endif

#endif
