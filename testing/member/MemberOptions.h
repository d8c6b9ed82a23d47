#pragma once
// The command line of zxmember: where the test server listens, who the member is, which place it
// enters and where it stands in the room, and whether it speaks on its own now and then.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zxmember {

struct MemberOptions
{
    std::string address = "127.0.0.1";
    uint16_t port = 0;
    std::string nickname;
    std::string place;
    uint16_t x = 5000;
    uint16_t y = 5000;
    // Mean seconds between lines of its own; 0: it speaks only when the server hands it a line.
    unsigned chatterSeconds = 0;
};

struct ParsedMemberOptions
{
    std::optional<MemberOptions> options;
    bool help = false;
    std::string error;
};

ParsedMemberOptions parseMemberOptions(const std::vector<std::string>& args);
const char* memberUsage();

} // namespace zxmember
