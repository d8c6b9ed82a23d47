#include "platform/base/Kernel.h"

#include "platform/base/KernelObject.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace win {

namespace {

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

class ProcessObject : public detail::KernelObject
{
public:
    explicit ProcessObject(pid_t pid) : m_pid(pid) {}

    bool signaledLocked() const override { return m_ended; }

    // Runs on a reaper thread of its own: the child is waited for without a signal handler.
    void reap()
    {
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
        if (m_ended)
            return false;
        m_terminated = true;
        m_exitCode = code;
        return kill(m_pid, SIGKILL) == 0;
    }

private:
    pid_t m_pid;
    bool m_ended = false;
    bool m_terminated = false;
    DWORD m_exitCode = STILL_ACTIVE;
};

} // namespace

HANDLE SpawnProcess(const std::vector<std::string>& argv, const std::string& workingFolder, DWORD* processId)
{
    if (argv.empty() || argv[0].empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        SetLastError(ErrorFromErrno(rc));
        return nullptr;
    }
    auto process = std::make_shared<ProcessObject>(pid);
    std::thread([process] { process->reap(); }).detach();
    if (processId)
        *processId = DWORD(pid);
    return detail::AddKernelObject(process);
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
    auto process = detail::FindKernelObject<ProcessObject>(h);
    if (!process) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!process->terminate(exitCode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

} // namespace win
