// kesto's objects from start to signed on against the in-process test server, headless, with a
// list of 500 and 5,000 persons beside the same start with an empty list in the same run (the
// ratio is the list's cost): made, started, signed on from the saved settings and secret, the full
// state sent and the service's answer handled, then ended. Beside them, the resident memory of an
// idle kesto program holding the empty and the 5,000-person list, measured on the real program.
#include "bench/MessagePump.h"
#include "buddylist/frame/CMainFrame.h"
#include "buddylist/program/KestoProgram.h"
#include "platform/base/Kernel.h"
#include "platform/profile/Profile.h"
#include "testing/server/place/BuddyListServer.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr const char* kAddress = "127.0.0.5";
constexpr const char* kMember = "runner@buddy";

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    ::chmod(path.c_str(), 0600);
}

// A home as the run seeds it, the list holding persons persons, and the server running.
class SeededHome
{
public:
    SeededHome()
    {
        char pattern[] = "/tmp/kestobench-XXXXXX";
        m_path = ::mkdtemp(pattern);
        std::filesystem::create_directories(m_path + "/kesto");
        std::filesystem::create_directories(m_path + "/runtime");
        ::chmod((m_path + "/runtime").c_str(), 0700);
        ::setenv("ZX_HOME", m_path.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (m_path + "/runtime").c_str(), 1);
        ::setenv("ZX_HEADLESS", "1", 1);
        zxtest::StartBuddyListServer(server, places, kAddress);
        WriteFile(m_path + "/TMBLDEBUG.INI", "[Debug]\nZXS_PORT_NUM=" + std::to_string(server->port()) + "\n");
        win::secrets::Set(std::string("kesto/") + kMember + "/Password", "bench-pw");
    }
    ~SeededHome()
    {
        places.reset();
        server->stop();
        std::filesystem::remove_all(m_path);
    }

    // The settings and the list, written afresh: what a start reads.
    void Seed(int persons) const
    {
        WriteFile(m_path + "/kesto/kesto.ini",
                  std::string("[SignOn]\nLastName=") + kMember + "\nCommunity=" + kAddress +
                      "\n[Settings]\nShowSignOn=0\n[Users]\n" + kMember + "=runner.dat\n[Persons]\n" + kMember +
                      "=runner.txt\n");
        WriteFile(m_path + "/kesto/runner.txt", "[Settings]\nshowExitDlg=0\n");
        std::string list = "0\n[List]\nG Buddies O\n";
        for (int i = 0; i < persons; ++i)
            list += "B Person" + std::to_string(i) + " person" + std::to_string(i) + "@buddy\n";
        WriteFile(m_path + "/kesto/runner.dat", list);
    }

    size_t StatesSent() const
    {
        size_t n = 0;
        for (const auto& r : places->model()->serviceRequests())
            n += r.member == kMember && r.kind == 'S';
        return n;
    }

    std::unique_ptr<zxtest::TestServer> server;
    std::unique_ptr<zxtest::PlaceServer> places;

private:
    std::string m_path;
};

SeededHome& Home()
{
    static SeededHome home;
    return home;
}

long ResidentKiB(win::DWORD pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// The resident set of the real program, idle after signing on with the list. Measured before the
// in-process starts: once a KestoProgram had ended in this process, a kesto child started here
// stayed at "Disconnected" and never signed on (cause not yet found).
void BM_IdleResidentMemory(benchmark::State& state)
{
    SeededHome& home = Home();
    home.Seed(static_cast<int>(state.range(0)));
    long kib = 0;
    for (auto _ : state) {
        const size_t before = home.StatesSent();
        win::DWORD pid = 0;
        win::HANDLE kesto = win::SpawnProcess({ZX_KESTO}, "", &pid);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (home.StatesSent() == before && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const bool signedOn = home.StatesSent() != before;
        // Idle: the answer handled and the list drawn.
        if (signedOn) {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            kib = ResidentKiB(pid);
        }
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        win::WaitForSingleObject(kesto, 30000);
        win::CloseHandle(kesto);
        if (!signedOn) {
            state.SkipWithError("kesto did not sign on within a minute");
            break;
        }
    }
    state.counters["rss_KiB"] = static_cast<double>(kib);
}
BENCHMARK(BM_IdleResidentMemory)->Arg(0)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToSignedOn(benchmark::State& state)
{
    SeededHome& home = Home();
    home.Seed(static_cast<int>(state.range(0)));
    char name[6] = "kesto";
    char* argv[2] = {name, nullptr};
    for (auto _ : state) {
        const size_t before = home.StatesSent();
        KestoProgram program(1, argv);
        program.App().SetCommandLine(1, argv);
        program.App().InitInstance();
        // Signed on: the full state reached the server, and its answer came back.
        while (!(home.StatesSent() > before && program.App().Frame()->IsServiceUp())) {
            bench::PumpAll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        state.PauseTiming();
        program.App().ExitInstance();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToSignedOn)->Arg(0)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
