/*
 * Gets the start password from standard input and puts it into the parsed start line. The option
 * is first taken out of the arguments, the line is then read with the terminal's echo off if there
 * is a terminal, and the result replaces a mark or an awaited hand-over. A failed read is reported
 * and answered as no password.
 */
#include "buddylist/start/StartPassword.h"

#include "platform/base/Trace.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

void Say(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
    win::trace::Write(text);
}

// The terminal's echo, off while the password is typed.
class EchoOff
{
public:
    explicit EchoOff(int fd) : m_fd(fd)
    {
        if (tcgetattr(fd, &m_before) != 0)
            return;
        termios quiet = m_before;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards input typed before the echo went off. The flag stays false if
        // either terminal call fails, and the destructor then leaves the terminal alone.
        m_changed = tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff()
    {
        if (m_changed)
            tcsetattr(m_fd, TCSAFLUSH, &m_before);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int m_fd;
    termios m_before{};
    bool m_changed = false;
};

} // namespace

bool TakePasswordStdinOption(int& argc, char** argv)
{
    bool taken = false;
    int kept = 1;
    for (int i = 1; i < argc && argv; ++i) {
        if (argv[i] && argv[i] == kPasswordStdinOption) {
            taken = true;
            continue;
        }
        // Kept arguments move down over the removed ones in their old order; argv[0] is never
        // examined.
        argv[kept++] = argv[i];
    }
    if (taken) {
        // At least one argument was removed, so kept is below the old argc and the null lands
        // inside the array.
        argv[kept] = nullptr;
        argc = kept;
    }
    return taken;
}

std::optional<std::string> ReadPasswordLine(int fd, size_t limit)
{
    std::string line;
    // A byte at a time: whatever follows the line stays unread for whoever reads next.
    for (;;) {
        char c;
        const ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0 || c == '\n')
            break;
        line += c;
        // One byte over the limit is allowed for a CR: with limit 49, 49 characters and a CR pass,
        // and a 51st byte ends the read with nothing.
        if (line.size() > limit + 1)
            return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty() || line.size() > limit)
        return std::nullopt;
    return line;
}

std::optional<std::string> ReadStartPassword()
{
    std::optional<std::string> password;
    if (isatty(STDIN_FILENO)) {
        std::fputs("kesto: password: ", stderr);
        std::fflush(stderr);
        {
            // The inner block ends the object's life right after the read, so the echo is back
            // before anything else is printed.
            EchoOff quiet(STDIN_FILENO);
            password = ReadPasswordLine(STDIN_FILENO);
        }
        std::fputs("\n", stderr);
    } else {
        password = ReadPasswordLine(STDIN_FILENO);
    }
    if (!password)
        Say("kesto: no password came on standard input (one line of 1 to 49 bytes); signing on as without one");
    return password;
}

StartLine WithStartPassword(StartLine line, const std::string& password)
{
    if (password.empty())
        return line;
    // A sign-on line that carries some other password, and a line of kind None, come back
    // unchanged.
    const bool markOfItsOwn = line.kind == StartLine::Kind::SignOn && line.password == kStartLinePasswordMark;
    if (!markOfItsOwn && line.kind != StartLine::Kind::AwaitHandover)
        return line;
    if (password.size() > StartLine::kPasswordBytes)
        return StartLine{};
    line.kind = StartLine::Kind::SignOn;
    line.password = password;
    return line;
}
