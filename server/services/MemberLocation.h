#pragma once
// A member found by a search, with where it stands, as an answer lists it: u32 id, type word,
// bool flag, name, u8 network, real name, location, e-mail, u32 address, place name, place title,
// place type word, the replica number (only for a replica place), u32 group id, group name, group
// type word, bool in-group, then the member's attributes.

#include "server/session/ServerConfig.h"
#include "server/wire/WireWriter.h"
#include "server/place/TypeWord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zxserver {

struct MemberLocation
{
    uint32_t id = 0;
    uint16_t type = TypeWord::Member;
    uint8_t flag = 0;
    std::string name;
    uint8_t network = 1;
    std::string realName;
    std::string location;
    std::string email;
    uint32_t address = 0xFFFFFFFF; // withheld
    std::string placeName;
    std::string placeTitle;
    uint16_t placeType = TypeWord::OrdinaryPlace;
    uint8_t replica = 1;
    uint32_t groupId = 0; // the container that holds the member
    std::string groupName;
    uint16_t groupType = TypeWord::List0;
    uint8_t inGroup = 0; // 1 when that container is a group of members
    std::vector<NamedValue> attributes;

    void write(WireWriter& w) const;
};

} // namespace zxserver
