#pragma once
// The two ends of one loopback connection as the media benchmarks' workers take them: both
// detached from every socket object, ready to be handed to a worker thread.

#include "client/media/peer/PeerAcceptor.h"
#include "platform/framework/CSocket.h"
#include "platform/user/core/WinUser.h"

#include <string>
#include <utility>

inline std::pair<win::SOCKET, win::SOCKET> LoopbackPeerPair()
{
    win::SOCKET accepted = win::INVALID_SOCKET;
    peer::PeerAcceptor acceptor;
    acceptor.Open(0, "127.0.0.1", "", [&](win::SOCKET s) { accepted = s; });
    std::string address;
    win::UINT port = 0;
    acceptor.GetSockName(address, port);
    win::CSocket near;
    near.Create(0, SOCK_STREAM, "127.0.0.1");
    near.Connect("127.0.0.1", port);
    win::MSG m;
    while (accepted == win::INVALID_SOCKET && win::GetMessage(&m, nullptr, 0, 0) > 0)
        win::DispatchMessage(&m);
    return {accepted, near.Detach()};
}
