#pragma once
// A socket whose calls block until they are done, as worker threads use them: Accept, Connect,
// Receive and Send wait for their socket's event while the thread keeps handling sent messages
// and what OnMessagePending takes (paints), so other threads that send to its windows are
// answered. Events of other sockets that come during the wait, and this socket's events that
// the call does not wait for, reach their handlers after the call. Send returns only when all
// the bytes are sent (or the connection fails).

#include "platform/framework/CAsyncSocket.h"

#include <vector>

namespace win {

class CSocket : public CAsyncSocket
{
    DECLARE_DYNAMIC(CSocket)

public:
    CSocket() = default;

    static CSocket* FromHandle(SOCKET hSocket);

    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, LPCSTR lpszSocketAddress = nullptr);
    // A socket handed over from another thread; all events are selected.
    BOOL Attach(SOCKET hSocket);

    BOOL Accept(CAsyncSocket& rConnectedSocket, sockaddr* lpSockAddr = nullptr,
                int* lpSockAddrLen = nullptr) override;
    // Waits until the connection is made; FALSE with the reason (WSAGetLastError) when it fails.
    BOOL Connect(LPCSTR lpszHostAddress, UINT nHostPort) override;
    // Waits until bytes come; 0 when the peer closed the connection.
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;
    int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;
    void Close() override;

    BOOL IsBlocking() const { return m_bBlocking; }
    // Ends the blocking call of this socket: it fails with WSAEINTR.
    void CancelBlockingCall() { m_bCancelled = true; }
    // Called while a call waits; handles one message that may be handled then (the base takes
    // a WM_PAINT) and answers whether it did.
    virtual BOOL OnMessagePending();

    void DispatchEvent(long lEvent, int nErrorCode) override;

protected:
    // Waits for one of the events in stopEvents (FD_CLOSE always ends a wait); FALSE with
    // WSAEINTR when cancelled, or with the event's error.
    BOOL PumpMessages(long stopEvents);

private:
    bool m_bBlocking = false;
    bool m_bCancelled = false;
    std::vector<std::pair<long, int>> m_deferred; // events that came while blocking
};

} // namespace win
