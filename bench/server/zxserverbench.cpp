// The community server's load benchmark: a crowd of members on loopback addresses signs on to a
// server program it starts itself and measures sign-ons per second, the cost of one chat line in
// rooms and in an auditorium, memory per connected member, idle CPU and memory over a compressed
// day. Each figure is the median of the runs; one column per server program. Usage: --help, and
// bench/server/README.md.

#include "bench/server/Measures.h"
#include "bench/server/ServerProcess.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace zxbench;

namespace {

// Files beside the crowd's connections: the program's own, the server's listening socket.
constexpr size_t kSpareFiles = 64;
// format() knows a skipped measure by this beginning of its failure text, so each such text must
// start with it.
constexpr char kNotTried[] = "not tried";

const char* kUsage =
    "usage: zxserverbench [--server 'PROGRAM ARGS...']... [--runs N] [--sizes N,N,...] [--room N]\n"
    "                     [--auditorium N] [--idle-members N] [--idle-seconds S] [--day-members N]\n"
    "                     [--day-hours N] [--hour-seconds S] [--join-seconds S] [--lines N]\n"
    "                     [--line-seconds S] [--per-source N] [--window N] [--quick]\n"
    "Each --server is a column; its words may hold {address} and {scene}. A bare program path gets\n"
    "\"--address {address} --scene {scene}\". Without one: the build's zxtestserver.\n"
    "--quick: a short smoke run (sizes 100,1000, auditorium 200, idle at 1000 for 3 s, a day of\n"
    "200 members over 4 hours, one run).\n";

// Splits at blanks only and knows no quotes, so a path with a blank in it becomes two words. A
// single word is taken for a bare program path and gets the four default words, whose placeholders
// are filled in when the server starts.
std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    if (out.size() == 1) {
        for (const char* w : {"--address", "{address}", "--scene", "{scene}"})
            out.emplace_back(w);
    }
    return out;
}

// Text that is no number becomes 0, which main refuses among the sizes; "100,x" gives 100 and 0.
std::vector<size_t> numbers(const std::string& text)
{
    std::vector<size_t> out;
    std::istringstream in(text);
    for (std::string n; std::getline(in, n, ',');)
        out.push_back(std::strtoull(n.c_str(), nullptr, 10));
    return out;
}

