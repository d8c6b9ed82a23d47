#pragma once
// Many members of the community in one process, each on its own connection from one of many
// loopback source addresses (so that tens of thousands of connections do not run out of ports),
// driven by one epoll loop: they sign on, open a place (in its room or beside it), say lines,
// move and sign off. Every chat line carries its number, so the crowd counts who heard each one
// and when the last of those who should hear it did. Every wait is bounded by a deadline.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zxbench {

using Clock = std::chrono::steady_clock;

struct CrowdOptions
{
    std::string serverAddress = "127.0.0.1";
    uint16_t port = 0;
    // Connections from one source address before the next (127.1.0.1, 127.1.0.2, ...).
    unsigned membersPerSource = 250;
    // Sign-ons under way at once.
    unsigned window = 100;
    // Each member keeps the numbers of the lines it heard (for checks; costs memory).
    bool recordLines = false;
    // The names are this prefix and the member's number.
    std::string namePrefix = "m";
};

// Where a member goes when it signs on or moves.
struct Placement
{
    std::string url;
    bool inRoom = true;
};

class Crowd
{
public:
    enum class State
    {
        Waiting,
        Connecting,
        SigningOn,
        Opening,
        In,
        Gone, // signed off by the bench
        Lost, // closed or refused by the server, or a connection that failed
    };
    struct Member
    {
        int fd = -1;
        State state = State::Waiting;
        uint32_t id = 0;
        uint32_t root = 0;
        std::string place; // the place it is in or opening
        bool inRoom = true;
        std::string in;  // bytes received, not yet a whole frame
        std::string out; // bytes not yet written
        bool wantsWrite = false;
        std::vector<uint32_t> heard; // with CrowdOptions::recordLines
    };
    struct Line
    {
        std::string place;
        uint32_t expected = 0;
        uint32_t heard = 0;
        Clock::time_point said;
        Clock::time_point done; // when the last expected member heard it
    };

    explicit Crowd(CrowdOptions options);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // count new members, member k of them going where(k); runs until every one of them is in
    // (or lost) or the deadline passes. The number that got in.
    size_t join(size_t count, const std::function<Placement(size_t)>& where, Clock::time_point deadline);
    // Member i says a numbered line to its whole place; its number. Everyone in the place at this
    // moment should hear it, the speaker too.
    uint32_t say(size_t i);
    bool lineDone(uint32_t line) const { return m_lines[line].heard >= m_lines[line].expected; }
    const Line& line(uint32_t n) const { return m_lines[n]; }
    // Member i opens another place.
    void move(size_t i, const Placement& to);
    // Member i closes its connection.
    void signOff(size_t i);

    // Runs the loop until done() or the deadline; done() at the end.
    bool pumpUntil(const std::function<bool()>& done, Clock::time_point deadline);
    void pumpFor(double seconds);

    size_t size() const { return m_members.size(); }
    const Member& member(size_t i) const { return m_members[i]; }
    size_t countIn() const;
    size_t lost() const { return m_lost; }
    // How members were lost, the most common first ("connection reset by the server: 12").
    std::string lossSummary() const;
    // The members in a place now (as the crowd knows them).
    uint32_t inPlace(const std::string& url) const;

private:
    void start(size_t i);
    void send(size_t i, const std::string& frame);
    void flush(size_t i);
    void readable(size_t i);
    void handle(size_t i, std::string_view message);
    void lose(size_t i, const std::string& why);
    void entered(size_t i);
    void leavePlace(size_t i);
    void watch(size_t i, bool write);
    void poll(int timeoutMs);
    void startWaiting();

    CrowdOptions m_options;
    int m_epoll = -1;
    std::vector<Member> m_members;
    std::vector<Line> m_lines;
    std::map<std::string, uint32_t> m_placeCounts;
    std::map<std::string, size_t> m_losses;
    size_t m_nextWaiting = 0; // members before this one have started
    size_t m_underWay = 0;    // connecting, signing on or opening
    size_t m_lost = 0;
};

} // namespace zxbench
