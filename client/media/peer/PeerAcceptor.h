#pragma once
// A listening socket of a call or transfer: it takes exactly one connection, from the partner,
// and then closes, so that no one else can listen to a member's microphone or send or receive
// the member's file. When the partner's address is known, a connection from anywhere else is
// closed at once and the listener goes on waiting; when it is not, the first connection is
// taken. Runs on the thread that owns the dialog.

#include "platform/framework/CAsyncSocket.h"

#include <functional>
#include <string>

namespace peer {

class PeerAcceptor : public win::CAsyncSocket
{
public:
    // Gets the accepted connection's handle, detached from every socket object, to hand to the
    // thread that will use it; it closes the handle itself when it cannot.
    using HandOver = std::function<void(win::SOCKET accepted)>;

    PeerAcceptor() = default;

    // Listens on the port at localAddress (empty: any), backlog 5. partnerAddress empty: the
    // partner's address is not known.
    bool Open(unsigned port, const std::string& localAddress, const std::string& partnerAddress, HandOver handOver);
    bool IsOpen() const { return m_hSocket != win::INVALID_SOCKET; }

    void OnAccept(int nErrorCode) override;

private:
    std::string m_partnerAddress;
    HandOver m_handOver;
};

} // namespace peer
