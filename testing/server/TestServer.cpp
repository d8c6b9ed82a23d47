#include "testing/server/TestServer.h"

#include "testing/server/FrameParser.h"
#include "testing/server/HexText.h"
#include "testing/server/WireReader.h"
#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

namespace zxtest {

namespace {

constexpr uint16_t kHello = 0;
constexpr uint16_t kOpenChannel = 1;
constexpr uint16_t kError = 3;
constexpr uint16_t kPlaceEnter = 11;
constexpr uint16_t kAck = 33;
constexpr int kPollMs = 20;

uint16_t messageType(std::string_view message)
{
    uint16_t type = 0xFFFF;
    WireReader(message).u16(type);
    return type;
}

bool counted(uint16_t type)
{
    return type != kHello && type != kAck;
}

} // namespace

struct TestServer::Session
{
    uint32_t key = 0;
    uint32_t received = 0;  // client messages, counted while the session has a key
    uint32_t confirmed = 0; // server messages the client confirmed
    std::deque<std::string> unconfirmed;
    int connection = 0;
};

struct TestServer::Connection
{
    int id = 0;
    int fd = -1;
    FrameParser parser;
    std::string out;
    bool open = true;
    bool closing = false; // close once out is written
    bool scripted = false;
    std::vector<ServerScript::Step> steps;
    size_t step = 0;
    bool scriptDone = false;
    std::deque<std::string> unmatched; // frames no expect step has taken yet
    bool helloDone = false;
    Session* session = nullptr;
    uint8_t peer[4] = {};
    uint8_t sendSeq = 0;
    std::vector<std::string> frames;
    bool closeFrame = false;
};

struct TestServer::State
{
    ServerConfig* config = nullptr;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<ServerScript> scripts;
    std::vector<std::unique_ptr<Connection>> connections;
    std::vector<std::unique_ptr<Session>> sessions;
    std::map<std::string, Session*> members;
    std::vector<std::string> problems;
    std::deque<std::function<void(State&)>> commands;
    uint64_t posted = 0;
    uint64_t done = 0;
    uint32_t nextKey = 0x5E5510;
    bool stop = false;
    bool hex = false;

    Connection* find(int id)
    {
        return id >= 1 && size_t(id) <= connections.size() ? connections[size_t(id) - 1].get() : nullptr;
    }
    uint64_t now() const { return config->clock ? config->clock() : win::clock::NowMs(); }

