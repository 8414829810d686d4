// Written by chipdb/tools/gen_chipdb.py from the chip database; stand-in of the maker's driver.
#include "hal_zadudi.h"

void HAL_ADC_Enable(HAL_ADC_x adc_x)
{
    (void)adc_x;
}

void HAL_ADC_SetTriggerSignal(HAL_ADC_x adc_x, u32 trigger)
{
    (void)adc_x;
    (void)trigger;
}

void HAL_ADC_SetReference(HAL_ADC_x adc_x, u32 reference)
{
    (void)adc_x;
    (void)reference;
}

// Both segment sizes are discarded, so HAL_ADC_GetData has no configured count to check its
// sequence against.
void HAL_ADC_SetSamplingQuantity(HAL_ADC_x adc_x, u32 seg1, u32 seg2)
{
    (void)adc_x;
    (void)seg1;
    (void)seg2;
}

void HAL_ADC_SetSamplingChannel(HAL_ADC_x adc_x, u32 sequence, u32 channel)
{
    (void)adc_x;
    (void)sequence;
    (void)channel;
}

void HAL_ADC_SetGpioIn(HAL_ADC_x adc_x, HAL_GPIO_x gpio)
{
    (void)adc_x;
    (void)gpio;
}

void HAL_ADC_SetGpioTriggerOut(HAL_ADC_x adc_x, HAL_GPIO_x gpio)
{
    (void)adc_x;
    (void)gpio;
}

u16 HAL_ADC_GetData(HAL_ADC_x adc_x, u32 sequence)
{
    (void)adc_x;
    (void)sequence;
    // The result is 0 for every instance and sequence, whatever channel was set before. Code that
    // scales or divides by a sample has to cope with zero.
    return 0;
}
