#pragma once
// Reaching the other programs of the user: one program by its process id, or each in turn.
// A socket that nobody listens on any more, of a process that is gone, is removed on the way.

#include "platform/base/WinTypes.h"
#include "platform/ipc/ChannelSocket.h"

#include <functional>
#include <string>

namespace win::ipc {

// Connects to the program (uid and pid checked); an invalid socket when it cannot be reached.
ChannelSocket ConnectToPeer(const std::string& folder, DWORD pid);

// Calls visit for each program that can be reached, this process first when includeSelf (and it
// listens), the others in ascending process id; stops when visit returns true. Returns whether
// a visit returned true.
bool VisitPeers(const std::string& folder, bool includeSelf,
                const std::function<bool(DWORD, ChannelSocket&)>& visit);

// One request and its reply, without dispatching (for requests that the peer's channel threads
// answer by themselves). False when the peer cannot be reached or does not answer in time.
bool Exchange(ChannelSocket& socket, const ChannelMessage& request, ChannelMessage& reply,
              uint64_t timeoutMs);

} // namespace win::ipc
