// The URL opener: which addresses it hands to the desktop's handler, and how (argv of a spawned
// process, never a shell), through the recording spawn hook and once through the real spawn with
// a stand-in handler.

#include "platform/shell/Shell.h"

#include "platform/base/Kernel.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/Deadline.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using win::UrlOpenResult;

// An address that a shell would split, expand and run commands from.
const std::string kShellBait = "http://example.test/a b;c&d|e>f<g 'q' \"dq\" $(id) `id` ${HOME} *?~#!\\";

// Records every program the opener would start; answers with `answer`.
class RecordingSpawn
{
public:
    explicit RecordingSpawn(win::DWORD answer = win::ERROR_SUCCESS)
    {
        win::SetShellSpawnHook([this, answer](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return answer;
        });
    }
    ~RecordingSpawn() { win::SetShellSpawnHook(nullptr); }
    RecordingSpawn(const RecordingSpawn&) = delete;
    RecordingSpawn& operator=(const RecordingSpawn&) = delete;

    std::vector<std::vector<std::string>> calls;
};

TEST(UrlOpenerTest, OnlyAllowedSchemesReachTheHandlerAsOneArgument)
{
    struct Case
    {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"http://example.test/", true},
        {"HTTPS://EXAMPLE.TEST/x", true},
        {"mailto:someone@example.test", true},
        {"MailTo:someone@example.test", true},
        {kShellBait, true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"zx:///?place=x", false},
        {"ftp://example.test/", false},
        {"https", false},
        {"", false},
        {" http://example.test/", false},
        {"-http://example.test/", false},
        {"http-x://example.test/", false},
        {"http://example.test/\nsecond line", false},
        {"http://example.test/\x7f", false},
    };
    for (const auto& c : cases) {
        RecordingSpawn spawn;
        UrlOpenResult result = win::ShellOpenUrl(c.url);
        EXPECT_EQ(result, c.opened ? UrlOpenResult::Opened : UrlOpenResult::Refused) << c.url;
        if (c.opened)
            EXPECT_EQ(spawn.calls, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}})) << c.url;
        else
            EXPECT_TRUE(spawn.calls.empty()) << "nothing starts for " << c.url;
    }
}

TEST(UrlOpenerTest, SchemeIsTheWellFormedTextBeforeTheFirstColon)
{
    EXPECT_EQ(win::UrlScheme("svn+ssh://host/x"), "svn+ssh");
    EXPECT_EQ(win::UrlScheme("mailto:a@b:c"), "mailto");
    EXPECT_EQ(win::UrlScheme("1http://x"), "");
    EXPECT_EQ(win::UrlScheme("ht tp://x"), "");
    EXPECT_EQ(win::UrlScheme("no colon"), "");
}

TEST(UrlOpenerTest, SpawnFailureIsReportedWithItsError)
{
    RecordingSpawn spawn(win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::ShellOpenUrl("http://example.test/"), UrlOpenResult::Failed);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(spawn.calls.size(), 1u);
}

// PATH names only the folder for as long as the object lives.
class PathOnly
{
public:
    explicit PathOnly(const std::string& folder)
    {
        if (const char* old = ::getenv("PATH"))
            m_old = old;
        ::setenv("PATH", folder.c_str(), 1);
    }
    ~PathOnly()
    {
        if (m_old)
            ::setenv("PATH", m_old->c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    PathOnly(const PathOnly&) = delete;
    PathOnly& operator=(const PathOnly&) = delete;

private:
    std::optional<std::string> m_old;
};

// Reads from the pipe until the text ends with the marker line or the bound of real time passes
// (the bound only ends a failing test; nothing waits for it when the handler runs).
std::string readUntilMarker(int fd, const std::string& marker, int boundMs)
{
    std::string got;
    while (got.size() < marker.size() ||
           got.compare(got.size() - marker.size(), marker.size(), marker) != 0) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, win::test::ScaledMs(boundMs)) <= 0)
            break;
        char buf[512];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        got.append(buf, size_t(n));
    }
    return got;
}

TEST(UrlOpenerTest, RealSpawnStartsTheHandlerFoundInPathWithTheAddressAsItsOneArgument)
{
    win::test::TempFolder folder("zxshell");
    ASSERT_FALSE(folder.path().empty());
    const std::string fifo = folder.path("argv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The stand-in handler writes its argument count and each argument between angle brackets.
    const std::string handler = folder.write(
        "bin/xdg-open",
        "#!/bin/sh\n{ echo \"$#\"; for a; do printf '<%s>\\n' \"$a\"; done; echo end; } > '" + fifo + "'\n");
    ASSERT_EQ(::chmod(handler.c_str(), 0755), 0);
    // Read and write, so that opening does not wait for the handler and the pipe never reads
    // as ended while the test holds it.
    int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);

    // Each shell command in the address would leave a file behind.
    const std::string canary = folder.path("ran");
    const std::string url =
        kShellBait + ";touch " + canary + " $(touch " + canary + ") `touch " + canary + "`";
    {
        PathOnly path(folder.path("bin"));
        EXPECT_EQ(win::ShellOpenUrl(url), UrlOpenResult::Opened);
    }
    EXPECT_EQ(readUntilMarker(fd, "end\n", 10000), "1\n<" + url + ">\nend\n");
    ::close(fd);
    EXPECT_FALSE(std::filesystem::exists(canary)) << "no shell ran the address";
}

TEST(UrlOpenerTest, MissingHandlerFailsWithFileNotFound)
{
    win::test::TempFolder folder("zxshell");
    PathOnly path(folder.path());
    EXPECT_EQ(win::ShellOpenUrl("https://example.test/"), UrlOpenResult::Failed);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
}

// A handler that fails (here the stand-in ends with code 3, as xdg-open does when it finds no
// program) is told to the opening thread, with its code, as a task among the thread's messages.
TEST(UrlOpenerTest, AHandlerThatFailsIsToldToTheOpeningThreadWithItsCode)
{
    win::test::TempFolder folder("zxshell");
    const std::string handler = folder.write("bin/xdg-open", "#!/bin/sh\nexit 3\n");
    ASSERT_EQ(::chmod(handler.c_str(), 0755), 0);
    PathOnly path(folder.path("bin"));
    std::optional<win::DWORD> told;
    ASSERT_EQ(win::ShellOpenUrlReporting("http://example.test/", [&](win::DWORD code) { told = code; }),
              UrlOpenResult::Opened);
    const auto deadline = win::test::DeadlineAfter(std::chrono::seconds(20));
    while (!told && std::chrono::steady_clock::now() < deadline) {
        win::MSG msg;
        while (win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE))
            win::DispatchMessage(&msg);
        ::usleep(10000);
    }
    EXPECT_EQ(told, std::optional<win::DWORD>(3));
}

} // namespace
