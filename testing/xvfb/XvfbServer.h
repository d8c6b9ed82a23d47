#pragma once
// A private X server for the SDL2 smoke tests: Xvfb on a display number it picks itself (it
// reports it when it is ready to take clients), stopped when the object goes. Also runs the X
// tools the test drives it with, and reads what they answer.

#include "testing/support/ArgVector.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace win::test {

inline bool HaveProgram(const std::string& name)
{
    for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
        if (access((std::string(dir) + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Why a test on a display cannot run here: the first missing one of the display's tools (Xvfb,
// xdotool that drives it, import that takes its pictures); empty when all are installed.
inline std::string MissingDisplayTools()
{
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!HaveProgram(tool))
            return std::string(tool) + " is not installed (scripts/setup installs it)";
    return {};
}

// Runs a program to its end; its exit status, or -1 when it could not run.
inline int RunProgram(const std::vector<std::string>& args)
{
    ArgVector argv(args);
    pid_t pid;
    if (posix_spawnp(&pid, argv.data()[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The sanitizer's options (from ASAN_OPTIONS) for a program that runs on a display: SDL keeps a
// few blocks of its session-bus library for the life of the process, so the leak check is off.
inline std::string DisplayProgramAsanOptions()
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    return (asan && *asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0";
}

namespace detail {
// Runs a program to its end and answers what it wrote to its output, without the line end; empty
// when it could not run or failed. Its error output goes to errFd when one is given.
inline std::string ProgramOutputTo(const std::vector<std::string>& args, int errFd)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (errFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    ArgVector argv(args);
    pid_t pid;
    const int rc = posix_spawnp(&pid, argv.data()[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; rc == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}
} // namespace detail

// Runs a program to its end and answers what it wrote to its output, without the line end;
// empty when it could not run or failed.
inline std::string ProgramOutput(const std::vector<std::string>& args)
{
    return detail::ProgramOutputTo(args, -1);
}

// As ProgramOutput; xError tells whether the program was ended by an X error. A window that goes
// while an X tool walks the windows ends the tool with one, and it then answers nothing, as if it
// had found nothing.
inline std::string ProgramOutput(const std::vector<std::string>& args, bool& xError)
{
    char path[] = "/tmp/zx-x-errors-XXXXXX";
    const int errFd = mkstemp(path);
    if (errFd >= 0)
        unlink(path);
    std::string out = detail::ProgramOutputTo(args, errFd);
    xError = false;
    if (errFd >= 0) {
        std::string errors;
        char buffer[256];
        lseek(errFd, 0, SEEK_SET);
        for (ssize_t n; (n = read(errFd, buffer, sizeof buffer)) > 0;)
            errors.append(buffer, size_t(n));
        close(errFd);
        xError = errors.find("X Error") != std::string::npos;
    }
    return out;
}

class XvfbServer
{
public:
    ~XvfbServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    // Starts the server; the display name (":N") once it takes clients, empty on failure.
    std::string start(int width, int height, std::string& why)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe";
            return {};
        }
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        std::string fd = std::to_string(fds[1]);
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // Left to itself the server resets each time its last client goes (as each of the test's
        // X tools does, a client for a moment), and a program opening the display during the
        // reset is refused: it then runs headless and never shows a window.
        ArgVector argv(
            {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-br", "-noreset"});
        int rc = posix_spawnp(&m_pid, "Xvfb", nullptr, nullptr, argv.data(), environ);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            why = "Xvfb did not start";
            m_pid = -1;
            return {};
        }
        // The server writes its display number when it is ready; it never takes long, and a
        // server that says nothing for half a minute has failed.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 30000) > 0) {
            char c;
            ssize_t n = read(fds[0], &c, 1);
            if (n <= 0 || c == '\n')
                break;
            number.push_back(c);
        }
        close(fds[0]);
        if (number.empty()) {
            why = "Xvfb gave no display number";
            return {};
        }
        return ":" + number;
    }

private:
    pid_t m_pid = -1;
};

} // namespace win::test
