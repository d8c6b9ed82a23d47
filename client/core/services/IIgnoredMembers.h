#pragma once
// The local member's ignore list as the windows ask it: whether a member (by id, or by name for a
// member the list knows only by name) is ignored.

#include <cstdint>
#include <string_view>

class IIgnoredMembers
{
public:
    virtual ~IIgnoredMembers() = default;

    virtual bool IsIgnored(uint32_t memberId, std::string_view name) const = 0;
};