// The first three fields are the load averages over 1, 5 and 15 minutes. They are kept as text,
// since they are only printed.
std::string loadNow()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// The median of the runs' figures; the first failure when any run failed.
Figure median(std::vector<Figure> runs)
{
    std::vector<double> values;
    for (const Figure& f : runs) {
        // One failed run decides the row, however good the others were. A figure with neither
        // value nor reason is passed over, and if there are no others the result is empty too.
        if (!f.value && !f.failure.empty())
            return f;
        if (f.value)
            values.push_back(*f.value);
    }
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Three runs of 5, 9 and 7 give 7; two runs of 4 and 6 give their mean, 5.
    return Figure::of(n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// The pattern must take exactly one double. The scale turns the stored unit into the printed one:
// 52,224 bytes with 1.0 / 1024 and "%.1f KB" print as "51.0 KB".
std::string format(const Figure& f, const char* pattern, double scale = 1)
{
    // A missing value has three forms: "-" when nothing was measured, the bare text when the
    // measure was skipped, and "FAILED: " before any other reason.
    if (!f.value)
        return f.failure.empty()                    ? "-"
               : f.failure.rfind(kNotTried, 0) == 0 ? f.failure
                                                    : "FAILED: " + f.failure;
    char text[64];
    std::snprintf(text, sizeof text, pattern, *f.value * scale);
    return text;
}

std::string thousands(size_t n)
{
    std::string s = std::to_string(n);
    // Works from the right, so places still to come do not shift: 1234567 becomes 1234,567 and
    // then 1,234,567. The index is signed because it runs below zero at the end, where an unsigned
    // one would wrap and go on.
    for (int at = int(s.size()) - 3; at > 0; at -= 3)
        s.insert(size_t(at), ",");
    return s;
}

// One server's results as finished text. main looks the cells up by the same row keys, so a key
// spelled differently there shows as "-".
struct Column
{
    std::string name;
    std::map<std::string, std::string> cells; // row -> text
};

// Each run goes through all the sizes, the auditorium and the day before the next run begins, so
// the repeats of one measure are spread over time. Medians are taken only when all runs are done.
// The command must have at least one word, as its file name heads the column.
Column measureServer(const BenchSettings& base, const std::vector<size_t>& sizes, unsigned runs)
{
    BenchSettings s = base;
    Column col;
    col.name = std::filesystem::path(s.server[0]).filename().string();
    std::map<size_t, std::vector<SizeRun>> bySize;
    std::vector<AuditoriumRun> halls;
    std::vector<DayRun> days;
    // Looking up a size that is not there yet adds it as false, so each size starts out as not
    // failed.
    std::map<size_t, bool> fellOver;
    for (unsigned run = 1; run <= runs; ++run) {
        for (size_t size : sizes) {
            if (fellOver[size])
                continue; // it fell over at this size before: once is enough
            // The benchmark needs one open file a member plus some of its own. Under a limit of
            // 4096, a size of 4000 needs 4064 and is tried, while 10,000 is not.
            if (size + kSpareFiles > s.openFiles) {
                SizeRun none;
                none.lineCpuMicroseconds = none.lineWallMilliseconds = none.rssPerMember = none.pssPerMember =
                    none.idlePercent = Figure::failed(kNotTried);
                // Only the first row of the size spells out the limit; the others just say that
                // they were not tried.
                none.signOnsPerSecond =
                    Figure::failed(std::string(kNotTried) + ": a process may hold " + thousands(s.openFiles) +
                                   " open files here (the hard limit, which it may not raise)");
                bySize[size].push_back(none);
                fellOver[size] = true;
                continue;
            }
            std::fprintf(stderr, "%s run %u/%u: %s members in rooms of %zu\n", col.name.c_str(), run, runs,
                         thousands(size).c_str(), s.roomSize);
            bySize[size].push_back(measureSize(s, size, run));
            // Only a failed sign-on rules the size out for later runs. If the crowd got in and the
            // chat lines failed, the next run tries the size again.
            fellOver[size] = !bySize[size].back().signOnsPerSecond.value;
        }
        std::fprintf(stderr, "%s run %u/%u: auditorium of %s\n", col.name.c_str(), run, runs,
                     thousands(s.auditorium).c_str());
        halls.push_back(measureAuditorium(s, run));
        std::fprintf(stderr, "%s run %u/%u: a day of %s members over %u hours\n", col.name.c_str(), run, runs,
                     thousands(s.dayMembers).c_str(), s.dayHours);
        days.push_back(measureDay(s, run));
    }
    // Takes one field out of each run of a size and gives its median. A size that failed in run 2
    // and was skipped in run 3 has two entries, and the failed one decides.
    auto pick = [](const std::vector<SizeRun>& v, Figure SizeRun::*field) {
        std::vector<Figure> f;
        for (const SizeRun& r : v)
            f.push_back(r.*field);
        return median(f);
    };
    for (size_t size : sizes) {
        const std::string n = thousands(size);
        const std::vector<SizeRun>& v = bySize[size];
        col.cells["signons " + n] = format(pick(v, &SizeRun::signOnsPerSecond), "%.0f /s");
        col.cells["linecpu " + n] = format(pick(v, &SizeRun::lineCpuMicroseconds), "%.0f us");
        col.cells["linewall " + n] = format(pick(v, &SizeRun::lineWallMilliseconds), "%.2f ms");
        // Memory is kept in bytes a member and scaled to units of 1024 bytes only for printing.
        col.cells["rss " + n] = format(pick(v, &SizeRun::rssPerMember), "%.1f KB", 1.0 / 1024);
        col.cells["pss " + n] = format(pick(v, &SizeRun::pssPerMember), "%.1f KB", 1.0 / 1024);
        // Filled only if the idle size is among the sizes measured; otherwise the row shows "-".
        if (size == s.idleMembers)
            col.cells["idle"] = format(pick(v, &SizeRun::idlePercent), "%.2f %% of a core");
    }
    std::vector<Figure> cpu, wall, first, last;
    for (const AuditoriumRun& h : halls) {
        cpu.push_back(h.lineCpuMicroseconds);
        wall.push_back(h.lineWallMilliseconds);
    }
    for (const DayRun& d : days) {
        first.push_back(d.firstHourRss);
        last.push_back(d.lastHourRss);
    }
    col.cells["hallcpu"] = format(median(cpu), "%.0f us");
    col.cells["hallwall"] = format(median(wall), "%.2f ms");
    // The second is the last hour of the day, whatever its number; with --day-hours 4 it is hour
    // 4.
    const Figure h1 = median(first), h24 = median(last);
    col.cells["day1"] = format(h1, "%.1f MB", 1.0 / (1024 * 1024));
    col.cells["day24"] = format(h24, "%.1f MB", 1.0 / (1024 * 1024));
    // The change between the two medians, not the median of each run's change: 100 MB to 112 MB
    // gives "+12.0 %". If either is missing there is no cell.
    if (h1.value && h24.value)
        col.cells["daychange"] = format(Figure::of((*h24.value - *h1.value) / *h1.value * 100), "%+.1f %%");
    return col;
}

} // namespace

// Reads the options, raises the open-files limit, measures the servers one after another and
// prints one table at the end. Progress goes to standard error, so standard output holds only the
// report. A measure that failed shows in its cell and does not change the exit status.
int main(int argc, char** argv)
{
    BenchSettings s;
    std::vector<std::vector<std::string>> servers;
    std::vector<size_t> sizes{1000, 10000, 50000};
    unsigned runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so the loop does not take it for an option. It ends the program
        // when the option is the last word.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zxserverbench: %s needs a value\n%s", arg.c_str(), kUsage);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--server") {
            servers.push_back(words(value()));
        } else if (arg == "--runs") {
            runs = unsigned(std::stoul(value()));
        } else if (arg == "--sizes") {
            sizes = numbers(value());
        } else if (arg == "--room") {
            // Members are divided by the room size to find their room, so it may not be 0.
            s.roomSize = std::max<size_t>(1, std::stoul(value()));
        } else if (arg == "--auditorium") {
            // At most half of the auditorium are hosts; 2 is the smallest crowd that leaves one to
            // speak.
            s.auditorium = std::max<size_t>(2, std::stoul(value()));
        } else if (arg == "--idle-members") {
            s.idleMembers = std::stoul(value());
        } else if (arg == "--idle-seconds") {
            s.idleSeconds = std::stod(value());
        } else if (arg == "--day-members") {
            s.dayMembers = std::stoul(value());
        } else if (arg == "--day-hours") {
            // Without a single hour neither memory figure of the day would be read.
            s.dayHours = std::max(1u, unsigned(std::stoul(value())));
        } else if (arg == "--hour-seconds") {
            s.hourSeconds = std::stod(value());
        } else if (arg == "--join-seconds") {
            s.joinSeconds = std::stod(value());
        } else if (arg == "--lines") {
            // The cost of a line is an average over those said, so there must be one.
            s.minLines = std::max(1u, unsigned(std::stoul(value())));
        } else if (arg == "--line-seconds") {
            s.minLineSeconds = std::stod(value());
        } else if (arg == "--per-source") {
            s.crowd.membersPerSource = std::max(1u, unsigned(std::stoul(value())));
        } else if (arg == "--window") {
            s.crowd.window = std::max(1u, unsigned(std::stoul(value())));
        } else if (arg == "--quick") {
            sizes = {100, 1000};
            s.auditorium = 200;
            s.idleMembers = 1000;
            s.idleSeconds = 3;
            s.dayMembers = 200;
            s.dayHours = 4;
            s.minLines = 50;
            s.minLineSeconds = 0.5;
            runs = 1;
        } else {
            std::fprintf(stderr, "zxserverbench: unknown option \"%s\"\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (servers.empty())
        servers.push_back(words(ZX_TESTSERVER));
    // The later steps rely on this: the largest size is read from the list, which must not be
    // empty, and figures are divided by the number of members.
    if (runs == 0 || sizes.empty() || std::find(sizes.begin(), sizes.end(), size_t(0)) != sizes.end()) {
        std::fprintf(stderr, "zxserverbench: --runs and every size must be at least 1\n");
        return 2;
    }

    // Every member is a connection here and one at the server, which inherits the limit.
    const size_t largest = std::max(
        {*std::max_element(sizes.begin(), sizes.end()), s.auditorium, s.dayMembers + s.dayMembers / 5});
    // Has to come before any server starts, because a child takes over the limit in force at that
    // moment. For a largest crowd of 50,000 it asks for 51,000, and the warning below comes under
    // 50,064. The day counts with a fifth more than its crowd, which leaves room for members who
    // come and go: 2000 count as 2400.
    s.openFiles = raiseOpenFilesLimit(largest + 1000);
    if (s.openFiles < largest + kSpareFiles)
        std::fprintf(stderr,
                     "zxserverbench: open files are limited to %llu here: larger crowds are not tried\n",
                     static_cast<unsigned long long>(s.openFiles));

    // mkdtemp writes the chosen name over the X's, so this must be an array of its own and not a
    // pointer to a literal.
    char dir[] = "/tmp/zxserverbench-XXXXXX";
    if (!::mkdtemp(dir)) {
        std::perror("zxserverbench: mkdtemp");
        return 1;
    }
    s.workDir = dir;
    // Taken before the first server starts and set beside the load at the end, so a reader can
    // tell whether the machine was busy with other work.
    const std::string loadBefore = loadNow();
    const std::time_t started = std::time(nullptr);
    std::vector<Column> columns;
    for (const auto& server : servers) {
        s.server = server;
        columns.push_back(measureServer(s, sizes, runs));
    }

    // Fixes the order of the table. The keys must match those that measureServer fills in,
    // including the commas in the sizes: "rss 10,000".
    std::vector<std::pair<std::string, std::string>> rows; // key, label
    for (size_t size : sizes)
        rows.emplace_back("signons " + thousands(size),
                          "sign-ons per second, " + thousands(size) + " members");
    for (size_t size : sizes) {
        rows.emplace_back("linecpu " + thousands(size), "chat line, " + thousands(size) +
                                                            " members in rooms of " +
                                                            std::to_string(s.roomSize) + ": server CPU");
        // The two leading blanks mark a row that continues the one above it.
        rows.emplace_back("linewall " + thousands(size), "  wall time until the room has it (median)");
    }
    rows.emplace_back("hallcpu", "chat line, auditorium of " + thousands(s.auditorium) + ": server CPU");
    rows.emplace_back("hallwall", "  wall time until everyone has it (median)");
    for (size_t size : sizes) {
        rows.emplace_back("rss " + thousands(size), "server RSS per connected member, " + thousands(size));
        rows.emplace_back("pss " + thousands(size), "server PSS per connected member, " + thousands(size));
    }
    rows.emplace_back("idle", "server idle CPU with " + thousands(s.idleMembers) + " connections");
    rows.emplace_back("day1",
                      "compressed day of " + thousands(s.dayMembers) + " members: server RSS, hour 1");
    rows.emplace_back("day24", "  server RSS, hour " + std::to_string(s.dayHours));
    rows.emplace_back("daychange", "  change from hour 1");

    char when[64];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M UTC", std::gmtime(&started));
    std::printf("zxserverbench, %s, %ld cores, load %s before and %s after; median of %u runs\n", when,
                ::sysconf(_SC_NPROCESSORS_ONLN), loadBefore.c_str(), loadNow().c_str(), runs);
    for (size_t c = 0; c < columns.size(); ++c) {
        std::string command;
        // Columns were added in the order of the servers, so the same index fits both. The words
        // are shown with their placeholders, as given.
        for (const std::string& w : servers[c])
            command += (command.empty() ? "" : " ") + w;
        std::printf("column %zu: %s\n", c + 1, command.c_str());
    }
    // The table is Markdown: a heading, a line of dashes with one cell for each column, then the
    // rows.
    std::printf("\n| measure |");
    for (const Column& col : columns)
        std::printf(" %s |", col.name.c_str());
    std::printf("\n|---|");
    for (size_t c = 0; c < columns.size(); ++c)
        std::printf("---|");
    std::printf("\n");
    for (const auto& [key, label] : rows) {
        std::printf("| %s |", label.c_str());
        for (const Column& col : columns) {
            // A cell may be missing, as the day's change is when either of its hours failed.
            auto it = col.cells.find(key);
            std::printf(" %s |", it == col.cells.end() ? "-" : it->second.c_str());
        }
        std::printf("\n");
    }
    // The directory is left in place, since failure texts name the logs in it.
    std::printf("\n(server logs in %s)\n", dir);
    return 0;
}
