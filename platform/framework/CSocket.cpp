#include "platform/framework/CSocket.h"

#include "platform/framework/FrameworkMessages.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"

namespace win {

IMPLEMENT_DYNAMIC(CSocket, CAsyncSocket)

CSocket* CSocket::FromHandle(SOCKET hSocket)
{
    return dynamic_cast<CSocket*>(CAsyncSocket::FromHandle(hSocket));
}

BOOL CSocket::Create(UINT nSocketPort, int nSocketType, LPCSTR lpszSocketAddress)
{
    return CAsyncSocket::Create(nSocketPort, nSocketType, kAllSocketEvents, lpszSocketAddress);
}

BOOL CSocket::Attach(SOCKET hSocket)
{
    return CAsyncSocket::Attach(hSocket, kAllSocketEvents);
}

void CSocket::Close()
{
    m_deferred.clear();
    CAsyncSocket::Close();
}

void CSocket::DispatchEvent(long lEvent, int nErrorCode)
{
    // A nested message loop inside a blocking call must not run this socket's handlers.
    if (m_bBlocking) {
        m_deferred.emplace_back(lEvent, nErrorCode);
        return;
    }
    CAsyncSocket::DispatchEvent(lEvent, nErrorCode);
}

BOOL CSocket::OnMessagePending()
{
    MSG msg;
    if (::win::PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        ::win::DispatchMessage(&msg);
        return TRUE;
    }
    return FALSE;
}

BOOL CSocket::PumpMessages(long stopEvents)
{
    if (m_bBlocking) {
        WSASetLastError(WSAEINPROGRESS);
        return FALSE;
    }
    HWND window = detail::SocketWindow();
    if (!window) {
        WSASetLastError(WSANOTINITIALISED);
        return FALSE;
    }
    m_bBlocking = true;
    m_bCancelled = false;
    const SOCKET self = m_hSocket;
    std::vector<MSG> others; // events of other sockets, handed back to the queue afterwards
    int error = 0;
    bool ok = true;
    for (;;) {
        if (m_bCancelled || m_hSocket != self) {
            error = WSAEINTR;
            ok = false;
            break;
        }
        // Pending work first: a look at the queue with another filter can bring in socket
        // events (and counts as having seen them), so the socket look comes right before the
        // wait.
        if (OnMessagePending())
            continue;
        MSG msg;
        if (::win::PeekMessage(&msg, window, WM_SOCKET_NOTIFY, WM_SOCKET_NOTIFY, PM_REMOVE)) {
            long event = WSAGETSELECTEVENT(msg.lParam);
            if (SOCKET(msg.wParam) != self) {
                others.push_back(msg);
                continue;
            }
            if (event & (stopEvents | FD_CLOSE)) {
                error = WSAGETSELECTERROR(msg.lParam);
                ok = error == 0;
                // The close still reaches OnClose once the call is over.
                if ((event & FD_CLOSE) && !(stopEvents & FD_CLOSE))
                    m_deferred.emplace_back(event, error);
                break;
            }
            m_deferred.emplace_back(event, int(WSAGETSELECTERROR(msg.lParam)));
            continue;
        }
        // The looks above handle sent messages, and one of them may have cancelled.
        if (m_bCancelled)
            continue;
        ::win::WaitMessage();
    }
    m_bBlocking = false;
    for (const MSG& m : others)
        ::win::PostMessage(window, m.message, m.wParam, m.lParam);
    for (const auto& [event, code] : m_deferred)
        ::win::PostMessage(window, WM_SOCKET_NOTIFY, WPARAM(self),
                           WSAMAKESELECTREPLY(WORD(event), WORD(code)));
    m_deferred.clear();
    if (!ok)
        WSASetLastError(error);
    return ok ? TRUE : FALSE;
}

BOOL CSocket::Accept(CAsyncSocket& rConnectedSocket, sockaddr* lpSockAddr, int* lpSockAddrLen)
{
    for (;;) {
        if (CAsyncSocket::Accept(rConnectedSocket, lpSockAddr, lpSockAddrLen))
            return TRUE;
        if (WSAGetLastError() != WSAEWOULDBLOCK || !PumpMessages(FD_ACCEPT))
            return FALSE;
    }
}

BOOL CSocket::Connect(LPCSTR lpszHostAddress, UINT nHostPort)
{
    if (CAsyncSocket::Connect(lpszHostAddress, nHostPort))
        return TRUE;
    if (WSAGetLastError() != WSAEWOULDBLOCK)
        return FALSE;
    // The outcome comes with the connect event.
    return PumpMessages(FD_CONNECT);
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    for (;;) {
        int n = CAsyncSocket::Receive(lpBuf, nBufLen, nFlags);
        if (n != SOCKET_ERROR || WSAGetLastError() != WSAEWOULDBLOCK)
            return n;
        if (!PumpMessages(FD_READ)) {
            // A connection that ended while waiting: whatever is left, or its end, is read now.
            if (m_hSocket != INVALID_SOCKET && WSAGetLastError() != WSAEINTR)
                return CAsyncSocket::Receive(lpBuf, nBufLen, nFlags);
            return SOCKET_ERROR;
        }
    }
}

int CSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    const char* data = static_cast<const char*>(lpBuf);
    int sent = 0;
    while (sent < nBufLen) {
        int n = CAsyncSocket::Send(data + sent, nBufLen - sent, nFlags);
        if (n == SOCKET_ERROR) {
            if (WSAGetLastError() != WSAEWOULDBLOCK || !PumpMessages(FD_WRITE))
                return SOCKET_ERROR;
            continue;
        }
        sent += n;
    }
    return sent;
}

} // namespace win
