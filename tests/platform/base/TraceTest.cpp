/*
 * Checks where trace lines go: nowhere, to a callback, to a file or to stderr. trace::Write and
 * OutputDebugString feed the same sink, which belongs to the whole process and not to a test. The
 * fixture therefore clears ZX_TRACE and resets the sink before each test, and silences it
 * afterwards. Files are read back while the sink still has them in use, so lines must arrive
 * without a flush or close.
 */
#include "platform/base/Trace.h"

#include "platform/base/AtomicFile.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace win {
namespace {

class TraceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_dir.empty());
        ::unsetenv("ZX_TRACE");
        // The variable is removed before the reset; otherwise a value inherited from the shell
        // could choose the sink for the test.
        trace::ResetToEnvironment();
    }
    void TearDown() override
    {
        // The sink outlives the test body, so a callback left in place would reach into locals
        // that no longer exist.
        trace::SetNone();
        ::unsetenv("ZX_TRACE");
    }

    std::string Read(const std::string& path)
    {
        std::string text;
        EXPECT_TRUE(files::ReadFile(path, text)) << path;
        return text;
    }

    test::TempFolder m_temp{"zx-trace"};
    // Refers into m_temp and so must stay declared after it, as members are initialised in order
    // of declaration.
    const std::string& m_dir = m_temp.path();
};

TEST_F(TraceTest, OffByDefault)
{
    EXPECT_FALSE(trace::Enabled());
    ::testing::internal::CaptureStderr();
    trace::Write("nobody hears this");
    OutputDebugString("nor this");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(TraceTest, LinesGoToTheCallbackWhole)
{
    std::vector<std::string> lines;
    trace::SetCallback([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(trace::Enabled());
    trace::Write("CPlace::navigate");
    // The callback gets the line without its newline, whether or not the writer supplied one.
    trace::Write("ends with its own\n");
    OutputDebugString("from the debugger call");
    // A null string adds no line, not even an empty one.
    OutputDebugString(nullptr);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"CPlace::navigate", "ends with its own", "from the debugger call"}));

    // A sink that traces does not recurse into itself.
    lines.clear();
    trace::SetCallback([&](std::string_view line) {
        lines.emplace_back(line);
        // This line is dropped, not queued for later: only "outer" is in the list afterwards.
        trace::Write("inner");
    });
    trace::Write("outer");
    EXPECT_EQ(lines, std::vector<std::string>{"outer"});

    trace::SetNone();
    trace::Write("after");
    EXPECT_EQ(lines, std::vector<std::string>{"outer"});
}

TEST_F(TraceTest, FileIsAppendedWithMode0600)
{
    const std::string path = m_dir + "/trace.log";
    // The file starts with a line of its own, so that truncating it on opening would show in the
    // comparison below.
    ASSERT_TRUE(files::ReplaceFile(path, "old line\n", 0644));
    const std::string fresh = m_dir + "/fresh.log";
    ASSERT_TRUE(trace::SetFile(fresh));
    trace::Write("first");
    struct stat st;
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Read(fresh), "first\n"); // written through, nothing held back

    ASSERT_TRUE(trace::SetFile(path));
    trace::Write("second");
    trace::Write("third\n");
    EXPECT_EQ(Read(path), "old line\nsecond\nthird\n");

    // A file that cannot be opened leaves the sink as it was.
    EXPECT_FALSE(trace::SetFile(m_dir + "/missing/x.log"));
    trace::Write("fourth");
    EXPECT_EQ(Read(path), "old line\nsecond\nthird\nfourth\n");
}

TEST_F(TraceTest, ConcurrentWritersNeverInterleave)
{
    const std::string path = m_dir + "/threads.log";
    ASSERT_TRUE(trace::SetFile(path));
    // Must stay below ten, because the reading loop takes the thread's number from a single digit.
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // Each thread repeats a letter of its own: thread 2 writes "thread 2 " and 300 times
            // 'c'. A piece of another thread's line inside it breaks the comparison below.
            const std::string line = "thread " + std::to_string(t) + " " + std::string(300, char('a' + t));
            for (int i = 0; i < kLines; ++i)
                trace::Write(line);
        });
    }
    for (auto& thread : threads)
        thread.join();

    const std::string text = Read(path);
    size_t count = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // Stops at a last line without its newline. Going on would also never end, since npos + 1
        // wraps to 0 and the scan would start over.
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(start, end - start);
        // "thread " fills positions 0 to 6, so the digit is at 7.
        const int t = line[7] - '0';
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        EXPECT_EQ(line, "thread " + std::to_string(t) + " " + std::string(300, char('a' + t)));
        ++count;
        start = end + 1;
    }
    // 8 threads with 200 lines each make 1600: whole lines are not enough, none may be lost.
    EXPECT_EQ(count, size_t(kThreads * kLines));
}

TEST_F(TraceTest, EnvironmentIsReadAtFirstUse)
{
    ::setenv("ZX_TRACE", "stderr", 1);
    trace::ResetToEnvironment();
    ::testing::internal::CaptureStderr();
    trace::Write("to stderr");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to stderr\n");

    // Once decided, a later change of the variable does not move the sink.
    const std::string path = m_dir + "/env.log";
    ::setenv("ZX_TRACE", path.c_str(), 1);
    ::testing::internal::CaptureStderr();
    trace::Write("still stderr");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "still stderr\n");

    // The reset discards the earlier choice, so the next use reads the variable again and finds
    // the path in it.
    trace::ResetToEnvironment();
    OutputDebugString("to the file");
    EXPECT_EQ(Read(path), "to the file\n");

    // A sink set by the program wins over the variable.
    trace::ResetToEnvironment();
    // ZX_TRACE still names a file and has not been read since the reset, so Enabled must not fall
    // back to it.
    trace::SetNone();
    EXPECT_FALSE(trace::Enabled());
}

} // namespace
} // namespace win
