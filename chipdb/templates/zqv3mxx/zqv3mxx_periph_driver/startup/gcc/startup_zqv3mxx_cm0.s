/* Written by chipdb/tools/gen_chipdb.py. GNU start-up of the Cortex-M0 parts (stand-in):
 * every handler is a weak alias of Default_Handler that the project's own definition replaces;
 * the reset handler copies .data, clears .bss, calls SystemInit and then main. */
    .syntax unified
    .cpu cortex-m0
    .thumb

    .section .isr_vector,"a",%progbits
    .type g_pfnVectors, %object
    .global g_pfnVectors
g_pfnVectors:
    .word _estack
    .word Reset_Handler
    .word NMI_Handler
    .word HardFault_Handler
    .word 0
    .word 0
    .word 0
    .word 0
    .word 0
    .word 0
    .word 0
    .word SVC_Handler
    .word 0
    .word 0
    .word PendSV_Handler
    .word SysTick_Handler
    .word ADC0_IRQHandler
    .word ADC1_IRQHandler
    .word ADC2_IRQHandler
    .word CAN0_IRQHandler
    .word GPIO_IRQHandler
    .word HALL_IRQHandler
    .word I2C0_IRQHandler
    .word MCPWM0_IRQHandler
    .word MCPWM1_IRQHandler
    .word QEP0_IRQHandler
    .word QEP1_IRQHandler
    .word SPI0_IRQHandler
    .word TIMER0_IRQHandler
    .word TIMER1_IRQHandler
    .word TIMER2_IRQHandler
    .word TIMER3_IRQHandler
    .word UART0_IRQHandler
    .word UART1_IRQHandler
    .word UART2_IRQHandler
    .word WAKE_IRQHandler
    .size g_pfnVectors, .-g_pfnVectors

    .section .text.Reset_Handler,"ax",%progbits
    .global Reset_Handler
    .type Reset_Handler, %function
Reset_Handler:
    ldr r0, =_sdata
    ldr r1, =_edata
    ldr r2, =_sidata
1:
    cmp r0, r1
    bhs 2f
    ldr r3, [r2]
    str r3, [r0]
    adds r0, r0, #4
    adds r2, r2, #4
    b 1b
2:
    ldr r0, =_sbss
    ldr r1, =_ebss
    movs r3, #0
3:
    cmp r0, r1
    bhs 4f
    str r3, [r0]
    adds r0, r0, #4
    b 3b
4:
    bl SystemInit
    bl main
5:
    b 5b
    .size Reset_Handler, .-Reset_Handler

    .section .text.Default_Handler,"ax",%progbits
    .global Default_Handler
    .type Default_Handler, %function
Default_Handler:
    b Default_Handler
    .size Default_Handler, .-Default_Handler

    .weak NMI_Handler
    .thumb_set NMI_Handler, Default_Handler
    .weak HardFault_Handler
    .thumb_set HardFault_Handler, Default_Handler
    .weak MemManage_Handler
    .thumb_set MemManage_Handler, Default_Handler
    .weak BusFault_Handler
    .thumb_set BusFault_Handler, Default_Handler
    .weak UsageFault_Handler
    .thumb_set UsageFault_Handler, Default_Handler
    .weak SVC_Handler
    .thumb_set SVC_Handler, Default_Handler
    .weak DebugMon_Handler
    .thumb_set DebugMon_Handler, Default_Handler
    .weak PendSV_Handler
    .thumb_set PendSV_Handler, Default_Handler
    .weak SysTick_Handler
    .thumb_set SysTick_Handler, Default_Handler
    .weak ADC0_IRQHandler
    .thumb_set ADC0_IRQHandler, Default_Handler
    .weak ADC1_IRQHandler
    .thumb_set ADC1_IRQHandler, Default_Handler
    .weak ADC2_IRQHandler
    .thumb_set ADC2_IRQHandler, Default_Handler
    .weak CAN0_IRQHandler
    .thumb_set CAN0_IRQHandler, Default_Handler
    .weak GPIO_IRQHandler
    .thumb_set GPIO_IRQHandler, Default_Handler
    .weak HALL_IRQHandler
    .thumb_set HALL_IRQHandler, Default_Handler
    .weak I2C0_IRQHandler
    .thumb_set I2C0_IRQHandler, Default_Handler
    .weak MCPWM0_IRQHandler
    .thumb_set MCPWM0_IRQHandler, Default_Handler
    .weak MCPWM1_IRQHandler
    .thumb_set MCPWM1_IRQHandler, Default_Handler
    .weak QEP0_IRQHandler
    .thumb_set QEP0_IRQHandler, Default_Handler
    .weak QEP1_IRQHandler
    .thumb_set QEP1_IRQHandler, Default_Handler
    .weak SPI0_IRQHandler
    .thumb_set SPI0_IRQHandler, Default_Handler
    .weak TIMER0_IRQHandler
    .thumb_set TIMER0_IRQHandler, Default_Handler
    .weak TIMER1_IRQHandler
    .thumb_set TIMER1_IRQHandler, Default_Handler
    .weak TIMER2_IRQHandler
    .thumb_set TIMER2_IRQHandler, Default_Handler
    .weak TIMER3_IRQHandler
    .thumb_set TIMER3_IRQHandler, Default_Handler
    .weak UART0_IRQHandler
    .thumb_set UART0_IRQHandler, Default_Handler
    .weak UART1_IRQHandler
    .thumb_set UART1_IRQHandler, Default_Handler
    .weak UART2_IRQHandler
    .thumb_set UART2_IRQHandler, Default_Handler
    .weak WAKE_IRQHandler
    .thumb_set WAKE_IRQHandler, Default_Handler
