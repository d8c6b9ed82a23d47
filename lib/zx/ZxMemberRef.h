#pragma once
// A member named in a message (the sender of a whisper or a service request): u32 id, type
// word with the member bit, string name, u8 network, u32 address (its four bytes as received).

#include "lib/tmbl/TmblObject.h"

#include <cstdint>
#include <string>

class TmblNdrStream;

class ZxMemberRef : public TmblObject
{
public:
    // localId: the local user's id; a member with that id gets the local mark.
    bool read(TmblNdrStream& stream, uint32_t localId);

    uint32_t id = 0;
    uint32_t type = 0x100;
    std::string name;
    uint32_t network = 1;
    uint32_t address = 0;
};
