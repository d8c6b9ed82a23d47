/*
 * Checks the reporting and allocation failure paths by putting hooks where message boxes and a
 * refusing heap would be. Reports that return are compared directly. Those that end the process
 * run in a child process through EXPECT_EXIT, which compares the exit code and what the hook
 * printed.
 */
#include "lib/tmbl/TmblError.h"

#include "lib/tmbl/TmblAlloc.h"
#include "lib/tmbl/TmblObject.h"
#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {

class TmblErrorTest : public ::testing::Test
{
protected:
    // With virtual time the stamp in the titles is a constant that the tests can spell out.
    void SetUp() override { win::clock::UseVirtual(); }
    void TearDown() override
    {
        // A report hook may capture locals of its test by reference, so it must not stay installed
        // once that test is over.
        tmblSetReportHook(nullptr);
        tmblSetFatalBoxHook(nullptr);
        tmblSetHeapRefusalHook(nullptr);
        win::clock::UseReal();
    }
};

TEST_F(TmblErrorTest, ReportGoesToTheHookWithATimeStampedTitle)
{
    std::string title, text;
    tmblSetReportHook([&](const std::string& t, const std::string& x) {
        title = t;
        text = x;
    });
    tmblReportError("Protocol error", "module %d code %d: %s", 3, 17, "bad");
    EXPECT_EQ(title, "Protocol error (13/Dec/26,11:40:05)");
    EXPECT_EQ(text, "module 3 code 17: bad");

    tmblReportError("Long", "%s", std::string(5000, 'x'));
    // The text is cut to 2047 characters, whatever the length of the formatted result.
    EXPECT_EQ(text, std::string(2047, 'x'));
    tmblReportError(std::string(400, 't').c_str(), "x");
    EXPECT_EQ(title.size(), 255u);
}

TEST_F(TmblErrorTest, RuntimeErrorShowsItsBoxAndEndsWithCodeOne)
{
    // The hook is set inside the lambda and prints to stderr, because EXPECT_EXIT matches its
    // pattern against the stderr of the child.
    auto run = [] {
        tmblSetFatalBoxHook([](const std::string& t, const std::string& x) {
            std::fprintf(stderr, "[%s|%s]", t.c_str(), x.c_str());
        });
        // Another thread that never ends must not keep the process alive.
        std::thread([] {
            for (;;)
                std::this_thread::yield();
        }).detach();
        tmblRuntimeError(178, "TmblNdr");
    };
    EXPECT_EXIT(
        run(), ::testing::ExitedWithCode(1),
        "\\[Runtime error \\(13/Dec/26,11:40:05\\)\\|Line 178, File `TmblNdr'\\.\nProcess terminated\\.\\]");
}

TEST_F(TmblErrorTest, ExhaustedHeapEndsTheProcessThroughOutOfMemory)
{
    auto run = [] {
        tmblSetFatalBoxHook([](const std::string& t, const std::string& x) {
            std::fprintf(stderr, "[%s|%s]", t.c_str(), x.c_str());
        });
        // Only a request of exactly 777 bytes is refused. The 776 bytes before it show that an
        // installed hook alone does not end the process.
        tmblSetHeapRefusalHook([](uint32_t size) { return size == 777; });
        void* p = tmblAlloc(776);
        tmblFree(p);
        tmblAlloc(777);
    };
    EXPECT_EXIT(
        run(), ::testing::ExitedWithCode(1),
        "\\[Memory exception \\(13/Dec/26,11:40:05\\)\\|Out of virtual memory\\.\nProcess terminated\\.\\]");
}

TEST_F(TmblErrorTest, FreeOfNullAndTryAllocRefusal)
{
    // Freeing null has to return without any effect.
    tmblFree(nullptr);
    tmblSetHeapRefusalHook([](uint32_t size) { return size > 1000; });
    EXPECT_EQ(tmblTryAlloc(1001), nullptr); // refused without ending the process
    void* p = tmblTryAlloc(10);
    EXPECT_NE(p, nullptr);
    tmblFree(p);
}

} // namespace
