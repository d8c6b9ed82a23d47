#pragma once
// The sign-on of a member (message 11 from the client): the place handle it binds, the member
// key (name and network code), the member type word and the sign-on data, as the client sent
// them. One reader for the stateful mode and the place model.

#include "testing/server/WireReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace zxtest {

struct SignOnRequest
{
    uint16_t handle = 0;
    std::string name;
    uint8_t network = 1;
    // The member type the member signed on with: the message's type word (0x100 an ordinary
    // member) unless the reading of the sign-on data settles it otherwise. The place model keeps
    // what stands here for the member, in its tree and in the sender's references.
    uint16_t memberType = 0x100;
    // The data blob as it came: the sign-on text as a protocol string.
    std::string data;

    // Reads the fields after the header; a name over nameLimit bytes fails.
    bool read(WireReader& r, size_t nameLimit = 32767);
};

} // namespace zxtest
