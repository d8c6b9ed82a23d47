#pragma once
// Starts a worker of a call or transfer as the connectors and acceptors hand connections over:
// made suspended, given what it needs, then resumed. The thread deletes itself when it ends.

#include "platform/framework/CWinThread.h"

#include <utility>

namespace peer {

// False, with nothing left behind, when the thread cannot be created.
template <class Thread, class... Args> bool StartPeerThread(Args&&... args)
{
    auto* thread = new Thread(std::forward<Args>(args)...);
    if (!thread->CreateThread(win::CREATE_SUSPENDED)) {
        delete thread;
        return false;
    }
    thread->ResumeThread();
    return true;
}

} // namespace peer
