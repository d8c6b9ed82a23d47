#pragma once
// The uid check on both ends of a channel: the peer's credentials as the kernel recorded them
// (SO_PEERCRED: at connect for the connecting side, at listen for the listening side).

#include "platform/base/WinTypes.h"

#include <string>

namespace win::ipc {

struct PeerCredentials
{
    bool known = false;
    DWORD pid = 0;
    uint32_t uid = 0;
};

PeerCredentials ReadPeerCredentials(int fd);

// True when the peer runs under our effective uid (and, when expectedPid is not 0, is that
// process). A refusal is recorded with its reason; `side` names the end for the message
// ("accepted" or "connected").
bool CheckPeer(int fd, const char* side, DWORD expectedPid, PeerCredentials* out = nullptr);

} // namespace win::ipc
