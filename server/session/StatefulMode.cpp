/*
 * Keeps sessions that can outlive their connections, so that a client with a key can reconnect and
 * get what it missed. serve() takes each frame: the first on a connection must be a hello, which
 * opens or resumes a session; later ones are counted, read and offered to the configured
 * responder. Messages sent to a session with a key are kept until the client's count covers them.
 * When a connection ends, closed() drops a session without a key at once and leaves one with a key
 * to wait for its resume or expiry.
 */
#include "server/session/StatefulMode.h"

#include "server/wire/HexText.h"
#include "server/wire/MessageKind.h"
#include "server/session/SignOnRequest.h"
#include "server/wire/WireWriter.h"

#include <algorithm>

namespace zxserver {

namespace {

uint16_t kindOf(std::string_view message)
{
    // Stays 0xFFFF when the message is too short to hold a kind.
    uint16_t kind = 0xFFFF;
    WireReader(message).u16(kind);
    return kind;
}

// Hellos and acknowledgements are not counted on either side.
bool counted(uint16_t kind)
{
    return kind != MessageKind::Hello && kind != MessageKind::Ack;
}

} // namespace

StatefulMode::StatefulMode(const ServerConfig& config, ServerLog& log, Lookup connection, EventLoop* loop)
    : m_config(config), m_log(log), m_connection(std::move(connection)), m_loop(loop)
{
}

StatefulMode::~StatefulMode()
{
    // Expiry callbacks hold this and a session, so none may be left on a loop that goes on
    // running.
    if (m_loop) {
        for (auto& [p, s] : m_sessions)
            if (s->expiry)
                m_loop->cancel(s->expiry);
    }
}

ServerSession* StatefulMode::session(int connection)
{
    return const_cast<ServerSession*>(sessionOf(connection));
}

const ServerSession* StatefulMode::sessionOf(int connection) const
{
    auto it = m_sessionOf.find(connection);
    return it == m_sessionOf.end() ? nullptr : it->second;
}

int StatefulMode::memberConnection(const std::string& name) const
{
    // The result is 0 both for an unknown name and for a member whose session is waiting for a
    // resume.
    auto it = m_members.find(name);
    return it == m_members.end() ? 0 : it->second->connection;
}

void StatefulMode::serve(ServerConnection& c, const std::string& frame)
{
    WireReader r(frame);
    uint16_t kind;
    bool ignorable;
    if (!r.header(kind, ignorable)) {
        problem(c, "bad header " + hexText(frame));
        return;
    }
    ServerSession* s = session(c.id());
    if (!s) {
        hello(c, kind, r);
        return;
    }
    // Counted before it is read or answered, so an acknowledgement due at this message goes out
    // ahead of any reply to it.
    count(c, *s, kind);
    read(c, *s, kind, r, frame);
    respond(c, frame);
}

void StatefulMode::send(ServerConnection& c, std::string message)
{
    ServerSession* s = session(c.id());
    if (!s) {
        c.sendFrame(message);
        return;
    }
    // Kept before it is sent: if no connection is there, or the send fails, a resume can still
    // deliver it. Without a key nothing is kept, as such a session cannot be resumed.
    if (s->key && counted(kindOf(message)))
        s->unconfirmed.push_back(message);
    // Goes to the session's present connection, which after a resume may be another than c.
    if (ServerConnection* target = m_connection(s->connection))
        target->sendFrame(message);
}

void StatefulMode::sendToMember(const std::string& name, std::string message)
{
    auto it = m_members.find(name);
    if (it == m_members.end())
        return;
    if (ServerConnection* c = m_connection(it->second->connection))
        send(*c, std::move(message));
}

void StatefulMode::closed(int connection)
{
    ServerSession* s = session(connection);
    // After a resume the old connection still maps to the session, and its late end must not
    // detach the new one.
    if (!s || s->connection != connection)
        return;
    s->connection = 0;
    if (!s->key) {
        forget(s);
        return;
    }
    const uint32_t resumeSeconds = m_config.limits.resumeSeconds;
    // With no loop or a resumeSeconds of 0 no timer is set, and the session stays for as long as
    // this object does.
    if (m_loop && resumeSeconds)
        s->expiry = m_loop->after(uint64_t(resumeSeconds) * 1000, [this, s] {
            // Cleared first, so that forget() does not cancel the timer that is just firing.
            s->expiry = 0;
            forget(s);
        });
}

void StatefulMode::forget(ServerSession* s)
{
    if (m_loop && s->expiry)
        m_loop->cancel(s->expiry);
    // A session collects one connection id for each resume, and all their entries must go, or they
    // would point at a session that is gone.
    for (int connection : s->connections) {
        auto it = m_sessionOf.find(connection);
        if (it != m_sessionOf.end() && it->second == s)
            m_sessionOf.erase(it);
    }
    for (const std::string& name : s->members) {
        auto it = m_members.find(name);
        // The name may since have been signed on by another session, whose entry must stay.
        if (it != m_members.end() && it->second == s)
            m_members.erase(it);
    }
    if (s->key)
        m_sessionKeys.erase(s->key);
    // Last, because the steps above still read the session's lists and key.
    m_sessions.erase(s);
}

// ---- the hello ----

void StatefulMode::hello(ServerConnection& c, uint16_t kind, WireReader& r)
{
    if (kind != MessageKind::Hello) {
        // No session is made, so the connection's next frame is again expected to be a hello.
        problem(c, "message " + std::to_string(kind) + " before the hello");
        return;
    }
    uint16_t major, minor;
    uint8_t helloKind;
    if (!r.u16(major) || !r.u16(minor) || !r.u8(helloKind)) {
        problem(c, "short hello");
        return;
    }
    if (helloKind == kHelloResume)
        resume(c, r);
    else
        open(c, r);
}

void StatefulMode::open(ServerConnection& c, WireReader& r)
{
    uint8_t safe = 0;
    // The result is not tested: a hello that ends before this byte still opens a session.
    r.u8(safe);
    auto s = std::make_unique<ServerSession>();
    // A key of 0 means "no key" throughout, and sessions without one are left out of
    // m_sessionKeys.
    if (givesKey(safe))
        s->key = m_nextKey++;
    s->connection = c.id();
    s->connections.push_back(c.id());
    m_sessionOf[c.id()] = s.get();
    if (s->key)
        m_sessionKeys[s->key] = s.get();
    // The plain pointer is taken before the move empties s; it serves as the map key and for the
    // answer below.
    ServerSession* opened = s.get();
    m_sessions.emplace(opened, std::move(s));
    c.sendFrame(helloAnswer(*opened));
}

bool StatefulMode::givesKey(uint8_t safe) const
{
    return m_config.keys == ServerConfig::Keys::Always ||
           (m_config.keys == ServerConfig::Keys::WhenAsked && safe != 0);
}

// Version, service records, named values, and the session key when there is one.
std::string StatefulMode::helloAnswer(const ServerSession& s) const
{
    WireWriter w(MessageKind::Hello);
    w.u16(m_config.helloMajor).u16(m_config.helloMinor);
    w.u16(uint16_t(m_config.services.size()));
    for (const ServiceRecord& service : m_config.services)
        service.write(w);
    writeNamedValues(w, m_config.namedValues);
    // The key comes last and is left out, not sent as 0, when the session has none.
    if (s.key)
        w.u32(s.key);
    return w.take();
}

void StatefulMode::resume(ServerConnection& c, WireReader& r)
{
    uint32_t key, count;
    if (!r.u32(key) || !r.u32(count)) {
        problem(c, "short resume hello");
        return;
    }
    ServerSession* s = sessionByKey(key);
    if (!s) {
        c.sendFrame(WireWriter(MessageKind::Error).u16(m_config.unknownKeyError).data());
        // Closes only after the error is written, so that the client learns why.
        c.closeWhenWritten();
        return;
    }
    // The order matters: the session moves first, then the client's count removes what did arrive,
    // and only the rest is sent again.
    takeUp(c, *s);
    confirm(c, *s, count);
    resend(c, *s);
}

ServerSession* StatefulMode::sessionByKey(uint32_t key)
{
    // Key 0 is refused without a lookup.
    auto it = key ? m_sessionKeys.find(key) : m_sessionKeys.end();
    return it == m_sessionKeys.end() ? nullptr : it->second;
}

// The session moves to the new connection; the old one, if still open, is closed.
void StatefulMode::takeUp(ServerConnection& c, ServerSession& s)
{
    if (ServerConnection* old = m_connection(s.connection))
        old->close(false);
    // Cancelled after the old connection is closed, since that close may come back through
    // closed() and start the timer.
    if (m_loop && s.expiry)
        m_loop->cancel(s.expiry);
    s.expiry = 0;
    s.connection = c.id();
    s.connections.push_back(c.id());
    m_sessionOf[c.id()] = &s;
}

// The hello with the count of client messages the session received, then every message the
// client has not confirmed.
void StatefulMode::resend(ServerConnection& c, const ServerSession& s)
{
    // Sent straight through the connection, not through send(), which would add the repeated
    // messages to unconfirmed a second time.
    c.sendFrame(WireWriter(MessageKind::Hello)
                    .u16(m_config.helloMajor)
                    .u16(m_config.helloMinor)
                    .u32(s.received)
                    .data());
    for (const std::string& message : s.unconfirmed)
        c.sendFrame(message);
}

// ---- after the hello ----

void StatefulMode::count(ServerConnection& c, ServerSession& s, uint16_t kind)
{
    if (!s.key || !counted(kind))
        return;
    ++s.received;
    // With a step of 1000, the 1000th and 2000th counted messages are answered with
    // acknowledgements of 1000 and 2000. A step of 0 is tested first, as it cannot be a divisor.
    if (m_config.ackStep && s.received % m_config.ackStep == 0)
        c.sendFrame(WireWriter(MessageKind::Ack).u32(s.received).data());
}

void StatefulMode::read(ServerConnection& c, ServerSession& s, uint16_t kind, WireReader& r,
                        const std::string& frame)
{
    switch (kind) {
    case MessageKind::Ack:
        acknowledged(c, s, r);
        break;
    case MessageKind::PlaceEnter:
        entered(c, s, r, frame);
        break;
    default:
        // Other kinds have no effect here beyond being counted; the responder still sees them.
        break;
    }
}

void StatefulMode::acknowledged(ServerConnection& c, ServerSession& s, WireReader& r)
{
    uint32_t n;
    if (!r.u32(n)) {
        problem(c, "acknowledgement without a count");
        return;
    }
    confirm(c, s, n);
}

void StatefulMode::entered(ServerConnection& c, ServerSession& s, WireReader& r, const std::string& frame)
{
    SignOnRequest signOn;
    if (!signOn.read(r)) {
        problem(c, "unreadable place enter " + hexText(frame));
        return;
    }
    // The latest sign-on of a name wins, even from another session, and sendToMember() follows it.
    ServerSession*& member = m_members[signOn.name];
    member = &s;
    // Listed once however often the member enters; forget() uses this list to find the names to
    // remove.
    if (std::find(s.members.begin(), s.members.end(), signOn.name) == s.members.end())
        s.members.push_back(signOn.name);
}

// The client confirms n server messages of the session in all; those it confirmed go.
void StatefulMode::confirm(ServerConnection& c, ServerSession& s, uint32_t n)
{
    // Both counts run over the whole session, not one connection. With 3 confirmed and 4 waiting,
    // n = 5 drops the two oldest and leaves two.
    while (s.confirmed != n) {
        if (s.unconfirmed.empty()) {
            problem(c, "client confirmed " + std::to_string(n) + " of " + std::to_string(s.confirmed));
            return;
        }
        s.unconfirmed.pop_front();
        ++s.confirmed;
    }
}

// The configuration's answer to a client message, if it gives one.
void StatefulMode::respond(ServerConnection& c, const std::string& frame)
{
    if (!m_config.respond)
        return;
    std::string reply = m_config.respond(frame);
    // An empty reply means no answer, so a responder cannot send an empty message this way.
    if (!reply.empty())
        send(c, std::move(reply));
}

} // namespace zxserver
