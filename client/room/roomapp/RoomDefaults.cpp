/*
 * Stores the fallback hook atomically and calls it from a single loaded copy, so a concurrent
 * reset cannot null it between test and call.
 */
#include "client/room/roomapp/RoomDefaults.h"

#include <atomic>

namespace {

std::atomic<RoomDefaultHook> g_roomDefaultHook{nullptr};

} // namespace

void SetRoomDefaultHook(RoomDefaultHook hook)
{
    g_roomDefaultHook = hook;
}

void NoteRoomDefault(const char* link)
{
    if (RoomDefaultHook hook = g_roomDefaultHook)
        hook(link);
}
