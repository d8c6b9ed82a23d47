#include "testing/runner/CasesInChildren.h"

#include "testing/support/Deadline.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace zx::test {
namespace {

constexpr int kChildPassed = 0;
constexpr int kChildFailed = 1;

enum class Outcome { Passed, Skipped, Failed };

// The enabled cases of the suite, by their full names ("Suite.Case"), in the program's order.
std::vector<std::string> CasesOfSuite(const std::string& suite)
{
    std::vector<std::string> names;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& found = *unit.GetTestSuite(i);
        if (found.name() != suite)
            continue;
        for (int j = 0; j < found.total_test_count(); ++j) {
            std::string name = found.GetTestInfo(j)->name();
            if (name.rfind("DISABLED_", 0) != 0)
                names.push_back(suite + "." + name);
        }
    }
    return names;
}

// In the child: the one case, then the program's normal end.
[[noreturn]] void RunCase(const std::string& fullName)
{
    // Its own process group, so that a case that hangs is killed with what it started.
    ::setpgid(0, 0);
    GTEST_FLAG_SET(filter, fullName);
    const bool failed = RUN_ALL_TESTS() != 0;
    const bool skipped = testing::UnitTest::GetInstance()->skipped_test_count() > 0;
    std::exit(failed ? kChildFailed : skipped ? kAllSkipped : kChildPassed);
}

// The child's wait status, or nothing when it outlived the time (it is then killed).
std::optional<int> WaitWithin(pid_t child, int seconds)
{
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    if (fd >= 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int ready = 0;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd waiting{fd, POLLIN, 0};
            ready = ::poll(&waiting, 1, std::max<int>(0, static_cast<int>(left.count())));
            if (ready >= 0 || errno != EINTR)
                break;
        }
        ::close(fd);
        if (ready == 0) {
            ::kill(-child, SIGKILL);
            ::kill(child, SIGKILL);
            int ignored = 0;
            ::waitpid(child, &ignored, 0);
            return std::nullopt;
        }
    }
    // Without a process descriptor the wait is unbounded; CTest's own time-out still holds.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // What the case started (a display server, a peer) ends with it: left running, it would hold
    // the suite's output open and CTest would wait for it until its own time-out.
    ::kill(-child, SIGKILL);
    return status;
}

// Where measuring asks for it (ZX_CASE_TIMES names a file), one line per case: its seconds, the
// program and the case. Appended whole, so parallel programs can share the file.
void NoteCaseTime(const std::string& fullName, double seconds)
{
    const char* path = std::getenv("ZX_CASE_TIMES");
    if (!path || !*path)
        return;
    char program[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", program, sizeof program - 1);
    const std::string line = std::to_string(seconds) + " " + (n > 0 ? program : "?") + " " + fullName + "\n";
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

Outcome RunCaseInChild(const std::string& fullName, int timeoutSeconds)
{
    // Output buffered now would be written again by the child.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        std::printf("[  CHILD   ] %s: cannot start a child: %s\n", fullName.c_str(), std::strerror(errno));
        return Outcome::Failed;
    }
    if (child == 0)
        RunCase(fullName);
    ::setpgid(child, child);
    const std::optional<int> status = WaitWithin(child, timeoutSeconds);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    Outcome outcome = Outcome::Failed;
    std::string how;
    if (!status) {
        how = "timed out after " + std::to_string(timeoutSeconds) + " s and was killed";
    } else if (WIFSIGNALED(*status)) {
        how = std::string("was killed by signal ") + std::to_string(WTERMSIG(*status)) + " (" +
              ::strsignal(WTERMSIG(*status)) + ")";
    } else if (WEXITSTATUS(*status) == kChildPassed) {
        outcome = Outcome::Passed;
        how = "passed";
    } else if (WEXITSTATUS(*status) == kAllSkipped) {
        outcome = Outcome::Skipped;
        how = "skipped itself";
    } else if (WEXITSTATUS(*status) == kChildFailed) {
        how = "failed";
    } else {
        // The case's own result was printed; what ended the program afterwards (a leak check,
        // an exit handler) failed it.
        how = "ended with exit status " + std::to_string(WEXITSTATUS(*status));
    }
    std::printf("[  CHILD   ] %s %s in %.2f s\n", fullName.c_str(), how.c_str(), seconds);
    std::fflush(stdout);
    NoteCaseTime(fullName, seconds);
    return outcome;
}

} // namespace

int RunCasesInChildren(const CasesInChildrenOptions& options)
{
    const std::vector<std::string> cases = CasesOfSuite(options.suite);
    if (cases.empty()) {
        std::printf("No enabled case in a test suite named \"%s\"\n", options.suite.c_str());
        return 1;
    }
    // A case's limit stretches like the waits inside it, or a slow machine would kill a case
    // whose own waits still hold.
    const auto limit = win::test::Scaled(std::chrono::seconds(options.caseTimeoutSeconds));
    const int timeoutSeconds = static_cast<int>((limit.count() + 999) / 1000);
    std::vector<std::string> failed;
    size_t skipped = 0;
    for (const std::string& name : cases) {
        switch (RunCaseInChild(name, timeoutSeconds)) {
        case Outcome::Passed: break;
        case Outcome::Skipped: ++skipped; break;
        case Outcome::Failed: failed.push_back(name); break;
        }
    }
    std::printf("[  CHILD   ] %zu cases, each in a child: %zu passed, %zu skipped, %zu failed\n", cases.size(),
                cases.size() - skipped - failed.size(), skipped, failed.size());
    for (const std::string& name : failed)
        std::printf("[  FAILED  ] %s\n", name.c_str());
    if (!failed.empty())
        return 1;
    return skipped == cases.size() ? kAllSkipped : 0;
}

} // namespace zx::test