    void log(const Connection& c, const char* direction, std::string_view bytes)
    {
        if (!hex)
            return;
        std::string line = "zxserver t=" + std::to_string(now()) + " #" + std::to_string(c.id) + " " +
                           direction + " " + hexText(bytes);
        if (config->logSink)
            config->logSink(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    }

    void problem(const Connection& c, const std::string& what)
    {
        problems.push_back("#" + std::to_string(c.id) + ": " + what);
    }

    void flush(Connection& c)
    {
        while (c.open && !c.out.empty()) {
            ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
            if (n > 0) {
                c.out.erase(0, size_t(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            closeConnection(c, false);
            return;
        }
        if (c.open && c.closing)
            closeConnection(c, false);
    }

    void closeConnection(Connection& c, bool abortive)
    {
        if (!c.open)
            return;
        if (abortive) {
            linger l{1, 0};
            ::setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        }
        ::close(c.fd);
        c.fd = -1;
        c.open = false;
        // The connection keeps its session, which waits for a resume when it has a key.
        if (c.session && c.session->connection == c.id)
            c.session->connection = 0;
    }

    void sendRaw(Connection& c, std::string_view bytes)
    {
        if (!c.open || c.closing)
            return;
        c.out.append(bytes);
        flush(c);
    }

    void sendFrame(Connection& c, std::string_view message)
    {
        if (!c.open || c.closing)
            return;
        uint8_t seq = 0;
        if (config->sequenced) {
            c.sendSeq = c.sendSeq >= 127 ? 1 : uint8_t(c.sendSeq + 1);
            seq = c.sendSeq;
        }
        log(c, "->", message);
        sendRaw(c, frameBytes(message, seq));
    }

    // A message of the stateful mode: kept until the client confirms it when the session has
    // a key, so that a resume can send it again.
    // Addressed to a connection, it goes to that connection's session wherever the session is
    // now; without a connection it waits in the session for the resume.
    void sendMessage(Connection& c, std::string message)
    {
        Session* s = c.session;
        Connection* target = s ? find(s->connection) : &c;
        if (s && s->key && counted(messageType(message)))
            s->unconfirmed.push_back(message);
        if (target)
            sendFrame(*target, message);
    }

    void sendFirstFrame(Connection& c)
    {
        WireWriter w;
        w.raw32(c.peer);
        sendFrame(c, w.data());
    }

    void onFrame(Connection& c, std::string frame)
    {
        log(c, "<-", frame);
        c.frames.push_back(frame);
        if (c.scripted) {
            c.unmatched.push_back(std::move(frame));
            runScript(c);
            return;
        }
        serve(c, frame);
    }

    void runScript(Connection& c)
    {
        while (c.scripted && c.open && c.step < c.steps.size()) {
            const ServerScript::Step& s = c.steps[c.step];
            switch (s.kind) {
            case ServerScript::Kind::Expect: {
                if (c.unmatched.empty())
                    return;
                std::string frame = std::move(c.unmatched.front());
                c.unmatched.pop_front();
                std::string why = s.pattern.mismatch(frame);
                if (!why.empty())
                    problem(c, "expected " + s.pattern.text() + ", got " + hexText(frame) + " (" + why + ")");
                break;
            }
            case ServerScript::Kind::ExpectRaw: {
                if (c.parser.buffered() < s.pattern.length())
                    return;
                std::string bytes = c.parser.take(s.pattern.length());
                log(c, "<-raw", bytes);
                std::string why = s.pattern.mismatch(bytes);
                if (!why.empty())
                    problem(c, "expected raw " + s.pattern.text() + ", got " + hexText(bytes) + " (" + why +
                                   ")");
                break;
            }
            case ServerScript::Kind::FirstFrame:
                sendFirstFrame(c);
                break;
            case ServerScript::Kind::Send:
                sendFrame(c, s.bytes);
                break;
            case ServerScript::Kind::SendRaw:
                log(c, "->raw", s.bytes);
                sendRaw(c, s.bytes);
                break;
            case ServerScript::Kind::CloseFrame:
                sendFrame(c, {});
                break;
            case ServerScript::Kind::Close:
                c.closing = true;
                flush(c);
                break;
            case ServerScript::Kind::Reset:
                closeConnection(c, true);
                break;
            case ServerScript::Kind::WaitUntil:
                if (now() < s.time)
                    return;
                break;
            case ServerScript::Kind::Stateful: {
                c.scripted = false;
                ++c.step;
                c.scriptDone = c.step >= c.steps.size();
                std::deque<std::string> left = std::move(c.unmatched);
                for (std::string& frame : left)
                    serve(c, frame);
                return;
            }
            }
            ++c.step;
        }
        if (c.step >= c.steps.size())
            c.scriptDone = true;
    }

    // ---- stateful mode ----

    void serve(Connection& c, const std::string& frame)
    {
        WireReader r(frame);
        uint16_t type;
        bool ignorable;
        if (!r.header(type, ignorable)) {
            problem(c, "bad header " + hexText(frame));
            return;
        }
        if (!c.helloDone) {
            if (type != kHello) {
                problem(c, "message " + std::to_string(type) + " before the hello");
                return;
            }
            hello(c, r);
            return;
        }
        Session* s = c.session;
        if (s && s->key && counted(type)) {
            ++s->received;
            if (config->ackStep && s->received % config->ackStep == 0)
                sendFrame(c, WireWriter(kAck).u32(s->received).data());
        }
        switch (type) {
        case kAck: {
            uint32_t n;
            if (!r.u32(n)) {
                problem(c, "acknowledgement without a count");
                break;
            }
            if (s)
                confirm(*s, n, c);
            break;
        }
        case kPlaceEnter: {
            uint16_t handle, typeWord;
            uint8_t network;
            std::string name, data;
            if (!r.u16(handle) || !r.str(name) || !r.u8(network) || !r.u16(typeWord) || !r.blob(data)) {
                problem(c, "unreadable place enter " + hexText(frame));
                break;
            }
            if (s)
                members[name] = s;
            break;
        }
        default:
            break;
        }
        if (config->respond) {
            std::string reply = config->respond(frame);
            if (!reply.empty())
                sendMessage(c, std::move(reply));
        }
    }

    void confirm(Session& s, uint32_t n, Connection& c)
    {
        while (s.confirmed != n) {
            if (s.unconfirmed.empty()) {
                problem(c, "client confirmed " + std::to_string(n) + " of " + std::to_string(s.confirmed));
                return;
            }
            s.unconfirmed.pop_front();
            ++s.confirmed;
        }
    }

    void hello(Connection& c, WireReader& r)
    {
        uint16_t major, minor;
        uint8_t kind;
        if (!r.u16(major) || !r.u16(minor) || !r.u8(kind)) {
            problem(c, "short hello");
            return;
        }
        if (kind == 5) {
            uint32_t key, count;
            if (!r.u32(key) || !r.u32(count)) {
                problem(c, "short resume hello");
                return;
            }
            Session* s = nullptr;
            for (auto& session : sessions)
                if (session->key == key && key != 0)
                    s = session.get();
            if (!s) {
                sendFrame(c, WireWriter(kError).u16(config->unknownKeyError).data());
                c.closing = true;
                flush(c);
                return;
            }
            if (Connection* old = find(s->connection))
                closeConnection(*old, false);
            s->connection = c.id;
            c.session = s;
            c.helloDone = true;
            confirm(*s, count, c);
            sendFrame(
                c,
                WireWriter(kHello).u16(config->helloMajor).u16(config->helloMinor).u32(s->received).data());
            for (const std::string& message : s->unconfirmed)
                sendFrame(c, message);
            return;
        }
        uint8_t safe = 0;
        r.u8(safe);
        auto session = std::make_unique<Session>();
        bool key = config->keys == ServerConfig::Keys::Always ||
                   (config->keys == ServerConfig::Keys::WhenAsked && safe != 0);
        if (key)
            session->key = nextKey++;
        session->connection = c.id;
        c.session = session.get();
        sessions.push_back(std::move(session));
        c.helloDone = true;
        WireWriter w(kHello);
        w.u16(config->helloMajor).u16(config->helloMinor);
        w.u16(uint16_t(config->services.size()));
        for (const ServiceRecord& service : config->services)
            service.write(w);
        w.u16(uint16_t(config->namedValues.size()));
        for (const NamedValue& value : config->namedValues)
            value.write(w);
        if (c.session->key)
            w.u32(c.session->key);
        sendFrame(c, w.data());
    }

    // ---- the socket side ----

    void accept(int listenFd)
    {
        for (;;) {
            sockaddr_in from{};
            socklen_t n = sizeof from;
            int fd = ::accept(listenFd, reinterpret_cast<sockaddr*>(&from), &n);
            if (fd < 0)
                return;
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            auto c = std::make_unique<Connection>();
            c->id = int(connections.size()) + 1;
            c->fd = fd;
            std::memcpy(c->peer, &from.sin_addr.s_addr, 4);
            Connection& conn = *c;
            connections.push_back(std::move(c));
            if (!scripts.empty()) {
                conn.scripted = true;
                conn.steps = scripts.front().steps();
                scripts.pop_front();
                runScript(conn);
            } else {
                sendFirstFrame(conn);
            }
        }
    }

    void readable(Connection& c)
    {
        char buffer[65536];
        for (;;) {
            ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                c.parser.feed(std::string_view(buffer, size_t(n)));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            // The peer closed (or failed): take what arrived before, then close our end.
            parse(c);
            closeConnection(c, false);
            return;
        }
        parse(c);
    }

    bool awaitingRaw(const Connection& c) const
    {
        return c.scripted && c.step < c.steps.size() && c.steps[c.step].kind == ServerScript::Kind::ExpectRaw;
    }

    void parse(Connection& c)
    {
        std::string frame;
        for (;;) {
            if (awaitingRaw(c)) {
                size_t step = c.step;
                runScript(c);
                if (c.step == step || !c.open)
                    return;
                continue;
            }
            switch (c.parser.next(frame)) {
            case FrameParser::Result::Frame:
                onFrame(c, std::move(frame));
                break;
            case FrameParser::Result::NeedMore:
                return;
            case FrameParser::Result::CloseFrame:
                if (hex)
                    log(c, "<-", {});
                c.closeFrame = true;
                break;
            case FrameParser::Result::Bad:
                problem(c, "bad frame: " + c.parser.error());
                closeConnection(c, false);
                return;
            }
            if (!c.open)
                return;
        }
    }
};

TestServer::TestServer(ServerConfig config) : m_config(std::move(config)), m_state(std::make_unique<State>())
{
    m_state->config = &m_config;
    const char* env = std::getenv("ZX_SERVER_HEX");
    m_state->hex = m_config.hexLog || (env && *env && *env != '0');
}

TestServer::~TestServer()
{
    stop();
}

uint16_t TestServer::portNet() const
{
    return htons(m_port);
}

bool TestServer::start()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0)
        return false;
    int on = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 16) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
        ::close(m_listen);
        m_listen = -1;
        return false;
    }
    ::fcntl(m_listen, F_SETFL, ::fcntl(m_listen, F_GETFL) | O_NONBLOCK);
    m_port = ntohs(a.sin_port);
    m_wake = ::eventfd(0, EFD_NONBLOCK);
    m_thread = win::CreateThread([this]() -> win::DWORD { return win::DWORD(run()); }, 0, nullptr);
    return m_thread != nullptr;
}

void TestServer::stop()
{
    if (!m_thread)
        return;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->stop = true;
    }
    uint64_t one = 1;
    (void)!::write(m_wake, &one, sizeof one);
    win::WaitForSingleObject(m_thread, win::INFINITE);
    win::CloseHandle(m_thread);
    m_thread = nullptr;
    for (auto& c : m_state->connections)
        m_state->closeConnection(*c, false);
    ::close(m_listen);
    ::close(m_wake);
    m_listen = m_wake = -1;
}

