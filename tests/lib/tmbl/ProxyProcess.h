#pragma once
// A real proxy (dante, tinyproxy) started by a test on a free loopback port with a configuration
// of the test's own, in its own process group, and stopped with it. Nothing relies on a service
// that runs already.

#include "testing/support/Deadline.h"
#include "testing/support/TempFolder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class ProxyProcess
{
public:
    ProxyProcess() = default;
    ProxyProcess(const ProxyProcess&) = delete;
    ProxyProcess& operator=(const ProxyProcess&) = delete;

    // Finds the program in the usual folders; empty when it is not installed.
    static std::string locate(const char* name)
    {
        for (const char* dir :
             {"/usr/sbin/", "/usr/bin/", "/sbin/", "/bin/", "/usr/local/sbin/", "/usr/local/bin/"}) {
            std::string p = std::string(dir) + name;
            if (::access(p.c_str(), X_OK) == 0)
                return p;
        }
        return {};
    }

    // A free port below the system's ephemeral range, so that no listener that asked the system
    // for any port (the other tests' peers) can take it between this choice and the proxy's bind.
    static uint16_t freePort()
    {
        static std::random_device seed;
        std::mt19937 rng(seed());
        for (int attempt = 0; attempt < 100; ++attempt) {
            uint16_t port = uint16_t(20000 + rng() % 10000);
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(port);
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            ::close(fd);
            if (free)
                return port;
        }
        return 0;
    }

    // Writes config into a private folder ("@CONFIG@" and "@DIR@" in argv are replaced), starts
    // the program and waits until it accepts connections on port (at most 15 s).
    bool start(const std::string& program, std::vector<std::string> argv, const std::string& config,
               uint16_t port)
    {
        end(true); // an earlier attempt, if any
        m_folder.emplace("tmbl-proxy");
        const std::string& dir = m_folder->path();
        if (dir.empty())
            return false;
        std::string text = config;
        for (size_t at; (at = text.find("@DIR@")) != std::string::npos;)
            text.replace(at, 5, dir);
        std::string configPath = m_folder->write("proxy.conf", text);
        std::vector<std::string> args{program};
        for (auto& a : argv) {
            if (a == "@CONFIG@")
                a = configPath;
            args.push_back(a);
        }
        std::vector<char*> raw;
        for (auto& a : args)
            raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        std::string logPath = m_folder->path("output.log");
        posix_spawn_file_actions_addopen(&files, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        int rc = posix_spawn(&m_pid, program.c_str(), &files, &attr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
        if (rc != 0) {
            m_pid = -1;
            return false;
        }
        // The proxy is another process: there is no event to wait on but its port answering.
        auto deadline = win::test::DeadlineAfter(std::chrono::seconds(15));
        while (std::chrono::steady_clock::now() < deadline) {
            bool answering = accepts(port);
            // Whoever answers must be our proxy: one that failed to bind has ended by now.
            int status;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return false;
            }
            if (answering)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Keeps the folder (and the proxy's output in it) for the message of a failing test.
    void stop() { end(false); }

    ~ProxyProcess() { end(true); }

    // What the proxy wrote, for the message of a failing test.
    std::string output() const
    {
        if (!m_folder)
            return {};
        std::ifstream in(m_folder->path("output.log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string dir() const { return m_folder ? m_folder->path() : std::string(); }

private:
    void end(bool removeFolder)
    {
        if (m_pid > 0) {
            ::kill(-m_pid, SIGTERM);
            int status;
            ::waitpid(m_pid, &status, 0);
            ::kill(-m_pid, SIGKILL);
            m_pid = -1;
        }
        if (removeFolder)
            m_folder.reset();
    }

    static bool accepts(uint16_t port)
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        return ok;
    }

    pid_t m_pid = -1;
    std::optional<win::test::TempFolder> m_folder;
};
