#pragma once
// Moderation requests to service 289 as the server reads them from the request's data block: a
// warning (kind 3: the target's member key, the warning text, a second text) and a sanction
// (kind 2: the member key, u8 action, u32 duration, the comment). A member key is the name and
// a u8 network code. The server holds a sanction of Gag or Ban Avatar to 24 when the requester's
// base type is neither 0x110 nor 0x112 and the duration in minutes (× 60) passes a day.

#include <cstdint>
#include <string>

namespace zxserver {

enum class ModerationAction : uint8_t
{
    Eject = 0, // from the community: the member's binding ends
    Gag = 1,   // the member may no longer chat
    BanAvatar = 2,
    Warn = 3,
};

enum class ModerationOutcome
{
    Applied,
    NotPrivileged, // the requester's member type carries no moderator rights
    NoTarget,      // no client of the key's name is signed on
};

// One request as the server recorded it.
struct ModerationRecord
{
    std::string requester; // the name the requesting client signed on with
    std::string target;    // the key's name
    uint8_t network = 0;   // the key's network code
    ModerationAction action = ModerationAction::Warn;
    uint32_t duration = 0; // as the server holds it (warnings: 0)
    std::string comment;   // the sanction's comment, or the warning's text
    ModerationOutcome outcome = ModerationOutcome::Applied;
};

constexpr uint16_t kModerationServiceNumber = 289;
constexpr uint16_t kSanctionKind = 2;
constexpr uint16_t kWarningKind = 3;

// Reads the data block of a request of that kind into out's target, action, duration (as sent)
// and comment; false when the kind is neither or the block does not hold the record whole.
bool readModerationRequest(uint16_t kind, const std::string& data, ModerationRecord& out);

// The duration the server holds for a sanction asked by a member of that type.
uint32_t heldDuration(uint16_t requesterType, ModerationAction action, uint32_t duration);

} // namespace zxserver
