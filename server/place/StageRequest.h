#pragma once
// The stage's invitations in an auditorium as the server reads them: place operation 28 invites
// a member to the stage, 29 takes an invitation back (a key with an empty name: from every guest).
// Each carries a u16 value and the id of the stage's container (the client sends 1 and the place's
// first container), then the member's key (name, u8 network); a further u16 the request may carry
// is not kept. Only the hosts, of base member type 0x111 or 0x112, may send them: the client
// offers the commands to hosts alone, but what it sends is not to be trusted.

#include "server/wire/WireReader.h"

#include <cstdint>
#include <string>

namespace zxserver {

enum class StageOutcome
{
    Applied,
    NotHost, // the requester's member type is no host's
};

// One request as the server recorded it.
struct StageRecord
{
    std::string requester; // the name the requesting client signed on with
    uint16_t opcode = 0;   // 28 invite, 29 take back
    uint16_t value = 0;
    uint32_t container = 0;
    std::string target; // the key's name
    uint8_t network = 0;
    StageOutcome outcome = StageOutcome::Applied;
};

// Reads the fields of operation 28 or 29 into out's opcode, value, container and key; false when
// they are not there whole, or when an invitation (28) names nobody.
bool readStageRequest(uint16_t opcode, WireReader& r, StageRecord& out);

bool isStageHost(uint16_t memberType);

} // namespace zxserver
