// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
// Stand-in of the analog-to-digital converters driver.
#ifndef HAL_ZADUDI_ADC_H
#define HAL_ZADUDI_ADC_H

#include "hal_zadudi_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Numbers the sampling sequences 0 to 19 and declares the calls that configure a converter and
// read its results. Each sequence is tied to an input channel, and results are fetched by
// sequence.
#define HAL_ADC_SAMP_SEQUENCE_0          0u
#define HAL_ADC_SAMP_SEQUENCE_1          1u
#define HAL_ADC_SAMP_SEQUENCE_2          2u
#define HAL_ADC_SAMP_SEQUENCE_3          3u
#define HAL_ADC_SAMP_SEQUENCE_4          4u
#define HAL_ADC_SAMP_SEQUENCE_5          5u
#define HAL_ADC_SAMP_SEQUENCE_6          6u
#define HAL_ADC_SAMP_SEQUENCE_7          7u
#define HAL_ADC_SAMP_SEQUENCE_8          8u
#define HAL_ADC_SAMP_SEQUENCE_9          9u
#define HAL_ADC_SAMP_SEQUENCE_10         10u
#define HAL_ADC_SAMP_SEQUENCE_11         11u
#define HAL_ADC_SAMP_SEQUENCE_12         12u
#define HAL_ADC_SAMP_SEQUENCE_13         13u
#define HAL_ADC_SAMP_SEQUENCE_14         14u
#define HAL_ADC_SAMP_SEQUENCE_15         15u
#define HAL_ADC_SAMP_SEQUENCE_16         16u
#define HAL_ADC_SAMP_SEQUENCE_17         17u
#define HAL_ADC_SAMP_SEQUENCE_18         18u
#define HAL_ADC_SAMP_SEQUENCE_19         19u

void HAL_ADC_Enable(HAL_ADC_x adc_x);
void HAL_ADC_SetTriggerSignal(HAL_ADC_x adc_x, u32 trigger);
void HAL_ADC_SetReference(HAL_ADC_x adc_x, u32 reference);
void HAL_ADC_SetSamplingQuantity(HAL_ADC_x adc_x, u32 seg1, u32 seg2);
// Sequence and channel are both plain u32 values, so the compiler does not notice if they are
// swapped.
void HAL_ADC_SetSamplingChannel(HAL_ADC_x adc_x, u32 sequence, u32 channel);
void HAL_ADC_SetGpioIn(HAL_ADC_x adc_x, HAL_GPIO_x gpio);
void HAL_ADC_SetGpioTriggerOut(HAL_ADC_x adc_x, HAL_GPIO_x gpio);
// Takes the sequence number, not the channel: if channel 7 was assigned to sequence 2, pass
// HAL_ADC_SAMP_SEQUENCE_2 here.
u16 HAL_ADC_GetData(HAL_ADC_x adc_x, u32 sequence);

#ifdef __cplusplus
}
#endif

#endif