unsigned long TestServer::run()
{
    // The server waits in poll, not on the platform clock: it must never hold the virtual
    // clock back, nor let it jump.
    win::clock::LeaveIdleJump();
    State& s = *m_state;
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<Connection*> owners;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.stop)
                break;
            fds.push_back({m_wake, POLLIN, 0});
            fds.push_back({m_listen, POLLIN, 0});
            for (auto& c : s.connections) {
                if (!c->open)
                    continue;
                fds.push_back({c->fd, short(POLLIN | (c->out.empty() ? 0 : POLLOUT)), 0});
                owners.push_back(c.get());
            }
        }
        ::poll(fds.data(), fds.size(), kPollMs);
        std::lock_guard<std::mutex> lock(s.mutex);
        uint64_t drained;
        while (::read(m_wake, &drained, sizeof drained) > 0) {
        }
        while (!s.commands.empty()) {
            auto command = std::move(s.commands.front());
            s.commands.pop_front();
            command(s);
            ++s.done;
        }
        if (fds[1].revents & POLLIN)
            s.accept(m_listen);
        for (size_t i = 0; i < owners.size(); ++i) {
            Connection& c = *owners[i];
            short ev = fds[i + 2].revents;
            if (!c.open || !ev)
                continue;
            if (ev & POLLOUT)
                s.flush(c);
            if (c.open && (ev & (POLLIN | POLLHUP | POLLERR)))
                s.readable(c);
        }
        for (auto& c : s.connections)
            if (c->scripted && c->open)
                s.runScript(*c);
        s.changed.notify_all();
    }
    return 0;
}

