/*
 * Lets a caller block for an answer while the thread goes on handling messages. The caller opens a
 * wait and runs it; notifications dispatched by that loop mark it as ended, and the loop then
 * returns its result. The table points to waits owned by their callers, so each must outlive its
 * entry.
 */
#include "buddylist/service/ZxApiWaits.h"

#include "lib/tmbl/TmblDebug.h"
#include "platform/user/core/WinUser.h"

#include <algorithm>

namespace zxapi {

namespace {

// The wait whose time-out timer runs; waits nest, so each run keeps its own and restores the
// outer one when it returns.
Wait* g_timed = nullptr;

void AnswerTimedOut(win::HWND, win::UINT, win::UINT_PTR, win::DWORD)
{
    // A wait that already has its answer keeps it.
    if (g_timed && g_timed->pending) {
        g_timed->result = kServerNotResponding;
        g_timed->value = 0;
        g_timed->pending = false;
    }
}

} // namespace

uint32_t AnswerTimeoutMs()
{
    // The default of 60 seconds gives 60000; a setting of 0 makes run wait without a time-out.
    return tmblDebugU32("ZX_BUDDY_WAIT_TIMEOUT", kDefaultAnswerSeconds) * 1000;
}

void WaitTable::end(Wait& wait, uint32_t result, uint32_t value)
{
    wait.result = result;
    wait.value = value;
    wait.pending = false;
}

void WaitTable::open(Wait& wait, uint32_t cancelMask)
{
    // Done before the new wait is listed, so its own mask cannot end it. A mask of 258 ends entry
    // (2) and sign-on (256) waits but leaves connection waits (1).
    for (Wait* other : m_waits)
        if (other->pending && other->place == wait.place && (other->kind & cancelMask))
            end(*other, kEndedByNewerCall);
    wait.pending = true;
    m_waits.push_back(&wait);
}

void WaitTable::drop(Wait& wait)
{
    m_waits.remove(&wait);
}

uint32_t WaitTable::run(Wait& wait, uint32_t answerMs)
{
    Wait* outer = g_timed;
    win::UINT_PTR timer = 0;
    if (answerMs) {
        g_timed = &wait;
        timer = win::SetTimer(nullptr, 0, answerMs, AnswerTimedOut);
    }
    // Skipped when the wait ended between open and run.
    while (wait.pending) {
        win::MSG msg;
        win::BOOL got = win::GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            end(wait, kEndedByNewerCall);
            // Posted again because GetMessage has consumed the quit message, which the outer loops
            // need in order to stop as well.
            win::PostQuitMessage(0);
            break;
        }
        if (got < 0)
            continue;
        win::TranslateMessage(&msg);
        win::DispatchMessage(&msg);
    }
    if (timer)
        win::KillTimer(nullptr, timer);
    g_timed = outer;
    drop(wait);
    return wait.result;
}

bool WaitTable::complete(const ZxApiPlace* place, uint32_t kind, uint32_t result, uint32_t value)
{
    for (Wait* wait : m_waits)
        if (wait->pending && wait->place == place && wait->kind == kind && wait->key == kWaitKey) {
            end(*wait, result, value);
            return true;
        }
    return false;
}

bool WaitTable::isPending(const ZxApiPlace* place, uint32_t kind) const
{
    return std::any_of(m_waits.begin(), m_waits.end(),
                       [&](const Wait* w) { return w->pending && w->place == place && w->kind == kind; });
}

void WaitTable::endPlace(const ZxApiPlace* place, uint32_t result)
{
    for (Wait* wait : m_waits)
        if (wait->pending && wait->place == place)
            end(*wait, result);
}

void WaitTable::endAll(uint32_t result)
{
    for (Wait* wait : m_waits)
        if (wait->pending)
            end(*wait, result);
}

} // namespace zxapi
