/*
 * Turns socket readiness into window messages for WSAAsyncSelect. A selection stores the window,
 * message and event mask in the socket and watches its descriptor from the selecting thread. When
 * poll reports readiness, onReady gathers the events under the socket's mutex, updates the watch
 * and posts them after unlocking. A posted FD_READ, FD_ACCEPT or FD_WRITE is disarmed until a
 * later socket call or a new selection arms it again. Functions ending in Locked expect the caller
 * to hold the socket's mutex.
 */
#include "platform/net/NetSocket.h"

#include "platform/base/Kernel.h"
#include "platform/user/core/WinUser.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace win::net {

namespace {

using Posts = std::vector<std::pair<WORD, WORD>>;

int socketError(int fd)
{
    int err = 0;
    socklen_t n = sizeof err;
    // Reading SO_ERROR also clears it, so a pending error can be fetched once; if the call itself
    // fails, its errno stands in.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &n) != 0)
        return errno;
    return err;
}

void post(const NetSocket& sock, Posts& posts, LONG event, int wsaError)
{
    // Events outside the mask are dropped here, so onReady can update the socket's state without
    // asking first whether the event was selected.
    if (sock.mask & event)
        posts.emplace_back(static_cast<WORD>(event), static_cast<WORD>(wsaError));
}

// Runs from the message wait of the watching thread while the descriptor is ready.
void onReady(const std::weak_ptr<NetSocket>& weak, int fd, short revents)
{
    // The watch holds only a weak pointer and so keeps no socket alive; once the socket is gone,
    // the watch removes itself.
    auto sock = weak.lock();
    if (!sock) {
        detail::UnwatchFd(fd);
        return;
    }
    Posts posts;
    HWND hwnd;
    UINT message;
    SOCKET handle;
    {
        std::lock_guard lock(sock->mutex);
        // A watch set for an earlier descriptor must not act on the socket's present one.
        if (sock->closed || sock->fd != fd) {
            detail::UnwatchFd(fd);
            return;
        }
        if (sock->connecting) {
            if (revents & (POLLOUT | POLLERR | POLLHUP)) {
                int err = socketError(fd);
                sock->connecting = false;
                if (err) {
                    // A failed connect reports itself through FD_CONNECT; nothing follows.
                    sock->closeReported = true;
                    post(*sock, posts, FD_CONNECT, WSAErrorFromErrno(err));
                } else {
                    sock->connected = true;
                    // The connected block below runs in this same call, so with POLLOUT set
                    // FD_WRITE can follow FD_CONNECT at once.
                    sock->writeArmed = true;
                    post(*sock, posts, FD_CONNECT, 0);
                }
            }
        } else if (sock->listening) {
            if ((revents & POLLIN) && sock->readArmed && (sock->mask & FD_ACCEPT)) {
                sock->readArmed = false;
                post(*sock, posts, FD_ACCEPT, 0);
            }
        }
        if (sock->connected && !sock->closeReported) {
            if ((revents & POLLOUT) && sock->writeArmed && (sock->mask & FD_WRITE)) {
                sock->writeArmed = false;
                post(*sock, posts, FD_WRITE, 0);
            }
            if ((revents & (POLLIN | POLLHUP | POLLERR)) && sock->readArmed && !sock->rdhupWatch &&
                (sock->mask & (FD_READ | FD_CLOSE))) {
                char b;
                // POLLIN alone does not tell data from the end of the stream. Peeking at one byte
                // does, and leaves it for the application: 1 means data, 0 means the peer closed,
                // and EAGAIN or EINTR changes nothing.
                ssize_t n = ::recv(fd, &b, 1, MSG_PEEK | MSG_DONTWAIT);
                if (n > 0) {
                    if (sock->mask & FD_READ) {
                        // Unread bytes keep the descriptor ready, so without this the message
                        // would repeat at each wait.
                        sock->readArmed = false;
                        post(*sock, posts, FD_READ, 0);
                    } else {
                        // Bytes nobody will read: watch only for the end of the connection.
                        sock->rdhupWatch = true;
                    }
                } else if (n == 0) {
                    sock->closeReported = true;
                    post(*sock, posts, FD_CLOSE, 0);
                } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                    sock->closeReported = true;
                    post(*sock, posts, FD_CLOSE, WSAErrorFromErrno(errno));
                }
            } else if ((revents & (POLLRDHUP | POLLHUP)) && sock->rdhupWatch) {
                // Bytes are still waiting unread, so a peek would not return 0; the poll flag has
                // to stand for the close.
                sock->closeReported = true;
                post(*sock, posts, FD_CLOSE, 0);
            } else if (revents & POLLERR) {
                if (int err = socketError(fd)) {
                    sock->closeReported = true;
                    post(*sock, posts, FD_CLOSE, WSAErrorFromErrno(err));
                }
            } else if (revents & POLLHUP) {
                // The end is reported once the bytes before it were read.
                sock->hangupSeen = true;
            }
        }
        UpdateWatchLocked(sock);
        hwnd = sock->hwnd;
        message = sock->message;
        handle = sock->handle;
    }
    // Posted in the order gathered: FD_CONNECT, then FD_WRITE, then FD_READ or FD_CLOSE.
    for (const auto& [event, error] : posts)
        PostMessage(hwnd, message, handle, WSAMAKESELECTREPLY(event, error));
}

} // namespace

