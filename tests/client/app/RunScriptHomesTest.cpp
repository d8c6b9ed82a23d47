// scripts/run keeps a run to its own home: two runs on one account at once (from two clones, each
// its own tree here) each bring their own kivrooms and kesto into their own place, neither
// handing a start over to the other's programs; and the page server of a run home listens on the
// same port run after run, so that a place saved as a favourite in one run is found in the next.
// The scripts run headless from copies whose setup and build steps do nothing, over the programs
// of this build, each with a mark in its environment by which the test ends what is left.

#include "testing/support/PollUntil.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/RunScriptTree.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using runscript::Commands;
using runscript::Marked;

// One scripts/run from a tree of its own, headless, with the account's rendezvous folder; ended
// with the test whatever happened.
class ScriptRun
{
public:
    ScriptRun(const win::test::TempFolder& tree, const std::string& runtime, const std::string& output)
        : m_tree(tree), m_mark("ZX_RUN_MARK=" + tree.path()), m_output(output)
    {
        m_script = runscript::StartRun(
            tree, {}, runscript::RunEnvironment({"ZX_HEADLESS=1", "XDG_RUNTIME_DIR=" + runtime, m_mark}), output);
    }
    ~ScriptRun()
    {
        Stop();
        for (pid_t pid : Marked(m_mark))
            ::kill(pid, SIGKILL);
    }
    bool Started() const { return m_script != -1; }
    // What the run's file in its home holds.
    std::string HomeFile(const std::string& name) const
    {
        return win::test::ReadWholeFile(m_tree.path("build/run-home/" + name));
    }
    std::string Said() const { return win::test::ReadWholeFile(m_output); }
    // The script's end as Ctrl-C makes it; true once every program of the run is gone.
    bool Stop()
    {
        if (m_script == -1)
            return true;
        ::kill(m_script, SIGINT);
        ::waitpid(m_script, nullptr, 0);
        m_script = -1;
        return win::test::PollUntil([&] { return Marked(m_mark).empty(); }, std::chrono::seconds(10));
    }
    std::string Left() const { return Commands(Marked(m_mark)); }

private:
    const win::test::TempFolder& m_tree;
    std::string m_mark;
    std::string m_output;
    pid_t m_script = -1;
};

bool Up(const ScriptRun& run)
{
    return run.HomeFile("kivrooms.trace").find("CPlace::connected") != std::string::npos &&
           run.HomeFile("kesto.trace").find("status Connected") != std::string::npos;
}

// The page server's port as its first line gives it; nothing before that line.
std::optional<unsigned> PagesPort(const ScriptRun& run)
{
    std::smatch port;
    const std::string out = run.HomeFile("pages.out");
    if (std::regex_search(out, port, std::regex(R"(^zxpages: listening on 127\.0\.0\.2:([0-9]+)\n)")))
        return unsigned(std::stoul(port[1]));
    return std::nullopt;
}

// The answer of a plain HTTP/1.0 GET on the loopback address; empty when nothing answers.
std::string Get(const std::string& address, unsigned port, const std::string& path)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port));
    std::string answer;
    if (fd >= 0 && ::inet_pton(AF_INET, address.c_str(), &to.sin_addr) == 1 &&
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
        const std::string request = "GET " + path + " HTTP/1.0\r\nHost: " + address + "\r\n\r\n";
        if (::write(fd, request.data(), request.size()) == ssize_t(request.size())) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                answer.append(buffer, size_t(n));
        }
    }
    if (fd >= 0)
        ::close(fd);
    return answer;
}

TEST(RunScriptHomesTest, TwoRunsOnOneAccountEachBringTheirOwnProgramsIntoTheirOwnPlace)
{
    win::test::TempFolder first("runhomes-a");
    win::test::TempFolder second("runhomes-b");
    // The account's one rendezvous folder, as a desktop session gives it to every program.
    win::test::TempFolder runtime("runhomes-rt");
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    ASSERT_NO_THROW(runscript::MakeRunTree(first));
    ASSERT_NO_THROW(runscript::MakeRunTree(second));

    ScriptRun a(first, runtime.path(), first.path("run.out"));
    ASSERT_TRUE(a.Started());
    ASSERT_TRUE(win::test::PollUntil([&] { return Up(a); }, std::chrono::seconds(60))) << a.Said();
    // The second run starts while the first one's chat window and buddy list are up.
    ScriptRun b(second, runtime.path(), second.path("run.out"));
    ASSERT_TRUE(b.Started());
    const bool bothUp = win::test::PollUntil([&] { return Up(b); }, std::chrono::seconds(60));
    EXPECT_TRUE(bothUp) << "the second run's programs did not come up; it said:\n" << b.Said();
    // Each kivrooms stays in its own run, which goes on, and its runner stands in the run's own
    // lobby: the run's Mira finds the runner there and greets him.
    for (const ScriptRun* run : {&a, &b}) {
        EXPECT_TRUE(bothUp && win::test::PollUntil(
            [&] { return run->HomeFile("member-Mira.out").find("sent Runner an instant message") != std::string::npos; },
            std::chrono::seconds(60)))
            << run->HomeFile("member-Mira.out");
        EXPECT_EQ(run->HomeFile("kivrooms.trace").find("a second start handed over"), std::string::npos);
        EXPECT_EQ(run->Said().find("scripts/run: kivrooms ended"), std::string::npos) << run->Said();
    }
    EXPECT_TRUE(a.Stop()) << a.Left();
    EXPECT_TRUE(b.Stop()) << b.Left();
}

TEST(RunScriptHomesTest, ThePagesOfARunHomeKeepTheirAddressSoAFavouriteOfAnEarlierRunFindsItsPage)
{
    win::test::TempFolder tree("runhomes-port");
    win::test::TempFolder runtime("runhomes-port-rt");
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    ASSERT_NO_THROW(runscript::MakeRunTree(tree));

    std::optional<unsigned> before;
    {
        ScriptRun yesterday(tree, runtime.path(), tree.path("run-1.out"));
        ASSERT_TRUE(yesterday.Started());
        ASSERT_TRUE(win::test::PollUntil([&] { return Up(yesterday); }, std::chrono::seconds(60)))
            << yesterday.Said();
        before = PagesPort(yesterday);
        ASSERT_TRUE(before) << yesterday.HomeFile("pages.out");
        ASSERT_TRUE(yesterday.Stop()) << yesterday.Left();
    }
    // Today's run is up once today's programs say so.
    for (const char* done : {"kivrooms.trace", "kesto.trace", "pages.out"})
        std::filesystem::remove(tree.path(std::string("build/run-home/") + done));
    // The garden, saved as a favourite yesterday, is opened today.
    ScriptRun today(tree, runtime.path(), tree.path("run-2.out"));
    ASSERT_TRUE(today.Started());
    ASSERT_TRUE(win::test::PollUntil([&] { return Up(today); }, std::chrono::seconds(60))) << today.Said();
    EXPECT_EQ(PagesPort(today), before) << today.HomeFile("pages.out");
    const std::string garden = Get("127.0.0.2", *before, "/garden.htm");
    EXPECT_NE(garden.find("HTTP/1.1 200"), std::string::npos) << garden;
    EXPECT_NE(garden.find("<title>The Garden</title>"), std::string::npos) << garden;
    EXPECT_TRUE(today.Stop()) << today.Left();
}

} // namespace
