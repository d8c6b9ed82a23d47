#pragma once
// zxtestserver started by a test: its standard output read through a pipe (where it says where
// it listens), its standard error kept in a file, and the process stopped with the test. Every
// wait is bounded by real time, so a server that never answers fails the test instead of hanging
// it.

#include "testing/support/ArgVector.h"
#include "testing/support/Deadline.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class ServerProcess
{
public:
    ServerProcess() = default;
    ~ServerProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            ::close(m_out);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool start(const std::string& program, const std::vector<std::string>& args, const std::string& errorPath)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        m_errorPath = errorPath;
        win::test::ArgVector argv(program, args);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, fds[1], 1);
        posix_spawn_file_actions_addclose(&files, fds[0]);
        posix_spawn_file_actions_addopen(&files, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int rc = posix_spawn(&m_pid, program.c_str(), &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        ::close(fds[1]);
        m_out = fds[0];
        if (rc != 0)
            m_pid = -1;
        return rc == 0;
    }

    // The first line it writes on standard output, or "" when none comes within ms (stretched by
    // the deadline factor, as every wait here).
    std::string firstLine(int ms = 10000)
    {
        std::string line;
        const auto deadline = win::test::DeadlineAfter(std::chrono::milliseconds(ms));
        while (line.empty() || line.back() != '\n') {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{m_out, POLLIN, 0};
            char c;
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0 || ::read(m_out, &c, 1) != 1)
                return {};
            line += c;
        }
        line.pop_back();
        return line;
    }

    // The port that its first line says it listens on at the address ("zxtestserver: listening on
    // ADDRESS:PORT"); empty when the line says otherwise or does not come within ms.
    std::string listeningPort(const std::string& address, int ms = 30000)
    {
        const std::string prefix = "zxtestserver: listening on " + address + ":";
        const std::string line = firstLine(ms);
        if (line.rfind(prefix, 0) != 0 || line.size() == prefix.size() ||
            line.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            return {};
        return line.substr(prefix.size());
    }

    // Asks it to stop (SIGTERM); its exit code, or -1 when it does not end within ms.
    int stop(int ms = 10000)
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGTERM);
        return exitCode(ms);
    }

    // Waits for it to end by itself; its exit code, or -1 (killed by a signal, or still running
    // after ms).
    int exitCode(int ms = 10000)
    {
        const auto deadline = win::test::DeadlineAfter(std::chrono::milliseconds(ms));
        while (m_pid > 0) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    std::string errorOutput() const
    {
        std::ifstream in(m_errorPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_errorPath;
};
