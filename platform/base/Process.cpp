#include "platform/base/Kernel.h"

#include "platform/base/KernelObject.h"

#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

extern char** environ;

namespace win {

namespace {

// Through syscall: this C library's pidfd header declares its functions without C linkage.
int OpenPidfd(pid_t pid)
{
    return int(syscall(SYS_pidfd_open, pid, 0));
}

bool SendSignal(int pidfd, int signal)
{
    return syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0) == 0;
}

DWORD ErrorFromErrno(int e)
{
    switch (e) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_INVALID_FUNCTION;
    }
}

// Signals go through a pidfd taken before the reaper starts: it names this child even after
// the reaper's waitpid freed its pid for reuse, so an end never reaches another program.
class ProcessObject : public detail::KernelObject
{
public:
    ProcessObject(pid_t pid, int pidfd, bool leadsGroup)
        : m_pid(pid), m_pidfd(pidfd), m_leadsGroup(leadsGroup)
    {
    }
    ~ProcessObject() override
    {
        if (m_pidfd >= 0)
            close(m_pidfd);
    }

    bool signaledLocked() const override { return m_ended; }

    // Runs on a reaper thread of its own: the child is waited for without a signal handler.
    void reap()
    {
        if (m_leadsGroup)
            EndGroupOnceLeaderEnded();
        int status = 0;
        pid_t r;
        do {
            r = waitpid(m_pid, &status, 0);
        } while (r < 0 && errno == EINTR);
        std::lock_guard lock(mutex());
        if (!m_terminated) {
            if (r < 0)
                m_exitCode = 0xFFFFFFFF;
            else if (WIFEXITED(status))
                m_exitCode = DWORD(WEXITSTATUS(status));
            else if (WIFSIGNALED(status))
                m_exitCode = DWORD(128 + WTERMSIG(status));
        }
        m_ended = true;
        wakeWaitersLocked();
    }

    DWORD exitCode()
    {
        std::lock_guard lock(mutex());
        return m_ended ? m_exitCode : STILL_ACTIVE;
    }

    bool terminate(UINT code)
    {
        std::lock_guard lock(mutex());
        if (m_ended || !signalLocked(SIGKILL))
            return false;
        m_terminated = true;
        m_exitCode = code;
        return true;
    }

    bool askToEnd()
    {
        std::lock_guard lock(mutex());
        return !m_ended && signalLocked(SIGTERM);
    }

private:
    // What is left of the group goes with its leader, signalled while the leader is not yet
    // reaped: until then its id can name no other process, nor any other group.
    void EndGroupOnceLeaderEnded()
    {
        siginfo_t info{};
        int r;
        do {
            r = waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOWAIT);
        } while (r < 0 && errno == EINTR);
        if (r == 0)
            ::kill(-m_pid, SIGKILL);
    }

    // Fails (ESRCH) for a child that has ended, reaped or not.
    bool signalLocked(int signal) const
    {
        return m_pidfd >= 0 && SendSignal(m_pidfd, signal);
    }

    pid_t m_pid;
    int m_pidfd;
    bool m_leadsGroup;
    bool m_ended = false;
    bool m_terminated = false;
    DWORD m_exitCode = STILL_ACTIVE;
};

HANDLE Spawn(const std::vector<std::string>& argv, posix_spawn_file_actions_t& actions, DWORD* processId,
             bool ownProcessGroup = false, const std::vector<std::string>* environment = nullptr)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> variables;
    if (environment) {
        for (const std::string& v : *environment)
            variables.push_back(const_cast<char*>(v.c_str()));
        variables.push_back(nullptr);
    }
    pid_t pid = 0;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownProcessGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(),
                          environment ? variables.data() : environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        SetLastError(ErrorFromErrno(rc));
        return nullptr;
    }
    // Nobody has reaped the child yet, so the pid is still ours to open. Without a pidfd the
    // child runs and is waited for, but can never be signalled.
    auto process = std::make_shared<ProcessObject>(pid, OpenPidfd(pid), ownProcessGroup);
    std::thread([process] { process->reap(); }).detach();
    if (processId)
        *processId = DWORD(pid);
    return detail::AddKernelObject(process);
}

bool ValidArgv(const std::vector<std::string>& argv)
{
    if (argv.empty() || argv[0].empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// One of the ends on the handle's process: FALSE for a bad handle or a child that has ended.
template <class End> BOOL EndProcess(HANDLE h, End end)
{
    auto process = detail::FindKernelObject<ProcessObject>(h);
    if (!process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!end(*process)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

} // namespace

HANDLE SpawnProcess(const std::vector<std::string>& argv, const std::string& workingFolder, DWORD* processId)
{
    if (!ValidArgv(argv))
        return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    HANDLE process = Spawn(argv, actions, processId);
    posix_spawn_file_actions_destroy(&actions);
    return process;
}

HANDLE SpawnProcessWithDescriptors(const std::vector<std::string>& argv,
                                   const std::vector<ChildDescriptor>& descriptors, DWORD* processId,
                                   bool ownProcessGroup, const std::vector<std::string>* environment)
{
    if (!ValidArgv(argv))
        return nullptr;
    int highest = -1;
    for (const ChildDescriptor& d : descriptors) {
        if (d.parentFd < 0 || d.childFd < 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        highest = std::max(highest, d.childFd);
    }
    // Each source is first copied above every target number, so that placing one descriptor
    // can never overwrite the source of another; the copies die with closefrom in the child.
    std::vector<int> copies;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    bool ok = true;
    for (const ChildDescriptor& d : descriptors) {
        int copy = fcntl(d.parentFd, F_DUPFD_CLOEXEC, highest + 1);
        if (copy < 0) {
            ok = false;
            break;
        }
        copies.push_back(copy);
        posix_spawn_file_actions_adddup2(&actions, copy, d.childFd);
    }
    for (int fd = 0; ok && fd <= highest; ++fd) {
        bool given = std::any_of(descriptors.begin(), descriptors.end(),
                                 [fd](const ChildDescriptor& d) { return d.childFd == fd; });
        if (!given)
            posix_spawn_file_actions_addclose(&actions, fd);
    }
    posix_spawn_file_actions_addclosefrom_np(&actions, highest + 1);
    HANDLE process = nullptr;
    if (ok)
        process = Spawn(argv, actions, processId, ownProcessGroup, environment);
    else
        SetLastError(ErrorFromErrno(errno));
    posix_spawn_file_actions_destroy(&actions);
    for (int copy : copies)
        close(copy);
    return process;
}

BOOL GetExitCodeProcess(HANDLE h, DWORD* exitCode)
{
    auto process = detail::FindKernelObject<ProcessObject>(h);
    if (!process || !exitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = process->exitCode();
    return TRUE;
}

BOOL TerminateProcess(HANDLE h, UINT exitCode)
{
    return EndProcess(h, [exitCode](ProcessObject& process) { return process.terminate(exitCode); });
}

BOOL AskProcessToEnd(HANDLE h)
{
    return EndProcess(h, [](ProcessObject& process) { return process.askToEnd(); });
}

} // namespace win
