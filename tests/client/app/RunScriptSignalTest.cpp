// scripts/run ended by a signal, as a service manager, a closed terminal or Ctrl-C ends it: every
// program the run started is gone within 10 s, and each kivrooms (with --second, both) ended as on
// its Exit, none of them by a signal. The script runs headless from a copy of the scripts whose
// setup and build steps do nothing, over the programs of this build.

#include "testing/support/ArgVector.h"
#include "testing/support/PollUntil.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The processes whose environment holds the mark (every process the run started inherits it).
std::vector<pid_t> Marked(const std::string& mark)
{
    std::vector<pid_t> found;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string environment = win::test::ReadWholeFile(entry.path().string() + "/environ");
        if (environment.find(mark + '\0') != std::string::npos)
            found.push_back(pid_t(std::stoi(name)));
    }
    return found;
}

std::string Commands(const std::vector<pid_t>& pids)
{
    std::string out;
    for (pid_t pid : pids) {
        std::string line = win::test::ReadWholeFile("/proc/" + std::to_string(pid) + "/cmdline");
        for (char& c : line)
            if (c == '\0')
                c = ' ';
        out += std::to_string(pid) + ": " + line.substr(0, 120) + "\n";
    }
    return out;
}

// The run's scripts in a tree of the test's own: the programs of this build in its build/main/bin,
// the fixtures the run plays, and setup and build steps that do nothing.
void MakeRunTree(const win::test::TempFolder& tree)
{
    const fs::path source = ZX_SOURCE_DIR;
    fs::create_directories(tree.path("scripts"));
    for (const char* script : {"run", "room.sh", "kesto.sh"})
        fs::copy_file(source / "scripts" / script, tree.path(std::string("scripts/") + script));
    tree.write("scripts/setup", "true\n");
    tree.write("scripts/build", "true\n");
    fs::create_directories(tree.path("build/main"));
    fs::create_directory_symlink(fs::path(ZX_KIVROOMS).parent_path(), tree.path("build/main/bin"));
    fs::create_directories(tree.path("tests/platform/media"));
    fs::create_directory_symlink(source / "tests/platform/media/fixtures", tree.path("tests/platform/media/fixtures"));
}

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
    ASSERT_NO_THROW(MakeRunTree(tree));
    const std::string mark = "ZX_RUN_MARK=" + tree.path();

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "ZX_HOME" && name != "ZX_TRACE" &&
            name != "XDG_RUNTIME_DIR")
            env.push_back(entry);
    }
    env.insert(env.end(), {"ZX_HEADLESS=1", "XDG_RUNTIME_DIR=" + runtime.path(), mark});
    std::vector<std::string> args{tree.path("scripts/run")};
    if (GetParam().second)
        args.push_back("--second");
    win::test::ArgVector argv("/bin/bash", args);
    win::test::ArgVector envp(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = tree.path("run.out");
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t script = -1;
    const int spawned = posix_spawn(&script, "/bin/bash", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0);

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
