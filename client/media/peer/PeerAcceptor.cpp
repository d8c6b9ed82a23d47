#include "client/media/peer/PeerAcceptor.h"

#include "client/media/peer/PeerFrame.h"
#include "client/media/peer/ThisMachine.h"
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
    sockaddr_in at{};
    int atLength = int(sizeof at);
    const bool atKnown = win::getsockname(accepted, reinterpret_cast<sockaddr*>(&at), &atLength) == 0;
    if (!atKnown || !MayBePartner(text, ntohl(from.sin_addr.s_addr), ntohl(at.sin_addr.s_addr))) {
        win::trace::Write(std::string("peer: a connection from ") + text + " refused: not the partner");
        return; // `accepted` closes it on leaving
    }
    // The one connection of this call or transfer: nobody else gets in after it.
    Close();
    win::SOCKET handle = accepted.Detach();
    if (m_handOver)
        m_handOver(handle);
}

bool PeerAcceptor::MayBePartner(const std::string& from, uint32_t fromAddress, uint32_t toAddress) const
{
    if (!m_partnerAddress.empty())
        return m_partnerAddress == from;
    if (win::clock::NowMs() - m_openedMs > kUnknownPartnerMs)
        return false;
    // A connection that comes from the very address it reached was made on this machine, whichever
    // address that is: the member's LAN address as much as 127.0.0.1.
    if (fromAddress == toAddress)
        return false;
    // Members of one machine (each on a loopback address of its own) reach each other only through
    // a loopback listener; any other listener is for another machine.
    return m_loopbackListener || !IsAddressOfThisMachine(fromAddress);
}

} // namespace peer
