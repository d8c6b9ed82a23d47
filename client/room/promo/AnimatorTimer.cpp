/*
 * Forwards to the platform's timers with no window, so Kill must be given the id that Set
 * returned, not the id asked for.
 */
#include "client/room/promo/AnimatorTimer.h"

win::UINT_PTR MessageCoreTimer::Set(win::UINT_PTR id, win::UINT elapseMs, win::TIMERPROC proc)
{
    return win::SetTimer(nullptr, id, elapseMs, proc);
}

void MessageCoreTimer::Kill(win::UINT_PTR timer)
{
    win::KillTimer(nullptr, timer);
}

MessageCoreTimer& MessageCoreTimer::Shared()
{
    static MessageCoreTimer timer;
    return timer;
}
