#pragma once
// What the server reports: every frame in hex when asked (ServerConfig::hexLog or
// ZX_SERVER_HEX=1), stamped with the server's clock, and the problems it met (mismatches of
// expect steps, frames it could not read). Used on the server's thread only.

#include "server/session/ServerConfig.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zxserver {

class ServerLog
{
public:
    explicit ServerLog(const ServerConfig& config);

    // The server's clock: the configuration's, else the platform's.
    uint64_t now() const;
    // direction: "->" and "<-" for frames, "->raw" and "<-raw" for bytes outside the frame layer.
    void frame(int connection, const char* direction, std::string_view bytes) const;
    void problem(int connection, const std::string& what);
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    const ServerConfig& m_config;
    bool m_hex;
    std::vector<std::string> m_problems;
};

} // namespace zxserver
