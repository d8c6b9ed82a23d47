#pragma once
// The stateful mode of the server: it serves a connection from the client's hello on. A
// hello opens a session (with a key when the configuration gives one); a resume hello takes a
// session up again by its key on a new connection and sends again what the client did not
// confirm. A session with a key counts the client's messages, acknowledges every ackStep of
// them and keeps its own messages until the client confirms them. Members are known by the
// name they entered a place with. It runs on the server's thread.

#include "server/loop/EventLoop.h"
#include "server/session/ServerConfig.h"
#include "server/session/ServerConnection.h"
#include "server/session/ServerLog.h"
#include "server/wire/WireReader.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zxserver {

struct ServerSession
{
    uint32_t key = 0;
    uint32_t received = 0;  // client messages, counted while the session has a key
    uint32_t confirmed = 0; // server messages the client confirmed
    std::deque<std::string> unconfirmed;
    int connection = 0; // where the session is now (0: waiting for a resume)
    // What the session is known by, so that it can be forgotten: the connections that took it,
    // the names its members entered under, and the timer that ends its wait for a resume.
    std::vector<int> connections;
    std::vector<std::string> members;
    uint64_t expiry = 0;
};

class StatefulMode
{
public:
    // The connection with that number, or null.
    using Lookup = std::function<ServerConnection*(int id)>;

    // With a loop, a session with a key that lost its connection is forgotten once the limits'
    // resume time is over; without one it waits for as long as the server runs.
    StatefulMode(const ServerConfig& config, ServerLog& log, Lookup connection, EventLoop* loop = nullptr);
    ~StatefulMode();
    StatefulMode(const StatefulMode&) = delete;
    StatefulMode& operator=(const StatefulMode&) = delete;

    // A frame the client sent on a connection the stateful mode serves.
    void serve(ServerConnection& c, const std::string& frame);
    // A message addressed to a connection: it goes to that connection's session wherever the
    // session is now; without a connection it waits in the session for the resume.
    void send(ServerConnection& c, std::string message);
    void sendToMember(const std::string& name, std::string message);
    // The connection closed: its session, if there now, waits for a resume when it has a key and
    // is forgotten when it has none.
    void closed(int connection);

    // The session a connection opened or took up (null before its hello).
    const ServerSession* sessionOf(int connection) const;
    // The connection of the member who entered a place under that name (0 when none).
    int memberConnection(const std::string& name) const;

private:
    ServerSession* session(int connection);
    void problem(ServerConnection& c, const std::string& what) { m_log.problem(c.id(), what); }

    // ---- the hello ----
    void hello(ServerConnection& c, uint16_t kind, WireReader& r);
    void open(ServerConnection& c, WireReader& r);
    bool givesKey(uint8_t safe) const;
    std::string helloAnswer(const ServerSession& s) const;
    void resume(ServerConnection& c, WireReader& r);
    ServerSession* sessionByKey(uint32_t key);
    void takeUp(ServerConnection& c, ServerSession& s);
    void forget(ServerSession* s);
    void resend(ServerConnection& c, const ServerSession& s);

    // ---- after the hello ----
    void count(ServerConnection& c, ServerSession& s, uint16_t kind);
    void read(ServerConnection& c, ServerSession& s, uint16_t kind, WireReader& r, const std::string& frame);
    void acknowledged(ServerConnection& c, ServerSession& s, WireReader& r);
    void entered(ServerConnection& c, ServerSession& s, WireReader& r, const std::string& frame);
    void confirm(ServerConnection& c, ServerSession& s, uint32_t n);
    void respond(ServerConnection& c, const std::string& frame);

    const ServerConfig& m_config;
    ServerLog& m_log;
    Lookup m_connection;
    EventLoop* m_loop;
    std::map<ServerSession*, std::unique_ptr<ServerSession>> m_sessions;
    std::map<uint32_t, ServerSession*> m_sessionKeys;
    // Every connection that said hello keeps the session it opened or took up.
    std::map<int, ServerSession*> m_sessionOf;
    std::map<std::string, ServerSession*> m_members;
    uint32_t m_nextKey = 0x5E5510;
};

} // namespace zxserver
