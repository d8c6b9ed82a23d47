/*
 * Serves tick counts, sleeps and local time from either the real clocks or a virtual clock held in
 * one shared ClockCore. Virtual time moves when Advance or a tick-count read adds to it, or jumps
 * to the soonest deadline once the participating threads are all blocked with nothing ready to
 * wake them. Both ways finish in wakeDueLocked, which signals due waiters through their event
 * descriptors. The mutex guards the waiter sets, their flags and the participant count, while the
 * clock kind and current time are atomic so they can be read without it.
 */
#include "platform/base/Clock.h"

#include "platform/base/ClockCore.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

namespace win {

namespace detail {

ClockCore& ClockCore::get()
{
    static ClockCore* core = new ClockCore; // never destroyed: threads may wait during exit
    return *core;
}

uint64_t RealNowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000 + uint64_t(ts.tv_nsec) / 1000000;
}

// Takes the waiter out of the blocked set at once, so it stops counting as idle before its thread
// has even run. The eventfd keeps the signal until it is read, so a wake sent before the thread
// polls is not lost.
void ClockCore::wakeLocked(Waiter::State& s)
{
    if (s.blocked) {
        s.blocked = false;
        get().blocked.erase(&s);
    }
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(s.eventFd, &one, sizeof one);
}

void ClockCore::setParticipantLocked(Waiter::State& s, bool on)
{
    if (s.participant == on)
        return;
    s.participant = on;
    if (on)
        ++participants;
    else
        --participants;
}

void ClockCore::wakeDueLocked()
{
    uint64_t now = virtualNow.load();
    // wakeLocked erases from blocked, which would invalidate the iterator of a loop over that set,
    // so the due waiters are collected first.
    std::vector<Waiter::State*> due;
    for (Waiter::State* s : blocked)
        if (s->deadline <= now)
            due.push_back(s);
    for (Waiter::State* s : due)
        wakeLocked(*s);
}

// Counts the blocked participants, then polls their descriptors with a zero timeout so as not to
// wait under the mutex. A reserved place counts as a participant without a blocked waiter, so it
// keeps the answer false until its thread takes it over and waits.
bool ClockCore::othersIdleLocked(const Waiter::State* except, uint64_t* earliest)
{
    size_t idle = 0;
    uint64_t soonest = detail::kNoDeadline;
    std::vector<pollfd> watched;
    for (Waiter::State* s : blocked) {
        if (!s->participant || s == except)
            continue;
        ++idle;
        soonest = std::min(soonest, s->deadline);
        // A wake that came before the wait makes the thread return at once: it is not idle.
        watched.push_back({s->eventFd, POLLIN, 0});
        for (const pollfd& p : s->fds)
            watched.push_back({p.fd, p.events, 0});
    }
    // except is subtracted only if it is counted: of 3 participants including it, 2 must be
    // blocked; if it never joined, all 3.
    const size_t others = participants - (except && except->participant ? 1 : 0);
    if (idle < others)
        return false;
    if (earliest)
        *earliest = soonest;
    // A descriptor that is ready already will wake its thread: that thread is not idle.
    return watched.empty() || poll(watched.data(), watched.size(), 0) <= 0;
}

// Jumps to one deadline at a time: with waiters due at 1050 and 1200 and the clock at 1000, it
// moves to 1050 and wakes only the first. When no participant has a deadline the clock stays where
// it is.
void ClockCore::jumpWhenIdleLocked()
{
    if (!isVirtual.load() || participants == 0)
        return;
    uint64_t earliest = detail::kNoDeadline;
    if (!othersIdleLocked(nullptr, &earliest) || earliest == detail::kNoDeadline)
        return;
    // A deadline already passed must not move the clock backwards; its waiter is still woken
    // below.
    if (earliest > virtualNow.load())
        virtualNow.store(earliest);
    wakeDueLocked();
}

} // namespace detail

using detail::ClockCore;

