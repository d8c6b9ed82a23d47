/*
 * Runs a chess engine as a child process and talks to it in lines of text over one socket that
 * serves as both its input and its output. Start spawns it and completes the UCI handshake, which
 * must succeed before Perft is asked. Perft sends one command and reads lines until the total
 * arrives. Received bytes collect in a shared buffer from which ReadLine cuts whole lines, and
 * Stop ends the child and empties that buffer.
 */
#include "games/chess/perft/ChessUciEngine.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace {

// An engine that says nothing for this long has hung; perft 3 takes it milliseconds.
constexpr int kEngineSilenceMs = 60000;
constexpr const char* kNodesSearched = "Nodes searched: ";

} // namespace

ChessUciEngine::~ChessUciEngine()
{
    Stop();
}

std::string ChessUciEngine::Locate()
{
    for (const char* path : {"/usr/games/stockfish", "/usr/bin/stockfish", "/usr/local/bin/stockfish"})
        if (::access(path, X_OK) == 0)
            return path;
    return {};
}

bool ChessUciEngine::Start(const std::string& path)
{
    Stop();
    // A socket pair rather than pipes: a send to an engine that died fails instead of raising
    // SIGPIPE in the test.
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both socket ends are close-on-exec, but the copies made by dup2 are not, so the engine keeps
    // just its standard input and output. Holding no other end, it sees its input close when this
    // side closes.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    int spawned = ::posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    m_fd = fds[0];
    // After a failed spawn the process id is not to be relied on, so it is reset before Stop,
    // which would otherwise wait for it.
    if (spawned != 0) {
        m_pid = -1;
        Stop();
        return false;
    }
    return Send("uci\n") && WaitFor("uciok") && Send("isready\n") && WaitFor("readyok");
}

void ChessUciEngine::Stop()
{
    if (m_fd >= 0) {
        Send("quit\n");
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_pid > 0) {
        int status = 0;
        // The engine leaves at "quit" or when its input closes.
        if (::waitpid(m_pid, &status, 0) < 0)
            ::kill(m_pid, SIGKILL);
        m_pid = -1;
    }
    // Text left from this engine must not be read as the answer of the next one started.
    m_pending.clear();
}

bool ChessUciEngine::Send(const std::string& text)
{
    size_t sent = 0;
    // A stream socket may take only part of the text, so the loop goes on from the first unsent
    // byte.
    while (m_fd >= 0 && sent < text.size()) {
        ssize_t n = ::send(m_fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return sent == text.size();
}

// One read can bring several lines or part of one, so the rest stays in m_pending for the next
// call. The time limit applies to each wait for data, not to a whole answer, and a last line
// without its newline is not returned.
std::optional<std::string> ChessUciEngine::ReadLine()
{
    for (;;) {
        size_t end = m_pending.find('\n');
        if (end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        pollfd p{m_fd, POLLIN, 0};
        if (m_fd < 0 || ::poll(&p, 1, kEngineSilenceMs) <= 0)
            return std::nullopt;
        char buffer[4096];
        ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return std::nullopt;
        m_pending.append(buffer, size_t(n));
    }
}

bool ChessUciEngine::WaitFor(const std::string& expected)
{
    while (std::optional<std::string> line = ReadLine())
        if (*line == expected)
            return true;
    return false;
}

std::optional<ChessEngineDivide> ChessUciEngine::Perft(const std::string& fen, int depth)
{
    if (!Send("position fen " + fen + "\ngo perft " + std::to_string(depth) + "\n"))
        return std::nullopt;
    ChessEngineDivide divide;
    while (std::optional<std::string> line = ReadLine()) {
        if (line->rfind(kNodesSearched, 0) == 0) {
            divide.nodes = std::strtoull(line->c_str() + std::string(kNodesSearched).size(), nullptr, 10);
            return divide;
        }
        // "e2e4: 20"; other lines (info strings, the empty line) are not counts.
        size_t colon = line->find(": ");
        if (colon == std::string::npos || line->rfind("info", 0) == 0)
            continue;
        // The text before the colon is the move and the number starts two characters after it:
        // "e2e4: 20" stores 20 under "e2e4".
        divide.moves[line->substr(0, colon)] = std::strtoull(line->c_str() + colon + 2, nullptr, 10);
    }
    return std::nullopt;
}
