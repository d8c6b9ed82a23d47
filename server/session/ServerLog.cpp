/*
 * Reports frames and problems by separate ways. Frames become lines of hex for the sink or
 * standard error, if logging was on when the log was built; problems are collected in memory
 * whether it was on or not.
 */
#include "server/session/ServerLog.h"

#include "server/wire/HexText.h"
#include "platform/base/Clock.h"

#include <cstdio>
#include <cstdlib>

namespace zxserver {

namespace {

bool hexAskedByEnvironment()
{
    const char* env = std::getenv("ZX_SERVER_HEX");
    // Only the first character counts: unset, empty, "0" and "01" leave logging off, while "1" or
    // "yes" turns it on.
    return env && *env && *env != '0';
}

} // namespace

ServerLog::ServerLog(const ServerConfig& config)
    : m_config(config), m_hex(config.hexLog || hexAskedByEnvironment())
{
}

uint64_t ServerLog::now() const
{
    return m_config.clock ? m_config.clock() : win::clock::NowMs();
}

void ServerLog::frame(int connection, const char* direction, std::string_view bytes) const
{
    // Tested first, so that with logging off a frame costs neither a clock reading nor a hex text.
    if (!m_hex)
        return;
    std::string line = "zxserver t=" + std::to_string(now()) + " #" + std::to_string(connection) + " " +
                       direction + " " + hexText(bytes);
    if (m_config.logSink)
        m_config.logSink(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void ServerLog::problem(int connection, const std::string& what)
{
    m_problems.push_back("#" + std::to_string(connection) + ": " + what);
}

} // namespace zxserver
