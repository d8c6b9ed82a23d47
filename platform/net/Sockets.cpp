/*
 * Implements the WinSock-style calls on top of POSIX descriptors. Most calls turn their handle
 * into a NetSocket and a descriptor through lookUp. Those that may wait (accept, connect, send,
 * recv) make the system call without the socket's lock, then take it to update the state and the
 * event watch. Failures go through Fail or FailErrno, which set the calling thread's error.
 * closesocket ends a handle: it leaves the table, its watch stops and its descriptor is closed.
 */
#include "platform/net/NetSocket.h"

#include "platform/user/core/WinUser.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace win::net {

HandleTable<NetSocket>& Sockets()
{
    static HandleTable<NetSocket> table;
    return table;
}

std::shared_ptr<NetSocket> Find(SOCKET s)
{
    if (s == INVALID_SOCKET || s == 0)
        return nullptr;
    return Sockets().find(s);
}

int DescriptorOf(SOCKET s)
{
    auto sock = Find(s);
    if (!sock)
        return -1;
    std::lock_guard lock(sock->mutex);
    return sock->fd;
}

namespace {

// Per thread, because WSAIsBlocking answers for its caller; a counter rather than a flag lets
// scopes nest.
thread_local int t_blockingCalls = 0;

// Marks a call that may block, for WSAIsBlocking.
struct BlockingScope
{
    explicit BlockingScope(bool blocking) : active(blocking)
    {
        if (active)
            ++t_blockingCalls;
    }
    ~BlockingScope()
    {
        if (active)
            --t_blockingCalls;
    }
    // Also read by the retry loops: a blocking call interrupted by a signal is repeated, a
    // non-blocking one reports the interruption.
    bool active;
};

bool isNonBlocking(int fd)
{
    int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && (flags & O_NONBLOCK);
}

bool setNonBlocking(int fd, bool on)
{
    // The current flags are read first so that the other status flags survive the F_SETFL.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0)
        return false;
    flags = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    return ::fcntl(fd, F_SETFL, flags) == 0;
}

// The socket and its descriptor, or the error set for an unknown handle.
std::shared_ptr<NetSocket> lookUp(SOCKET s, int& fd)
{
    auto sock = Find(s);
    if (!sock) {
        Fail(WSAENOTSOCK);
        return nullptr;
    }
    std::lock_guard lock(sock->mutex);
    fd = sock->fd;
    // Another thread may have closed the socket after Find returned it. The shared_ptr keeps the
    // object alive, so its fields can still be checked here.
    if (sock->closed || fd < 0) {
        Fail(WSAENOTSOCK);
        return nullptr;
    }
    return sock;
}

// Takes ownership of fd: if the table gives no handle, the descriptor is closed here and the
// caller has nothing to release.
SOCKET addSocket(int fd, bool connected)
{
    auto sock = std::make_shared<NetSocket>();
    sock->fd = fd;
    sock->connected = connected;
    uintptr_t h = Sockets().add(sock);
    if (!h) {
        ::close(fd);
        Fail(WSAEMFILE);
        return INVALID_SOCKET;
    }
    // The handle exists only once the table has stored the socket, and from then on other threads
    // can find the entry, hence the lock.
    std::lock_guard lock(sock->mutex);
    sock->handle = h;
    return h;
}

// A query of the socket into a buffer of *length bytes, which answers how many it filled
// (getsockname, getpeername, getsockopt).
template <typename Query> int sizedQuery(SOCKET s, int* length, Query query)
{
    int fd;
    if (!lookUp(s, fd))
        return SOCKET_ERROR;
    if (!length)
        return Fail(WSAEFAULT);
    // Goes in as the buffer's capacity and comes back as the size the system reports; on failure
    // *length keeps its old value.
    socklen_t len = static_cast<socklen_t>(*length);
    if (query(fd, &len) != 0)
        return FailErrno();
    *length = static_cast<int>(len);
    return 0;
}

} // namespace

} // namespace win::net

