/* Formatted output of the RTT stand-in: %d %i %u %x %X %c %s %p and %%, with a width, the flags
 * '-' and '0', and the length modifiers l and h accepted and ignored (ints are 32 bits here).
 * No floating point, as in the original. */
#include "SEGGER_RTT.h"

/* Expands a format string into a small stack buffer and sends it to an RTT up buffer in chunks.
   The parser picks flags, width and conversion, the number and padding helpers turn each argument
   into characters, and all of them end in one routine that flushes when the buffer fills. The
   parser sends the remainder at the end. */
typedef struct
{
    char buffer[SEGGER_RTT_PRINTF_BUFFER_SIZE];
    unsigned len;
    unsigned index;
    int count;
} Out;

static void put(Out *o, char c)
{
    o->buffer[o->len++] = c;
    /* Counts characters produced, not accepted: what SEGGER_RTT_Write drops is still in the return
       value. */
    o->count++;
    /* Flushing as soon as the buffer is full guarantees room for the next character. With 64
       bytes, 100 characters go out as 64 and then 36. */
    if (o->len == sizeof(o->buffer))
    {
        SEGGER_RTT_Write(o->index, o->buffer, o->len);
        o->len = 0u;
    }
}

/* Width is a minimum: "42" in width 5 gets three pad characters, while longer text is never cut.
   Left alignment fills with spaces even when pad is '0'. */
static void put_padded(Out *o, const char *s, unsigned n, unsigned width, int left, char pad)
{
    unsigned i;

    for (i = n; !left && i < width; i++)
        put(o, pad);
    for (i = 0u; i < n; i++)
        put(o, s[i]);
    for (i = n; left && i < width; i++)
        put(o, ' ');
}

static void put_number(Out *o, unsigned long v, unsigned base, int upper, int negative, unsigned width, int left,
                       char pad)
{
    char digits[12];
    unsigned n = 0u;
    const char *set = upper ? "0123456789ABCDEF" : "0123456789abcdef";

    do
    {
        /* Digits come out lowest first, so they are stored from the end of the array backwards.
           The do loop makes 0 print as one digit. */
        digits[sizeof(digits) - 1u - n++] = set[v % base];
        v /= base;
    } while (v != 0u);
    if (negative)
    {
        /* Zero padding must follow the sign: -5 with "%04d" sends '-' and then "005", while "%4d"
           gives two spaces and "-5". */
        if (pad == '0')
        {
            put(o, '-');
            width = width ? width - 1u : 0u;
        }
        else
            digits[sizeof(digits) - 1u - n++] = '-';
    }
    put_padded(o, digits + sizeof(digits) - n, n, width, left, pad);
}

int SEGGER_RTT_vprintf(unsigned BufferIndex, const char *sFormat, va_list *pParamList)
{
    Out o;
    char c;

    o.len = 0u;
    o.index = BufferIndex;
    o.count = 0;
    while ((c = *sFormat++) != '\0')
    {
        unsigned width = 0u;
        int left = 0;
        char pad = ' ';

        if (c != '%')
        {
            put(&o, c);
            continue;
        }
        for (;; sFormat++)
        {
            if (*sFormat == '-')
                left = 1;
            else if (*sFormat == '0')
                pad = '0';
            else
                break;
        }
        while (*sFormat >= '0' && *sFormat <= '9')
            width = width * 10u + (unsigned)(*sFormat++ - '0');
        while (*sFormat == 'l' || *sFormat == 'h')
            sFormat++;
        c = *sFormat++;
        switch (c)
        {
        case 'd':
        case 'i':
        {
            long v = va_arg(*pParamList, long);
            /* Negating in unsigned arithmetic also works for the most negative long, whose
               positive value does not fit a long. */
            put_number(&o, v < 0 ? 0ul - (unsigned long)v : (unsigned long)v, 10u, 0, v < 0, width, left, pad);
            break;
        }
        case 'u':
            put_number(&o, va_arg(*pParamList, unsigned long), 10u, 0, 0, width, left, pad);
            break;
        case 'x':
        case 'X':
            put_number(&o, va_arg(*pParamList, unsigned long), 16u, c == 'X', 0, width, left, pad);
            break;
        case 'p':
            put_number(&o, (unsigned long)va_arg(*pParamList, void *), 16u, 0, 0, 8u, 0, '0');
            break;
        case 'c':
        {
            char ch = (char)va_arg(*pParamList, int);
            put_padded(&o, &ch, 1u, width, left, ' ');
            break;
        }
        case 's':
        {
            const char *s = va_arg(*pParamList, const char *);
            unsigned n = 0u;
            if (!s)
                s = "(null)";
            while (s[n] != '\0')
                n++;
            put_padded(&o, s, n, width, left, ' ');
            break;
        }
        case '%':
            put(&o, '%');
            break;
        case '\0':
            /* Steps back onto the terminator after a lone '%' at the end, so the outer loop stops
               there instead of reading past the string. */
            sFormat--;
            break;
        default:
            put(&o, '%');
            put(&o, c);
            break;
        }
    }
    if (o.len > 0u)
        SEGGER_RTT_Write(o.index, o.buffer, o.len);
    return o.count;
}

int SEGGER_RTT_printf(unsigned BufferIndex, const char *sFormat, ...)
{
    va_list args;
    int r;

    va_start(args, sFormat);
    r = SEGGER_RTT_vprintf(BufferIndex, sFormat, &args);
    va_end(args);
    return r;
}
