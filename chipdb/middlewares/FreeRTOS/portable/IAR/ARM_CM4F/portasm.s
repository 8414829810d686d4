;; FreeRTOS stand-in: assembler part of the IAR port for Cortex-M4F. The stand-in kernel
;; switches no context, so this only gives the IAR project the file it lists.

        RSEG    CODE:CODE(2)
        THUMB

        PUBLIC  vPortGetIPSR
vPortGetIPSR:
        MRS     R0, IPSR
        BX      LR

        END
