#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "testing/support/Deadline.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace win;

namespace {

class KernelTest : public ::testing::Test
{
protected:
    void SetUp() override { clock::UseVirtual(); }
    void TearDown() override { clock::UseReal(); }
};

// At exit the main thread's locals end before the static objects; a static object's destructor
// may still wait then (a sound device left open does): the waits work and the process ends
// cleanly.
TEST_F(KernelTest, AStaticObjectsDestructorMayStillWaitAtExit)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        clock::UseReal();
        struct WaitsAtExit
        {
            ~WaitsAtExit()
            {
                HANDLE event = CreateEvent(true, false);
                const DWORD timedOut = WaitForSingleObject(event, 20);
                SetEvent(event);
                const DWORD signalled = WaitForMultipleObjects(1, &event, FALSE, 20);
                CloseHandle(event);
                if (timedOut != WAIT_TIMEOUT || signalled != WAIT_OBJECT_0)
                    std::_Exit(3);
            }
        };
        // The thread has waited before the object is made, as the device's opener has.
        Sleep(1);
        static WaitsAtExit waits;
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(KernelTest, SuspendedThreadRunsOnlyAfterResume)
{
    std::atomic<bool> ran{false};
    DWORD id = 0;
    HANDLE t = CreateThread([&] {
        ran = true;
        return DWORD(3);
    }, CREATE_SUSPENDED, &id);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(GetThreadId(t), id);
    EXPECT_EQ(WaitForSingleObject(t, 500), WAIT_TIMEOUT);
    EXPECT_FALSE(ran);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_TRUE(IsThreadAlive(id));

    EXPECT_EQ(ResumeThread(t), 1u);
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(GetExitCodeThread(t, &code));
    EXPECT_EQ(code, 3u);
    EXPECT_FALSE(IsThreadAlive(id));
    EXPECT_EQ(ResumeThread(t), 0u);
    EXPECT_TRUE(CloseHandle(t));
    EXPECT_FALSE(GetExitCodeThread(t, &code)) << "a closed handle is stale";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(KernelTest, ExitThreadEndsWithItsCode)
{
    HANDLE t = CreateThread([] () -> DWORD {
        ExitThread(42);
    }, 0, nullptr);
    EXPECT_EQ(WaitForSingleObject(t, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(t, &code);
    EXPECT_EQ(code, 42u);
    CloseHandle(t);
}

TEST_F(KernelTest, ThreadIdsAreUniqueAndStable)
{
    DWORD mine = GetCurrentThreadId();
    EXPECT_EQ(GetCurrentThreadId(), mine);
    DWORD seen = 0;
    HANDLE t = CreateThread([&] {
        seen = GetCurrentThreadId();
        return DWORD(0);
    }, 0, nullptr);
    WaitForSingleObject(t, INFINITE);
    EXPECT_NE(seen, mine);
    EXPECT_EQ(seen, GetThreadId(t));
    CloseHandle(t);
}

TEST_F(KernelTest, AutoResetEventIsTakenByOneWait)
{
    HANDLE e = CreateEvent(FALSE, TRUE);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    SetEvent(e);
    EXPECT_EQ(WaitForSingleObject(e, 10), WAIT_OBJECT_0);
    CloseHandle(e);
}

TEST_F(KernelTest, ManualResetEventStaysUntilReset)
{
    HANDLE e = CreateEvent(TRUE, FALSE);
    SetEvent(e);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    ResetEvent(e);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    CloseHandle(e);
}

TEST_F(KernelTest, WaitForMultipleAnyAndAll)
{
    HANDLE a = CreateEvent(TRUE, FALSE);
    HANDLE b = CreateEvent(TRUE, TRUE);
    HANDLE both[] = {a, b};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 100), WAIT_TIMEOUT);
    HANDLE setter = CreateThread([a] {
        Sleep(50);
        SetEvent(a);
        return DWORD(0);
    }, 0, nullptr);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, INFINITE), WAIT_OBJECT_0);
    WaitForSingleObject(setter, INFINITE);
    for (HANDLE h : {a, b, setter})
        CloseHandle(h);
}

