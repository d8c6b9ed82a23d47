#pragma once
// What the test server's thread holds and does in a round of its loop: the connections it
// accepted (numbered from 1), the scripts still to be given to new connections, the stateful
// mode and the log. A frame a connection receives goes to the connection's script while one
// runs, else to the stateful mode; the stateful extension, when there is one, hears every frame
// and every closed connection.

#include "testing/server/ScriptRunner.h"
#include "server/session/ServerConfig.h"
#include "server/session/ServerConnection.h"
#include "server/session/ServerLog.h"
#include "testing/server/ServerScript.h"
#include "server/session/StatefulExtension.h"
#include "server/session/StatefulMode.h"

#include <poll.h>

#include <deque>
#include <memory>
#include <vector>

namespace zxtest {

// The sockets one round of the loop waits on: the wake-up and listening sockets, then the open
// connections.
struct PollSet
{
    static constexpr size_t kWake = 0;
    static constexpr size_t kListen = 1;
    static constexpr size_t kFirstConnection = 2;

    std::vector<pollfd> fds;
    std::vector<int> connections; // the connection of each fd from kFirstConnection on
};

class ServerState
{
public:
    explicit ServerState(const zxserver::ServerConfig& config);
    ServerState(const ServerState&) = delete;
    ServerState& operator=(const ServerState&) = delete;

    // The next connection accepted runs the first script waiting; without one it is served by
    // the stateful mode.
    void addScript(ServerScript script) { m_scripts.push_back(std::move(script)); }
    void setExtension(zxserver::StatefulExtension* extension) { m_extension = extension; }
    void threadEnding()
    {
        if (m_extension)
            m_extension->threadEnding();
    }
    // Adds the open connections to the poll set.
    void watch(PollSet& set) const;
    // Takes what the poll reported: new connections, bytes to write and to read; then lets
    // every script waiting on the clock look again.
    void handle(const PollSet& set, int listenFd);
    void closeAll();

    int connections() const { return int(m_connections.size()); }
    zxserver::ServerConnection* connection(int id);
    const zxserver::ServerConnection* connection(int id) const;
    bool scriptDone(int id) const;
    zxserver::StatefulMode& stateful() { return m_stateful; }
    const zxserver::StatefulMode& stateful() const { return m_stateful; }
    const zxserver::ServerLog& log() const { return m_log; }

private:
    struct Served
    {
        std::unique_ptr<zxserver::ServerConnection> io;
        std::unique_ptr<ScriptRunner> script; // null when the stateful mode serves it from the start
    };

    Served* find(int id);
    const Served* find(int id) const;
    void accept(int listenFd);
    void admit(std::unique_ptr<zxserver::ServerConnection> io);
    void ready(Served& s, short events);
    void readable(Served& s);
    void parse(Served& s);
    bool runRawStep(Served& s);
    void received(Served& s, std::string frame);
    bool scripted(const Served& s) const { return s.script && s.script->active(); }
    void runScript(Served& s);
    void runScripts();
    void closed(int id);

    const zxserver::ServerConfig& m_config;
    zxserver::ServerLog m_log;
    zxserver::StatefulMode m_stateful;
    zxserver::StatefulExtension* m_extension = nullptr;
    std::deque<ServerScript> m_scripts;
    std::vector<Served> m_connections;
};

} // namespace zxtest
