#pragma once
// The net module: TCP/IPv4 sockets shaped like the platform's asynchronous-select sockets.
//
// Socket handles are ids of our own (never raw descriptors) that carry a generation, so an event
// still queued for a closed socket never names a new socket that got the same descriptor.
//
// WSAAsyncSelect posts (message, handle, WSAMAKESELECTREPLY(event, error)) to a window, from the
// message wait of the thread that called it, with the platform's rules:
// - FD_WRITE fires once when the connection opens, once on each WSAAsyncSelect while writable,
//   and once after a send that failed with WSAEWOULDBLOCK when the socket is writable again;
//   never continuously.
// - FD_READ fires once when bytes wait; again only after a recv call, when bytes still wait.
// - FD_ACCEPT likewise, re-enabled by accept.
// - FD_CONNECT reports the end of a connect, with its error when it failed.
// - FD_CLOSE carries the real error (0 for an orderly end) and comes after the bytes that
//   were still to be read.
// WSAAsyncSelect makes the socket non-blocking. The same sockets work in blocking mode (the
// default) for worker threads. Errors use the platform's codes (WSAGetLastError).
//
// Constants that POSIX headers define too (AF_INET, SOCK_STREAM, SOL_SOCKET, SO_KEEPALIVE,
// FIONBIO, FIONREAD, ...) are used with their POSIX values.

#include "platform/base/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

struct sockaddr;

namespace win {

using SOCKET = UINT_PTR;
constexpr SOCKET INVALID_SOCKET = ~SOCKET(0);
constexpr int SOCKET_ERROR = -1;

// Asynchronous-select events.
constexpr LONG FD_READ = 0x01;
constexpr LONG FD_WRITE = 0x02;
constexpr LONG FD_OOB = 0x04;
constexpr LONG FD_ACCEPT = 0x08;
constexpr LONG FD_CONNECT = 0x10;
constexpr LONG FD_CLOSE = 0x20;

constexpr LPARAM WSAMAKESELECTREPLY(WORD event, WORD error)
{
    return MAKELPARAM(event, error);
}
constexpr WORD WSAGETSELECTEVENT(LPARAM l)
{
    return LOWORD(static_cast<DWORD_PTR>(l));
}
constexpr WORD WSAGETSELECTERROR(LPARAM l)
{
    return HIWORD(static_cast<DWORD_PTR>(l));
}
constexpr LPARAM WSAMAKEASYNCREPLY(WORD buflen, WORD error)
{
    return MAKELPARAM(buflen, error);
}
constexpr WORD WSAGETASYNCBUFLEN(LPARAM l)
{
    return LOWORD(static_cast<DWORD_PTR>(l));
}
constexpr WORD WSAGETASYNCERROR(LPARAM l)
{
    return HIWORD(static_cast<DWORD_PTR>(l));
}

// Error codes.
constexpr int WSABASEERR = 10000;
constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEDESTADDRREQ = 10039;
constexpr int WSAEMSGSIZE = 10040;
constexpr int WSAEPROTOTYPE = 10041;
constexpr int WSAENOPROTOOPT = 10042;
constexpr int WSAEPROTONOSUPPORT = 10043;
constexpr int WSAEOPNOTSUPP = 10045;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAENETRESET = 10052;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTDOWN = 10064;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSASYSNOTREADY = 10091;
constexpr int WSAVERNOTSUPPORTED = 10092;
constexpr int WSANOTINITIALISED = 10093;
constexpr int WSAEDISCON = 10101;
constexpr int WSAHOST_NOT_FOUND = 11001;
constexpr int WSATRY_AGAIN = 11002;
constexpr int WSANO_RECOVERY = 11003;
constexpr int WSANO_DATA = 11004;

// shutdown() directions.
constexpr int SD_RECEIVE = 0;
constexpr int SD_SEND = 1;
constexpr int SD_BOTH = 2;

struct WSADATA
{
    WORD wVersion = 0;
    WORD wHighVersion = 0;
    char szDescription[257] = {};
    char szSystemStatus[129] = {};
    unsigned short iMaxSockets = 0;
    unsigned short iMaxUdpDg = 0;
    char* lpVendorInfo = nullptr;
};

// The result of a host lookup, laid out in the caller's buffer; addresses are IPv4 in network
// order, h_addr_list ends with a null pointer.
struct HOSTENT
{
    char* h_name = nullptr;
    char** h_aliases = nullptr;
    short h_addrtype = 0;
    short h_length = 0;
    char** h_addr_list = nullptr;
};
constexpr int MAXGETHOSTSTRUCT = 1024;

int WSAStartup(WORD versionRequested, WSADATA* data);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);
// True while a blocking socket call runs on the calling thread.
BOOL WSAIsBlocking();

