#pragma once
// The place as a test lays it out for the ignore list's changes; every call is written down in
// order.

#include "client/community/memberwindows/IIgnoreSite.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class RecordingIgnoreSite : public IIgnoreSite
{
public:
    std::optional<MemberPlace> FindMember(uint32_t memberId) override
    {
        const auto it = members.find(memberId);
        return it == members.end() ? std::nullopt : std::optional<MemberPlace>(it->second);
    }
    void RepaintAvatar(uint32_t memberId) override { calls.push_back("avatar " + std::to_string(memberId)); }
    void RepaintGroupOf(uint32_t memberId) override
    {
        calls.push_back("group of " + std::to_string(memberId));
    }
    void RequestReposition() override { calls.push_back("reposition"); }
    void RedrawPeople() override { calls.push_back("people"); }

    std::map<uint32_t, MemberPlace> members;
    std::vector<std::string> calls;
};
