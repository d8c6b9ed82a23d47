/*
 * Runs the test server on one thread and lets other threads drive it. Commands are queued as
 * closures by post(), which wakes the loop; run() works through the queue, then dispatches events
 * and runs the scripts, all under m_mutex, and signals m_changed at the end of the round. Queries
 * take the same mutex and read m_state directly, so another thread sees it between rounds. sync()
 * compares the counters of posted and finished commands, and stop() waits for the thread to end
 * before it closes the connections.
 */
#include "testing/server/TestServer.h"

#include "testing/server/LoopbackAddress.h"
#include "server/wire/MessageKind.h"
#include "testing/server/ServerState.h"
#include "server/wire/WireWriter.h"
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "testing/support/Deadline.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace zxtest {

namespace {

constexpr int kListenBacklog = 128;
// How often a script waiting for the outside clock looks at it again.
constexpr uint64_t kClockLookMs = 20;

// A non-blocking socket listening on the address and port (0: a free one, written back), or -1
// with errno set.
int listenOn(uint32_t address, uint16_t& port)
{
    // Not inherited by the programs a test starts: one that held it would keep the port
    // listening after the server stopped, and a client's connect would then hang unanswered.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // Lets a restarted server bind a fixed port while old connections on it are still in
    // TIME_WAIT.
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = address;
    a.sin_port = htons(port);
    socklen_t n = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, kListenBacklog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        // close() may change errno, and the caller builds its message from it.
        int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // getsockname() has filled in the bound address, so a request for port 0 yields the port the
    // kernel chose.
    port = ntohs(a.sin_port);
    return fd;
}

} // namespace

// m_state keeps references to m_config and m_loop. Both are declared before it in the class, so
// they are constructed earlier and destroyed later; keep that order.
TestServer::TestServer(zxserver::ServerConfig config)
    : m_config(std::move(config)), m_state(std::make_unique<ServerState>(m_config, m_loop))
{
}

TestServer::~TestServer()
{
    stop();
}

// On a little-endian machine port 8080 (0x1F90) comes back as 0x901F. Before start() the port is
// 0.
uint16_t TestServer::portNet() const
{
    return htons(m_port);
}

// ---- the server's thread ----

bool TestServer::start()
{
    const std::string where = m_config.address + ":" + std::to_string(m_config.port);
    const std::optional<uint32_t> address = loopbackAddress(m_config.address);
    if (!address) {
        m_error = m_config.address + " is not a loopback address (127.x.y.z)";
        return false;
    }
    // listenOn() overwrites its port argument, so it works on m_port and the configured value
    // stays as it was given.
    m_port = m_config.port;
    m_listen = listenOn(*address, m_port);
    if (m_listen < 0) {
        m_error = "cannot listen on " + where + ": " + std::strerror(errno);
        return false;
    }
    if (!m_loop.ready() || !m_loop.watch(m_listen, [this](uint32_t) { m_state->accept(m_listen); })) {
        m_error = std::string("cannot start the event loop: ") + std::strerror(errno);
        ::close(m_listen);
        m_listen = -1;
        return false;
    }
    // The thread starts last, when the socket is listening and watched, because run() uses the
    // loop from its first round.
    m_thread = win::CreateThread([this]() -> win::DWORD { return win::DWORD(run()); }, 0, nullptr);
    return m_thread != nullptr;
}

