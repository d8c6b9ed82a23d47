/*
 * Takes TCP connections from a listening socket and routes what each one receives. Socket events
 * reach ready(), which flushes or reads; parse() then cuts the bytes into frames, and received()
 * hands each frame to the connection's script or to the stateful mode. Entries are appended and
 * not removed, so a number stays tied to its connection after it closes and its frames can still
 * be read. Nothing here locks: the caller keeps other threads out, as TestServer does with its
 * mutex.
 */
#include "testing/server/ServerState.h"

#include <sys/epoll.h>

namespace zxtest {

// The configuration and the loop are held by reference and must outlive this object. The lookup
// given to m_stateful reads m_connections, which is constructed after it, so it may run only once
// construction is over.
ServerState::ServerState(const zxserver::ServerConfig& config, zxserver::EventLoop& loop)
    : m_config(config), m_loop(loop), m_log(config), m_gate(config.limits),
      m_stateful(config, m_log, [this](int id) { return connection(id); }, &loop)
{
}

ServerState::Served* ServerState::find(int id)
{
    // Number 1 is index 0: with three connections, 3 gives the last entry and 4 gives null. The
    // pointer holds only until the next connection is appended.
    return id >= 1 && size_t(id) <= m_connections.size() ? &m_connections[size_t(id) - 1] : nullptr;
}

const ServerState::Served* ServerState::find(int id) const
{
    return id >= 1 && size_t(id) <= m_connections.size() ? &m_connections[size_t(id) - 1] : nullptr;
}

zxserver::ServerConnection* ServerState::connection(int id)
{
    Served* s = find(id);
    return s ? s->io.get() : nullptr;
}

const zxserver::ServerConnection* ServerState::connection(int id) const
{
    const Served* s = find(id);
    return s ? s->io.get() : nullptr;
}

const std::vector<std::string>* ServerState::frames(int id) const
{
    const Served* s = find(id);
    return s ? &s->frames : nullptr;
}

bool ServerState::awaitingClock() const
{
    for (const Served& s : m_connections) {
        if (scripted(s) && s.io->open() && s.script->awaitingClock())
            return true;
    }
    return false;
}

bool ServerState::scriptDone(int id) const
{
    const Served* s = find(id);
    return s && s->script && s->script->done();
}

void ServerState::closeAll()
{
    for (Served& s : m_connections)
        s.io->close(false);
}

void ServerState::accept(int listenFd)
{
    auto closed = [this](int id) { this->closed(id); };
    while (auto io = zxserver::ServerConnection::accept(listenFd, connections() + 1, m_log, m_config.sequenced,
                                                        m_config.limits, closed)) {
        // Closed at once: its client takes that for a full server.
        if (!m_gate.admit(io->peerAddress())) {
            // A refused connection is not stored, so the next one accepted gets the same number.
            m_log.problem(io->id(), "no room for another connection");
            continue;
        }
        admit(std::move(io));
    }
}

void ServerState::admit(std::unique_ptr<zxserver::ServerConnection> io)
{
    Served& s = m_connections.emplace_back(Served{std::move(io), nullptr, {}});
    // The callback captures the number and not the entry, because the vector may move its entries
    // when it grows.
    const int id = s.io->id();
    if (!s.io->attach(m_loop, [this, id](uint32_t events) { ready(id, events); })) {
        m_log.problem(id, "the event loop refused the connection");
        s.io->close(true);
        return;
    }
    if (m_extension)
        m_extension->opened(s.io->id(), s.io->peerAddress());
    if (m_scripts.empty()) {
        s.io->sendFirstFrame();
        return;
    }
    s.script = std::make_unique<ScriptRunner>(m_scripts.front().steps(), m_log);
    m_scripts.pop_front();
    runScript(s);
}

void ServerState::ready(int id, uint32_t events)
{
    Served* s = find(id);
    if (!s || !s->io->open() || !events)
        return;
    if (events & EPOLLOUT)
        s->io->flush();
    // Open is asked again because flushing may have closed the connection. Hang-up and error
    // events also lead to a read.
    if (s->io->open() && (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)))
        readable(*s);
}

// After the peer closed, what arrived before is still taken before our end closes.
void ServerState::readable(Served& s)
{
    bool peerOpen = s.io->receive();
    parse(s);
    if (!peerOpen)
        s.io->close(false);
}

// A script's expect-raw step takes its bytes before the frame layer looks at them.
void ServerState::parse(Served& s)
{
    std::string frame;
    while (s.io->open()) {
        if (s.script && s.script->awaitingRaw()) {
            if (!runRawStep(s))
                return;
        } else if (s.io->nextFrame(frame)) {
            received(s, std::move(frame));
        } else {
            return;
        }
    }
}

// False while the raw step still waits for bytes.
bool ServerState::runRawStep(Served& s)
{
    size_t step = s.script->position();
    runScript(s);
    // A step that went from position 2 to 3 gives true and parse() goes on; still at 2, it must
    // wait for the next read.
    return s.script->position() != step;
}

void ServerState::received(Served& s, std::string frame)
{
    const int id = s.io->id();
    if (m_recordFrames)
        s.frames.push_back(frame);
    if (!scripted(s)) {
        m_stateful.serve(*s.io, frame);
    } else {
        s.script->take(frame);
        runScript(s);
    }
    if (m_extension)
        m_extension->received(id, frame);
}

void ServerState::closed(int id)
{
    if (const Served* s = find(id))
        m_gate.release(s->io->peerAddress());
    m_stateful.closed(id);
    if (m_extension)
        m_extension->closed(id);
}

void ServerState::runScript(Served& s)
{
    // Until run() gives true nothing is handed over; then the frames the script left unmatched go
    // to the stateful mode, so they are not lost.
    if (!s.script->run(*s.io))
        return;
    for (const std::string& frame : s.script->takeUnmatched())
        m_stateful.serve(*s.io, frame);
}

void ServerState::runScripts()
{
    for (Served& s : m_connections) {
        if (scripted(s) && s.io->open())
            runScript(s);
    }
}

} // namespace zxtest
