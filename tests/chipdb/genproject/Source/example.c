// src file: example.c
#include "example.h"
#include "rtt_debug.h"
#include "kfifo.h"
#include "softdelay.h"

// Small usage samples, each driving one peripheral or helper through its HAL or library calls.
// None of them configures what it uses, so set-up has to come first. Samples meant to be called
// repeatedly keep their progress in static locals, and the two receive samples act only when the
// driver's receive-done flag is set.
void TMP0_example(void)
{
    static int32_t tmp_value;
    tmp_value = HAL_TMP_GetTemperature(HAL_TMP_0, HAL_ADC_0, HAL_ADC_SAMP_SEQUENCE_2);
    PRINTF("get tempreture=%ld\r\n", tmp_value);

}

void DAC0_example(void)
{
    static uint16_t t;
    // Each call moves the output one step up a sawtooth: 100, 200 and so on to 2000. The next sum,
    // 2100, reaches the limit and is replaced by 0 before it is written, so the DAC is never given
    // 2048 or more.
    t += 100;
    if (t >= 2048)
    {
        t = 0;
    }
    HAL_DAC_SetOutVal(HAL_DAC_0, t);

}

void UART0_example(void)
{
    uint8_t uart_data[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    HAL_UART_TxData(HAL_UART_0, uart_data, 8);

}

void I2C0_example(void)
{
    HAL_I2C_x i2c_x = HAL_I2C_0;
    uint8_t addr = 0xA0;

    u8 data[4][3] = {
        {0x05, 0x00, 0x00},
        {0x0B, 0x00, 0x0C},
        {0x16, 0x00, 0x17},
        {0x21, 0x00, 0x22},
    };

    for (int i = 0; i < 4; i++)
    {
        // Each row goes out as its own 3-byte transfer followed by a delay, the last one included,
        // so the caller is held for all four delays.
        HAL_I2C_TxData(i2c_x, addr, data[i], 3);
        SoftDelaymS(50);
    }

}

void SPI0_example(void)
{
    static uint8_t spi_tx_data[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    static uint8_t spi_rx_data[8] = {0};
    HAL_SPI_RxTxData(HAL_SPI_0, spi_rx_data, spi_tx_data, 8);

}

void CAN0_example(void)
{
    static u8 msgs[5][8] = {
        {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, },
        {0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, },
        {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, },
        {0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, },
        {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, },
    };

    for (int i = 0; i < 5; i++)
    {
        // Holds the caller until the previous frame has left, so that frames are handed over one
        // at a time.
        while (HAL_CAN_Txing(HAL_CAN_0))
        {
        }
        // The loop index serves as both the frame's ID argument and the row number: i = 2 sends
        // eight bytes of 0x33.
        HAL_CAN_TxData(HAL_CAN_0, i, HAL_CAN_FRAME_IDE0_RTR0, msgs[i], 8);
    }

}

void QEP0_example(void)
{
    static uint32_t qep0Cnt = 0;
    qep0Cnt = HAL_QEP_ReadCnt(HAL_QEP_0);
    (void)qep0Cnt;

}

void IWDG0_example(void)
{
    HAL_IWDG_Feed(HAL_IWDG_0);

}

void DSP0_example(void)
{
    static int16_t sin_value;
    static int16_t cos_value;
    sin_value = HAL_DSP_Sin(HAL_DSP_0, 90);
    cos_value = HAL_DSP_Cos(HAL_DSP_0, 90);
    (void)sin_value;
    (void)cos_value;

}

void UART0_irq_example(void)
{
    if (HAL_UART_IrqRxDoneFlg(HAL_UART_0))
    {
        // The byte lives only inside this block, so it has to be used or stored before the block
        // ends.
        u8 data = HAL_UART_ReadBuffer(HAL_UART_0);

        // todo, handle data
    }

}

void CAN0_irq_example(void)
{
    if (HAL_CAN_IrqRxDoneFlg(HAL_CAN_0))
    {
        // Several frames may be waiting behind one flag, so the loop runs until none is left; ID,
        // type, length and payload are read per frame.
        while (HAL_CAN_RxData(HAL_CAN_0))
        {
            u32 id = HAL_CAN_RxDataID(HAL_CAN_0);
            u8 ide = HAL_CAN_RxDataIde(HAL_CAN_0);
            u8 rtr = HAL_CAN_RxDataRtr(HAL_CAN_0);
            u8 len = HAL_CAN_RxDataLen(HAL_CAN_0);
            u8 buf[8] = {0};
            HAL_CAN_RxDataBuf(HAL_CAN_0, buf);

            // todo, handle buf
        }
    }
    // Stands outside the check so that flags are also cleared when no frame was received, and
    // after the loop so that clearing follows the reads.
    HAL_CAN_IrqAllClear(HAL_CAN_0);

}

void KFIFO_example(void)
{
    extern struct kfifo g_kfifo0;
    extern struct kfifo g_RxFifo;

    u8 put_data[8] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    u8 get_data[8] = {0};

    /* put example */
    kfifo_put(&g_kfifo0, put_data, 8);
    kfifo_put(&g_RxFifo, put_data, 8);

    /* gut example */
    u8 len0 = kfifo_get(&g_kfifo0, get_data, 8);
    // Overwrites what the first get stored in get_data. A FIFO hands out its oldest bytes first,
    // so these are the bytes put above only if it was empty before.
    u8 len1 = kfifo_get(&g_RxFifo, get_data, 8);
    PRINTF("get %d bytes from g_kfifo0\r\n", len0);
    PRINTF("get %d bytes from g_RxFifo\r\n", len1);

}

void RTT_example(void)
{
#if (USE_RTT_DATA > 0)
    // Sent as raw memory, padding included: with 4-byte alignment, two bytes follow data0 and the
    // size is 12, not 10. The receiving side must assume the same layout.
    typedef struct _tagRttData
    {
        int16_t data0;
        uint32_t data1;
        float data2;
    } RttData;

    static RttData rttData = {0, 100, 200};
    rttData.data0 += 10;
    rttData.data1 += 10;
    rttData.data2 += 10;

    // Each field wraps on its own. From their different starting values, data2 returns to 0 on
    // call 480, data1 on call 490 and data0 on call 500.
    if (rttData.data0 >= 5000)  rttData.data0 = 0;
    if (rttData.data1 >= 5000)  rttData.data1 = 0;
    if (rttData.data2 >= 5000)  rttData.data2 = 0;

    WRITEF(&rttData, sizeof(RttData));
#endif

}
