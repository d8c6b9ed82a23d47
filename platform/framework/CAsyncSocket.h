#pragma once
// Sockets whose events arrive as calls on the object (OnReceive, OnSend, OnAccept, OnConnect,
// OnClose, OnOutOfBandData), made from the message loop of the thread that owns the socket. Each
// thread that uses sockets has its own hidden socket window and its own map from socket handles
// to objects; a socket belongs to the thread that created or attached it. A socket is handed to
// another thread by Detach there and Attach here; between the two it belongs to no object.

#include "platform/framework/CObject.h"
#include "platform/net/WinSock.h"

#include <sys/socket.h>

#include <string>

namespace win {

constexpr long kAllSocketEvents = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

// Starts socket support for the calling thread (its socket window); every thread that uses
// sockets calls it first. data, when given, receives the socket layer's description.
BOOL AfxSocketInit(WSADATA* data = nullptr);

class CAsyncSocket : public CObject
{
    DECLARE_DYNAMIC(CAsyncSocket)

public:
    CAsyncSocket() = default;
    ~CAsyncSocket() override;
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    SOCKET m_hSocket = INVALID_SOCKET;
    operator SOCKET() const { return m_hSocket; }

    // The object of a socket on the calling thread, or null.
    static CAsyncSocket* FromHandle(SOCKET hSocket);
    static int GetLastError() { return WSAGetLastError(); }

    // A socket bound to the port (0: any) and address (null: any; else dotted IPv4), selecting
    // the events.
    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, long lEvent = kAllSocketEvents,
                LPCSTR lpszSocketAddress = nullptr);
    BOOL Socket(int nSocketType = SOCK_STREAM, long lEvent = kAllSocketEvents);
    // Binds the calling thread's object to a socket handed over from elsewhere.
    BOOL Attach(SOCKET hSocket, long lEvent = kAllSocketEvents);
    // Lets go of the socket without closing it: no more events reach this object or thread.
    SOCKET Detach();
    virtual void Close();

    BOOL Bind(UINT nSocketPort, LPCSTR lpszSocketAddress = nullptr);
    BOOL Listen(int nConnectionBacklog = 5);
    // The accepted socket belongs to the calling thread, selecting what this one selects.
    virtual BOOL Accept(CAsyncSocket& rConnectedSocket, sockaddr* lpSockAddr = nullptr,
                        int* lpSockAddrLen = nullptr);
    // The address is dotted IPv4 or a host name. Non-blocking: FALSE with WSAEWOULDBLOCK while
    // the connection is being made, then OnConnect tells the outcome.
    virtual BOOL Connect(LPCSTR lpszHostAddress, UINT nHostPort);
    virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
    BOOL ShutDown(int nHow = SD_SEND);
    BOOL AsyncSelect(long lEvent = kAllSocketEvents);
    BOOL GetPeerName(std::string& rPeerAddress, UINT& rPeerPort) const;
    BOOL GetSockName(std::string& rSocketAddress, UINT& rSocketPort) const;
    BOOL SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel = SOL_SOCKET);
    BOOL IOCtl(long lCommand, unsigned long* lpArgument);

    virtual void OnReceive(int nErrorCode);
    virtual void OnSend(int nErrorCode);
    virtual void OnOutOfBandData(int nErrorCode);
    virtual void OnAccept(int nErrorCode);
    virtual void OnConnect(int nErrorCode);
    virtual void OnClose(int nErrorCode);

    // Hands one event to its handler (the socket window calls it).
    virtual void DispatchEvent(long lEvent, int nErrorCode);

protected:
    // Enters the socket into the calling thread's map.
    void AttachHandle(SOCKET hSocket);
    void DetachHandle();
};

namespace detail {
// The calling thread's socket window (made on first use); null when it cannot be made.
HWND SocketWindow();
} // namespace detail

} // namespace win
