#pragma once
// The measures of one server program, each on a server started afresh: sign-ons, the cost of a
// chat line and memory at a crowd size in rooms of 20 (with the idle CPU at one size), a line in
// an auditorium, and memory over a compressed day. A measure the server cannot get through says
// what happened instead of a figure.

#include "bench/server/Crowd.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zxbench {

struct BenchSettings
{
    // The server's program and its arguments ({address}, {scene}: ServerProcess.h).
    std::vector<std::string> server;
    std::string address = "127.0.0.1";
    std::string workDir; // the scene file and the server's standard error go here
    CrowdOptions crowd;
    // Open files a process may hold here: a crowd needs one a member, and so does the server.
    uint64_t openFiles = 0;
    size_t roomSize = 20;
    size_t auditorium = 2000;
    size_t idleMembers = 10000; // the crowd size whose run measures idle CPU
    double idleSeconds = 10;
    unsigned minLines = 200;   // lines per line measure: at least this many
    double minLineSeconds = 2; // and for at least this long
    unsigned maxLines = 5000;
    double lineDeadline = 10; // for one line to reach everyone
    double joinSeconds = 300; // for one crowd to sign on
    size_t dayMembers = 2000; // the day's crowd in rooms of roomSize
    unsigned dayHours = 24;
    double hourSeconds = 30; // bound of one compressed hour
};

// A figure, or why there is none.
struct Figure
{
    std::optional<double> value;
    std::string failure;
    static Figure of(double v) { return {v, {}}; }
    static Figure failed(std::string why) { return {std::nullopt, std::move(why)}; }
};

struct SizeRun
{
    Figure signOnsPerSecond;
    Figure lineCpuMicroseconds;  // server CPU per line
    Figure lineWallMilliseconds; // median until everyone in the room had it
    Figure rssPerMember;         // bytes
    Figure pssPerMember;         // bytes
    Figure idlePercent;          // only in the idle size's run
};

struct AuditoriumRun
{
    Figure lineCpuMicroseconds;
    Figure lineWallMilliseconds;
};

struct DayRun
{
    Figure firstHourRss;
    Figure lastHourRss;
};

SizeRun measureSize(const BenchSettings& settings, size_t members, unsigned run);
AuditoriumRun measureAuditorium(const BenchSettings& settings, unsigned run);
DayRun measureDay(const BenchSettings& settings, unsigned run);

// The scene file the measures start the server with: the auditorium and its host.
std::string benchScene();
constexpr const char* kAuditoriumUrl = "http://bench.example/hall";

} // namespace zxbench
