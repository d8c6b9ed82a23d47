/*
 * Drives many simulated members through one epoll loop on a single thread. A member moves from
 * waiting through connecting, signing on and opening to being in a place, and each step is
 * triggered by a socket event that poll passes to readable and then handle. The count of members
 * under way limits how many sign on at once, so each way out of those states has to give its slot
 * back. Per-place counts supply the number of listeners expected for a line. Nothing advances
 * unless one of the pump functions, or join, is running.
 */
#include "bench/server/Crowd.h"

#include "bench/server/ClientFrames.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zxbench {

namespace {

constexpr char kLinePrefix[] = "bench line ";

// The n-th source address: 127.1.0.1 upwards, skipping the .0 and .255 of each block.
in_addr_t sourceAddress(size_t n)
{
    const uint32_t block = uint32_t(n / 254), host = uint32_t(n % 254) + 1;
    return htonl(127u << 24 | 1u << 16 | (block & 0xff) << 8 | host);
}

} // namespace

Crowd::Crowd(CrowdOptions options) : m_options(std::move(options))
{
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
}

Crowd::~Crowd()
{
    for (Member& m : m_members) {
        if (m.fd >= 0)
            ::close(m.fd);
    }
    if (m_epoll >= 0)
        ::close(m_epoll);
}

size_t Crowd::join(size_t count, const std::function<Placement(size_t)>& where, Clock::time_point deadline)
{
    const size_t first = m_members.size();
    // Growing the vector can move the members, so references to them must not be held across a
    // join.
    m_members.resize(first + count);
    for (size_t k = 0; k < count; ++k) {
        const Placement p = where(k);
        m_members[first + k].place = p.url;
        m_members[first + k].inRoom = p.inRoom;
    }
    startWaiting();
    // Waits for everyone under way, including members that are moving, but the result counts only
    // the new ones. At the deadline unfinished members stay as they are and go on at the next
    // pump.
    pumpUntil([&] { return m_nextWaiting == m_members.size() && m_underWay == 0; }, deadline);
    size_t in = 0;
    for (size_t i = first; i < m_members.size(); ++i)
        in += m_members[i].state == State::In;
    return in;
}

void Crowd::startWaiting()
{
    // A start that fails at once gives its slot back through lose, so the loop simply goes on to
    // the next member.
    while (m_underWay < m_options.window && m_nextWaiting < m_members.size())
        start(m_nextWaiting++);
}

