/* Byte ring buffer of generated projects: one writer and one reader, any buffer size. */
#ifndef KFIFO_H
#define KFIFO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct kfifo
{
    uint8_t *buffer;
    unsigned int size;  /* bytes of buffer; 0 makes a FIFO that holds nothing */
    unsigned int in;    /* next byte written, 0 .. size - 1 */
    unsigned int out;   /* next byte read, 0 .. size - 1 */
    unsigned int count; /* bytes held, 0 .. size */
};

void kfifo_init(struct kfifo *fifo, uint8_t *buffer, unsigned int size);
void kfifo_reset(struct kfifo *fifo);
/* Both copy as many bytes as fit (put) or are held (get), up to len, and return that count. */
unsigned int kfifo_put(struct kfifo *fifo, const uint8_t *buf, unsigned int len);
unsigned int kfifo_get(struct kfifo *fifo, uint8_t *buf, unsigned int len);
unsigned int kfifo_len(const struct kfifo *fifo);
unsigned int kfifo_avail(const struct kfifo *fifo);

#ifdef __cplusplus
}
#endif

#endif
