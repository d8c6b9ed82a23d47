/*
 * Runs a member program as a child process and keeps hold of it through its process id and, for a
 * game, the write end of a pipe to its standard input. Start turns the settings into command-line
 * options and launches the child; Step then feeds it lines, and Output reads its report file. Stop
 * and Drop both close the pipe, end the child and reap it, after which Start may be called again.
 */
#include "tests/client/app/endtoend/MemberProcess.h"

#include "testing/support/Deadline.h"
#include "testing/support/TempFolder.h"
#include "tests/client/app/endtoend/ChildProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace firstscreen {

MemberProcess::~MemberProcess()
{
    Stop();
}

bool MemberProcess::Start(const MemberSettings& settings, const std::string& outputPath)
{
    // A running child must be stopped or dropped first, or its process id would be overwritten and
    // it could no longer be reaped.
    if (m_pid > 0)
        return false;
    m_nickname = settings.nickname;
    m_outputPath = outputPath;
    std::vector<std::string> args{"--address", settings.address, "--port", std::to_string(settings.port),
                                  "--nickname", settings.nickname, "--place", settings.place, "--locator",
                                  std::to_string(settings.x) + "," + std::to_string(settings.y)};
    if (settings.chatterSeconds > 0) {
        args.push_back("--chatter");
        args.push_back(std::to_string(settings.chatterSeconds));
    }
    if (settings.voteSeconds > 0) {
        args.push_back("--votes");
        args.push_back(std::to_string(settings.voteSeconds));
    }
    if (!settings.imRecipient.empty()) {
        args.push_back("--im");
        // Recipient and text travel as one argument: "Runner" and "Hi" become "Runner=Hi".
        args.push_back(settings.imRecipient + "=" + settings.imText);
    }
    for (const std::string& text : settings.profile) {
        args.push_back("--profile");
        args.push_back(text);
    }
    const std::pair<const char*, const std::string*> partnerOptions[] = {
        {"--answer", &settings.answerFolder},
        {"--call", &settings.callName},
        {"--local-address", &settings.localAddress},
        {"--listen-address", &settings.listenAddress},
    };
    for (const auto& [option, value] : partnerOptions)
        if (!value->empty()) {
            args.push_back(option);
            args.push_back(*value);
        }
    if (!settings.sendName.empty()) {
        args.push_back("--send-file");
        args.push_back(settings.sendName);
        args.push_back(settings.sendPath);
    }
    // Without a game both ends stay -1, which the closes below and Step take as no pipe.
    int pipeEnds[2] = {-1, -1};
    if (settings.game) {
        args.push_back("--game");
        // Close-on-exec keeps the write end out of the child's program; a copy held there would
        // stop it from seeing end of input when this side closes.
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
            return false;
    }
    const pid_t pid = StartChildProgram(ZX_ZXMEMBER, args, outputPath, pipeEnds[0]);
    if (pipeEnds[0] >= 0)
        ::close(pipeEnds[0]);
    if (pid < 0) {
        if (pipeEnds[1] >= 0)
            ::close(pipeEnds[1]);
        return false;
    }
    m_input = pipeEnds[1];
    m_pid = pid;
    return true;
}

bool MemberProcess::Step(const std::string& line)
{
    if (m_input < 0)
        return false;
    const std::string text = line + "\n";
    // A partial write counts as failure too.
    return ::write(m_input, text.data(), text.size()) == ssize_t(text.size());
}

int MemberProcess::Stop(int ms)
{
    if (m_input >= 0) {
        ::close(m_input);
        m_input = -1;
    }
    // This also keeps -1 away from kill, which would signal every process the test may reach.
    if (m_pid <= 0)
        return -1;
    ::kill(m_pid, SIGTERM);
    const auto deadline = win::test::DeadlineAfter(std::chrono::milliseconds(ms));
    for (;;) {
        int status = 0;
        // Polled every 10 ms without blocking, and before the deadline check, so even a wait of 0
        // looks once.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            // A child ended by a signal has no exit code and gives -1.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() > deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    // Already reaped, so the id may be reused by the system and must not be signalled again.
    m_pid = -1;
    return -1;
}

void MemberProcess::Drop()
{
    if (m_input >= 0) {
        ::close(m_input);
        m_input = -1;
    }
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

std::string MemberProcess::Output() const
{
    return win::test::ReadWholeFile(m_outputPath);
}

} // namespace firstscreen