void TestServer::stop()
{
    if (!m_thread)
        return;
    {
        // The lock is released before the wait below: run() needs the mutex to see the flag, so
        // waiting with it held would never end. For the same reason the caller must not be inside
        // hold().
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_loop.wake();
    win::WaitForSingleObject(m_thread, win::INFINITE);
    win::CloseHandle(m_thread);
    m_thread = nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The thread has ended, so nothing else dispatches on the connections now. Their entries stay
    // in m_state and can still be queried.
    m_state->closeAll();
    ::close(m_listen);
    m_listen = -1;
}

unsigned long TestServer::run()
{
    // The server waits on its loop, not on the platform clock: it must never hold the virtual
    // clock back, nor let it jump.
    win::clock::LeaveIdleJump();
    for (;;) {
        int waitMs;
        {
            // The timeout is read under the lock, but the wait itself runs without it, so that
            // other threads can post and query while the server is idle. The stop flag is tested
            // on both sides of the wait.
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            if (m_stopping)
                break;
            waitMs = m_loop.timeoutMs();
        }
        m_loop.wait(waitMs);
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_stopping)
            break;
        // Commands run before the events of the round. Scripts look again after both, since either
        // may have changed what they wait for, and only then is it known whether one still needs
        // the clock timer.
        runCommands();
        m_loop.dispatch();
        m_state->runScripts();
        lookAtClockLater();
        m_changed.notify_all();
    }
    // Wakes those in sync(), whose condition also accepts m_stopping. The extension gets its last
    // call here, on the server's thread and under the lock.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_changed.notify_all();
    m_state->threadEnding();
    return 0;
}

void TestServer::lookAtClockLater()
{
    // A nonzero m_clockLook means a timer is already pending, so there is one at a time. The timer
    // only clears the field; its real effect is to end the loop's wait, after which the round runs
    // the scripts and may set the next one.
    if (m_clockLook || !m_state->awaitingClock())
        return;
    m_clockLook = m_loop.after(kClockLookMs, [this] { m_clockLook = 0; });
}

void TestServer::runCommands()
{
    while (!m_commands.empty()) {
        // Needs m_mutex held. The command leaves the queue before it runs, so it may post another,
        // which this same loop then picks up. m_done rises only after the command has finished,
        // which is what sync() relies on.
        Command command = std::move(m_commands.front());
        m_commands.pop_front();
        command(*m_state);
        ++m_done;
    }
}

void TestServer::post(Command command)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_commands.push_back(std::move(command));
        ++m_posted;
    }
    // Woken after the lock is released, so the server's thread does not run straight into a held
    // mutex.
    m_loop.wake();
}

void TestServer::postTo(int connection, std::function<void(zxserver::ServerConnection&)> command)
{
    // The number is looked up when the command runs, not when it is posted, so a connection
    // accepted in between is found.
    post([connection, command = std::move(command)](ServerState& s) {
        if (zxserver::ServerConnection* c = s.connection(connection))
            command(*c);
    });
}

void TestServer::sync()
{
    std::unique_lock<std::recursive_mutex> lock(m_mutex);
    // The target is fixed on entry: with 7 posted and 5 done it waits for 7, whatever is posted
    // later. If the server is stopping it returns even though commands may remain. The wait
    // unlocks the recursive mutex just once, so a caller that also has hold() would keep the
    // server out and wait for ever.
    uint64_t target = m_posted;
    m_changed.wait(lock, [&] { return m_done >= target || m_stopping; });
}

bool TestServer::waitFor(const std::function<bool()>& pred, int ms)
{
    auto deadline = win::test::DeadlineAfter(std::chrono::milliseconds(ms));
    // The condition is tested before the deadline, so it is evaluated at least once even with ms
    // at 0. It runs without the lock, and a signal may therefore slip by before the wait begins;
    // the 50 ms limit makes it look again.
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::unique_lock<std::recursive_mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::milliseconds(50));
    }
    return true;
}

// ---- a stateful extension ----

void TestServer::setExtension(zxserver::StatefulExtension* extension)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_state->setExtension(extension);
}

TestServer::Hold TestServer::hold()
{
    // The queued commands run here on the caller's thread. Returning the lock passes it on still
    // held, with no gap in which a round could start.
    Hold lock(m_mutex);
    // What the caller asked of the server before comes first, as it would on the server's thread.
    if (!m_commands.empty()) {
        runCommands();
        m_changed.notify_all();
    }
    return lock;
}

