#pragma once
// The report lines of stand-in programs that the code under test starts (testing/fakes): a pipe
// whose write end they inherit, named to them by ZX_FAKE_REPORT_FD. Reads wait on the pipe for
// real time, bounded, so a program that never reports fails the test instead of hanging it.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace win::test {

class ReportPipe
{
public:
    ReportPipe()
    {
        if (::pipe(m_fds) != 0)
            return;
        ::fcntl(m_fds[0], F_SETFD, FD_CLOEXEC);
        ::setenv("ZX_FAKE_REPORT_FD", std::to_string(m_fds[1]).c_str(), 1);
    }
    ~ReportPipe()
    {
        ::unsetenv("ZX_FAKE_REPORT_FD");
        CloseWriteEnd();
        if (m_fds[0] >= 0)
            ::close(m_fds[0]);
    }
    ReportPipe(const ReportPipe&) = delete;
    ReportPipe& operator=(const ReportPipe&) = delete;

    // For a program started with the descriptor on its command line.
    int WriteFd() const { return m_fds[1]; }

    // Once the programs are started: their ends are then seen as the end of the lines.
    void CloseWriteEnd()
    {
        if (m_fds[1] >= 0)
            ::close(m_fds[1]);
        m_fds[1] = -1;
    }

    // Something to read (or every writer has ended) within timeoutMs. The programs write a line
    // at once, so a readable pipe holds a whole line.
    bool Readable(int timeoutMs = 0) const
    {
        pollfd p{m_fds[0], POLLIN, 0};
        return ::poll(&p, 1, timeoutMs) > 0;
    }

    // The next line; "" when none came within timeoutMs or every writer has ended.
    std::string ReadLine(int timeoutMs = 20000)
    {
        std::string line;
        for (;;) {
            pollfd p{m_fds[0], POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                return line;
            char c;
            if (::read(m_fds[0], &c, 1) != 1 || c == '\n')
                return line;
            line.push_back(c);
        }
    }

private:
    int m_fds[2] = {-1, -1};
};

} // namespace win::test
