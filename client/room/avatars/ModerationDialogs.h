#pragma once
// Asks the staff's dialog of a moderation command (the Warning dialog for Warn, the Duration
// dialog for Eject from Community, Gag and Ban Avatar): the avatar windows' menus and the people
// page's member menu ask it the same way.

#include "client/room/avatars/MemberModeration.h"
#include "platform/base/WinTypes.h"

#include <optional>
#include <string>

class IAvatarCommandSite;

struct ModerationAnswer
{
    ModerationAction action = ModerationAction::Warn;
    uint32_t duration = 0;
    std::string text;
};

// The dialog's answer on OK; nothing when cancelled or when the command is not a moderation one.
std::optional<ModerationAnswer> AskModeration(IAvatarCommandSite& site, win::UINT command,
                                              const ZxMemberKey& key);