void Crowd::start(size_t i)
{
    Member& m = m_members[i];
    // The slot is taken and the state set before anything can fail, because lose gives a slot back
    // only for a member in one of the under-way states.
    ++m_underWay;
    m.state = State::Connecting;
    m.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m.fd < 0) {
        lose(i, std::string("no socket: ") + std::strerror(errno));
        return;
    }
    const int on = 1;
    // The port is chosen at connect, by the whole address pair: each source address has its own
    // range of ports.
    ::setsockopt(m.fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    ::setsockopt(m.fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    // With 250 members per source, members 0 to 249 use the first address and member 250 the
    // second. The max avoids a division by zero.
    source.sin_addr.s_addr = sourceAddress(i / std::max(1u, m_options.membersPerSource));
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(m_options.port);
    ::inet_pton(AF_INET, m_options.serverAddress.c_str(), &server.sin_addr);
    if (::bind(m.fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
        lose(i, std::string("bind: ") + std::strerror(errno));
        return;
    }
    epoll_event e{};
    // Writability is watched from the start because it signals the end of a non-blocking connect.
    // The index, not the descriptor, identifies the member, so a reused descriptor number cannot
    // be mistaken for another member.
    e.events = EPOLLIN | EPOLLOUT;
    e.data.u64 = i;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m.fd, &e);
    m.wantsWrite = true;
    if (::connect(m.fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0 && errno != EINPROGRESS) {
        lose(i, std::string("connect: ") + std::strerror(errno));
        return;
    }
}

void Crowd::watch(size_t i, bool write)
{
    Member& m = m_members[i];
    // Skips the system call when nothing changes. Write interest must go once the output is empty,
    // since a level-triggered socket with free buffer space would wake the loop constantly.
    if (m.fd < 0 || m.wantsWrite == write)
        return;
    m.wantsWrite = write;
    epoll_event e{};
    e.events = write ? uint32_t(EPOLLIN | EPOLLOUT) : uint32_t(EPOLLIN);
    e.data.u64 = i;
    ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, m.fd, &e);
}

void Crowd::send(size_t i, const std::string& frame)
{
    Member& m = m_members[i];
    if (m.fd < 0)
        return;
    m.out += frame;
    // While connecting, the frame only waits in the buffer; poll later puts the hello and sign-on
    // in front of it.
    if (m.state != State::Connecting)
        flush(i);
}

// Sends as much as the socket takes and keeps the rest for the next writable event. It may lose
// the member, so callers must check fd before using the socket again.
void Crowd::flush(size_t i)
{
    Member& m = m_members[i];
    while (!m.out.empty()) {
        const ssize_t n = ::send(m.fd, m.out.data(), m.out.size(), MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            break;
        if (n <= 0) {
            lose(i, std::string("send: ") + std::strerror(errno));
            return;
        }
        m.out.erase(0, size_t(n));
    }
    watch(i, !m.out.empty());
}

void Crowd::poll(int timeoutMs)
{
    epoll_event events[512];
    const int n = ::epoll_wait(m_epoll, events, 512, timeoutMs);
    for (int k = 0; k < n; ++k) {
        const size_t i = size_t(events[k].data.u64);
        Member& m = m_members[i];
        // An event handled earlier may have closed this member.
        if (m.fd < 0)
            continue;
        // A finished connect shows up as writable whether it worked or not; SO_ERROR tells which.
        if (m.state == State::Connecting && (events[k].events & (EPOLLOUT | EPOLLERR | EPOLLHUP))) {
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(m.fd, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error != 0) {
                lose(i, std::string("connect: ") + std::strerror(error));
                continue;
            }
            m.state = State::SigningOn;
            m.out = helloFrame() + signOnFrame(m_options.namePrefix + std::to_string(i)) + m.out;
            flush(i);
            // Input that arrived with this event is not lost: epoll is level-triggered and reports
            // it again.
            continue;
        }
        if (events[k].events & (EPOLLIN | EPOLLERR | EPOLLHUP))
            readable(i);
        if (m.fd >= 0 && (events[k].events & EPOLLOUT))
            flush(i);
    }
    // Refills slots freed by lose, which does not start members itself.
    startWaiting();
}

void Crowd::readable(size_t i)
{
    char buffer[65536];
    // The descriptor is tested again on each round because handle can lose the member, which also
    // empties its input buffer.
    while (m_members[i].fd >= 0) {
        Member& m = m_members[i];
        const ssize_t n = ::recv(m.fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n == 0) {
            lose(i, "closed by the server");
            return;
        }
        if (n < 0) {
            lose(i, std::string("receive: ") + std::strerror(errno));
            return;
        }
        m.in.append(buffer, size_t(n));
        size_t at = 0;
        while (m_members[i].fd >= 0) {
            std::string_view message;
            const std::optional<size_t> length =
                frameLength(std::string_view(m_members[i].in).substr(at), message);
            if (!length) {
                lose(i, "a frame the bench cannot read");
                return;
            }
            if (*length == 0)
                break;
            handle(i, message);
            // Frames are only stepped over here, and the buffer is trimmed once after the loop.
            // Frames of 9 and 14 bytes followed by 3 more leave at = 23 and keep those 3. The
            // message view would break if the buffer were trimmed earlier.
            at += *length;
        }
        if (m_members[i].fd >= 0) {
            std::string& in = m_members[i].in;
            if (at == in.size())
                std::string().swap(in); // an idle member keeps no buffer
            else
                in.erase(0, at);
        }
        // A read that did not fill the buffer has most likely drained the socket, so a further
        // call is saved; anything arriving later raises a new event.
        if (size_t(n) < sizeof buffer)
            return;
    }
}

void Crowd::handle(size_t i, std::string_view message)
{
    Member& m = m_members[i];
    const ServerEvent e = readServerMessage(message);
    switch (e.kind) {
    case ServerEvent::SignedOn:
        if (m.state == State::SigningOn) {
            m.id = e.id;
            m.state = State::Opening;
            // Spreads members over the room: x runs from 20 to 419 and y from 20 to 319, so member
            // 450 stands at (70, 170).
            send(i, openFrame(m.id, m.place, m.inRoom, uint16_t(20 + i % 400), uint16_t(20 + i % 300)));
        }
        break;
    case ServerEvent::Entered:
        // Entries of other members arrive here too, so only the member's own id completes its
        // opening.
        if (m.state == State::Opening && e.element == m.id) {
            m.root = e.root;
            entered(i);
        }
        break;
    case ServerEvent::Line: {
        if (e.text.substr(0, sizeof kLinePrefix - 1) != kLinePrefix)
            break;
        // The number is copied into a string because strtoul needs a terminator, which a view does
        // not have.
        const uint32_t n =
            uint32_t(std::strtoul(std::string(e.text.substr(sizeof kLinePrefix - 1)).c_str(), nullptr, 10));
        if (n >= m_lines.size())
            break;
        Line& l = m_lines[n];
        // The equality holds only once, so the time is that of the last expected listener and
        // later copies do not move it.
        if (++l.heard == l.expected)
            l.done = Clock::now();
        if (m_options.recordLines)
            m.heard.push_back(n);
        break;
    }
    case ServerEvent::Refused:
        lose(i, "refused with code " + std::to_string(e.code));
        break;
    case ServerEvent::Unreadable:
        lose(i, "a message the bench cannot read");
        break;
    default:
        break;
    }
}

void Crowd::entered(size_t i)
{
    Member& m = m_members[i];
    // From here the member counts as a listener of its place; the slot it frees is filled at once.
    m.state = State::In;
    ++m_placeCounts[m.place];
    --m_underWay;
    startWaiting();
}

void Crowd::leavePlace(size_t i)
{
    Member& m = m_members[i];
    // Must run before the caller changes state or place, since it relies on both. Places that
    // reach zero are erased, so the map holds only occupied ones.
    if (m.state == State::In) {
        auto it = m_placeCounts.find(m.place);
        if (it != m_placeCounts.end() && --it->second == 0)
            m_placeCounts.erase(it);
    }
}

void Crowd::lose(size_t i, const std::string& why)
{
    Member& m = m_members[i];
    // Read before the state is overwritten; otherwise the slot would never be given back and join
    // would wait until its deadline.
    const bool underWay =
        m.state == State::Connecting || m.state == State::SigningOn || m.state == State::Opening;
    leavePlace(i);
    if (m.fd >= 0) {
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m.fd, nullptr);
        ::close(m.fd);
        m.fd = -1;
    }
    m.state = State::Lost;
    // Swapping with an empty string releases the memory, which clear need not do. Views into the
    // input are invalid afterwards.
    std::string().swap(m.in);
    std::string().swap(m.out);
    ++m_lost;
    ++m_losses[why];
    if (underWay)
        --m_underWay;
}

uint32_t Crowd::say(size_t i)
{
    Member& m = m_members[i];
    const uint32_t n = uint32_t(m_lines.size());
    Line l;
    l.place = m.place;
    // The audience is fixed now, from members already in the place; those still opening it are not
    // expected. The line is stored before sending, as its index is the number sent.
    l.expected = inPlace(m.place);
    l.said = Clock::now();
    m_lines.push_back(l);
    send(i, sayFrame(m.id, m.root, kLinePrefix + std::to_string(n)));
    return n;
}

void Crowd::move(size_t i, const Placement& to)
{
    Member& m = m_members[i];
    if (m.state != State::In)
        return;
    // The old place's count drops before place and state change. A move takes a slot without
    // checking the window, so the number under way can exceed it.
    leavePlace(i);
    m.place = to.url;
    m.inRoom = to.inRoom;
    m.state = State::Opening;
    ++m_underWay;
    send(i, openFrame(m.id, m.place, m.inRoom, uint16_t(30 + i % 400), uint16_t(30 + i % 300)));
}

void Crowd::signOff(size_t i)
{
    Member& m = m_members[i];
    if (m.fd < 0)
        return;
    const bool underWay =
        m.state == State::Connecting || m.state == State::SigningOn || m.state == State::Opening;
    leavePlace(i);
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m.fd, nullptr);
    ::close(m.fd);
    m.fd = -1;
    // Unlike lose, this counts no loss.
    m.state = State::Gone;
    std::string().swap(m.in);
    std::string().swap(m.out);
    if (underWay)
        --m_underWay;
}

