// A test program for the runner's own test: suites whose cases pass, fail, crash, hang, skip
// themselves, leak or depend on starting fresh. CTest never runs it itself.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

int g_casesSeen = 0;

} // namespace

TEST(Mixed, Passes) { SUCCEED(); }
TEST(Mixed, Fails) { ADD_FAILURE() << "this case fails"; }
TEST(Mixed, Crashes) { std::abort(); }
TEST(Mixed, Hangs)
{
    for (;;)
        ::pause();
}
TEST(Mixed, PassesAfterTheOthers) { SUCCEED(); }

TEST(AllSkip, First) { GTEST_SKIP() << "no tool"; }
TEST(AllSkip, Second) { GTEST_SKIP() << "no tool"; }

TEST(SomeSkip, Passes) { SUCCEED(); }
TEST(SomeSkip, Skips) { GTEST_SKIP() << "no tool"; }

// Each case sees the program as it started: in one process the second would fail.
TEST(FreshState, First) { EXPECT_EQ(g_casesSeen++, 0); }
TEST(FreshState, Second) { EXPECT_EQ(g_casesSeen++, 0); }

// A case that starts a program of its own (a display server, a peer) and dies before it can end
// it: the program writes its process id to the file ZX_SAMPLE_PID_FILE names and would live on.
TEST(LeftBehind, CrashesWithAProgramRunning)
{
    const char* pidFile = std::getenv("ZX_SAMPLE_PID_FILE");
    ASSERT_NE(pidFile, nullptr);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    if (::fork() == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        const std::string pid = std::to_string(::getpid());
        const int out = ::open(pidFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0 && ::write(out, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size()))
            ::close(out);
        ::close(ready[1]);
        ::sleep(120);
        ::_exit(0);
    }
    ::close(ready[1]);
    char none = 0;
    [[maybe_unused]] const ssize_t ended = ::read(ready[0], &none, 1);
    std::abort();
}

TEST(LeakCheck, Leaks)
{
    void* leaked = std::malloc(64);
    EXPECT_NE(leaked, nullptr);
    leaked = nullptr;
}
