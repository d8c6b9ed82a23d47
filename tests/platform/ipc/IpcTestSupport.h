#pragma once
// Helpers for the channel tests: a rendezvous folder of each test's own (XDG_RUNTIME_DIR set to
// a fresh folder) and the helper program started as a second program. Threads, message loops and
// top windows that hand their messages to a function are in testing/support/UiThread.h.

#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "platform/ipc/Ipc.h"
#include "platform/user/core/WinUser.h"
#include "testing/support/Deadline.h"
#include "testing/support/ProgramsFixture.h"
#include "testing/support/UiThread.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace win::test {

// ---- folders

inline std::string MakeTempFolder(const char* stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + ".XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

// Each test meets its programs in a rendezvous folder of its own.
class RendezvousFixture : public ProgramsFixture
{
protected:
    RendezvousFixture() : ProgramsFixture("zxipc") {}

    void TearDown() override
    {
        ProgramsFixture::TearDown();
        clock::UseReal();
    }

    std::string folder() const { return runtime() + "/vezivazod"; }

    struct Peer
    {
        HANDLE process = nullptr;
        DWORD pid = 0;
        int readFd = -1;   // the helper's report pipe
        std::string ready; // the first line it wrote
    };

    // Starts the helper program; waits (up to 20 s of real time, as every wait here stretched by
    // the deadline factor) for its first report line.
    Peer startPeer(std::vector<std::string> args, bool waitReady = true)
    {
        Peer peer;
        int fds[2];
        if (::pipe(fds) != 0)
            return peer;
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> argv{ZX_IPC_TEST_PEER, std::to_string(fds[1])};
        argv.insert(argv.end(), args.begin(), args.end());
        peer.process = keepProgram(SpawnProcess(argv, {}, &peer.pid));
        ::close(fds[1]);
        peer.readFd = fds[0];
        m_readFds.push_back(fds[0]);
        if (waitReady)
            peer.ready = readLine(peer);
        return peer;
    }

    // The helper's next report line ("" when it ended or said nothing within 20 s).
    static std::string readLine(const Peer& peer, int timeoutMs = 20000)
    {
        std::string line;
        for (;;) {
            pollfd p{peer.readFd, POLLIN, 0};
            if (::poll(&p, 1, ScaledMs(timeoutMs)) <= 0)
                return line;
            char c;
            if (::read(peer.readFd, &c, 1) != 1 || c == '\n')
                return line;
            line.push_back(c);
        }
    }

    // Waits for the helper to end (real time) and gives its exit code.
    static DWORD exitCodeOf(const Peer& peer)
    {
        if (WaitForSingleObject(peer.process, ScaledMs(20000)) != WAIT_OBJECT_0)
            return STILL_ACTIVE;
        DWORD code = 0;
        GetExitCodeProcess(peer.process, &code);
        return code;
    }

    ~RendezvousFixture() override
    {
        for (int fd : m_readFds)
            ::close(fd);
    }

private:
    std::vector<int> m_readFds;
};

inline bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

} // namespace win::test
