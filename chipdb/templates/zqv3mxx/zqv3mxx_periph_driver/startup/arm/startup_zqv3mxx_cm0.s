; Written by chipdb/tools/gen_chipdb.py. Keil (ARM assembler) start-up of the Cortex-M0 parts
; (stand-in): weak default handlers; the reset handler calls SystemInit, then __main, which
; initialises the C library and calls main.

Stack_Size      EQU     0x00000400

                AREA    STACK, NOINIT, READWRITE, ALIGN=3
Stack_Mem       SPACE   Stack_Size
__initial_sp

Heap_Size       EQU     0x00000200

                AREA    HEAP, NOINIT, READWRITE, ALIGN=3
__heap_base
Heap_Mem        SPACE   Heap_Size
__heap_limit

                PRESERVE8
                THUMB

                AREA    RESET, DATA, READONLY
                EXPORT  __Vectors

__Vectors       DCD     __initial_sp
                DCD     Reset_Handler
                DCD     NMI_Handler
                DCD     HardFault_Handler
                DCD     0
                DCD     0
                DCD     0
                DCD     0
                DCD     0
                DCD     0
                DCD     0
                DCD     SVC_Handler
                DCD     0
                DCD     0
                DCD     PendSV_Handler
                DCD     SysTick_Handler
                DCD     ADC0_IRQHandler
                DCD     ADC1_IRQHandler
                DCD     ADC2_IRQHandler
                DCD     CAN0_IRQHandler
                DCD     GPIO_IRQHandler
                DCD     HALL_IRQHandler
                DCD     I2C0_IRQHandler
                DCD     MCPWM0_IRQHandler
                DCD     MCPWM1_IRQHandler
                DCD     QEP0_IRQHandler
                DCD     QEP1_IRQHandler
                DCD     SPI0_IRQHandler
                DCD     TIMER0_IRQHandler
                DCD     TIMER1_IRQHandler
                DCD     TIMER2_IRQHandler
                DCD     TIMER3_IRQHandler
                DCD     UART0_IRQHandler
                DCD     UART1_IRQHandler
                DCD     UART2_IRQHandler
                DCD     WAKE_IRQHandler

                AREA    |.text|, CODE, READONLY

Reset_Handler   PROC
                EXPORT  Reset_Handler             [WEAK]
                IMPORT  SystemInit
                IMPORT  __main
                LDR     R0, =SystemInit
                BLX     R0
                LDR     R0, =__main
                BX      R0
                ENDP

Default_Handler PROC
                EXPORT  NMI_Handler              [WEAK]
                EXPORT  HardFault_Handler        [WEAK]
                EXPORT  MemManage_Handler        [WEAK]
                EXPORT  BusFault_Handler         [WEAK]
                EXPORT  UsageFault_Handler       [WEAK]
                EXPORT  SVC_Handler              [WEAK]
                EXPORT  DebugMon_Handler         [WEAK]
                EXPORT  PendSV_Handler           [WEAK]
                EXPORT  SysTick_Handler          [WEAK]
                EXPORT  ADC0_IRQHandler          [WEAK]
                EXPORT  ADC1_IRQHandler          [WEAK]
                EXPORT  ADC2_IRQHandler          [WEAK]
                EXPORT  CAN0_IRQHandler          [WEAK]
                EXPORT  GPIO_IRQHandler          [WEAK]
                EXPORT  HALL_IRQHandler          [WEAK]
                EXPORT  I2C0_IRQHandler          [WEAK]
                EXPORT  MCPWM0_IRQHandler        [WEAK]
                EXPORT  MCPWM1_IRQHandler        [WEAK]
                EXPORT  QEP0_IRQHandler          [WEAK]
                EXPORT  QEP1_IRQHandler          [WEAK]
                EXPORT  SPI0_IRQHandler          [WEAK]
                EXPORT  TIMER0_IRQHandler        [WEAK]
                EXPORT  TIMER1_IRQHandler        [WEAK]
                EXPORT  TIMER2_IRQHandler        [WEAK]
                EXPORT  TIMER3_IRQHandler        [WEAK]
                EXPORT  UART0_IRQHandler         [WEAK]
                EXPORT  UART1_IRQHandler         [WEAK]
                EXPORT  UART2_IRQHandler         [WEAK]
                EXPORT  WAKE_IRQHandler          [WEAK]
NMI_Handler
HardFault_Handler
MemManage_Handler
BusFault_Handler
UsageFault_Handler
SVC_Handler
DebugMon_Handler
PendSV_Handler
SysTick_Handler
ADC0_IRQHandler
ADC1_IRQHandler
ADC2_IRQHandler
CAN0_IRQHandler
GPIO_IRQHandler
HALL_IRQHandler
I2C0_IRQHandler
MCPWM0_IRQHandler
MCPWM1_IRQHandler
QEP0_IRQHandler
QEP1_IRQHandler
SPI0_IRQHandler
TIMER0_IRQHandler
TIMER1_IRQHandler
TIMER2_IRQHandler
TIMER3_IRQHandler
UART0_IRQHandler
UART1_IRQHandler
UART2_IRQHandler
WAKE_IRQHandler
                B       .
                ENDP

                ALIGN

                EXPORT  __initial_sp
                EXPORT  __heap_base
                EXPORT  __heap_limit

                END
