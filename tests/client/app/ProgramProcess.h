#pragma once
// kivrooms started by a test as a process of its own: headless or on a private X server, with its
// own home and rendezvous folders, its trace coming to the test on a pipe.

#include "testing/support/ArgVector.h"
#include "testing/support/Deadline.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

// A started kivrooms whose trace (ZX_TRACE=stderr) comes to the test on a pipe. Reads wait for
// real time, bounded, so a program that never says what the test waits for fails it instead of
// hanging it.
class Program
{
public:
    Program(const std::vector<std::string>& args, const std::vector<std::string>& env)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        m_read = fds[0];
        win::test::ArgVector argp(ZX_KIVROOMS, args);
        win::test::ArgVector envp(env);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        if (posix_spawn(&m_pid, ZX_KIVROOMS, &actions, nullptr, argp.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
    }
    ~Program()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_read >= 0)
            ::close(m_read);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    // Asks the program to end as the desktop session's end does.
    bool Terminate() const { return m_pid > 0 && ::kill(m_pid, SIGTERM) == 0; }
    // Takes in the trace lines written so far without waiting, so that a test busy with other
    // things never leaves the program blocked on a full pipe.
    void Drain()
    {
        for (;;) {
            pollfd p{m_read, POLLIN, 0};
            char buffer[4096];
            ssize_t n = 0;
            if (m_eof || ::poll(&p, 1, 0) <= 0 || (n = ::read(m_read, buffer, sizeof buffer)) <= 0)
                return;
            m_pending.append(buffer, size_t(n));
            for (size_t end; (end = m_pending.find('\n')) != std::string::npos; m_pending.erase(0, end + 1))
                m_lines += m_pending.substr(0, end + 1);
        }
    }

    // Reads trace lines until one holds the text, and answers that line; empty when the program
    // ended or fell silent for 20 s (stretched by the deadline factor) first. Every line read is
    // kept for the failure message.
    std::string WaitFor(const std::string& text)
    {
        for (std::string line; ReadLine(line);) {
            m_lines += line + "\n";
            if (line.find(text) != std::string::npos)
                return line;
        }
        return {};
    }
    // Reads to the end of the trace (the program ended), then its exit status; -1 when it did
    // not end within the bound.
    int WaitForExit()
    {
        for (std::string line; ReadLine(line);)
            m_lines += line + "\n";
        if (!m_eof)
            return -1;
        int status = 0;
        if (::waitpid(m_pid, &status, 0) != m_pid)
            return -1;
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Waits for the program's end while taking in its trace, for at most the bound (stretched by
    // the deadline factor), however much it keeps writing; its exit status, or -1 when it still
    // ran at the bound.
    int WaitForExitWithin(std::chrono::milliseconds bound)
    {
        const auto deadline = win::test::DeadlineAfter(bound);
        for (;;) {
            int status = 0;
            const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
            Drain();
            if (ended == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (ended < 0 || std::chrono::steady_clock::now() > deadline)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    const std::string& Lines() const { return m_lines; }

private:
    bool ReadLine(std::string& line)
    {
        // A line Drain began to read goes on from where it stopped.
        line = std::move(m_pending);
        m_pending.clear();
        for (;;) {
            pollfd p{m_read, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(kSilence.count())) <= 0)
                return false;
            char c;
            if (::read(m_read, &c, 1) != 1) {
                m_eof = true;
                return !line.empty();
            }
            if (c == '\n')
                return true;
            line.push_back(c);
        }
    }

    // How long the program may say nothing before a wait for its trace gives up.
    const std::chrono::milliseconds kSilence = win::test::Scaled(std::chrono::seconds(20));
    pid_t m_pid = -1;
    int m_read = -1;
    bool m_eof = false;
    std::string m_lines;
    std::string m_pending;
};

// The environment of the test with the program's own home, rendezvous folder and trace; with no
// display, or with the X server of that name (":N"), which the program then shows itself on
// through SDL2. SDL keeps a few blocks of its session-bus library for the life of the process, so
// a run on the display has the sanitizer's leak check off.
inline std::vector<std::string> ProgramEnvironment(const std::string& home, const std::string& runtime,
                                                   const std::string& display = {})
{
    std::vector<std::string> env;
    std::string asan;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "ASAN_OPTIONS")
            asan = entry.substr(name.size() + 1);
        else if (name != "ZX_HOME" && name != "XDG_RUNTIME_DIR" && name != "ZX_TRACE" && name != "DISPLAY" &&
                 name != "WAYLAND_DISPLAY" && name != "ZX_HEADLESS" && name != "SDL_VIDEODRIVER")
            env.push_back(entry);
    }
    env.push_back("ZX_HOME=" + home);
    env.push_back("XDG_RUNTIME_DIR=" + runtime);
    env.push_back("ZX_TRACE=stderr");
    if (display.empty()) {
        env.push_back("ZX_HEADLESS=1");
        if (!asan.empty())
            env.push_back("ASAN_OPTIONS=" + asan);
    } else {
        env.push_back("DISPLAY=" + display);
        env.push_back("SDL_VIDEODRIVER=x11");
        env.push_back("ASAN_OPTIONS=" + (asan.empty() ? std::string() : asan + ":") + "detect_leaks=0");
    }
    return env;
}
