#pragma once
// A zxmember started by the test as a child process: it signs on to the test server, stands in
// the room of a place at its locator and says the lines the server hands it (and, when asked,
// lines of its own now and then). What it reports goes into a file. The kit ends it cleanly
// (SIGTERM, then a bounded wait; SIGKILL only when it does not end).

#include "testing/member/MemberOptions.h"

#include <sys/types.h>

#include <string>

namespace firstscreen {

// Where the test server listens, who the member is, its place and locator, and whether it speaks
// on its own (the program's own options).
using MemberSettings = zxmember::MemberOptions;

class MemberProcess
{
public:
    MemberProcess() = default;
    ~MemberProcess();
    MemberProcess(const MemberProcess&) = delete;
    MemberProcess& operator=(const MemberProcess&) = delete;

    // Starts it with its report in outputPath; false when it could not be started. With
    // settings.game its standard input is the test's, for Step.
    bool Start(const MemberSettings& settings, const std::string& outputPath);
    // A game step on its standard input (testing/member/GameSteps.h); false when it has none.
    bool Step(const std::string& line);
    // Ends it; its exit code (0 after SIGTERM), or -1 when it had to be killed or never ran.
    int Stop(int ms = 10000);
    // Kills it at once: its connection ends without a goodbye, as when a member's line drops.
    void Drop();
    bool Running() const { return m_pid > 0; }
    const std::string& Nickname() const { return m_nickname; }
    // What it reported so far.
    std::string Output() const;

private:
    pid_t m_pid = -1;
    std::string m_nickname;
    std::string m_outputPath;
    int m_input = -1;
};

} // namespace firstscreen
