/*
 * Settles at preprocessing time where debug output goes. With PRINTF_DEBUG and USE_RTT_PRINTF at
 * 1, PRINTF and PRINTF_Dbg write to RTT channel 0; with USE_RTT_PRINTF at 0 they go to printf.
 * WRITEF has its own switch, USE_RTT_DATA, and writes to channel 1.
 */
#include <stdio.h>

/*用于控制输出命令行打印信息*/
#define PRINTF_DEBUG    1U
#define USE_RTT_PRINTF  1U
#define BUFFER_SIZE_UP  (1024)

/*用于控制上送RTT曲线数据*/
#define USE_RTT_DATA    0U

#if (PRINTF_DEBUG > 0U)
  #if (USE_RTT_PRINTF > 0U)
    #include "SEGGER_RTT.h"
    /*基于 SEGGER_RTT 不能输出浮点，中文，等一些特殊字符(优点速度快可在中断中调用)*/
    #define   PRINTF_Dbg(...)     \
                    do{\
                        SEGGER_RTT_printf(0,"file:%s,line:%d,",__FILE__,__LINE__);\
                        SEGGER_RTT_printf(0,__VA_ARGS__);\
                      }while(0);

    #define   PRINTF(...)     \
                      SEGGER_RTT_printf(0,__VA_ARGS__);
  #else
    /*使用串口格式化到 printf 输出*/
    #define   PRINTF_Dbg(...)     \
                    do{\
                        printf("file:%s,line:%d,",__FILE__,__LINE__);\
                        printf(__VA_ARGS__);\
                      }while(0);
                      
    #define   PRINTF(...)     \
                      printf(__VA_ARGS__);
  #endif
                      
#else
  /* Both expand to nothing, so their arguments are not evaluated either. */
  #define  PRINTF_Dbg(...)
  #define   PRINTF(...)
#endif

#if (USE_RTT_DATA > 0)
    #define   WRITEF(...)     \
                      SEGGER_RTT_Write(1,__VA_ARGS__);
#else
    #define   WRITEF(...)
#endif
