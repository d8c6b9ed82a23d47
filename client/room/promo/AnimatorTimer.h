#pragma once
// The rectangle animator's timer: a thread-less callback timer of the message core. It is an
// interface so that an animator can be shown a timer that cannot be made (the message core
// itself always makes one).

#include "platform/user/core/WinUser.h"

class IAnimatorTimer
{
public:
    virtual ~IAnimatorTimer() = default;

    // Calls proc every elapseMs on this thread; the timer's id, 0 when none could be made.
    virtual win::UINT_PTR Set(win::UINT_PTR id, win::UINT elapseMs, win::TIMERPROC proc) = 0;
    virtual void Kill(win::UINT_PTR timer) = 0;
};

// The message core's thread timers, on the platform clock.
class MessageCoreTimer : public IAnimatorTimer
{
public:
    win::UINT_PTR Set(win::UINT_PTR id, win::UINT elapseMs, win::TIMERPROC proc) override;
    void Kill(win::UINT_PTR timer) override;

    // The one every animator uses unless given another.
    static MessageCoreTimer& Shared();
};
