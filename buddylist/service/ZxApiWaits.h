#pragma once
// The front end's synchronous waits: a call that needs the server's answer opens a wait and runs
// a nested message loop until an event completes it, a newer call on the same place ends it with
// 8, a quit message ends it with 8 (and is posted again), or its time-out ends it with 217.

#include <cstdint>
#include <list>

class ZxApiPlace;

namespace zxapi {

// Wait kinds; a cancel mask is a set of them.
constexpr uint32_t kWaitConnection = 1;
constexpr uint32_t kWaitEntry = 2;
constexpr uint32_t kWaitSignOn = 256;
constexpr uint32_t kAllWaitKinds = 0xFFFFFFFF;
constexpr uint16_t kWaitKey = 32001;

// A wait ended by a newer sign-on or entry, by closing everything, or by a quit message.
constexpr uint32_t kEndedByNewerCall = 8;
// A sign-on or entry the server never answered.
constexpr uint32_t kServerNotResponding = 217;
// How long a sign-on or entry waits, unless the debug key ZX_BUDDY_WAIT_TIMEOUT (seconds) says.
constexpr uint32_t kDefaultAnswerSeconds = 60;

struct Wait
{
    bool pending = true;
    uint32_t kind = 0;
    uint16_t key = kWaitKey;
    ZxApiPlace* place = nullptr;
    uint32_t result = 0;
    uint32_t value = 0;
};

class WaitTable
{
public:
    // Ends with 8 every pending wait of the place whose kind is in cancelMask, then registers
    // wait (which the caller keeps until run returns).
    void open(Wait& wait, uint32_t cancelMask);
    // Runs the thread's messages until the wait ends; answerMs 0 waits without a time-out.
    uint32_t run(Wait& wait, uint32_t answerMs);
    // Completes the first pending wait of the place and kind; false when there is none.
    bool complete(const ZxApiPlace* place, uint32_t kind, uint32_t result, uint32_t value);
    bool isPending(const ZxApiPlace* place, uint32_t kind) const;
    // Ends every pending wait of the place (all: every wait) with the result.
    void endPlace(const ZxApiPlace* place, uint32_t result);
    void endAll(uint32_t result);
    // Takes the wait out of the table (done by run; for a wait dropped before running).
    void drop(Wait& wait);

private:
    static void end(Wait& wait, uint32_t result, uint32_t value = 0);
    std::list<Wait*> m_waits;
};

// The time-out of sign-on and entry waits, in milliseconds.
uint32_t AnswerTimeoutMs();

} // namespace zxapi
