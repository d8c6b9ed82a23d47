#include "platform/base/Clock.h"
#include "platform/base/Kernel.h"
#include "testing/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

using namespace win;

namespace {

class KernelTest : public ::testing::Test
{
protected:
    void SetUp() override { clock::UseVirtual(); }
    void TearDown() override { clock::UseReal(); }
};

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

} // namespace
