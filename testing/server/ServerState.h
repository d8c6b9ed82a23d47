#pragma once
// What the test server's thread holds and does on its event loop: the connections it accepted
// (numbered from 1), the scripts still to be given to new connections, the stateful mode and the
// log. A frame a connection receives goes to the connection's script while one runs, else to the
// stateful mode; the stateful extension, when there is one, hears every frame and every closed
// connection. The frames a test reads back are recorded here, and only while recording is on.

#include "testing/server/ScriptRunner.h"
#include "testing/server/ServerScript.h"
#include "server/loop/EventLoop.h"
#include "server/session/ConnectionGate.h"
#include "server/session/ServerConfig.h"
#include "server/session/ServerConnection.h"
#include "server/session/ServerLog.h"
#include "server/session/StatefulExtension.h"
#include "server/session/StatefulMode.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zxtest {

class ServerState
{
public:
    ServerState(const zxserver::ServerConfig& config, zxserver::EventLoop& loop);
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
    // Keeps every frame each connection receives from now on, for frames() (on unless the
    // server is a program that nobody asks).
    void recordFrames(bool on) { m_recordFrames = on; }
    // Takes the connections waiting on the listening socket.
    void accept(int listenFd);
    // Lets every script look again (at the outside clock, at frames held back).
    void runScripts();
    // A script waits for the outside clock, which moves without telling the server.
    bool awaitingClock() const;
    void closeAll();

    int connections() const { return int(m_connections.size()); }
    zxserver::ServerConnection* connection(int id);
    const zxserver::ServerConnection* connection(int id) const;
    const std::vector<std::string>* frames(int id) const;
    bool scriptDone(int id) const;
    zxserver::StatefulMode& stateful() { return m_stateful; }
    const zxserver::StatefulMode& stateful() const { return m_stateful; }
    const zxserver::ServerLog& log() const { return m_log; }

private:
    struct Served
    {
        std::unique_ptr<zxserver::ServerConnection> io;
        std::unique_ptr<ScriptRunner> script; // null when the stateful mode serves it from the start
        std::vector<std::string> frames;      // recorded frames
    };

    Served* find(int id);
    const Served* find(int id) const;
    void admit(std::unique_ptr<zxserver::ServerConnection> io);
    void ready(int id, uint32_t events);
    void readable(Served& s);
    void parse(Served& s);
    bool runRawStep(Served& s);
    void received(Served& s, std::string frame);
    bool scripted(const Served& s) const { return s.script && s.script->active(); }
    void runScript(Served& s);
    void closed(int id);

    const zxserver::ServerConfig& m_config;
    zxserver::EventLoop& m_loop;
    zxserver::ServerLog m_log;
    zxserver::ConnectionGate m_gate;
    zxserver::StatefulMode m_stateful;
    zxserver::StatefulExtension* m_extension = nullptr;
    std::deque<ServerScript> m_scripts;
    std::vector<Served> m_connections;
    bool m_recordFrames = true;
};

} // namespace zxtest