void UpdateWatchLocked(const std::shared_ptr<NetSocket>& sock)
{
    NetSocket& s = *sock;
    // Only the thread that selected changes the watch; on another thread this returns and leaves
    // the watch as it is.
    if (s.closed || s.fd < 0 || s.watchThread == 0 || s.watchThread != GetCurrentThreadId())
        return;
    // A connected socket with FD_READ and FD_WRITE selected and armed asks for POLLIN and POLLOUT
    // while there is send room; once FD_WRITE is posted, only POLLIN remains.
    short events = 0;
    if (s.mask) {
        if (s.connecting) {
            events |= POLLOUT;
        } else if (s.listening) {
            if (s.readArmed && (s.mask & FD_ACCEPT))
                events |= POLLIN;
        } else if (s.connected && !s.closeReported) {
            if (s.rdhupWatch)
                events |= POLLRDHUP;
            else if (s.readArmed && (s.mask & (FD_READ | FD_CLOSE)))
                events |= POLLIN;
            // After a hang-up with bytes still unread, a write watch would wake at once each time,
            // so it is left out until a receive clears hangupSeen.
            if (s.writeArmed && (s.mask & FD_WRITE) && !s.hangupSeen && !SendRoomExhausted())
                events |= POLLOUT;
        }
    }
    if (!events) {
        // poll reports hang-ups even for no events: an idle watch would spin.
        detail::UnwatchFd(s.fd);
        return;
    }
    std::weak_ptr<NetSocket> weak = sock;
    int fd = s.fd;
    detail::WatchFd(fd, events, [weak, fd](short revents) { onReady(weak, fd, revents); });
}

void StopWatchLocked(NetSocket& sock)
{
    if (sock.watchThread && sock.watchThread == GetCurrentThreadId() && sock.fd >= 0)
        detail::UnwatchFd(sock.fd);
    sock.watchThread = 0;
}

void AfterRecvLocked(const std::shared_ptr<NetSocket>& sock)
{
    // Listening sockets are armed again by AfterAcceptLocked instead.
    if (sock->listening)
        return;
    // If bytes are left after this receive, poll is ready again and another FD_READ follows
    // without new data arriving.
    sock->readArmed = true;
    sock->hangupSeen = false;
    UpdateWatchLocked(sock);
}

void AfterWouldBlockSendLocked(const std::shared_ptr<NetSocket>& sock)
{
    sock->writeArmed = true;
    UpdateWatchLocked(sock);
}

void AfterAcceptLocked(const std::shared_ptr<NetSocket>& sock)
{
    sock->readArmed = true;
    UpdateWatchLocked(sock);
}

} // namespace win::net

namespace win {

using namespace win::net;

int WSAAsyncSelect(SOCKET s, HWND hwnd, UINT message, LONG events)
{
    auto sock = Find(s);
    if (!sock)
        return Fail(WSAENOTSOCK);
    if (int e = TakeSelectFault())
        return Fail(e);
    // Zero events end the selection, so no window is needed then.
    if (events && !IsWindow(hwnd))
        return Fail(WSAEINVAL);
    std::lock_guard lock(sock->mutex);
    if (sock->closed || sock->fd < 0)
        return Fail(WSAENOTSOCK);
    // The socket becomes non-blocking even when events is 0, and nothing here turns that back.
    int flags = ::fcntl(sock->fd, F_GETFL);
    if (flags < 0 || ::fcntl(sock->fd, F_SETFL, flags | O_NONBLOCK) != 0)
        return FailErrno();
    if (sock->watchThread && sock->watchThread != GetCurrentThreadId())
        StopWatchLocked(*sock);
    sock->hwnd = hwnd;
    sock->message = message;
    sock->mask = events;
    sock->watchThread = GetCurrentThreadId();
    // Selecting again reports once more whatever readiness holds now.
    sock->readArmed = true;
    // A socket still connecting gets FD_WRITE armed in onReady once the connect succeeds.
    sock->writeArmed = sock->connected;
    sock->rdhupWatch = false;
    sock->hangupSeen = false;
    if (sock->connected)
        sock->closeReported = false;
    UpdateWatchLocked(sock);
    return 0;
}

} // namespace win
