#include "client/media/peer/PeerAcceptor.h"

#include "client/media/peer/PeerFrame.h"
#include "platform/base/Clock.h"
#include "platform/base/Trace.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace peer {

bool PeerAcceptor::Open(unsigned port, const std::string& localAddress, const std::string& partnerAddress,
                        HandOver handOver)
{
    m_partnerAddress = partnerAddress;
    m_handOver = std::move(handOver);
    in_addr local{};
    m_loopbackListener = !localAddress.empty() && inet_pton(AF_INET, localAddress.c_str(), &local) == 1 &&
                         (ntohl(local.s_addr) >> 24) == 127;
    m_openedMs = win::clock::NowMs();
    if (!Socket(SOCK_STREAM, win::FD_ACCEPT))
        return false;
    // The previous call's connections on this port linger for a while after they close; the
    // next call must still be able to listen here.
    int reuse = 1;
    if (!SetSockOpt(SO_REUSEADDR, &reuse, int(sizeof reuse)) ||
        !Bind(port, localAddress.empty() ? nullptr : localAddress.c_str()) || !Listen(kListenBacklog)) {
        Close();
        return false;
    }
    return true;
}

void PeerAcceptor::OnAccept(int /*nErrorCode*/)
{
    win::CAsyncSocket accepted;
    sockaddr_in from{};
    int fromLength = int(sizeof from);
    if (!Accept(accepted, reinterpret_cast<sockaddr*>(&from), &fromLength))
        return;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    if (!MayBePartner(text, ntohl(from.sin_addr.s_addr))) {
        win::trace::Write(std::string("peer: a connection from ") + text + " refused: not the partner");
        return; // `accepted` closes it on leaving
    }
    // The one connection of this call or transfer: nobody else gets in after it.
    Close();
    win::SOCKET handle = accepted.Detach();
    if (m_handOver)
        m_handOver(handle);
}

bool PeerAcceptor::MayBePartner(const std::string& from, uint32_t fromAddress) const
{
    if (!m_partnerAddress.empty())
        return m_partnerAddress == from;
    if (win::clock::NowMs() - m_openedMs > kUnknownPartnerMs)
        return false;
    return m_loopbackListener || (fromAddress >> 24) != 127;
}

} // namespace peer
