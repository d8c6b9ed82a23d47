#pragma once
// The server under measure as a child process: started from a command line whose words may hold
// {address} and {scene} (replaced by the listening address and the scene file's path), found
// listening by the line "listening on ADDRESS:PORT" on its standard output, read from /proc while
// it runs (CPU time, resident and proportional memory) and ended with SIGTERM (SIGKILL after 5 s).

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zxbench {

class ServerProcess
{
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // False with error() when it cannot be started or says nothing of a port within waitSeconds.
    bool start(const std::vector<std::string>& command, const std::string& address,
               const std::string& scenePath, const std::string& errorLogPath, double waitSeconds = 20);
    void stop();

    uint16_t port() const { return m_port; }
    pid_t pid() const { return m_pid; }
    const std::string& error() const { return m_error; }
    // Still running; otherwise what ended it ("exited with 1", "killed by signal 9") in error().
    bool alive();

    // CPU time of all its threads in nanoseconds (scheduler statistics, or clock ticks where the
    // kernel keeps none).
    uint64_t cpuNanoseconds() const;
    uint64_t residentBytes() const;     // VmRSS
    uint64_t proportionalBytes() const; // Pss of smaps_rollup (0 where the kernel has none)

private:
    pid_t m_pid = -1;
    int m_out = -1;
    uint16_t m_port = 0;
    std::string m_error;
};

// The open-files limit raised to at least want where the process may (soft up to hard, or both
// when privileged); the soft limit it has afterwards.
uint64_t raiseOpenFilesLimit(uint64_t want);

} // namespace zxbench
