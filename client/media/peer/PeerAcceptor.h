#pragma once
// A listening socket of a call or transfer: it takes exactly one connection, from the partner,
// and then closes, so that no one else can listen to a member's microphone or send or receive
// the member's file. When the partner's address is known, a connection from anywhere else is
// closed at once and the listener goes on waiting. When it is not (the place withholds it), the
// first connection is taken, but only within a limited time after the listener opened (the offer
// goes out then) and never from this machine: not from the address it reached, nor from any other
// of the machine's own addresses unless the listener itself is on a loopback address. The partner
// is another machine, and a connection from here is another user's program. Runs on the thread
// that owns the dialog.

#include "platform/framework/CAsyncSocket.h"

#include <cstdint>

#include <functional>
#include <string>

namespace peer {

class PeerAcceptor : public win::CAsyncSocket
{
public:
    // Gets the accepted connection's handle, detached from every socket object, to hand to the
    // thread that will use it; it closes the handle itself when it cannot.
    using HandOver = std::function<void(win::SOCKET accepted)>;

    // How long after opening an unknown partner may connect: the partner's member answers the
    // offer's questions first.
    static constexpr uint64_t kUnknownPartnerMs = 120000;

    PeerAcceptor() = default;

    // Listens on the port at localAddress (empty: any), backlog 5. partnerAddress empty: the
    // partner's address is not known.
    bool Open(unsigned port, const std::string& localAddress, const std::string& partnerAddress, HandOver handOver);
    bool IsOpen() const { return m_hSocket != win::INVALID_SOCKET; }

    void OnAccept(int nErrorCode) override;

private:
    // Whether a connection from `from` to this machine's `toAddress` (both in host order) may be
    // the partner's.
    bool MayBePartner(const std::string& from, uint32_t fromAddress, uint32_t toAddress) const;

    std::string m_partnerAddress;
    bool m_loopbackListener = false;
    uint64_t m_openedMs = 0;
    HandOver m_handOver;
};

} // namespace peer
