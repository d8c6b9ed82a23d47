/*
 * Turns socket events into virtual calls on CAsyncSocket objects. AsyncSelect asks the socket
 * layer to send a socket's events to a hidden window of the calling thread; SocketWndProc finds
 * the object for the handle in a process-wide map, and DispatchEvent picks the handler. The map
 * keeps the owning thread beside each object, and a lookup from another thread finds nothing.
 * Handlers run from the thread's message loop, so a thread that stops pumping messages gets no
 * calls.
 */
#include "platform/framework/CAsyncSocket.h"

#include "platform/framework/FrameworkMessages.h"
#include "platform/base/Kernel.h"
#include "platform/user/core/WinUser.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace win {

IMPLEMENT_DYNAMIC(CAsyncSocket, CObject)

namespace {

const char* const kSocketWindowClass = "FwSocketWnd";

// Socket objects by handle, each with the thread it belongs to. One map for the process, so
// that an object closed or destroyed on another thread still leaves it.
struct SocketMap
{
    struct Entry
    {
        CAsyncSocket* socket;
        DWORD thread;
    };
    std::mutex mutex;
    std::unordered_map<SOCKET, Entry> entries;
};

SocketMap& sockets()
{
    // Allocated once and never freed, so that socket objects destroyed late in program exit still
    // find the map and its mutex.
    static SocketMap* m = new SocketMap;
    return *m;
}

// The calling thread's socket window; it goes with the thread's other windows.
thread_local HWND t_socketWindow = nullptr;

// wParam carries the socket handle, lParam the event and its error code. FromHandle has released
// the map's lock by the time the handler runs, so a handler can close or detach its own socket
// without blocking on that lock.
LRESULT SocketWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_SOCKET_NOTIFY)
        return ::win::DefWindowProc(hwnd, message, wParam, lParam);
    // An event of a socket that has since been closed, detached or handed to another thread
    // finds no object here and is dropped.
    if (CAsyncSocket* socket = CAsyncSocket::FromHandle(SOCKET(wParam)))
        socket->DispatchEvent(WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam));
    return 0;
}

bool RegisterSocketWindowClass()
{
    // The static runs the registration once, even when several threads arrive together, and keeps
    // the result. A class that exists already counts as success.
    static const bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = &SocketWndProc;
        wc.lpszClassName = kSocketWindowClass;
        return ::win::RegisterClass(&wc) != 0 || ::win::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

// A dotted IPv4 address, or a host name looked up now.
bool ResolveAddress(LPCSTR text, in_addr& out)
{
    if (!text || !*text)
        return false;
    if (::inet_pton(AF_INET, text, &out) == 1)
        return true;
    // Through the net layer's resolver, so that a test's resolver answers here too.
    std::vector<uint32_t> addresses;
    if (::win::net::ResolveHost(text, addresses) != 0 || addresses.empty())
        return false;
    // The first address found is used. It goes into s_addr unconverted, so the resolver has to
    // deliver it in network byte order.
    out.s_addr = addresses.front();
    return true;
}

BOOL NameOf(const sockaddr_in& sa, std::string& address, UINT& port)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &sa.sin_addr, text, sizeof text);
    address = text;
    port = ntohs(sa.sin_port);
    return TRUE;
}

} // namespace

HWND detail::SocketWindow()
{
    // A stored handle whose window has been destroyed is not reused; a new window is made in its
    // place.
    if (t_socketWindow && ::win::IsWindow(t_socketWindow))
        return t_socketWindow;
    if (!RegisterSocketWindowClass())
        return nullptr;
    // A child of HWND_MESSAGE only receives messages: it is never shown and gets no broadcasts.
    t_socketWindow = ::win::CreateWindowEx(0, kSocketWindowClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE,
                                           nullptr, nullptr, nullptr);
    return t_socketWindow;
}

BOOL AfxSocketInit(WSADATA* data)
{
    WSADATA local;
    // 0x0101 asks for version 1.1 of the socket interface. The caller may pass no data, but the
    // call still needs somewhere to write its description, hence the local.
    if (::win::WSAStartup(WORD(0x0101), data ? data : &local) != 0)
        return FALSE;
    return detail::SocketWindow() != nullptr;
}

