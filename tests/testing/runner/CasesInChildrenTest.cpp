// The test programs' runner: each case of a suite in a child of its own, the suite's status from
// the cases' endings, a case that hangs killed alone, and every case starting fresh.

#include "testing/support/Deadline.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct SampleRun
{
    int status = -1;
    std::string output;
};

// The sample program with the arguments (fixed texts of this file), its output and exit status;
// with an environment variable set for it ("NAME=value") where one is given.
SampleRun RunSample(const std::string& args, const std::string& variable = {})
{
    SampleRun run;
    const std::string command =
        (variable.empty() ? "" : "env " + variable + " ") + std::string(ZX_RUNNER_SAMPLE) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool LeakChecked()
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
    return true;
#endif
    return false;
}

// "Mixed.Hangs timed out after N s and was killed" for a case limit of one second stretched by
// the factor.
std::string HangLine(double factor)
{
    const auto limit = win::test::ScaledBy(std::chrono::seconds(1), factor);
    return "Mixed.Hangs timed out after " + std::to_string((limit.count() + 999) / 1000) + " s and was killed";
}

TEST(CasesInChildrenTest, EachCaseEndsAloneAndAnyFailureFailsTheSuite)
{
    const SampleRun run = RunSample("--zx_cases_in_children=Mixed --zx_case_timeout=1");
    EXPECT_EQ(run.status, 1) << run.output;
    for (const std::string& line : {std::string("Mixed.Passes passed in"), std::string("Mixed.Fails failed in"),
                                    std::string("Mixed.Crashes was killed by signal 6"),
                                    HangLine(win::test::DeadlineFactor()),
                                    std::string("Mixed.PassesAfterTheOthers passed in"),
                                    std::string("5 cases, each in a child: 2 passed, 0 skipped, 3 failed")})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

// A case's limit stretches by the environment's deadline factor (times the build's); one that
// cannot be read is said and left out.
TEST(CasesInChildrenTest, CaseLimitStretchesByTheDeadlineFactor)
{
    struct Case
    {
        const char* factor;
        double environment;
        const char* said;
    };
    const Case cases[] = {
        {"2.5", 2.5, nullptr},
        {"fast", 1, "ZX_TEST_DEADLINE_FACTOR=\"fast\" is no number from 1 to 100; the factor is 1"},
    };
    for (const Case& c : cases) {
        const SampleRun run = RunSample(std::string("--zx_cases_in_children=Mixed --zx_case_timeout=1"),
                                        std::string("ZX_TEST_DEADLINE_FACTOR=") + c.factor);
        const std::string line = HangLine(c.environment * ZX_TEST_BUILD_DEADLINE_FACTOR);
        EXPECT_NE(run.output.find(line), std::string::npos) << c.factor << ": " << line << "\n" << run.output;
        if (c.said) {
            EXPECT_NE(run.output.find(c.said), std::string::npos) << c.factor << "\n" << run.output;
        }
    }
}

TEST(CasesInChildrenTest, SuiteStatusFollowsItsCases)
{
    struct Case
    {
        const char* args;
        int status;
        const char* line;
    };
    const Case cases[] = {
        {"--zx_cases_in_children=AllSkip", 77, "2 cases, each in a child: 0 passed, 2 skipped, 0 failed"},
        {"--zx_cases_in_children=SomeSkip", 0, "2 cases, each in a child: 1 passed, 1 skipped, 0 failed"},
        {"--zx_cases_in_children=NoSuchSuite", 1, "No enabled case in a test suite named \"NoSuchSuite\""},
        {"--zx_cases_in_children=Mixed --zx_case_timeout=0", 2, "usage:"},
        {"--zx_no_such_option", 2, "usage:"},
    };
    for (const Case& c : cases) {
        const SampleRun run = RunSample(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST(CasesInChildrenTest, EveryCaseStartsFromTheFreshProgram)
{
    const SampleRun children = RunSample("--zx_cases_in_children=FreshState");
    EXPECT_EQ(children.status, 0) << children.output;
    // GoogleTest's own run, one process for both, is still there without the option.
    const SampleRun together = RunSample("--gtest_filter=FreshState.*");
    EXPECT_EQ(together.status, 1) << together.output;
}

// A case that dies leaves no program it started behind: a display server left running kept the
// suite's output open, and CTest waited for it until the suite's own time-out.
TEST(CasesInChildrenTest, WhatACaseStartedEndsWithIt)
{
    char dir[] = "/tmp/zx-runner-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string pidFile = std::string(dir) + "/pid";
    const SampleRun run = RunSample("--zx_cases_in_children=LeftBehind", "ZX_SAMPLE_PID_FILE=" + pidFile);
    EXPECT_NE(run.output.find("LeftBehind.CrashesWithAProgramRunning was killed by signal 6"), std::string::npos)
        << run.output;

    std::ifstream in(pidFile);
    pid_t left = 0;
    ASSERT_TRUE(in >> left) << run.output;
    // Gone, or a zombie that no one has reaped yet.
    const auto ended = [left] {
        std::ifstream stat("/proc/" + std::to_string(left) + "/stat");
        std::string pid, name, state;
        return !(stat >> pid >> name >> state) || state == "Z";
    };
    bool gone = false;
    for (int i = 0; i < 50 && !(gone = ended()); ++i)
        ::usleep(100 * 1000);
    EXPECT_TRUE(gone) << "process " << left << " outlived its case";
    if (!gone)
        ::kill(left, SIGKILL);
    std::remove(pidFile.c_str());
    ::rmdir(dir);
}

TEST(CasesInChildrenTest, TheLeakCheckRunsAtTheEndOfEachCase)
{
    const SampleRun run = RunSample("--zx_cases_in_children=LeakCheck");
    if (!LeakChecked()) {
        EXPECT_EQ(run.status, 0) << run.output;
        return;
    }
    EXPECT_EQ(run.status, 1) << run.output;
    // The leak report ends the child with the sanitizer's exit status, or aborts it when the
    // options say so.
    EXPECT_NE(run.output.find("1 cases, each in a child: 0 passed, 0 skipped, 1 failed"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("LeakSanitizer: detected memory leaks"), std::string::npos) << run.output;
}

} // namespace
