/*
 * Turns a moderation command into the matching dialog, and the dialog's result into an action with
 * its duration and text. A command of another kind leaves before a dialog opens and gives the same
 * empty result as a cancel, so callers cannot tell the two apart.
 */
#include "client/room/avatars/ModerationDialogs.h"

#include "client/core/commands/CommandIds.h"
#include "client/room/avatars/IAvatarCommandSite.h"

std::optional<ModerationAnswer> AskModeration(IAvatarCommandSite& site, win::UINT command,
                                              const ZxMemberKey& key)
{
    ModerationAnswer answer;
    bool confirmed = false;
    if (command == kCmdMemberWarn) {
        // A warning relies on the defaults of ModerationAnswer: the action is already Warn and the
        // duration stays 0.
        confirmed = site.RunWarningDialog(answer.text);
    } else {
        // The Duration dialog's kinds: 0 eject, 1 gag, 2 ban.
        int kind = 0;
        if (command == kCmdMemberEjectFromCommunity)
            answer.action = ModerationAction::EjectFromCommunity;
        else if (command == kCmdMemberGag)
            answer.action = ModerationAction::Gag, kind = 1;
        else if (command == kCmdMemberBanAvatar)
            answer.action = ModerationAction::BanAvatar, kind = 2;
        else
            return std::nullopt;
        confirmed =
            site.RunDurationDialog(kind, MemberModeration::IsForeverOnly(key), answer.duration, answer.text);
    }
    if (!confirmed)
        return std::nullopt;
    return answer;
}