CAsyncSocket::~CAsyncSocket()
{
    // In a destructor the virtual call reaches this class's Close and not an override, so a
    // derived class with closing steps of its own must run them in its own destructor.
    Close();
}

CAsyncSocket* CAsyncSocket::FromHandle(SOCKET hSocket)
{
    SocketMap& m = sockets();
    std::lock_guard lock(m.mutex);
    auto it = m.entries.find(hSocket);
    if (it == m.entries.end() || it->second.thread != ::win::GetCurrentThreadId())
        return nullptr;
    return it->second.socket;
}

void CAsyncSocket::AttachHandle(SOCKET hSocket)
{
    m_hSocket = hSocket;
    SocketMap& m = sockets();
    std::lock_guard lock(m.mutex);
    // An entry already under this handle is replaced, so the object attached last gets the events.
    m.entries[hSocket] = {this, ::win::GetCurrentThreadId()};
}

void CAsyncSocket::DetachHandle()
{
    SocketMap& m = sockets();
    {
        std::lock_guard lock(m.mutex);
        auto it = m.entries.find(m_hSocket);
        // The handle may have been entered since for another object; that object's entry must
        // stay.
        if (it != m.entries.end() && it->second.socket == this)
            m.entries.erase(it);
    }
    m_hSocket = INVALID_SOCKET;
}

BOOL CAsyncSocket::Socket(int nSocketType, long lEvent)
{
    if (m_hSocket != INVALID_SOCKET) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    SOCKET h = ::win::socket(AF_INET, nSocketType, 0);
    if (h == INVALID_SOCKET)
        return FALSE;
    AttachHandle(h);
    if (AsyncSelect(lEvent))
        return TRUE;
    // Closing can change the thread's last error, so the reason for the failure is saved first and
    // put back for the caller.
    int error = WSAGetLastError();
    Close();
    WSASetLastError(error);
    return FALSE;
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCSTR lpszSocketAddress)
{
    if (!Socket(nSocketType, lEvent))
        return FALSE;
    if (Bind(nSocketPort, lpszSocketAddress))
        return TRUE;
    // Bind's error is kept across the Close in the same way. The object is empty again afterwards,
    // so Create can be called once more.
    int error = WSAGetLastError();
    Close();
    WSASetLastError(error);
    return FALSE;
}

BOOL CAsyncSocket::Attach(SOCKET hSocket, long lEvent)
{
    if (hSocket == INVALID_SOCKET || m_hSocket != INVALID_SOCKET) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    AttachHandle(hSocket);
    if (AsyncSelect(lEvent))
        return TRUE;
    // The socket came from the caller and is not closed here: on failure it is still open and
    // still the caller's to close.
    DetachHandle();
    return FALSE;
}

SOCKET CAsyncSocket::Detach()
{
    SOCKET h = m_hSocket;
    if (h == INVALID_SOCKET)
        return h;
    // No event of it may reach this thread any more; whatever is queued already is dropped
    // because the handle leaves this thread's map.
    ::win::WSAAsyncSelect(h, nullptr, 0, 0);
    DetachHandle();
    return h;
}

void CAsyncSocket::Close()
{
    if (m_hSocket == INVALID_SOCKET)
        return;
    // The map entry goes before the socket is closed. Once closed, the handle's number can be
    // given to a new socket on another thread, and a later erase could collide with that socket's
    // entry.
    SOCKET h = m_hSocket;
    DetachHandle();
    ::win::closesocket(h);
}

BOOL CAsyncSocket::Bind(UINT nSocketPort, LPCSTR lpszSocketAddress)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    // Port and address are stored in network byte order: port 80 becomes the bytes 0x00 0x50.
    sa.sin_port = htons(uint16_t(nSocketPort));
    if (!lpszSocketAddress) {
        sa.sin_addr.s_addr = htonl(INADDR_ANY);
    } else if (::inet_pton(AF_INET, lpszSocketAddress, &sa.sin_addr) != 1) {
        // Host names are refused here; only Connect looks names up.
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    return ::win::bind(m_hSocket, reinterpret_cast<sockaddr*>(&sa), int(sizeof sa)) == 0;
}

BOOL CAsyncSocket::Listen(int nConnectionBacklog)
{
    return ::win::listen(m_hSocket, nConnectionBacklog) == 0;
}