namespace win {

using namespace win::net;

BOOL WSAIsBlocking()
{
    return t_blockingCalls > 0 || BlockingFault();
}

int WSAStartup(WORD versionRequested, WSADATA* data)
{
    if (!data)
        return WSAEFAULT;
    // The major version is in the low byte and anything below 1.1 is refused: 0x0101 (1.1) passes,
    // 0x0001 (1.0) does not.
    if (LOBYTE(versionRequested) < 1 || (LOBYTE(versionRequested) == 1 && HIBYTE(versionRequested) < 1))
        return WSAVERNOTSUPPORTED;
    *data = WSADATA{};
    data->wVersion = LOBYTE(versionRequested) >= 2 ? WORD(0x0202) : versionRequested;
    data->wHighVersion = 0x0202;
    std::strcpy(data->szDescription, "TCP/IPv4 sockets");
    std::strcpy(data->szSystemStatus, "Running");
    data->iMaxSockets = 32767;
    data->iMaxUdpDg = 65467;
    return 0;
}

int WSACleanup()
{
    // Startup calls are not counted, and sockets still open stay open.
    return 0;
}

SOCKET socket(int af, int type, int protocol)
{
    if (int e = TakeSocketFault()) {
        Fail(e);
        return INVALID_SOCKET;
    }
    if (af != AF_INET) {
        Fail(WSAEAFNOSUPPORT);
        return INVALID_SOCKET;
    }
    int fd = ::socket(af, type | SOCK_CLOEXEC, protocol);
    if (fd < 0) {
        FailErrno();
        return INVALID_SOCKET;
    }
    return addSocket(fd, false);
}

int closesocket(SOCKET s)
{
    auto sock = Find(s);
    if (!sock)
        return Fail(WSAENOTSOCK);
    // Removing the handle first makes new lookups fail at once. The watch has to stop while the
    // descriptor is still open, because after close the system may give the same number to another
    // file.
    Sockets().remove(s);
    std::lock_guard lock(sock->mutex);
    StopWatchLocked(*sock);
    sock->closed = true;
    if (sock->fd >= 0)
        ::close(sock->fd);
    // With -1 here, a second closesocket that found the socket before its removal does not close
    // the descriptor again.
    sock->fd = -1;
    return 0;
}

int bind(SOCKET s, const sockaddr* address, int length)
{
    int fd;
    if (!lookUp(s, fd))
        return SOCKET_ERROR;
    if (::bind(fd, address, static_cast<socklen_t>(length)) != 0)
        return FailErrno();
    return 0;
}

int listen(SOCKET s, int backlog)
{
    int fd;
    auto sock = lookUp(s, fd);
    if (!sock)
        return SOCKET_ERROR;
    if (::listen(fd, backlog) != 0)
        return FailErrno();
    std::lock_guard lock(sock->mutex);
    sock->listening = true;
    // On a listening socket this flag governs FD_ACCEPT, so the first waiting connection can be
    // reported.
    sock->readArmed = true;
    UpdateWatchLocked(sock);
    return 0;
}

SOCKET accept(SOCKET s, sockaddr* address, int* length)
{
    int fd;
    auto sock = lookUp(s, fd);
    if (!sock)
        return INVALID_SOCKET;
    socklen_t len = length ? static_cast<socklen_t>(*length) : 0;
    int client;
    {
        BlockingScope scope(!isNonBlocking(fd));
        do {
            client = ::accept4(fd, address, length ? &len : nullptr, SOCK_CLOEXEC);
        } while (client < 0 && errno == EINTR && scope.active);
    }
    // Saved at once, since locking and the watch update may change errno; it is put back before
    // FailErrno.
    int error = errno;
    HWND hwnd;
    UINT message;
    LONG mask;
    {
        std::lock_guard lock(sock->mutex);
        // Runs for a failed accept too, because the call itself re-enables FD_ACCEPT. The
        // selection is copied under the same lock and applied to the new socket after its release.
        AfterAcceptLocked(sock);
        hwnd = sock->hwnd;
        message = sock->message;
        mask = sock->mask;
    }
    if (client < 0) {
        errno = error;
        FailErrno();
        return INVALID_SOCKET;
    }
    if (length)
        *length = static_cast<int>(len);
    SOCKET h = addSocket(client, true);
    // An accepted socket takes over the listening socket's asynchronous selection.
    if (h != INVALID_SOCKET && mask)
        WSAAsyncSelect(h, hwnd, message, mask);
    return h;
}

int connect(SOCKET s, const sockaddr* address, int length)
{
    int fd;
    auto sock = lookUp(s, fd);
    if (!sock)
        return SOCKET_ERROR;
    // Taken only after the handle proved valid, so a call on a bad handle does not use up the
    // pending fault.
    if (int e = TakeConnectFault())
        return Fail(e);
    int rc;
    {
        BlockingScope scope(!isNonBlocking(fd));
        rc = ::connect(fd, address, static_cast<socklen_t>(length));
        // A blocking connect interrupted by a signal goes on in the background: wait for it.
        if (rc != 0 && errno == EINTR && scope.active) {
            // POLLOUT comes when the connect has ended, well or badly, and SO_ERROR tells which.
            // rc and errno are then rewritten so that the code below sees an ordinary connect
            // result.
            pollfd p{fd, POLLOUT, 0};
            while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
            }
            int err = 0;
            socklen_t n = sizeof err;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &n);
            rc = err ? -1 : 0;
            errno = err;
        }
    }
    int error = errno;
    std::lock_guard lock(sock->mutex);
    if (rc == 0) {
        sock->connected = true;
        sock->writeArmed = true;
        UpdateWatchLocked(sock);
        return 0;
    }
    // Still under way: only connecting is set, and the caller gets WSAEWOULDBLOCK, the code the
    // platform uses here, rather than a translation of EINPROGRESS.
    if (error == EINPROGRESS) {
        sock->connecting = true;
        UpdateWatchLocked(sock);
        return Fail(WSAEWOULDBLOCK);
    }
    return Fail(WSAErrorFromErrno(error));
}

