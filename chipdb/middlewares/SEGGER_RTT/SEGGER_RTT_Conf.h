/* Configuration of the RTT stand-in. The generated rtt_debug.h defines BUFFER_SIZE_UP before it
 * includes SEGGER_RTT.h, so every setting here gives way to an earlier definition. */
#ifndef SEGGER_RTT_CONF_H
#define SEGGER_RTT_CONF_H

#ifndef SEGGER_RTT_MAX_NUM_UP_BUFFERS
#define SEGGER_RTT_MAX_NUM_UP_BUFFERS   (3)
#endif
#ifndef SEGGER_RTT_MAX_NUM_DOWN_BUFFERS
#define SEGGER_RTT_MAX_NUM_DOWN_BUFFERS (3)
#endif
#ifndef BUFFER_SIZE_UP
#define BUFFER_SIZE_UP                  (1024)
#endif
#ifndef BUFFER_SIZE_DOWN
#define BUFFER_SIZE_DOWN                (16)
#endif
#ifndef SEGGER_RTT_PRINTF_BUFFER_SIZE
#define SEGGER_RTT_PRINTF_BUFFER_SIZE   (64u)
#endif
#ifndef SEGGER_RTT_MODE_DEFAULT
#define SEGGER_RTT_MODE_DEFAULT         SEGGER_RTT_MODE_NO_BLOCK_SKIP
#endif

#endif
