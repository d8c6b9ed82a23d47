#pragma once
// The receiving end of a voice or file connection, on its worker thread: each receive runs the
// frame reassembly and every whole frame's payload goes to the thread. A frame too long for the
// payload buffer closes the connection, which ends the call or transfer.

#include "client/media/peer/PeerFrameReassembler.h"
#include "platform/framework/CSocket.h"

#include <functional>

namespace peer {

class PeerReceiveSocket : public win::CSocket
{
public:
    using Closed = std::function<void()>;

    // onClosed: the connection ended, by the peer or by a frame too long (may be empty).
    PeerReceiveSocket(PeerFrameReassembler::Deliver deliver, Closed onClosed)
        : m_reassembler(std::move(deliver)), m_onClosed(std::move(onClosed))
    {
    }

    void OnReceive(int nErrorCode) override;
    void OnClose(int nErrorCode) override;

private:
    PeerFrameReassembler m_reassembler;
    Closed m_onClosed;
};

} // namespace peer
