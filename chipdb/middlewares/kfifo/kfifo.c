/* Byte ring buffer. Positions wrap by comparison, not by a modulo or a mask, so the size need not
 * be a power of two and a size of 0 divides by nothing. */
#include "kfifo.h"

#include <string.h>

void kfifo_init(struct kfifo *fifo, uint8_t *buffer, unsigned int size)
{
    fifo->buffer = buffer;
    fifo->size = buffer ? size : 0u;
    kfifo_reset(fifo);
}

void kfifo_reset(struct kfifo *fifo)
{
    fifo->in = 0u;
    fifo->out = 0u;
    fifo->count = 0u;
}

unsigned int kfifo_len(const struct kfifo *fifo)
{
    return fifo->count;
}

unsigned int kfifo_avail(const struct kfifo *fifo)
{
    return fifo->size - fifo->count;
}

unsigned int kfifo_put(struct kfifo *fifo, const uint8_t *buf, unsigned int len)
{
    unsigned int n = kfifo_avail(fifo);
    unsigned int first;

    if (len < n)
        n = len;
    if (n == 0u)
        return 0u;
    first = fifo->size - fifo->in; /* room before the end of the buffer */
    if (first > n)
        first = n;
    memcpy(fifo->buffer + fifo->in, buf, first);
    memcpy(fifo->buffer, buf + first, n - first);
    fifo->in += n;
    if (fifo->in >= fifo->size)
        fifo->in -= fifo->size;
    fifo->count += n;
    return n;
}

unsigned int kfifo_get(struct kfifo *fifo, uint8_t *buf, unsigned int len)
{
    unsigned int n = fifo->count;
    unsigned int first;

    if (len < n)
        n = len;
    if (n == 0u)
        return 0u;
    first = fifo->size - fifo->out;
    if (first > n)
        first = n;
    memcpy(buf, fifo->buffer + fifo->out, first);
    memcpy(buf + first, fifo->buffer, n - first);
    fifo->out += n;
    if (fifo->out >= fifo->size)
        fifo->out -= fifo->size;
    fifo->count -= n;
    return n;
}
