// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Instances, pins and interrupt modules of every series.
#ifndef HAL_ZADUDI_IDS_H
#define HAL_ZADUDI_IDS_H

#ifdef __cplusplus
extern "C" {
#endif

/* ADC */
#define HAL_ADC_0                        0u
// Instance numbers restart at 0 in each peripheral group, so HAL_ADC_1, HAL_CMP_1 and HAL_DAC_1
// are all 1. They are plain unsigned constants: passing one to another peripheral's driver
// compiles without complaint.
#define HAL_ADC_1                        1u
#define HAL_ADC_2                        2u

/* CAN */
#define HAL_CAN_0                        0u

/* CMP */
#define HAL_CMP_0                        0u
#define HAL_CMP_1                        1u
#define HAL_CMP_2                        2u

/* DAC */
#define HAL_DAC_0                        0u
#define HAL_DAC_1                        1u

/* DSP */
#define HAL_DSP_0                        0u

/* HALL */
#define HAL_HALL_0                       0u

/* I2C */
#define HAL_I2C_0                        0u

/* IWDG */
#define HAL_IWDG_0                       0u

/* MCPWM */
#define HAL_MCPWM_0                      0u
// The numbers in these names are not the value. Each MCPWM unit takes two consecutive codes, so
// HAL_MCPWM_0_1 is 1 and HAL_MCPWM_1 is 2. Use the names rather than computing a code from the
// unit number.
#define HAL_MCPWM_0_1                    1u
#define HAL_MCPWM_1                      2u
#define HAL_MCPWM_1_1                    3u

/* OPA */
#define HAL_OPA_0                        0u
#define HAL_OPA_1                        1u
#define HAL_OPA_2                        2u
#define HAL_OPA_3                        3u
#define HAL_OPA_4                        4u
// Codes run from 0 to 5 without gaps, so a table indexed by them needs six entries.
#define HAL_OPA_5                        5u

/* QEP */
#define HAL_QEP_0                        0u
#define HAL_QEP_1                        1u

/* SPI */
#define HAL_SPI_0                        0u

/* TIMER */
#define HAL_TIMER_0                      0u
#define HAL_TIMER_1                      1u
#define HAL_TIMER_2                      2u
// This is an instance number, not an interrupt number: timer 3 is 3 here but 15 as HAL_IRQ_TIMER3.
#define HAL_TIMER_3                      3u

/* TMP */
#define HAL_TMP_0                        0u

/* UART */
#define HAL_UART_0                       0u
#define HAL_UART_1                       1u
#define HAL_UART_2                       2u

/* WAKE */
#define HAL_WAKE_0                       0u

/* GPIO pins: port * 16 + pin */
#define HAL_GPIO_P0_0                    0u
// Within a port the codes follow the pin number. Dividing a code by 16 gives the port and the
// remainder gives the pin.
#define HAL_GPIO_P0_1                    1u
#define HAL_GPIO_P0_2                    2u
#define HAL_GPIO_P0_3                    3u
#define HAL_GPIO_P0_4                    4u
#define HAL_GPIO_P0_5                    5u
#define HAL_GPIO_P0_6                    6u
#define HAL_GPIO_P0_7                    7u
#define HAL_GPIO_P0_8                    8u
#define HAL_GPIO_P0_9                    9u
#define HAL_GPIO_P0_10                   10u
#define HAL_GPIO_P0_11                   11u
#define HAL_GPIO_P0_12                   12u
#define HAL_GPIO_P0_13                   13u
#define HAL_GPIO_P0_14                   14u
#define HAL_GPIO_P0_15                   15u
// Port 1 begins at 1 * 16 + 0 = 16, directly after P0_15 at 15, so the codes have no gaps between
// ports.
#define HAL_GPIO_P1_0                    16u
#define HAL_GPIO_P1_1                    17u
#define HAL_GPIO_P1_2                    18u
#define HAL_GPIO_P1_3                    19u
#define HAL_GPIO_P1_4                    20u
#define HAL_GPIO_P1_5                    21u
#define HAL_GPIO_P1_6                    22u
#define HAL_GPIO_P1_7                    23u
#define HAL_GPIO_P1_8                    24u
#define HAL_GPIO_P1_9                    25u
#define HAL_GPIO_P1_10                   26u
#define HAL_GPIO_P1_11                   27u
#define HAL_GPIO_P1_12                   28u
#define HAL_GPIO_P1_13                   29u
#define HAL_GPIO_P1_14                   30u
#define HAL_GPIO_P1_15                   31u
#define HAL_GPIO_P2_0                    32u
#define HAL_GPIO_P2_1                    33u
#define HAL_GPIO_P2_2                    34u
#define HAL_GPIO_P2_3                    35u
#define HAL_GPIO_P2_4                    36u
// Worked example: 2 * 16 + 5 = 37; going back, 37 / 16 = 2 and 37 % 16 = 5.
#define HAL_GPIO_P2_5                    37u
#define HAL_GPIO_P2_6                    38u
#define HAL_GPIO_P2_7                    39u
#define HAL_GPIO_P2_8                    40u
#define HAL_GPIO_P2_9                    41u
#define HAL_GPIO_P2_10                   42u
#define HAL_GPIO_P2_11                   43u
#define HAL_GPIO_P2_12                   44u
#define HAL_GPIO_P2_13                   45u
#define HAL_GPIO_P2_14                   46u
#define HAL_GPIO_P2_15                   47u
#define HAL_GPIO_P3_0                    48u
#define HAL_GPIO_P3_1                    49u
#define HAL_GPIO_P3_2                    50u
#define HAL_GPIO_P3_3                    51u
#define HAL_GPIO_P3_4                    52u
#define HAL_GPIO_P3_5                    53u
#define HAL_GPIO_P3_6                    54u
#define HAL_GPIO_P3_7                    55u
#define HAL_GPIO_P3_8                    56u
#define HAL_GPIO_P3_9                    57u
#define HAL_GPIO_P3_10                   58u
#define HAL_GPIO_P3_11                   59u
#define HAL_GPIO_P3_12                   60u
#define HAL_GPIO_P3_13                   61u
#define HAL_GPIO_P3_14                   62u
#define HAL_GPIO_P3_15                   63u
// Bit operations give the same split, since 16 is a power of two: 64 >> 4 is port 4 and 64 & 15 is
// pin 0.
#define HAL_GPIO_P4_0                    64u
#define HAL_GPIO_P4_1                    65u
#define HAL_GPIO_P4_2                    66u
#define HAL_GPIO_P4_3                    67u
#define HAL_GPIO_P4_4                    68u
#define HAL_GPIO_P4_5                    69u
#define HAL_GPIO_P4_6                    70u
#define HAL_GPIO_P4_7                    71u
#define HAL_GPIO_P4_8                    72u
#define HAL_GPIO_P4_9                    73u
#define HAL_GPIO_P4_10                   74u
#define HAL_GPIO_P4_11                   75u
#define HAL_GPIO_P4_12                   76u
#define HAL_GPIO_P4_13                   77u
#define HAL_GPIO_P4_14                   78u
#define HAL_GPIO_P4_15                   79u
#define HAL_GPIO_P5_0                    80u
#define HAL_GPIO_P5_1                    81u
#define HAL_GPIO_P5_2                    82u
#define HAL_GPIO_P5_3                    83u
#define HAL_GPIO_P5_4                    84u
#define HAL_GPIO_P5_5                    85u
#define HAL_GPIO_P5_6                    86u
#define HAL_GPIO_P5_7                    87u
#define HAL_GPIO_P5_8                    88u
#define HAL_GPIO_P5_9                    89u
#define HAL_GPIO_P5_10                   90u
#define HAL_GPIO_P5_11                   91u
#define HAL_GPIO_P5_12                   92u
#define HAL_GPIO_P5_13                   93u
#define HAL_GPIO_P5_14                   94u
// The highest pin code: six ports of 16 pins make 96 codes, 0 to 95. An array indexed by pin code
// needs 96 entries, and a further port would start at 96.
#define HAL_GPIO_P5_15                   95u

/* Interrupt modules: the vector's interrupt number */
#define HAL_IRQ_ADC0                     0u
// For the converters alone, interrupt and instance numbers happen to agree (ADC1 is 1 in both).
// The other groups with several instances have an offset, so do not rely on this elsewhere.
#define HAL_IRQ_ADC1                     1u
#define HAL_IRQ_ADC2                     2u
#define HAL_IRQ_CAN0                     3u
// One number covers all pins, so the interrupt number alone does not tell which pin caused it.
#define HAL_IRQ_GPIO                     4u
#define HAL_IRQ_HALL                     5u
#define HAL_IRQ_I2C0                     6u
#define HAL_IRQ_MCPWM0                   7u
// Only two numbers serve the four MCPWM codes, and the numbering differs: HAL_MCPWM_1 is 2, while
// its interrupt is 8.
#define HAL_IRQ_MCPWM1                   8u
#define HAL_IRQ_QEP0                     9u
#define HAL_IRQ_QEP1                     10u
#define HAL_IRQ_SPI0                     11u
// Timer interrupts are the instance number plus 12, so HAL_TIMER_2 pairs with 12 + 2 = 14.
#define HAL_IRQ_TIMER0                   12u
#define HAL_IRQ_TIMER1                   13u
#define HAL_IRQ_TIMER2                   14u
#define HAL_IRQ_TIMER3                   15u
// UART interrupts are the instance number plus 16, so HAL_UART_2 pairs with 16 + 2 = 18.
#define HAL_IRQ_UART0                    16u
#define HAL_IRQ_UART1                    17u
#define HAL_IRQ_UART2                    18u
// The last of 20 consecutive numbers, 0 to 19. Inserting a module in the middle would shift those
// after it, and each number has to stay equal to that of its vector.
#define HAL_IRQ_WAKE                     19u

#ifdef __cplusplus
}
#endif

#endif
