// A host that loads the clip library at run time and ends without unloading it leaves the library
// to the process's end: the player must then end once, whatever ends first.

#include "platform/base/Kernel.h"
#include "testing/support/Deadline.h"
#include "tests/platform/media/MediaTestKit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct HostEnd
{
    win::DWORD code = 99;
    std::string said; // its standard error: a sanitizer's report, say
};

HostEnd RunHost(const std::vector<std::string>& argv, const std::vector<std::string>& environment)
{
    HostEnd end;
    int errors[2];
    if (::pipe2(errors, O_CLOEXEC) != 0)
        return end;
    win::HANDLE host = win::SpawnProcessWithDescriptors(argv, {{errors[1], 2}}, nullptr, false, &environment);
    ::close(errors[1]);
    pollfd wait{errors[0], POLLIN, 0};
    while (host && ::poll(&wait, 1, win::test::ScaledMs(30000)) == 1) {
        char chunk[4096];
        const ssize_t n = ::read(errors[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        end.said.append(chunk, size_t(n));
    }
    ::close(errors[0]);
    if (!host)
        return end;
    if (win::WaitForSingleObject(host, win::test::ScaledMs(30000)) == win::WAIT_OBJECT_0)
        win::GetExitCodeProcess(host, &end.code);
    else
        win::TerminateProcess(host, 98);
    win::CloseHandle(host);
    return end;
}

// The end races the decoder thread, so one run proves little: each way is run several times.
TEST(Tulamp3ExitTest, AHostThatLeavesTheLibraryLoadedEndsCleanly)
{
    std::vector<std::string> environment;
    for (char** e = environ; e && *e; ++e)
        environment.emplace_back(*e);
    constexpr int kRuns = 12;
    for (const bool playing : {false, true}) {
        std::vector<std::string> argv{ZX_TULAMP3_EXIT_HOST, ZX_TULAMP3_PATH};
        if (playing)
            argv.push_back(mediatest::FixturePath("tone.mp3"));
        for (int run = 0; run < kRuns; ++run) {
            const HostEnd end = RunHost(argv, environment);
            ASSERT_EQ(end.code, 0u) << (playing ? "playing" : "initialised") << ", run " << run << ":\n"
                                    << end.said;
            ASSERT_EQ(end.said, "") << (playing ? "playing" : "initialised") << ", run " << run;
        }
    }
}

} // namespace
