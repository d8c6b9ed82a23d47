#include "client/media/peer/PeerReceiveSocket.h"

#include <array>

namespace peer {

void PeerReceiveSocket::OnReceive(int /*nErrorCode*/)
{
    std::array<uint8_t, kReceiveChunk> buffer;
    // Without waiting: a notice may come after its bytes were taken by the previous receive.
    int n = win::CAsyncSocket::Receive(buffer.data(), int(buffer.size()));
    // 0: the close notice follows; an error is not acted on either.
    if (n <= 0)
        return;
    if (!m_reassembler.Take(std::span(buffer.data(), size_t(n)))) {
        Close();
        if (m_onClosed)
            m_onClosed();
    }
}

void PeerReceiveSocket::OnClose(int /*nErrorCode*/)
{
    if (m_onClosed)
        m_onClosed();
}

} // namespace peer