void TestServer::sendHeld(int connection, std::string message)
{
    // Takes no lock and skips the queue. Commands posted before hold() have already run by then,
    // so the order is kept.
    if (zxserver::ServerConnection* c = m_state->connection(connection))
        m_state->stateful().send(*c, std::move(message));
}

void TestServer::addScript(ServerScript script)
{
    // Goes straight into the state and not through the queue, so the script is in place on return,
    // without sync().
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_state->addScript(std::move(script));
}

// ---- what happened ----

int TestServer::connections() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_state->connections();
}

bool TestServer::connectionOpen(int connection) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const zxserver::ServerConnection* c = m_state->connection(connection);
    return c && c->open();
}

void TestServer::recordFrames(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_state->recordFrames(on);
}

std::vector<std::string> TestServer::frames(int connection) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const std::vector<std::string>* frames = m_state->frames(connection);
    // Returns a copy, because the server's thread may append to the original as soon as the lock
    // is gone.
    return frames ? *frames : std::vector<std::string>{};
}

size_t TestServer::frameCount(int connection) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const std::vector<std::string>* frames = m_state->frames(connection);
    return frames ? frames->size() : 0;
}

bool TestServer::closeFrameSeen(int connection) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const zxserver::ServerConnection* c = m_state->connection(connection);
    return c && c->closeFrameSeen();
}

bool TestServer::scriptDone(int connection) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_state->scriptDone(connection);
}

std::vector<std::string> TestServer::problems() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_state->log().problems();
}

uint32_t TestServer::sessionKey(int connection) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const zxserver::ServerSession* s = m_state->stateful().sessionOf(connection);
    return s ? s->key : 0;
}

uint32_t TestServer::sessionReceived(int connection) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const zxserver::ServerSession* s = m_state->stateful().sessionOf(connection);
    // 0 means either that there is no session or that it has received nothing.
    return s ? s->received : 0;
}

size_t TestServer::sessionUnconfirmed(int connection) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const zxserver::ServerSession* s = m_state->stateful().sessionOf(connection);
    return s ? s->unconfirmed.size() : 0;
}

int TestServer::memberConnection(const std::string& name) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_state->stateful().memberConnection(name);
}

// ---- commands ----

void TestServer::send(int connection, std::string message)
{
    // The lambda is mutable so that the message can be moved out of it; a command runs once.
    post([connection, message = std::move(message)](ServerState& s) mutable {
        if (zxserver::ServerConnection* c = s.connection(connection))
            s.stateful().send(*c, std::move(message));
    });
}

void TestServer::sendToMember(const std::string& name, std::string message)
{
    post([name, message = std::move(message)](ServerState& s) mutable {
        s.stateful().sendToMember(name, std::move(message));
    });
}

void TestServer::sendRaw(int connection, std::string bytes)
{
    // Goes to the connection itself, past StatefulMode::send(), so the bytes are not handed over
    // as a session message.
    postTo(connection, [bytes = std::move(bytes)](zxserver::ServerConnection& c) { c.sendRaw(bytes); });
}

void TestServer::openChannel(int connection, uint32_t id, const std::string& name)
{
    send(connection, zxserver::WireWriter(zxserver::MessageKind::OpenChannel).u32(id).str(name).take());
}

void TestServer::sendError(int connection, uint16_t code)
{
    send(connection, zxserver::WireWriter(zxserver::MessageKind::Error).u16(code).take());
}

void TestServer::sendCloseFrame(int connection)
{
    // A close frame is a frame with no content. This does not ask for the connection itself to be
    // closed, as drop() and reset() do.
    postTo(connection, [](zxserver::ServerConnection& c) { c.sendFrame({}); });
}

void TestServer::drop(int connection)
{
    postTo(connection, [](zxserver::ServerConnection& c) { c.closeWhenWritten(); });
}

void TestServer::reset(int connection)
{
    postTo(connection, [](zxserver::ServerConnection& c) { c.close(true); });
}

} // namespace zxtest
