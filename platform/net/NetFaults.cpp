/*
 * Keeps one process-wide set of injected socket faults behind g_mutex and hands it to the socket
 * calls. The Take functions consume a one-shot error. SendRoomFor and UseSendRoom work as a pair
 * around a send: the first caps its size, the second deducts what went out.
 */
#include "platform/net/NetSocket.h"

#include <algorithm>
#include <mutex>

namespace win::net {

namespace {

std::mutex g_mutex;
Faults g_faults;

// Reading and clearing under one lock means two threads cannot both receive the same injected
// error.
int take(int Faults::*field)
{
    std::lock_guard lock(g_mutex);
    int e = g_faults.*field;
    g_faults.*field = 0;
    return e;
}

} // namespace

void SetFaults(const Faults& faults)
{
    {
        // Released before any socket lock is taken, so watch code that asks for the send room can
        // lock g_mutex again.
        std::lock_guard lock(g_mutex);
        g_faults = faults;
    }
    // The room for sends decides whether write readiness is watched.
    Sockets().forEach([](uintptr_t, const std::shared_ptr<NetSocket>& sock) {
        std::lock_guard lock(sock->mutex);
        UpdateWatchLocked(sock);
    });
}

Faults GetFaults()
{
    std::lock_guard lock(g_mutex);
    return g_faults;
}

void ClearFaults()
{
    SetFaults(Faults{});
}

int TakeSendFault()
{
    return take(&Faults::nextSendError);
}
int TakeRecvFault()
{
    return take(&Faults::nextRecvError);
}
int TakeConnectFault()
{
    return take(&Faults::nextConnectError);
}
int TakeSocketFault()
{
    return take(&Faults::nextSocketError);
}
int TakeSelectFault()
{
    return take(&Faults::nextSelectError);
}
int TakeLookupFault()
{
    return take(&Faults::nextLookupError);
}

int SendLimit()
{
    std::lock_guard lock(g_mutex);
    return g_faults.sendLimit;
}

size_t SendRoomFor(size_t n)
{
    std::lock_guard lock(g_mutex);
    return g_faults.sendRoom < 0 ? n : std::min(n, size_t(g_faults.sendRoom));
}

void UseSendRoom(size_t sent)
{
    std::lock_guard lock(g_mutex);
    // A negative room means unlimited and must stay so. The clamp stops at 0, since falling below
    // it would turn an exhausted room into an unlimited one.
    if (g_faults.sendRoom > 0)
        g_faults.sendRoom -= int(std::min(sent, size_t(g_faults.sendRoom)));
}

bool SendRoomExhausted()
{
    std::lock_guard lock(g_mutex);
    return g_faults.sendRoom == 0;
}

bool BlockingFault()
{
    std::lock_guard lock(g_mutex);
    return g_faults.blocking;
}

} // namespace win::net
