/*
 * Puts a server program under a crowd of connected members and turns CPU, memory and timing
 * readings into figures. Each measure builds a Stage, which writes the scene file and starts a
 * fresh server, and then a Crowd aimed at that server's port; only after the whole crowd is in are
 * lines said or memory compared. Room and auditorium lines share measureLines, while the day says
 * its lines in batches. Trouble travels as text inside a Figure, so a measure returns what it got
 * so far together with the reason it stopped.
 */
#include "bench/server/Measures.h"

#include "bench/server/ServerProcess.h"

#include <algorithm>
#include <fstream>
#include <random>

namespace zxbench {

namespace {

// The auditorium's crowd: its first members are the stage's hosts, who take turns to speak, so
// that no one of them says more lines than a server lets one member say in a while.
constexpr char kHostPrefix[] = "hall";
// benchScene writes one member line for each of these names, hall0 to hall19, and the auditorium
// crowd uses the same prefix.
constexpr size_t kHosts = 20;

Clock::time_point after(double seconds)
{
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double secondsSince(Clock::time_point t)
{
    return std::chrono::duration<double>(Clock::now() - t).count();
}

std::string roomUrl(size_t room)
{
    return "http://bench.example/room/" + std::to_string(room);
}

// A running server with its crowd; whatever went wrong, in words.
class Stage
{
public:
    // Keeps a reference to the settings, which must outlive the Stage. A failed start leaves its
    // reason in failure; callers look there before they use the server or its port.
    Stage(const BenchSettings& settings, const std::string& what, unsigned run) : m_settings(settings)
    {
        const std::string scene = settings.workDir + "/scene.txt";
        // The unnamed stream is closed at the end of this statement, so the scene is complete on
        // disk before the server starts to read it.
        std::ofstream(scene) << benchScene();
        m_log = settings.workDir + "/server-" + what + "-" + std::to_string(run) + ".err";
        if (!m_server.start(settings.server, settings.address, scene, m_log))
            failure = m_server.error();
    }
    ServerProcess& server() { return m_server; }
    // A crowd that signs on to this server.
    CrowdOptions crowdOptions(const std::string& prefix) const
    {
        CrowdOptions o = m_settings.crowd;
        o.serverAddress = m_settings.address;
        o.port = m_server.port();
        o.namePrefix = prefix;
        return o;
    }
    // Why count members did not all get in: the server's end, or the crowd's losses.
    std::string joinFailure(const Crowd& crowd, size_t in, size_t count, double seconds)
    {
        std::string why = std::to_string(in) + " of " + std::to_string(count) + " signed on in " +
                          std::to_string(int(seconds)) + " s";
        // alive() has to be asked before error() is read: it is the call that notices the server's
        // end and writes how it ended.
        if (!m_server.alive())
            why += ", then " + m_server.error();
        if (crowd.lost() > 0)
            why += " (" + crowd.lossSummary() + ")";
        return why + "; server log " + m_log;
    }
    std::string lineFailure(const Crowd& crowd, uint32_t line)
    {
        const Crowd::Line& l = crowd.line(line);
        std::string why = "a line reached " + std::to_string(l.heard) + " of " + std::to_string(l.expected) +
                          " members in " + std::to_string(int(m_settings.lineDeadline)) + " s";
        if (!m_server.alive())
            why += "; " + m_server.error();
        return why;
    }

    std::string failure;

private:
    const BenchSettings& m_settings;
    ServerProcess m_server;
    std::string m_log;
};

struct LineCosts
{
    Figure cpu;
    Figure wall;
};

// Lines said one at a time by speak(k), each waited for until everyone who should hear it did:
// the server's CPU per line over the batch and the median wall time of one.
template <typename Speak>
LineCosts measureLines(const BenchSettings& s, Stage& stage, Crowd& crowd, Speak speak)
{
    std::vector<double> walls;
    // The CPU figure is everything the server used between the two readings, divided by the lines
    // said: 30,000,000 ns over 200 lines gives 150 microseconds.
    const uint64_t cpu0 = stage.server().cpuNanoseconds();
    const Clock::time_point start = Clock::now();
    unsigned said = 0;
    // Goes on until both minimums are met, but not past maxLines. With the defaults and lines of 1
    // ms, 200 lines are done after 0.2 s, so it continues to 2 s, about 2000 lines. At least one
    // line must be said, or the division and the median below have nothing to work on; minLines
    // and maxLines of 1 or more ensure it.
    while (said < s.maxLines && (said < s.minLines || secondsSince(start) < s.minLineSeconds)) {
        const uint32_t line = crowd.say(speak(said++));
        // One line that misses its deadline ends the batch, and both figures carry the same
        // reason; the times gathered before it are dropped.
        if (!crowd.pumpUntil([&] { return crowd.lineDone(line); }, after(s.lineDeadline))) {
            const std::string why = stage.lineFailure(crowd, line);
            return {Figure::failed(why), Figure::failed(why)};
        }
        const Crowd::Line& l = crowd.line(line);
        walls.push_back(std::chrono::duration<double, std::milli>(l.done - l.said).count());
    }
    const uint64_t cpu1 = stage.server().cpuNanoseconds();
    // Only the middle element has to be in its place, so a full sort is not needed. For an even
    // count this is the upper of the two middle values: of 200 times, the 101st smallest.
    std::nth_element(walls.begin(), walls.begin() + walls.size() / 2, walls.end());
    return {Figure::of(double(cpu1 - cpu0) / 1000.0 / said), Figure::of(walls[walls.size() / 2])};
}

} // namespace

std::string benchScene()
{
    std::string scene = std::string("auditorium ") + kAuditoriumUrl + " rows=100 seats=20 label=Row\n";
    for (size_t k = 0; k < kHosts; ++k)
        scene += "member " + std::string(kHostPrefix) + std::to_string(k) + " type=0x111\n";
    return scene;
}

// The order matters: memory with nobody signed on, the timed sign-on, memory with the crowd in,
// idle CPU while nobody speaks, and the chat lines last. The Stage is declared before the Crowd,
// so the crowd is destroyed first and the server ends after it.
SizeRun measureSize(const BenchSettings& s, size_t members, unsigned run)
{
    SizeRun r;
    Stage stage(s, "size" + std::to_string(members), run);
    // What happened goes into the first figure of the size still missing; the others point there.
    auto failAll = [&](const std::string& why) {
        const std::string seeThere = "see the first failed row of " + std::to_string(members) + " members";
        bool told = false;
        for (Figure* f : {&r.signOnsPerSecond, &r.rssPerMember, &r.pssPerMember, &r.idlePercent,
                          &r.lineCpuMicroseconds, &r.lineWallMilliseconds}) {
            // Figures already measured are kept. If the server ends just after the sign-ons, their
            // rate stays, the RSS figure gets the reason and the later ones refer to it. The idle
            // figure is left empty at sizes that do not measure it.
            if (f->value || (f == &r.idlePercent && members != s.idleMembers))
                continue;
            *f = Figure::failed(told ? seeThere : why);
            told = true;
        }
        return r;
    };
    if (!stage.failure.empty())
        return failAll(stage.failure);
    Crowd crowd(stage.crowdOptions("m"));
    crowd.pumpFor(0.5);
    // Baseline of a server without members; subtracting it later leaves only what the crowd added.
    const uint64_t rss0 = stage.server().residentBytes(), pss0 = stage.server().proportionalBytes();

    const Clock::time_point start = Clock::now();
    // Fills the rooms in order: with rooms of 20, members 0 to 19 go to room 0 and member 20 opens
    // room 1. roomSize must not be 0.
    const auto intoRooms = [&](size_t k) { return Placement{roomUrl(k / s.roomSize), true}; };
    const size_t in = crowd.join(members, intoRooms, after(s.joinSeconds));
    const double took = secondsSince(start);
    if (in < members)
        return failAll(stage.joinFailure(crowd, in, members, took));
    r.signOnsPerSecond = Figure::of(double(in) / took);

    crowd.pumpFor(1);
    if (!stage.server().alive())
        return failAll(stage.server().error() + " after " + std::to_string(in) + " signed on");
    // The subtraction is done in doubles, since unsigned numbers would wrap if the memory had
    // shrunk. Growth from 10,000,000 to 60,000,000 bytes with 1000 members gives 50,000 bytes
    // each.
    r.rssPerMember = Figure::of((double(stage.server().residentBytes()) - double(rss0)) / double(in));
    // A baseline of 0 means the kernel gave no proportional figure; the field then stays without
    // value or failure.
    if (pss0 != 0)
        r.pssPerMember = Figure::of((double(stage.server().proportionalBytes()) - double(pss0)) / double(in));

    // Percent of one core, over the time that really passed rather than the time asked for: 0.05 s
    // of CPU in 10 s is 0.5. Several busy threads can take it above 100.
    if (members == s.idleMembers) {
        const uint64_t cpu0 = stage.server().cpuNanoseconds();
        const Clock::time_point idleStart = Clock::now();
        crowd.pumpFor(s.idleSeconds);
        const double wall = secondsSince(idleStart);
        r.idlePercent = Figure::of(double(stage.server().cpuNanoseconds() - cpu0) / 1e9 / wall * 100.0);
    }

    // Speakers spread over the rooms: the k-th line from a member of room k.
    const size_t rooms = (members + s.roomSize - 1) / s.roomSize;
    const LineCosts costs = measureLines(s, stage, crowd, [&](unsigned k) {
        return std::min(members - 1, (k % rooms) * s.roomSize + k / rooms % s.roomSize);
    });
    r.lineCpuMicroseconds = costs.cpu;
    r.lineWallMilliseconds = costs.wall;
    return r;
}

AuditoriumRun measureAuditorium(const BenchSettings& s, unsigned run)
{
    AuditoriumRun r;
    Stage stage(s, "auditorium", run);
    if (!stage.failure.empty()) {
        r.lineCpuMicroseconds = r.lineWallMilliseconds = Figure::failed(stage.failure);
        return r;
    }
    // The hosts on the stage, the audience beside it; a host's line reaches everyone.
    const size_t hosts = std::min(kHosts, s.auditorium / 2);
    Crowd crowd(stage.crowdOptions(kHostPrefix));
    const Clock::time_point start = Clock::now();
    // At most half the crowd are hosts, so an auditorium of 2 has one. A smaller auditorium would
    // have none, and the k % hosts below would divide by zero.
    const auto hostsOnStage = [&](size_t k) { return Placement{kAuditoriumUrl, k < hosts}; };
    const size_t in = crowd.join(s.auditorium, hostsOnStage, after(s.joinSeconds));
    if (in < s.auditorium) {
        r.lineCpuMicroseconds = r.lineWallMilliseconds =
            Figure::failed(stage.joinFailure(crowd, in, s.auditorium, secondsSince(start)));
        return r;
    }
    const LineCosts costs = measureLines(s, stage, crowd, [&](unsigned k) { return size_t(k % hosts); });
    r.lineCpuMicroseconds = costs.cpu;
    r.lineWallMilliseconds = costs.wall;
    return r;
}

DayRun measureDay(const BenchSettings& s, unsigned run)
{
    DayRun r;
    Stage stage(s, "day", run);
    if (!stage.failure.empty()) {
        r.firstHourRss = r.lastHourRss = Figure::failed(stage.failure);
        return r;
    }
    Crowd crowd(stage.crowdOptions("d"));
    const size_t rooms = std::max<size_t>(1, s.dayMembers / s.roomSize);
    // Seeded by the run number alone, so the same run draws from the same sequence for each
    // server.
    std::mt19937 random(run + 1);
    auto anyRoom = [&](size_t) { return Placement{roomUrl(random() % rooms), true}; };
    const Clock::time_point start = Clock::now();
    size_t in = crowd.join(s.dayMembers, anyRoom, after(s.joinSeconds));
    if (in < s.dayMembers) {
        r.firstHourRss = r.lastHourRss =
            Figure::failed(stage.joinFailure(crowd, in, s.dayMembers, secondsSince(start)));
        return r;
    }
    // Each hour a tenth of the crowd signs off and as many new members sign on, a tenth moves to
    // another room, and a quarter says a line; the crowd stays as large all day.
    const size_t churn = std::max<size_t>(1, s.dayMembers / 10);
    const size_t lines = std::max<size_t>(1, s.dayMembers / 4);
    // Draws at random until it meets a member who is signed on. After 1000 misses it returns
    // crowd.size(), which is no valid index, and the callers then skip that step.
    auto someoneIn = [&]() -> size_t {
        for (int tries = 0; tries < 1000; ++tries) {
            const size_t i = random() % crowd.size();
            if (crowd.member(i).state == Crowd::State::In)
                return i;
        }
        return crowd.size();
    };
    for (unsigned hour = 1; hour <= s.dayHours; ++hour) {
        const Clock::time_point hourStart = Clock::now();
        // One deadline covers both the sign-ons and the lines of the hour. It is a bound and not a
        // length: an hour that is done early is followed at once by the next.
        const auto hourEnd = after(s.hourSeconds);
        for (size_t k = 0; k < churn; ++k)
            if (size_t i = someoneIn(); i < crowd.size())
                crowd.signOff(i);
        const size_t joined = crowd.join(churn, anyRoom, hourEnd);
        for (size_t k = 0; k < churn; ++k)
            if (size_t i = someoneIn(); i < crowd.size())
                crowd.move(i, anyRoom(0));
        std::vector<uint32_t> said;
        for (size_t k = 0; k < lines; ++k) {
            if (size_t i = someoneIn(); i < crowd.size())
                said.push_back(crowd.say(i));
            // Serves the connections after each 50 lines instead of queueing the whole hour's
            // lines first.
            if (k % 50 == 49)
                crowd.pumpFor(0);
        }
        const bool quiet = crowd.pumpUntil(
            [&] {
                return std::all_of(said.begin(), said.end(), [&](uint32_t l) { return crowd.lineDone(l); });
            },
            hourEnd);
        crowd.pumpFor(0.2);
        // A server that ended also cuts short the sign-ons and the lines, so its end is reported
        // ahead of them.
        if (!stage.server().alive() || joined < churn || !quiet) {
            std::string why = "hour " + std::to_string(hour) + " did not finish in " +
                              std::to_string(int(secondsSince(hourStart))) + " s";
            if (!stage.server().alive())
                why += ": " + stage.server().error();
            else if (joined < churn)
                why += ": " + std::to_string(joined) + " of " + std::to_string(churn) + " sign-ons";
            else
                why += ": its lines were not all heard";
            // A failure in hour 7 keeps the memory read in hour 1 and fails only the last figure;
            // one in hour 1 fails both.
            if (!r.firstHourRss.value)
                r.firstHourRss = Figure::failed(why);
            r.lastHourRss = Figure::failed(why);
            return r;
        }
        if (hour == 1)
            r.firstHourRss = Figure::of(double(stage.server().residentBytes()));
        if (hour == s.dayHours)
            r.lastHourRss = Figure::of(double(stage.server().residentBytes()));
    }
    return r;
}

} // namespace zxbench
