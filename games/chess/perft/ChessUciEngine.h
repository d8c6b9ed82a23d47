#pragma once
// A reference chess engine (Debian's stockfish) spoken to over its standard input and output,
// started without a shell: its perft, with the count after each first move.

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct ChessEngineDivide
{
    std::map<std::string, uint64_t> moves; // per first move, by its engine name
    uint64_t nodes = 0;
};

class ChessUciEngine
{
public:
    ChessUciEngine() = default;
    ChessUciEngine(const ChessUciEngine&) = delete;
    ChessUciEngine& operator=(const ChessUciEngine&) = delete;
    ~ChessUciEngine();

    // The installed engine's path; empty when it is not installed.
    static std::string Locate();
    // Starts the engine and waits until it is ready; false when it cannot.
    bool Start(const std::string& path);
    // "go perft" of the position; nothing when the engine does not answer as expected.
    std::optional<ChessEngineDivide> Perft(const std::string& fen, int depth);

private:
    bool Send(const std::string& text);
    // The next line of the engine's output; nothing at its end or when it falls silent.
    std::optional<std::string> ReadLine();
    bool WaitFor(const std::string& line);
    void Stop();

    pid_t m_pid = -1;
    int m_fd = -1;
    std::string m_pending;
};
