#pragma once
// The loopback community test server. It listens on a loopback address (127.0.0.1 unless the
// configuration names another) on a free port or the one configured, and serves all its
// connections from one thread on the server's event loop, with the server's own writer and reader.
//
// Each accepted connection runs the next script given with addScript; when none is left it is
// served by the stateful mode: the first frame, the hello (version, services, named values, a
// session key), acknowledgements every ackStep messages, resume by session key with re-sending
// of what the client did not confirm, and members by name (from their place-enter message).
// Tests command it (send, open a channel, send an error, drop the connection, ...) and read
// what it received; both work from any thread. Connections are numbered from 1 in accept
// order. A stateful extension (the place model) runs on the server's thread beside the stateful
// mode and hears every frame (StatefulExtension.h).

#include "server/session/ServerConfig.h"
#include "testing/server/ServerScript.h"
#include "server/session/StatefulExtension.h"
#include "server/loop/EventLoop.h"
#include "platform/base/WinTypes.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zxserver {
class ServerConnection;
}

namespace zxtest {

class ServerState;

class TestServer
{
public:
    explicit TestServer(zxserver::ServerConfig config = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Listens on the configured loopback address and port and starts the server's thread; false
    // (with error() saying why) when it cannot listen there.
    bool start();
    void stop();
    const std::string& error() const { return m_error; }
    uint16_t port() const { return m_port; }
    // The port in network order (as the client's connection parameters hold ports).
    uint16_t portNet() const;

    void addScript(ServerScript script);
    // What the server was made with (its hello's services and named values, ...).
    const zxserver::ServerConfig& config() const { return m_config; }

    // ---- what happened (snapshots) ----
    int connections() const;
    bool connectionOpen(int connection) const;
    // Keeps the frames received for frames() (on by default; a server that no test reads turns it
    // off, so a long run does not grow with its traffic).
    void recordFrames(bool on);
    // Frames received from the client on a connection, in order.
    std::vector<std::string> frames(int connection) const;
    size_t frameCount(int connection) const;
    // The client's frames on every connection, with a close frame as an empty string.
    bool closeFrameSeen(int connection) const;
    // The connection's script ran to its end.
    bool scriptDone(int connection) const;
    // Mismatches of expect steps and frames the server could not read.
    std::vector<std::string> problems() const;
    // The session key given on a connection (0 when none), the client messages the session
    // received, and the server messages the client has not confirmed yet.
    uint32_t sessionKey(int connection) const;
    uint32_t sessionReceived(int connection) const;
    size_t sessionUnconfirmed(int connection) const;
    // The connection of the member who entered a place under that name (0 when none).
    int memberConnection(const std::string& name) const;

    // ---- commands (run in order on the server thread) ----
    // A framed message to the connection; kept until confirmed when its session has a key.
    void send(int connection, std::string message);
    void sendToMember(const std::string& name, std::string message);
    void sendRaw(int connection, std::string bytes);
    void openChannel(int connection, uint32_t id, const std::string& name);
    void sendError(int connection, uint16_t code);
    void sendCloseFrame(int connection);
    // Closes the TCP connection once what is queued is written; a session with a key stays
    // for a resume.
    void drop(int connection);
    void reset(int connection);
    // Returns once the server thread has run every command given before.
    void sync();
    // Waits (at most ms of real time, stretched by the deadline factor) until pred holds, checking
    // after each round of the server's loop; for tests whose client is not a message loop.
    bool waitFor(const std::function<bool()>& pred, int ms = 10000);

    // ---- a stateful extension ----
    // The extension hears every frame and every closed connection from now on (null: none); it
    // must be taken away before it goes.
    void setExtension(zxserver::StatefulExtension* extension);
    // Keeps the server's thread between rounds for as long as the lock lives, after running the
    // commands given before: what an extension holds may then be read and changed from the
    // caller's thread. The same thread may hold it again; it must not wait for the server (sync,
    // waitFor, a client's answer) while holding it.
    using Hold = std::unique_lock<std::recursive_mutex>;
    Hold hold();
    // A framed message to a connection, sent at once; only while the server is held (inside an
    // extension's calls, or under hold()).
    void sendHeld(int connection, std::string message);

private:
    using Command = std::function<void(ServerState&)>;

    void post(Command command);
    // A command for the connection with that number; none runs when there is no such connection.
    void postTo(int connection, std::function<void(zxserver::ServerConnection&)> command);
    unsigned long run();
    void runCommands();
    // While a script waits for the outside clock, the loop looks again every few milliseconds.
    void lookAtClockLater();

    zxserver::ServerConfig m_config;
    zxserver::EventLoop m_loop;
    std::unique_ptr<ServerState> m_state;
    // Guards m_state and the commands; the server's thread holds it while it works on a round.
    // Recursive, so that a test's look at an extension may nest.
    mutable std::recursive_mutex m_mutex;
    std::condition_variable_any m_changed;
    std::deque<Command> m_commands;
    uint64_t m_posted = 0;
    uint64_t m_done = 0;
    bool m_stopping = false;
    win::HANDLE m_thread = nullptr;
    int m_listen = -1;
    zxserver::EventLoop::TimerId m_clockLook = 0;
    uint16_t m_port = 0;
    std::string m_error;
};

} // namespace zxtest
