/* RTT stand-in: the control block and the ring buffers behind SEGGER_RTT.h. */
#include "SEGGER_RTT.h"

#include <string.h>

/* Moves bytes between the target and a debug host through ring buffers described by one global
   control block. Writes advance WrOff of an up buffer and the host advances RdOff; for down
   buffers the roles are swapped. Configuration, writes, reads and key checks first make sure the
   block is set up, so no explicit initialisation call is needed. */
SEGGER_RTT_CB _SEGGER_RTT;

static char s_upBuffer[BUFFER_SIZE_UP];
static char s_downBuffer[BUFFER_SIZE_DOWN];

void SEGGER_RTT_Init(void)
{
    static const char id[] = "SEGGER RTT";
    SEGGER_RTT_CB *cb = &_SEGGER_RTT;

    /* Calling this again wipes every buffer configured since, including offsets and any unread
       data; only index 0 gets storage here. */
    memset(cb, 0, sizeof(*cb));
    cb->MaxNumUpBuffers = SEGGER_RTT_MAX_NUM_UP_BUFFERS;
    cb->MaxNumDownBuffers = SEGGER_RTT_MAX_NUM_DOWN_BUFFERS;
    cb->aUp[0].sName = "Terminal";
    cb->aUp[0].pBuffer = s_upBuffer;
    cb->aUp[0].SizeOfBuffer = sizeof(s_upBuffer);
    cb->aUp[0].Flags = SEGGER_RTT_MODE_DEFAULT;
    cb->aDown[0].sName = "Terminal";
    cb->aDown[0].pBuffer = s_downBuffer;
    cb->aDown[0].SizeOfBuffer = sizeof(s_downBuffer);
    cb->aDown[0].Flags = SEGGER_RTT_MODE_DEFAULT;
    /* The identifier goes in last, so a probe never sees a half-built block. */
    memcpy(cb->acID, id, sizeof(id));
}

static void init_once(void)
{
    /* Static storage starts zeroed, so an empty identifier means that the block was not set up
       yet. */
    if (_SEGGER_RTT.acID[0] == '\0')
        SEGGER_RTT_Init();
}

static int config(SEGGER_RTT_BUFFER *b, const char *sName, void *pBuffer, unsigned BufferSize, unsigned Flags)
{
    b->sName = sName;
    b->pBuffer = (char *)pBuffer;
    /* A null buffer gets size 0, which makes later writes to it return 0. */
    b->SizeOfBuffer = pBuffer ? BufferSize : 0u;
    b->WrOff = 0u;
    b->RdOff = 0u;
    b->Flags = Flags & SEGGER_RTT_MODE_MASK;
    return 0;
}

int SEGGER_RTT_ConfigUpBuffer(unsigned BufferIndex, const char *sName, void *pBuffer, unsigned BufferSize,
                              unsigned Flags)
{
    init_once();
    if (BufferIndex >= (unsigned)SEGGER_RTT_MAX_NUM_UP_BUFFERS)
        return -1;
    return config(&_SEGGER_RTT.aUp[BufferIndex], sName, pBuffer, BufferSize, Flags);
}

int SEGGER_RTT_ConfigDownBuffer(unsigned BufferIndex, const char *sName, void *pBuffer, unsigned BufferSize,
                                unsigned Flags)
{
    init_once();
    if (BufferIndex >= (unsigned)SEGGER_RTT_MAX_NUM_DOWN_BUFFERS)
        return -1;
    return config(&_SEGGER_RTT.aDown[BufferIndex], sName, pBuffer, BufferSize, Flags);
}

unsigned SEGGER_RTT_Write(unsigned BufferIndex, const void *pBuffer, unsigned NumBytes)
{
    const char *src = (const char *)pBuffer;
    SEGGER_RTT_BUFFER *b;
    unsigned written = 0u;

    init_once();
    if (BufferIndex >= (unsigned)SEGGER_RTT_MAX_NUM_UP_BUFFERS)
        return 0u;
    b = &_SEGGER_RTT.aUp[BufferIndex];
    /* With one slot kept free, a buffer of size 1 could hold nothing. */
    if (b->SizeOfBuffer < 2u)
        return 0u;
    /* One slot stays free so that a full buffer differs from an empty one. */
    if (b->Flags == SEGGER_RTT_MODE_NO_BLOCK_SKIP)
    {
        unsigned rd = b->RdOff;
        /* For size 16, WrOff 14 and RdOff 3, 11 bytes are held and 16 - 11 - 1 = 4 fit. With RdOff
           5 and WrOff 2, 5 - 2 - 1 = 2 fit. */
        unsigned avail = rd > b->WrOff ? rd - b->WrOff - 1u : b->SizeOfBuffer - (b->WrOff - rd) - 1u;
        if (avail < NumBytes)
            return 0u;
    }
    while (written < NumBytes)
    {
        unsigned next = b->WrOff + 1u == b->SizeOfBuffer ? 0u : b->WrOff + 1u;
        /* RdOff is volatile, so blocking mode reads it afresh on each pass and spins until the
           host moves it; without a host that never ends. */
        if (next == b->RdOff)
        {
            if (b->Flags != SEGGER_RTT_MODE_BLOCK_IF_FIFO_FULL)
                break;
            continue; /* the host drains the buffer */
        }
        b->pBuffer[b->WrOff] = src[written++];
        /* Moving WrOff publishes the byte, so it follows the store. */
        b->WrOff = next;
    }
    return written;
}

unsigned SEGGER_RTT_WriteString(unsigned BufferIndex, const char *s)
{
    return SEGGER_RTT_Write(BufferIndex, s, (unsigned)strlen(s));
}

unsigned SEGGER_RTT_Read(unsigned BufferIndex, void *pBuffer, unsigned BufferSize)
{
    char *dst = (char *)pBuffer;
    SEGGER_RTT_BUFFER *b;
    unsigned n = 0u;

    init_once();
    if (BufferIndex >= (unsigned)SEGGER_RTT_MAX_NUM_DOWN_BUFFERS)
        return 0u;
    b = &_SEGGER_RTT.aDown[BufferIndex];
    while (n < BufferSize && b->RdOff != b->WrOff)
    {
        dst[n++] = b->pBuffer[b->RdOff];
        b->RdOff = b->RdOff + 1u == b->SizeOfBuffer ? 0u : b->RdOff + 1u;
    }
    return n;
}

int SEGGER_RTT_HasKey(void)
{
    init_once();
    return _SEGGER_RTT.aDown[0].RdOff != _SEGGER_RTT.aDown[0].WrOff;
}

int SEGGER_RTT_GetKey(void)
{
    unsigned char c;

    /* Going through unsigned char keeps byte 0xFF as 255, distinct from the -1 for no key. */
    return SEGGER_RTT_Read(0u, &c, 1u) == 1u ? (int)c : -1;
}