void TestServer::post(std::function<void(State&)> command)
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->commands.push_back(std::move(command));
        ++m_state->posted;
    }
    uint64_t one = 1;
    (void)!::write(m_wake, &one, sizeof one);
}

void TestServer::sync()
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    uint64_t target = m_state->posted;
    m_state->changed.wait(lock, [&] { return m_state->done >= target || m_state->stop; });
}

bool TestServer::waitFor(const std::function<bool()>& pred, int ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::unique_lock<std::mutex> lock(m_state->mutex);
        m_state->changed.wait_for(lock, std::chrono::milliseconds(50));
    }
    return true;
}

void TestServer::addScript(ServerScript script)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->scripts.push_back(std::move(script));
}

int TestServer::connections() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return int(m_state->connections.size());
}

bool TestServer::connectionOpen(int connection) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    Connection* c = m_state->find(connection);
    return c && c->open;
}

std::vector<std::string> TestServer::frames(int connection) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    Connection* c = m_state->find(connection);
    return c ? c->frames : std::vector<std::string>{};
}

size_t TestServer::frameCount(int connection) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    Connection* c = m_state->find(connection);
    return c ? c->frames.size() : 0;
}

bool TestServer::closeFrameSeen(int connection) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    Connection* c = m_state->find(connection);
    return c && c->closeFrame;
}