SOCKET socket(int af, int type, int protocol);
int closesocket(SOCKET s);
int bind(SOCKET s, const sockaddr* address, int length);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, sockaddr* address, int* length);
// Non-blocking: SOCKET_ERROR with WSAEWOULDBLOCK while the connect is in progress.
int connect(SOCKET s, const sockaddr* address, int length);
int send(SOCKET s, const char* data, int length, int flags);
int recv(SOCKET s, char* data, int length, int flags);
int shutdown(SOCKET s, int how);
int getsockname(SOCKET s, sockaddr* address, int* length);
int getpeername(SOCKET s, sockaddr* address, int* length);
int setsockopt(SOCKET s, int level, int option, const char* value, int length);
int getsockopt(SOCKET s, int level, int option, char* value, int* length);
// FIONBIO (0 blocking, else non-blocking) and FIONREAD.
int ioctlsocket(SOCKET s, long command, unsigned long* argument);

int WSAAsyncSelect(SOCKET s, HWND hwnd, UINT message, LONG events);

// Looks the name up (IPv4) on a helper thread; the HOSTENT goes into buffer and
// (message, handle, WSAMAKEASYNCREPLY(needed bytes, error)) is posted to hwnd. Returns the
// lookup's handle, or null (WSAGetLastError) when it could not start.
HANDLE WSAAsyncGetHostByName(HWND hwnd, UINT message, const char* name, char* buffer, int bufferLength);
// After it returns, the lookup neither writes the buffer nor posts its message.
int WSACancelAsyncRequest(HANDLE lookup);

// The platform's code for a POSIX errno value.
int WSAErrorFromErrno(int error);

} // namespace win

namespace win::net {

// Descriptor behind a handle (-1 when none): for tests and diagnostics only.
int DescriptorOf(SOCKET s);

// Fault injection for tests; every call affects the whole process.
struct Faults
{
    int sendLimit = 0; // each send takes at most this many bytes (0: no limit)
    // Room left in the send buffer (-1: as the system says). Sends take at most this much and
    // fail with WSAEWOULDBLOCK at 0, and no write readiness is reported until a test makes room
    // again, as with a peer that stopped reading.
    int sendRoom = -1;
    int nextSendError = 0; // the next send fails with this error
    int nextRecvError = 0;
    int nextConnectError = 0;
    int nextSocketError = 0; // the next socket() fails
    int nextSelectError = 0; // the next WSAAsyncSelect fails
    int nextLookupError = 0; // the next WSAAsyncGetHostByName fails to start
    bool blocking = false;   // WSAIsBlocking answers TRUE
};
// Applies at once, also to the write readiness that the calling thread watches.
// Applies at once, also to the write readiness that the calling thread watches.
void SetFaults(const Faults& faults);
Faults GetFaults();
void ClearFaults();

// Replaces the system resolver: answers a WSA error (0 for success) and fills addresses (IPv4,
// network order). Null restores getaddrinfo.
using Resolver = std::function<int(const std::string& name, std::vector<uint32_t>& addresses)>;
void SetResolver(Resolver resolver);

// Looks a host name up at once, through the resolver in use (a test's, else the system's):
// answers a WSA error (0 for success) and fills addresses (IPv4, network order).
int ResolveHost(const std::string& name, std::vector<uint32_t>& addresses);

} // namespace win::net