namespace clock {

uint64_t NowMs()
{
    ClockCore& core = ClockCore::get();
    if (core.isVirtual.load(std::memory_order_acquire))
        return core.virtualNow.load();
    return detail::RealNowMs();
}

void UseVirtual(uint64_t startMs, const SYSTEMTIME* startLocal)
{
    // Made before the lock: a new waiter enters itself under it.
    detail::Waiter::State& self = ClockCore::stateOf(detail::Waiter::current());
    ClockCore& core = ClockCore::get();
    std::lock_guard lock(core.mutex);
    core.virtualNow.store(startMs);
    core.virtualStart = startMs;
    if (startLocal) {
        core.virtualLocalStart = *startLocal;
    } else {
        core.virtualLocalStart = SYSTEMTIME{2026, 12, 0, 13, 11, 40, 5, 0};
    }
    // Set after the start values, so a thread that sees the virtual kind without the lock also
    // sees the new time.
    core.isVirtual.store(true);
    // A thread that began waiting on the real clock (a listener started by an earlier test, say)
    // would never count as idle: woken, it waits again on the virtual clock.
    for (detail::Waiter::State* s : core.all)
        if (s->realWait.load())
            ClockCore::wakeLocked(*s);
    core.setParticipantLocked(self, true);
}

void UseReal()
{
    ClockCore& core = ClockCore::get();
    std::lock_guard lock(core.mutex);
    core.isVirtual.store(false, std::memory_order_release);
    // Copied because wakeLocked erases from core.blocked during the loop.
    std::vector<detail::Waiter::State*> all(core.blocked.begin(), core.blocked.end());
    for (auto* s : all)
        ClockCore::wakeLocked(*s);
}

bool IsVirtual()
{
    return ClockCore::get().isVirtual.load(std::memory_order_acquire);
}

void Advance(uint64_t ms)
{
    ClockCore& core = ClockCore::get();
    std::lock_guard lock(core.mutex);
    core.virtualNow.fetch_add(ms);
    core.wakeDueLocked();
}

// Checks in short real-time steps and releases the mutex in between, since the other threads need
// it to join, leave or be woken.
bool WaitForOthersToWait(uint64_t realBoundMs)
{
    detail::Waiter::State& self = ClockCore::stateOf(detail::Waiter::current());
    ClockCore& core = ClockCore::get();
    const uint64_t end = detail::RealNowMs() + realBoundMs;
    for (;;) {
        {
            std::lock_guard lock(core.mutex);
            if (!core.isVirtual.load() || core.othersIdleLocked(&self))
                return true;
        }
        if (detail::RealNowMs() >= end)
            return false;
        // The others run on real time: give them the processor rather than spin against them.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

void JoinIdleJump()
{
    JoinIdleJump(false);
}

void ReserveIdleJumpPlace()
{
    ClockCore& core = ClockCore::get();
    std::lock_guard lock(core.mutex);
    ++core.participants;
}

// Giving up the reserved place and joining happen under one lock, so no other thread sees the
// count one short and jumps the clock early.
void JoinIdleJump(bool takeReservedPlace)
{
    detail::Waiter::State& self = ClockCore::stateOf(detail::Waiter::current());
    ClockCore& core = ClockCore::get();
    std::lock_guard lock(core.mutex);
    if (takeReservedPlace)
        --core.participants;
    core.setParticipantLocked(self, true);
}

void LeaveIdleJump()
{
    detail::Waiter::State& self = ClockCore::stateOf(detail::Waiter::current());
    ClockCore& core = ClockCore::get();
    std::lock_guard lock(core.mutex);
    core.setParticipantLocked(self, false);
    // The leaving thread may have been the last busy one, so the remaining participants may now
    // all be idle.
    core.jumpWhenIdleLocked();
}

} // namespace clock

uint64_t GetTickCount64()
{
    ClockCore& core = ClockCore::get();
    if (core.isVirtual.load(std::memory_order_acquire)) {
        // Each read moves the virtual clock, so a loop waiting for the tick count ends.
        clock::Advance(1);
        return core.virtualNow.load();
    }
    return detail::RealNowMs();
}

DWORD GetTickCount()
{
    return static_cast<DWORD>(GetTickCount64());
}

DWORD timeGetTime()
{
    return GetTickCount();
}

void Sleep(DWORD ms)
{
    if (ms == 0 && !clock::IsVirtual()) {
        std::this_thread::yield();
        return;
    }
    // NowMs leaves the virtual clock alone, unlike a tick-count read. The loop checks again after
    // each wait because a wake can come before the deadline, as when the clock kind is switched.
    uint64_t deadline = clock::NowMs() + ms;
    while (clock::NowMs() < deadline)
        detail::Waiter::current().wait(deadline);
}

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

SYSTEMTIME FromTm(const tm& t, unsigned ms)
{
    SYSTEMTIME s;
    s.wYear = WORD(t.tm_year + 1900);
    s.wMonth = WORD(t.tm_mon + 1);
    s.wDayOfWeek = WORD(t.tm_wday);
    s.wDay = WORD(t.tm_mday);
    s.wHour = WORD(t.tm_hour);
    s.wMinute = WORD(t.tm_min);
    s.wSecond = WORD(t.tm_sec);
    s.wMilliseconds = WORD(ms);
    return s;
}

void appendNumber(std::string& out, unsigned value, int digits)
{
    char buf[16];
    snprintf(buf, sizeof buf, "%0*u", digits, value);
    out += buf;
}

} // namespace

void GetLocalTime(SYSTEMTIME* out)
{
    if (!out)
        return;
    ClockCore& core = ClockCore::get();
    if (core.isVirtual.load(std::memory_order_acquire)) {
        SYSTEMTIME start;
        uint64_t elapsed;
        {
            std::lock_guard lock(core.mutex);
            start = core.virtualLocalStart;
            elapsed = core.virtualNow.load() - core.virtualStart;
        }
        // Calendar arithmetic in UTC terms so the result does not depend on the machine's zone.
        tm t{};
        t.tm_year = start.wYear - 1900;
        t.tm_mon = start.wMonth - 1;
        t.tm_mday = start.wDay;
        t.tm_hour = start.wHour;
        t.tm_min = start.wMinute;
        t.tm_sec = start.wSecond;
        // From 11:40:05.000 with 61500 ms elapsed, 61 whole seconds go to the base and 500 ms
        // remain, giving 11:41:06.500. The trip through time_t carries into days and years and
        // works out the weekday.
        uint64_t ms = start.wMilliseconds + elapsed;
        time_t base = timegm(&t) + time_t(ms / 1000);
        tm now{};
        gmtime_r(&base, &now);
        *out = FromTm(now, unsigned(ms % 1000));
        return;
    }
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm now{};
    localtime_r(&ts.tv_sec, &now);
    *out = FromTm(now, unsigned(ts.tv_nsec / 1000000));
}

// An unknown conversion is copied with its percent sign, as is a percent sign that ends the
// format; a null format gives an empty text.
std::string FormatTime(const SYSTEMTIME& t, const char* format)
{
    std::string out;
    for (const char* p = format; p && *p; ++p) {
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'd': appendNumber(out, t.wDay, 2); break;
        case 'm': appendNumber(out, t.wMonth, 2); break;
        case 'y': appendNumber(out, t.wYear % 100, 2); break;
        case 'Y': appendNumber(out, t.wYear, 4); break;
        case 'H': appendNumber(out, t.wHour, 2); break;
        case 'M': appendNumber(out, t.wMinute, 2); break;
        case 'S': appendNumber(out, t.wSecond, 2); break;
        // Hours 0 and 12 both show as 12, and 13 shows as 01.
        case 'I': appendNumber(out, t.wHour % 12 == 0 ? 12 : t.wHour % 12, 2); break;
        case 'p': out += t.wHour < 12 ? "AM" : "PM"; break;
        case 'b': out += (t.wMonth >= 1 && t.wMonth <= 12) ? kMonths[t.wMonth - 1] : "???"; break;
        case 'a': out += t.wDayOfWeek <= 6 ? kDays[t.wDayOfWeek] : "???"; break;
        case '%': out += '%'; break;
        default:
            out += '%';
            out += *p;
        }
    }
    return out;
}

std::string FormatLocalTime(const char* format)
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    return FormatTime(t, format);
}

} // namespace win
