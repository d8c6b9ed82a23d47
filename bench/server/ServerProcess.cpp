/*
 * Starts a server program as a child process, learns its port from its standard output and reads
 * its CPU time and memory from /proc. The process number ties the methods together: start() sets
 * it, the readers build their paths from it, and alive() or stop() sets it back to -1 once the
 * child has been waited for. Readings mean something only while the child runs; after that they
 * come out as 0. raiseOpenFilesLimit stands apart and acts on the calling process, whose children
 * inherit the limit.
 */
#include "bench/server/ServerProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace zxbench {

namespace {

std::string replaced(std::string word, const std::string& key, const std::string& value)
{
    // The search resumes behind the inserted value, so a value that itself holds the key is not
    // replaced again and the loop ends.
    for (size_t at = word.find(key); at != std::string::npos; at = word.find(key, at + value.size()))
        word.replace(at, key.size(), value);
    return word;
}

// The number after "Key:" in a /proc file of "Key: N kB" lines, in bytes.
uint64_t kilobytesField(const std::string& path, const std::string& key)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The key includes its colon and must open the line, so "Pss:" does not match "Pss_Anon:".
        // strtoull skips the blanks and stops before "kB": "VmRSS:  2048 kB" gives 2,097,152.
        if (line.compare(0, key.size(), key) == 0)
            return std::strtoull(line.c_str() + key.size(), nullptr, 10) * 1024;
    }
    return 0;
}

std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return "ended";
}

} // namespace

ServerProcess::~ServerProcess()
{
    stop();
}

// No shell is involved: each word becomes one argument as it stands, and the first must be a path,
// since posix_spawn does not search PATH.
bool ServerProcess::start(const std::vector<std::string>& command, const std::string& address,
                          const std::string& scenePath, const std::string& errorLogPath, double waitSeconds)
{
    if (command.empty()) {
        m_error = "no server command";
        return false;
    }
    std::vector<std::string> words;
    for (const std::string& w : command)
        words.push_back(replaced(replaced(w, "{address}", address), "{scene}", scenePath));
    // These pointers lead into words, which must not change or go away before the spawn.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 makes as its
    // standard output does not inherit the flag and stays open.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        m_error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fds[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, errorLogPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int rc = posix_spawn(&m_pid, argv[0], &files, nullptr, argv.data(), environ);
    // The parent's write end is closed next. Were it left open, read() below would not see the end
    // of the output when the child exits, and the wait would last until the deadline.
    posix_spawn_file_actions_destroy(&files);
    ::close(fds[1]);
    m_out = fds[0];
    // posix_spawn returns its error number instead of setting errno. The read end is already in
    // m_out, so stop() closes it later.
    if (rc != 0) {
        m_pid = -1;
        m_error = "cannot start " + words[0] + ": " + std::strerror(rc);
        return false;
    }

    // Its first lines, until one says where it listens.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    std::string text;
    while (true) {
        const size_t at = text.find("listening on ");
        if (at != std::string::npos) {
            const size_t colon = text.find(':', at);
            const size_t end = text.find('\n', at);
            if (colon != std::string::npos && end != std::string::npos && colon < end) {
                m_port = uint16_t(std::strtoul(text.c_str() + colon + 1, nullptr, 10));
                if (m_port != 0)
                    return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{m_out, POLLIN, 0};
        char buf[256];
        ssize_t n = 0;
        // The time left is tested first, as a negative timeout would make poll() wait without
        // limit. A read of 0 bytes means the child closed its output.
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0 ||
            (n = ::read(m_out, buf, sizeof buf)) <= 0) {
            // alive() runs before m_error is read, and if the child has ended it has just put the
            // reason there.
            const std::string said =
                alive() ? words[0] + " said nothing of where it listens" : m_error + " before it listened";
            m_error = said + " (see " + errorLogPath + ")";
            stop();
            return false;
        }
        text.append(buf, size_t(n));
    }
}

void ServerProcess::stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        // 500 waits of 10 ms give the server 5 s to end by itself. waitpid also reaps it, so no
        // zombie remains.
        for (int i = 0; i < 500; ++i) {
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    if (m_out >= 0) {
        ::close(m_out);
        m_out = -1;
    }
}

bool ServerProcess::alive()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    // 0 means it still runs. Once the child is reaped its number may be given to another process,
    // so m_pid is cleared and no later signal can reach a stranger.
    if (::waitpid(m_pid, &status, WNOHANG) != m_pid)
        return true;
    m_pid = -1;
    m_error = "the server " + describeStatus(status);
    return false;
}

uint64_t ServerProcess::cpuNanoseconds() const
{
    const std::string dir = "/proc/" + std::to_string(m_pid) + "/task";
    uint64_t total = 0;
    bool scheduled = false;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            // The first number is the thread's time on a CPU in nanoseconds. A thread that ends
            // between the listing and this read is skipped.
            std::ifstream in(dir + "/" + e->d_name + "/schedstat");
            uint64_t ns = 0;
            if (in >> ns) {
                total += ns;
                scheduled = true;
            }
        }
        ::closedir(d);
    }
    if (scheduled)
        return total;
    // utime and stime, fields 14 and 15 of stat, after the command name in parentheses.
    std::ifstream in("/proc/" + std::to_string(m_pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name may itself hold blanks and parentheses, so the last one is sought. Two characters
    // on begins field 3; skipping fields 3 to 13 leaves utime next.
    const size_t paren = all.rfind(')');
    if (paren == std::string::npos)
        return 0;
    std::istringstream fields(all.substr(paren + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i)
        fields >> skip;
    uint64_t user = 0, system = 0;
    fields >> user >> system;
    // At 100 ticks a second one tick is 10,000,000 ns, so 25 ticks are 0.25 s.
    return (user + system) * (1000000000ull / uint64_t(::sysconf(_SC_CLK_TCK)));
}

uint64_t ServerProcess::residentBytes() const
{
    return kilobytesField("/proc/" + std::to_string(m_pid) + "/status", "VmRSS:");
}

uint64_t ServerProcess::proportionalBytes() const
{
    return kilobytesField("/proc/" + std::to_string(m_pid) + "/smaps_rollup", "Pss:");
}

uint64_t raiseOpenFilesLimit(uint64_t want)
{
    rlimit r{};
    ::getrlimit(RLIMIT_NOFILE, &r);
    if (r.rlim_cur >= want)
        return r.rlim_cur;
    // The hard limit is raised if need be but not lowered. With soft 1024, hard 4096 and 51,000
    // wanted, an unprivileged process is refused here, and the step below settles for 4096.
    rlimit raised{want, std::max<rlim_t>(want, r.rlim_max)};
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
        return want;
    r.rlim_cur = r.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &r);
    ::getrlimit(RLIMIT_NOFILE, &r);
    return r.rlim_cur;
}

} // namespace zxbench