bool TestServer::scriptDone(int connection) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    Connection* c = m_state->find(connection);
    return c && c->scriptDone;
}

std::vector<std::string> TestServer::problems() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->problems;
}

uint32_t TestServer::sessionKey(int connection) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    Connection* c = m_state->find(connection);
    return c && c->session ? c->session->key : 0;
}

uint32_t TestServer::sessionReceived(int connection) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    Connection* c = m_state->find(connection);
    return c && c->session ? c->session->received : 0;
}

size_t TestServer::sessionUnconfirmed(int connection) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    Connection* c = m_state->find(connection);
    return c && c->session ? c->session->unconfirmed.size() : 0;
}

int TestServer::memberConnection(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    auto it = m_state->members.find(name);
    return it == m_state->members.end() ? 0 : it->second->connection;
}

void TestServer::send(int connection, std::string message)
{
    post([connection, message = std::move(message)](State& s) mutable {
        if (Connection* c = s.find(connection))
            s.sendMessage(*c, std::move(message));
    });
}

void TestServer::sendToMember(const std::string& name, std::string message)
{
    post([name, message = std::move(message)](State& s) mutable {
        auto it = s.members.find(name);
        if (it == s.members.end())
            return;
        if (Connection* c = s.find(it->second->connection))
            s.sendMessage(*c, std::move(message));
    });
}

void TestServer::sendRaw(int connection, std::string bytes)
{
    post([connection, bytes = std::move(bytes)](State& s) {
        if (Connection* c = s.find(connection)) {
            s.log(*c, "->raw", bytes);
            s.sendRaw(*c, bytes);
        }
    });
}

void TestServer::openChannel(int connection, uint32_t id, const std::string& name)
{
    send(connection, WireWriter(kOpenChannel).u32(id).str(name).take());
}

void TestServer::sendError(int connection, uint16_t code)
{
    send(connection, WireWriter(kError).u16(code).take());
}

void TestServer::sendCloseFrame(int connection)
{
    post([connection](State& s) {
        if (Connection* c = s.find(connection))
            s.sendFrame(*c, {});
    });
}

void TestServer::drop(int connection)
{
    post([connection](State& s) {
        if (Connection* c = s.find(connection)) {
            c->closing = true;
            s.flush(*c);
        }
    });
}

void TestServer::reset(int connection)
{
    post([connection](State& s) {
        if (Connection* c = s.find(connection))
            s.closeConnection(*c, true);
    });
}

} // namespace zxtest
