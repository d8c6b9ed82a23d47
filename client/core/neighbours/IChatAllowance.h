#pragma once
// The host's allowance list of the people manager (CPplManager::IsAllowedToChat): the members
// of the audience the host let speak. The people manager implements it; until it does, tests
// use a recording stand-in.

#include <cstdint>
#include <string>

class IChatAllowance
{
public:
    virtual ~IChatAllowance() = default;
    virtual bool IsAllowedToChat(uint32_t memberId, const std::string& name) = 0;
};
