/*
 * Gives this process one Unix-domain listening socket and serves each connection to it on a thread
 * of its own. ensureListening checks the folder, keeps a listener that is still in place and
 * otherwise replaces it; the accept thread checks the folder and the peer's uid before it starts a
 * connection thread, which reads one message and calls the handler of its kind. m_mutex guards the
 * listener's fields and m_handlersMutex the handler table. The accept thread works on copies of
 * the descriptors and the folder, because stopLocked waits for it while holding m_mutex.
 */
#include "platform/ipc/IpcHost.h"

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/base/Waiter.h"
#include "platform/ipc/PeerCredentials.h"
#include "platform/ipc/Rendezvous.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace win::ipc {
namespace {

std::string g_exitPath; // removed at exit; guarded by the host's mutex while it changes
pid_t g_exitPid = 0;

void removeAtExit()
{
    // A forked child that exits leaves its parent's socket alone.
    if (!g_exitPath.empty() && g_exitPid == ::getpid())
        ::unlink(g_exitPath.c_str());
}

int bindListener(const std::string& path, uint64_t& inode)
{
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero, so with its 108 bytes on Linux a path of 107
    // passes and one of 108 is refused.
    if (path.empty() || path.size() >= sizeof addr.sun_path)
        return -1;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        // The name carries our process id, so a socket there was left by an ended program.
        if (errno != EADDRINUSE || ::unlink(path.c_str()) != 0 ||
            ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            // close may change errno, which startLocked reads for the recorded reason.
            int e = errno;
            ::close(fd);
            errno = e;
            return -1;
        }
    }
    ::chmod(path.c_str(), 0600);
    // Connections become possible only here, after the chmod above.
    if (::listen(fd, 64) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return -1;
    }
    struct stat st;
    // The inode tells our socket file from a later one of the same name; ensureListening and
    // stopLocked compare it.
    inode = ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    return fd;
}

} // namespace

IpcHost& IpcHost::Get()
{
    // Never destroyed: channel threads may still run while static destruction goes on.
    static IpcHost* host = [] {
        auto* h = new IpcHost;
        std::atexit(removeAtExit);
        return h;
    }();
    return *host;
}

void IpcHost::setHandler(MessageKind kind, Handler handler)
{
    std::lock_guard lock(m_handlersMutex);
    m_handlers[static_cast<size_t>(kind) & 15] = std::move(handler);
}

std::string IpcHost::socketPath()
{
    std::lock_guard lock(m_mutex);
    return m_path;
}

bool IpcHost::ensureListening()
{
    RendezvousCheck check = Rendezvous::Prepare();
    std::lock_guard lock(m_mutex);
    if (!check.ok) {
        // A refused folder also ends a listener that was started while the folder still passed.
        stopLocked();
        return false;
    }
    // A changed folder, such as another ZX_RENDEZVOUS, fails this test and so moves the listener.
    if (m_listenFd >= 0 && check.folder == m_folder) {
        // Still ours? Someone may have removed or replaced the socket file.
        struct stat st;
        if (::lstat(m_path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == m_inode)
            return true;
    }
    stopLocked();
    return startLocked(check.folder);
}

bool IpcHost::startLocked(const std::string& folder)
{
    std::string path = Rendezvous::SocketPath(folder, static_cast<DWORD>(::getpid()));
    if (path.empty()) {
        RecordChannelRefusal("rendezvous folder " + folder + " is too long for a socket name");
        return false;
    }
    errno = 0;
    int fd = bindListener(path, m_inode);
    if (fd < 0) {
        RecordChannelRefusal("cannot listen on " + path + ": " + std::strerror(errno));
        return false;
    }
    int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    m_folder = folder;
    m_path = path;
    m_listenFd = fd;
    m_wakeFd = wake;
    g_exitPath = path;
    g_exitPid = ::getpid();
    m_acceptThread = CreateThread(
        [this, fd, wake, folder] {
            acceptLoop(fd, wake, folder);
            return DWORD(0);
        },
        0, nullptr);
    return m_acceptThread != nullptr;
}

void IpcHost::stopLocked()
{
    if (m_listenFd < 0)
        return;
    uint64_t one = 1;
    // Nobody reads the eventfd, so it stays readable until the accept loop's next wait sees it.
    // The descriptors are closed only after the thread has ended, or their numbers could be reused
    // under it.
    [[maybe_unused]] ssize_t n = ::write(m_wakeFd, &one, sizeof one);
    if (m_acceptThread) {
        WaitForSingleObject(m_acceptThread, INFINITE);
        CloseHandle(m_acceptThread);
        m_acceptThread = nullptr;
    }
    ::close(m_listenFd);
    ::close(m_wakeFd);
    struct stat st;
    if (::lstat(m_path.c_str(), &st) == 0 && st.st_ino == m_inode)
        ::unlink(m_path.c_str());
    m_listenFd = -1;
    m_wakeFd = -1;
    m_path.clear();
    m_folder.clear();
    g_exitPath.clear();
}

void IpcHost::acceptLoop(int listenFd, int wakeFd, std::string folder)
{
    for (;;) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        detail::Waiter::current().wait(detail::kNoDeadline, fds);
        if (fds[1].revents)
            return;
        for (;;) {
            int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                // Usually EAGAIN: the non-blocking listener is drained, so back to the wait, where
                // a stop is seen too.
                break;
            }
            ChannelSocket socket(fd);
            // The folder is checked before every use, also by the listening side.
            RendezvousCheck check = Rendezvous::Check(folder);
            if (!check.ok) {
                RecordChannelRefusal(check.reason);
                continue;
            }
            PeerCredentials peer;
            if (!CheckPeer(fd, "accepted", 0, &peer))
                continue;
            socket.setPeer(peer);
            // Only this thread raises the count, so test and raise need not be one atomic step: at
            // 63 the connection gets the last place, at 64 it is closed.
            if (m_channels >= kMaxChannels) {
                RecordChannelRefusal("already serving " + std::to_string(kMaxChannels) +
                                     " channels; a connection is closed");
                continue;
            }
            ++m_channels;
            // The new thread takes ownership of the heap socket; when no thread starts, the socket
            // is deleted and the place given back below.
            auto* moved = new ChannelSocket(std::move(socket));
            HANDLE t = CreateThread(
                [this, moved] {
                    ChannelSocket s(std::move(*moved));
                    delete moved;
                    serve(std::move(s));
                    --m_channels;
                    return DWORD(0);
                },
                0, nullptr);
            if (t) {
                CloseHandle(t);
            } else {
                delete moved;
                --m_channels;
            }
        }
    }
}

void IpcHost::serve(ChannelSocket socket)
{
    ChannelMessage first;
    // A peer that connects and stays silent holds its place for at most 5000 ms.
    if (socket.readMessage(first, clock::NowMs() + kFirstMessageMs) != ChannelSocket::ReadResult::Message)
        return;
    Handler handler;
    {
        // Copied out so that the handler, which may last as long as a conversation, runs without
        // the lock.
        std::lock_guard lock(m_handlersMutex);
        handler = m_handlers[static_cast<size_t>(first.kind) & 15];
    }
    if (handler)
        handler(socket, first);
}

} // namespace win::ipc