TEST_F(KernelTest, BadHandlesFail)
{
    HANDLE e = CreateEvent(FALSE, FALSE);
    CloseHandle(e);
    EXPECT_FALSE(SetEvent(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
    EXPECT_FALSE(CloseHandle(e));
    HANDLE again = CreateEvent(FALSE, TRUE);
    EXPECT_NE(again, e) << "a new object in the same slot gets a new handle";
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
    CloseHandle(again);
}

class ProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock::UseReal(); // a child process runs in real time
        ASSERT_FALSE(m_dir.empty());
    }
    test::TempFolder m_temp{"zx-process"};
    const std::string& m_dir = m_temp.path();

    // What the child wrote to the pipe's read end until it ended; the child is waited for.
    static std::string ReadUntilEnded(int from, HANDLE child)
    {
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = read(from, buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(n));
        close(from);
        EXPECT_EQ(WaitForSingleObject(child, INFINITE), WAIT_OBJECT_0);
        CloseHandle(child);
        return text;
    }
};

TEST_F(ProcessTest, ArgumentsReachTheProgramUnchangedInTheWorkingFolder)
{
    // Shell characters in an argument stay part of one file name: no shell is involved.
    HANDLE p = SpawnProcess({"touch", "a b;c $(x)"}, m_dir);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(WaitForSingleObject(p, INFINITE), WAIT_OBJECT_0);
    DWORD code = 99;
    EXPECT_TRUE(GetExitCodeProcess(p, &code));
    EXPECT_EQ(code, 0u);
    struct stat st;
    EXPECT_EQ(stat((m_dir + "/a b;c $(x)").c_str(), &st), 0);
    CloseHandle(p);
}