bool Crowd::pumpUntil(const std::function<bool()>& done, Clock::time_point deadline)
{
    while (!done()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return done();
        // The wait is capped at 50 ms so that the condition is tested again even when no events
        // arrive.
        poll(int(std::min<long long>(left, 50)));
    }
    return true;
}

void Crowd::pumpFor(double seconds)
{
    const auto until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    pumpUntil([] { return false; }, until);
}

size_t Crowd::countIn() const
{
    return size_t(std::count_if(m_members.begin(), m_members.end(),
                                [](const Member& m) { return m.state == State::In; }));
}

uint32_t Crowd::inPlace(const std::string& url) const
{
    auto it = m_placeCounts.find(url);
    return it == m_placeCounts.end() ? 0 : it->second;
}

std::string Crowd::lossSummary() const
{
    std::vector<std::pair<size_t, std::string>> byCount;
    for (const auto& [why, n] : m_losses)
        byCount.emplace_back(n, why);
    // Sorting through reverse iterators puts the largest count first and orders equal counts by
    // reason, from last to first.
    std::sort(byCount.rbegin(), byCount.rend());
    std::string text;
    for (const auto& [n, why] : byCount)
        text += (text.empty() ? "" : "; ") + why + ": " + std::to_string(n);
    return text;
}

} // namespace zxbench
