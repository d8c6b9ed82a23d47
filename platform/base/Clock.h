#pragma once
// The platform clock: tick counts, sleeps, local time. Programs run on the real clock; tests
// switch to the virtual clock, which moves only when a test advances it, or when every thread
// that takes part waits with nothing to do (it then jumps to the earliest deadline).

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <string>

namespace win {

// Milliseconds since an arbitrary start, wrapping at 2^32. On the virtual clock each read also
// advances the clock by 1 ms, so a loop that waits for the tick count to move ends.
DWORD GetTickCount();
uint64_t GetTickCount64();
DWORD timeGetTime();

// Sleeps at least ms milliseconds (0 yields).
void Sleep(DWORD ms);

struct SYSTEMTIME
{
    WORD wYear = 0;
    WORD wMonth = 0; // 1..12
    WORD wDayOfWeek = 0; // 0 = Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

void GetLocalTime(SYSTEMTIME* out);

// Formats the local time with strftime-like conversions, always in English whatever the
// locale: %d %m %y %Y %H %M %S %b (month abbreviation "Jan".."Dec") %a ("Sun".."Sat") %%,
// %I (hour 01..12) and %p ("AM" before noon, else "PM").
std::string FormatLocalTime(const char* format);
std::string FormatTime(const SYSTEMTIME& t, const char* format);

namespace clock {

// Monotonic milliseconds used for deadlines; unlike GetTickCount it never moves the clock.
uint64_t NowMs();

// Switches the process to the virtual clock, starting at startMs, with local time startLocal
// (default 2026-12-13 11:40:05.000, a Sunday). The calling thread takes part in the idle jump.
void UseVirtual(uint64_t startMs = 1000000, const SYSTEMTIME* startLocal = nullptr);
// Back to the real clock (wakes every waiter so that it recomputes its deadline).
void UseReal();
bool IsVirtual();

// Moves the virtual clock forward and wakes every waiter whose deadline has passed.
void Advance(uint64_t ms);

// Waits (in real time, at most realBoundMs) until every other thread that takes part in the idle
// jump waits with nothing yet to wake it, so that a test moving the clock on does not outrun
// work still running on the time already given. True when they wait (or the clock is real);
// false when the bound passed first, as it does while a thread is blocked outside the platform.
bool WaitForOthersToWait(uint64_t realBoundMs);

// Threads take part in the idle jump once they wait on the platform clock; threads made with
// CreateThread take part from their start. These let any other thread join or leave.
void JoinIdleJump();
void LeaveIdleJump();

// A thread being created counts as busy from the moment its creator asks for it: the creator
// reserves a place, and the new thread takes it over with JoinIdleJump(true).
void ReserveIdleJumpPlace();
void JoinIdleJump(bool takeReservedPlace);

} // namespace clock
} // namespace win