TEST_F(ProcessTest, ExitCodeAndMissingProgram)
{
    HANDLE p = SpawnProcess({"false"});
    ASSERT_NE(p, nullptr);
    WaitForSingleObject(p, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(p, &code);
    EXPECT_EQ(code, 1u);
    CloseHandle(p);
    EXPECT_EQ(SpawnProcess({"/nonexistent/program"}), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(ProcessTest, ChildHoldsExactlyTheDescriptorsItWasGiven)
{
    // The pipe goes to 1 and to 4, /dev/null to 0 and 2; an inheritable descriptor of ours, left
    // open on purpose at a number the child might otherwise see, must not arrive.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    int stray = dup(devNull); // no close-on-exec
    ASSERT_GE(stray, 0);
    // The shell lists its own descriptors through ls, so that no descriptor of the listing
    // itself shows up; "; true" keeps the shell from replacing itself with ls.
    HANDLE p = SpawnProcessWithDescriptors({"sh", "-c", "ls /proc/$$/fd; true"},
                                           {{devNull, 0}, {out[1], 1}, {devNull, 2}, {out[1], 4}});
    close(out[1]);
    close(stray);
    close(devNull);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ReadUntilEnded(out[0], p), "0\n1\n2\n4\n");
}

// Given an environment, the child has exactly it, while the program is still found on the
// parent's PATH (the child's names a folder where no "sh" lives).
TEST_F(ProcessTest, AChildGivenAnEnvironmentHasOnlyIt)
{
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    setenv("ZX_PARENT_ONLY", "1", 1);
    const std::vector<std::string> environment = {"PATH=/nonexistent", "ZX_GIVEN=a b"};
    HANDLE p = SpawnProcessWithDescriptors({"sh", "-c", "echo \"$PATH|$ZX_GIVEN|${ZX_PARENT_ONLY-unset}\""},
                                           {{devNull, 0}, {out[1], 1}, {devNull, 2}}, nullptr, false, &environment);
    unsetenv("ZX_PARENT_ONLY");
    close(out[1]);
    close(devNull);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ReadUntilEnded(out[0], p), "/nonexistent|a b|unset\n");
}

// A child leading its own group takes the group along when it ends: what it left running there is
// killed before the child is reaped, while the group's id can still name nothing else.
TEST_F(ProcessTest, AGroupLeadersEndEndsWhatItLeftInTheGroup)
{
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    HANDLE p = SpawnProcessWithDescriptors({"sh", "-c", "sleep 300 </dev/null >/dev/null 2>&1 & echo $!"},
                                           {{devNull, 0}, {out[1], 1}, {devNull, 2}}, nullptr,
                                           /*ownProcessGroup=*/true);
    close(out[1]);
    close(devNull);
    ASSERT_NE(p, nullptr);
    const pid_t left = pid_t(std::atol(ReadUntilEnded(out[0], p).c_str()));
    ASSERT_GT(left, 0);
    // Gone, or a zombie until the process that adopted it takes it.
    auto running = [left] {
        char state = 0;
        const std::string stat = "/proc/" + std::to_string(left) + "/stat";
        if (FILE* f = std::fopen(stat.c_str(), "r")) {
            const int read = std::fscanf(f, "%*d %*s %c", &state);
            std::fclose(f);
            return read == 1 && state != 'Z';
        }
        return false;
    };
    const auto until = win::test::DeadlineAfter(std::chrono::seconds(10));
    while (running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool stillRunning = running();
    if (stillRunning)
        ::kill(left, SIGKILL);
    EXPECT_FALSE(stillRunning) << "the group's sleep " << left << " outlived its leader";
}

TEST_F(ProcessTest, TerminateEndsARunningChild)
{
    HANDLE p = SpawnProcess({"sleep", "30"});
    ASSERT_NE(p, nullptr);
    DWORD code = 0;
    GetExitCodeProcess(p, &code);
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_TRUE(TerminateProcess(p, 5));
    EXPECT_EQ(WaitForSingleObject(p, INFINITE), WAIT_OBJECT_0);
    GetExitCodeProcess(p, &code);
    EXPECT_EQ(code, 5u);
    CloseHandle(p);
}

TEST_F(ProcessTest, PoliteEndLetsTheChildCleanUp)
{
    // The child says "ready" once its handler is in place, so the signal cannot come first.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    HANDLE p = SpawnProcessWithDescriptors({"sh", "-c", "trap 'exit 7' TERM; echo ready; while :; do :; done"},
                                           {{devNull, 0}, {out[1], 1}, {devNull, 2}});
    close(out[1]);
    close(devNull);
    ASSERT_NE(p, nullptr);
    char ready[6] = {};
    EXPECT_EQ(read(out[0], ready, 5), 5);
    close(out[0]);
    EXPECT_TRUE(AskProcessToEnd(p));
    EXPECT_EQ(WaitForSingleObject(p, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(p, &code);
    EXPECT_EQ(code, 7u) << "the child's own handler chose the exit code";
    CloseHandle(p);
}

TEST_F(ProcessTest, PoliteEndOfAChildWithoutHandlerReadsAsTheSignal)
{
    HANDLE p = SpawnProcess({"sleep", "30"});
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AskProcessToEnd(p));
    EXPECT_EQ(WaitForSingleObject(p, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(p, &code);
    EXPECT_EQ(code, 128u + SIGTERM);
    CloseHandle(p);
}

TEST_F(ProcessTest, AnEndedChildIsNeverSignalledAgain)
{
    // Once reaped, the pid may belong to another program; both ends must refuse, and the exit
    // code stays the child's own.
    HANDLE p = SpawnProcess({"true"});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(WaitForSingleObject(p, INFINITE), WAIT_OBJECT_0);
    EXPECT_FALSE(AskProcessToEnd(p));
    EXPECT_FALSE(TerminateProcess(p, 5));
    DWORD code = 99;
    GetExitCodeProcess(p, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(p);
    EXPECT_FALSE(AskProcessToEnd(p)) << "a closed handle names nothing";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

} // namespace

// A waiter woken by two setters at once must still be woken by the next set: a second wake that
// came while the first was being taken used to be swallowed with it, and the thread then slept
// through every later set of the event it waited on (within a few hundred rounds).
TEST(KernelRealClockTest, AWaiterWokenByRacingSettersWakesForEveryLaterSet)
{
    struct Shared
    {
        HANDLE work = CreateEvent(FALSE, FALSE);
        std::atomic<bool> stop{false};
        std::atomic<uint64_t> taken{0};
    };
    // Shared, so that a waiter left asleep by the fault never touches a gone frame.
    auto shared = std::make_shared<Shared>();
    HANDLE waiter = CreateThread([shared] {
        while (!shared->stop) {
            WaitForSingleObject(shared->work, INFINITE);
            ++shared->taken;
        }
        return DWORD(0);
    }, 0, nullptr);
    int stuckInRound = -1;
    for (int round = 0; round < 5000 && stuckInRound < 0; ++round) {
        const uint64_t before = shared->taken;
        std::thread other([work = shared->work] { SetEvent(work); });
        SetEvent(shared->work);
        other.join();
        // A guard against a hang, not a measure of speed: a woken waiter takes microseconds.
        const auto until = win::test::DeadlineAfter(std::chrono::seconds(10));
        while (shared->taken == before && stuckInRound < 0) {
            std::this_thread::yield();
            if (std::chrono::steady_clock::now() > until)
                stuckInRound = round;
        }
    }
    EXPECT_EQ(stuckInRound, -1) << "the waiter slept through a set event";
    shared->stop = true;
    SetEvent(shared->work);
    // Left asleep when stuck: waiting for it would hang the test program.
    if (stuckInRound < 0) {
        WaitForSingleObject(waiter, INFINITE);
        CloseHandle(shared->work);
    }
    CloseHandle(waiter);
}
