/*
 * Connects to one program or to each listed program in turn and trades one request for one reply.
 */
#include "platform/ipc/PeerScan.h"

#include "platform/base/Clock.h"
#include "platform/ipc/Rendezvous.h"

#include <unistd.h>

#include <algorithm>

namespace win::ipc {

ChannelSocket ConnectToPeer(const std::string& folder, DWORD pid)
{
    ChannelSocket::ConnectOutcome outcome;
    ChannelSocket s = ChannelSocket::Connect(folder, pid, &outcome);
    // Only NoListener leads to a removal; after other failures the socket file is left alone.
    if (outcome == ChannelSocket::ConnectOutcome::NoListener)
        Rendezvous::RemoveIfStale(folder, pid);
    return s;
}

bool VisitPeers(const std::string& folder, bool includeSelf,
                const std::function<bool(DWORD, ChannelSocket&)>& visit)
{
    DWORD self = static_cast<DWORD>(::getpid());
    std::vector<DWORD> pids = Rendezvous::ListPeers(folder);
    auto own = std::find(pids.begin(), pids.end(), self);
    if (own != pids.end()) {
        pids.erase(own);
        // With 120, 300 and 450 listed and 300 our own, the order is 300, 120, 450, or 120, 450
        // without includeSelf.
        if (includeSelf)
            pids.insert(pids.begin(), self);
    }
    for (DWORD pid : pids) {
        ChannelSocket s = ConnectToPeer(folder, pid);
        if (s.valid() && visit(pid, s))
            return true;
    }
    return false;
}

bool Exchange(ChannelSocket& socket, const ChannelMessage& request, ChannelMessage& reply, uint64_t timeoutMs)
{
    // One deadline for both steps: time spent writing is taken from the wait for the reply.
    uint64_t deadline = clock::NowMs() + timeoutMs;
    return socket.writeMessage(request, deadline) &&
           socket.readMessage(reply, deadline) == ChannelSocket::ReadResult::Message;
}

} // namespace win::ipc