int send(SOCKET s, const char* data, int length, int flags)
{
    int fd;
    auto sock = lookUp(s, fd);
    if (!sock)
        return SOCKET_ERROR;
    if (length < 0 || (!data && length))
        return Fail(WSAEFAULT);
    if (int e = TakeSendFault()) {
        std::lock_guard lock(sock->mutex);
        // An injected WSAEWOULDBLOCK must update the state as a real one does, or a caller waiting
        // for FD_WRITE might never get it.
        if (e == WSAEWOULDBLOCK)
            AfterWouldBlockSendLocked(sock);
        return Fail(e);
    }
    int limit = SendLimit();
    // The limit cuts first, then the room: length 100 with limit 40 and room 25 gives 25; with
    // limit 0 and no room set it stays 100.
    size_t n = SendRoomFor(limit > 0 ? std::min(length, limit) : length);
    // Testing length keeps a send of zero bytes from being taken for a full buffer.
    if (n == 0 && length > 0) {
        std::lock_guard lock(sock->mutex);
        AfterWouldBlockSendLocked(sock);
        return Fail(WSAEWOULDBLOCK);
    }
    ssize_t rc;
    {
        BlockingScope scope(!isNonBlocking(fd));
        do {
            // MSG_NOSIGNAL makes a send on a broken connection fail with EPIPE instead of raising
            // SIGPIPE, which by default ends the process.
            rc = ::send(fd, data, n, MSG_NOSIGNAL | ((flags & 1) ? MSG_OOB : 0));
        } while (rc < 0 && errno == EINTR && scope.active);
    }
    if (rc < 0) {
        int error = errno;
        if (error == EAGAIN || error == EWOULDBLOCK) {
            std::lock_guard lock(sock->mutex);
            AfterWouldBlockSendLocked(sock);
        }
        return Fail(WSAErrorFromErrno(error));
    }
    // Deducts what the system accepted, which can be less than n.
    UseSendRoom(size_t(rc));
    return static_cast<int>(rc);
}

