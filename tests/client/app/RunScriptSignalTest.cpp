// scripts/run ended by a signal, as a service manager, a closed terminal or Ctrl-C ends it: every
// program the run started is gone within 10 s, and each kivrooms (with --second, both) ended as on
// its Exit, none of them by a signal. The script runs headless from a copy of the scripts whose
// setup and build steps do nothing, over the programs of this build.

#include "testing/support/PollUntil.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/RunScriptTree.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

namespace {

using runscript::Commands;
using runscript::Marked;

struct EndingSignal
{
    const char* what;
    int signal;
    bool second; // scripts/run --second: a second kivrooms and kesto from a home of their own
};

class RunScriptSignalTest : public ::testing::TestWithParam<EndingSignal>
{
};

INSTANTIATE_TEST_SUITE_P(Signals, RunScriptSignalTest,
                         ::testing::Values(EndingSignal{"Term", SIGTERM, false}, EndingSignal{"Hangup", SIGHUP, false},
                                           EndingSignal{"Interrupt", SIGINT, false},
                                           EndingSignal{"TermWithSecond", SIGTERM, true}),
                         [](const ::testing::TestParamInfo<EndingSignal>& info) {
                             return std::string(info.param.what);
                         });

TEST_P(RunScriptSignalTest, EndsEveryProgramOfTheRun)
{
    win::test::TempFolder tree("runscript");
    win::test::TempFolder runtime("runscript-rt");
    ASSERT_EQ(::chmod(runtime.path().c_str(), 0700), 0);
    ASSERT_NO_THROW(runscript::MakeRunTree(tree));
    const std::string mark = "ZX_RUN_MARK=" + tree.path();

    std::vector<std::string> arguments;
    if (GetParam().second)
        arguments.push_back("--second");
    const std::string output = tree.path("run.out");
    const pid_t script = runscript::StartRun(
        tree, arguments, runscript::RunEnvironment({"ZX_HEADLESS=1", "XDG_RUNTIME_DIR=" + runtime.path(), mark}),
        output);
    ASSERT_NE(script, -1);

    std::vector<std::string> homes{tree.path("build/run-home")};
    if (GetParam().second)
        homes.push_back(tree.path("build/run-home-second"));
    const auto tracesHave = [&](const std::string& file, const std::string& text) {
        for (const std::string& home : homes)
            if (win::test::ReadWholeFile(home + "/" + file).find(text) == std::string::npos)
                return false;
        return true;
    };
    const bool up = win::test::PollUntil(
        [&] { return tracesHave("kivrooms.trace", "CPlace::connected") && tracesHave("kesto.trace", "status Connected"); },
        std::chrono::seconds(60));
    EXPECT_TRUE(up) << win::test::ReadWholeFile(output);
    const std::vector<pid_t> running = Marked(mark);

    if (up) {
        ASSERT_EQ(::kill(script, GetParam().signal), 0);
        EXPECT_TRUE(win::test::PollUntil([&] { return Marked(mark).empty(); }, std::chrono::seconds(10)))
            << "left of the run:\n"
            << Commands(Marked(mark)) << "running before the signal:\n"
            << Commands(running);
        EXPECT_TRUE(tracesHave("kivrooms.trace", "shutdown:")) << "kivrooms ended as on its Exit";
        // bash reports a child it reaps that a signal ended ("line 47: 1234 Segmentation fault ...").
        const std::string said = win::test::ReadWholeFile(output);
        std::smatch ended;
        EXPECT_FALSE(std::regex_search(said, ended, std::regex(R"(line [0-9]+: +[0-9]+ [^\n]*)")))
            << "a program of the run ended by a signal: " << ended.str();
    }
    // Whatever is left ends with the test.
    for (pid_t pid : Marked(mark))
        ::kill(pid, SIGKILL);
    ::waitpid(script, nullptr, 0);
}

} // namespace
