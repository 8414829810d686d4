/*
 * Holds the main clock and queues an event for its listener, so recomputing starts from the event
 * loop and not inside the caller. The helpers turn zero or negative input into 0.
 */
#include "mainclock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <limits>

qint64 g_mcuMainClock = 0;

namespace {

QPointer<QObject> g_mainClockListener;

} // namespace

void SetMainClockListener(QObject *listener)
{
    g_mainClockListener = listener;
}

void PostMainClockChanged()
{
    if (g_mainClockListener)
        QCoreApplication::postEvent(g_mainClockListener, new QEvent(QEvent::Type(MainClockChangedEvent)));
}

quint32 SaturateU32(qint64 value)
{
    // Tested before the cast, where -1 would wrap to a huge value and saturate to the maximum.
    if (value <= 0)
        return 0;
    return SaturateU32(quint64(value));
}

quint32 SaturateU32(quint64 value)
{
    constexpr quint64 top = std::numeric_limits<quint32>::max();
    return value > top ? quint32(top) : quint32(value);
}

quint32 DivideClock(qint64 numerator, quint64 divisor)
{
    if (divisor == 0 || numerator <= 0)
        return 0;
    return SaturateU32(quint64(numerator) / divisor);
}

float PeriodUs(quint32 freq)
{
    if (freq == 0)
        return 0.0f;
    return float(1000000.0 / double(float(freq)));
}