int recv(SOCKET s, char* data, int length, int flags)
{
    int fd;
    auto sock = lookUp(s, fd);
    if (!sock)
        return SOCKET_ERROR;
    if (length < 0 || (!data && length))
        return Fail(WSAEFAULT);
    ssize_t rc;
    // Holds a platform code on both paths: an injected fault is one already, an errno is
    // translated.
    int error = 0;
    if (int e = TakeRecvFault()) {
        rc = -1;
        error = e;
    } else {
        BlockingScope scope(!isNonBlocking(fd));
        do {
            rc = ::recv(fd, data, static_cast<size_t>(length), (flags & 2) ? MSG_PEEK : 0);
        } while (rc < 0 && errno == EINTR && scope.active);
        if (rc < 0)
            error = WSAErrorFromErrno(errno);
    }
    {
        std::lock_guard lock(sock->mutex);
        // Runs after success, failure, a peek or an injected fault alike, since FD_READ is
        // re-enabled by the call and not by its outcome. The error is set last, so nothing done
        // here can replace it.
        AfterRecvLocked(sock);
    }
    if (rc < 0)
        return Fail(error);
    return static_cast<int>(rc);
}

int shutdown(SOCKET s, int how)
{
    int fd;
    if (!lookUp(s, fd))
        return SOCKET_ERROR;
    // An out-of-range value maps to SHUT_RDWR for the moment, but the check below rejects it
    // before the system call.
    int mode = how == SD_RECEIVE ? SHUT_RD : how == SD_SEND ? SHUT_WR : SHUT_RDWR;
    if (how < SD_RECEIVE || how > SD_BOTH)
        return Fail(WSAEINVAL);
    if (::shutdown(fd, mode) != 0)
        return FailErrno();
    return 0;
}

int getsockname(SOCKET s, sockaddr* address, int* length)
{
    return sizedQuery(s, length, [&](int fd, socklen_t* len) { return ::getsockname(fd, address, len); });
}

int getpeername(SOCKET s, sockaddr* address, int* length)
{
    return sizedQuery(s, length, [&](int fd, socklen_t* len) { return ::getpeername(fd, address, len); });
}

int setsockopt(SOCKET s, int level, int option, const char* value, int length)
{
    int fd;
    if (!lookUp(s, fd))
        return SOCKET_ERROR;
    // Level, option and value pass through unchanged, so they must have their POSIX numbers and
    // layouts.
    if (::setsockopt(fd, level, option, value, static_cast<socklen_t>(length)) != 0)
        return FailErrno();
    return 0;
}

int getsockopt(SOCKET s, int level, int option, char* value, int* length)
{
    return sizedQuery(s, length,
                      [&](int fd, socklen_t* len) { return ::getsockopt(fd, level, option, value, len); });
}

int ioctlsocket(SOCKET s, long command, unsigned long* argument)
{
    int fd;
    auto sock = lookUp(s, fd);
    if (!sock)
        return SOCKET_ERROR;
    if (!argument)
        return Fail(WSAEFAULT);
    if (command == static_cast<long>(FIONBIO)) {
        // One lock covers the mask test and the mode change, so the selection cannot change
        // between them.
        std::lock_guard lock(sock->mutex);
        // A socket with an asynchronous selection stays non-blocking, as on the platform.
        if (*argument == 0 && sock->mask)
            return Fail(WSAEINVAL);
        if (!setNonBlocking(fd, *argument != 0))
            return FailErrno();
        return 0;
    }
    if (command == static_cast<long>(FIONREAD)) {
        // The ioctl writes an int, while the caller's unsigned long may be wider; going through a
        // local sets all of it.
        int n = 0;
        if (::ioctl(fd, FIONREAD, &n) != 0)
            return FailErrno();
        *argument = static_cast<unsigned long>(n);
        return 0;
    }
    return Fail(WSAEINVAL);
}

} // namespace win
