// A test program for the runner's own test: suites whose cases pass, fail, crash, hang, skip
// themselves, leak or depend on starting fresh. CTest never runs it itself.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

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

TEST(LeakCheck, Leaks)
{
    void* leaked = std::malloc(64);
    EXPECT_NE(leaked, nullptr);
    leaked = nullptr;
}
