#pragma once
// What a member search reports of one member, as the member information dialog shows it and the
// road to the chat client takes it: the room is the place's address, empty when the member stands
// in a private room or is not online.

#include <cstdint>
#include <string>

namespace zxapi {
struct LocateEntry;
}

struct MemberInfo
{
    uint32_t id = 0;
    std::string name;
    std::string fullName;
    std::string email;
    std::string room;
    int32_t replica = 0;
};

// The search answer's tags that mean the member information: shown, or only its room gone to.
enum class MemberInfoMode : uint32_t
{
    Show = 0,
    GoToRoom = 1,
};

MemberInfo MemberInfoOf(const zxapi::LocateEntry& entry);