BOOL CAsyncSocket::Accept(CAsyncSocket& rConnectedSocket, sockaddr* lpSockAddr, int* lpSockAddrLen)
{
    // The receiving object must be empty, or the socket it holds would lose its owner without
    // being closed.
    if (rConnectedSocket.m_hSocket != INVALID_SOCKET) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    SOCKET h = ::win::accept(m_hSocket, lpSockAddr, lpSockAddrLen);
    if (h == INVALID_SOCKET)
        return FALSE;
    // Only the map entry is made. No AsyncSelect follows, so the event selection is expected to
    // carry over from the listening socket.
    rConnectedSocket.AttachHandle(h);
    return TRUE;
}

BOOL CAsyncSocket::Connect(LPCSTR lpszHostAddress, UINT nHostPort)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(uint16_t(nHostPort));
    // The name lookup finishes before connecting starts, so the calling thread waits for it even
    // though the connection itself is reported later through OnConnect.
    if (!ResolveAddress(lpszHostAddress, sa.sin_addr)) {
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    return ::win::connect(m_hSocket, reinterpret_cast<sockaddr*>(&sa), int(sizeof sa)) == 0;
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    return ::win::recv(m_hSocket, static_cast<char*>(lpBuf), nBufLen, nFlags);
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    return ::win::send(m_hSocket, static_cast<const char*>(lpBuf), nBufLen, nFlags);
}

BOOL CAsyncSocket::ShutDown(int nHow)
{
    return ::win::shutdown(m_hSocket, nHow) == 0;
}

BOOL CAsyncSocket::AsyncSelect(long lEvent)
{
    // An lEvent of 0 cancels the selection: window and message are then both zero, and no socket
    // window is needed or made.
    HWND window = lEvent ? detail::SocketWindow() : nullptr;
    if (lEvent && !window) {
        WSASetLastError(WSANOTINITIALISED);
        return FALSE;
    }
    return ::win::WSAAsyncSelect(m_hSocket, window, lEvent ? WM_SOCKET_NOTIFY : 0, LONG(lEvent)) == 0;
}

BOOL CAsyncSocket::GetPeerName(std::string& rPeerAddress, UINT& rPeerPort) const
{
    sockaddr_in sa{};
    int len = int(sizeof sa);
    // On failure the caller's address and port are left as they were.
    if (::win::getpeername(m_hSocket, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        return FALSE;
    return NameOf(sa, rPeerAddress, rPeerPort);
}

BOOL CAsyncSocket::GetSockName(std::string& rSocketAddress, UINT& rSocketPort) const
{
    sockaddr_in sa{};
    int len = int(sizeof sa);
    if (::win::getsockname(m_hSocket, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        return FALSE;
    return NameOf(sa, rSocketAddress, rSocketPort);
}

BOOL CAsyncSocket::SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel)
{
    return ::win::setsockopt(m_hSocket, nLevel, nOptionName, static_cast<const char*>(lpOptionValue),
                             nOptionLen) == 0;
}

BOOL CAsyncSocket::IOCtl(long lCommand, unsigned long* lpArgument)
{
    return ::win::ioctlsocket(m_hSocket, lCommand, lpArgument) == 0;
}

void CAsyncSocket::DispatchEvent(long lEvent, int nErrorCode)
{
    switch (lEvent) {
    case FD_READ:
        OnReceive(nErrorCode);
        break;
    case FD_WRITE:
        OnSend(nErrorCode);
        break;
    case FD_OOB:
        OnOutOfBandData(nErrorCode);
        break;
    case FD_ACCEPT:
        OnAccept(nErrorCode);
        break;
    case FD_CONNECT:
        OnConnect(nErrorCode);
        break;
    case FD_CLOSE:
        OnClose(nErrorCode);
        break;
    default:
        break;
    }
}

// The base handlers ignore their events, so a derived class overrides just those it needs.
void CAsyncSocket::OnReceive(int) {}

void CAsyncSocket::OnSend(int) {}

void CAsyncSocket::OnOutOfBandData(int) {}

void CAsyncSocket::OnAccept(int) {}

void CAsyncSocket::OnConnect(int) {}

void CAsyncSocket::OnClose(int) {}

} // namespace win
