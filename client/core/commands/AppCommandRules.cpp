/*
 * Answers, from a command id and a snapshot of the application's state, whether the command is
 * enabled and whether it carries a check mark. EvaluateCommandRule handles the edit commands first
 * and looks up the rest in one switch; ChatInputAllowed answers separately for typed chat lines.
 * Nothing is stored or changed, so an answer is only as fresh as the state passed in.
 */
#include "client/core/commands/AppCommandRules.h"

#include "client/core/commands/CommandIds.h"
#include "platform/framework/StandardIds.h"

namespace {

// Leaves the check mark unset, which differs from false: the rule then has no say about a mark.
AppCommandRule Enabled(bool on)
{
    return AppCommandRule{on, std::nullopt};
}

AppCommandRule EnabledChecked(bool on, bool checked)
{
    return AppCommandRule{on, checked};
}

bool IsEditCommand(unsigned id)
{
    return id == win::ID_EDIT_UNDO || id == win::ID_EDIT_CUT || id == win::ID_EDIT_COPY ||
           id == win::ID_EDIT_PASTE || id == win::ID_EDIT_CLEAR_ALL;
}

} // namespace

std::optional<AppCommandRule> EvaluateCommandRule(unsigned id, const AppCommandState& s)
{
    const bool r = s.running;
    // Decided before the switch and without the running flag. All five edit ids share one flag, so
    // the state must be filled for the very id being asked about.
    if (IsEditCommand(id))
        return Enabled(s.editAccepted);
    switch (id) {
    // File
    case kCmdCloseInstantMessage:
        return Enabled(r && s.selectedPageType == 4);
    case kCmdSaveDialogAs:
        return Enabled(r && s.selectedHasTranscript);
    // Go
    case kCmdEnterChatRoom:
        return Enabled(r && s.ready && s.entered);
    case kCmdBack:
        return Enabled(r && s.canGoBack);
    case kCmdForward:
        return Enabled(r && s.canGoForward);
    case kCmdHome:
    case kCmdReload:
        return Enabled(r);
    case kCmdStopLoading:
        return Enabled(r && s.loading);
    // Favorite Places
    case kCmdAddToFavorites:
        return Enabled(s.framePage && s.signedOn);
    case kCmdOrganizeFavorites:
        return Enabled(s.signedOn);
    // The places manager setting picks which condition counts: with it on, being signed on is
    // enough and the directory address is not looked at.
    case kCmdDirectory:
        return Enabled(r && (s.oldPlacesManager ? s.signedOn : s.directoryUrlSet));
    // Avatars
    case kCmdShowAvatars:
        return EnabledChecked(r && s.entered && !s.adopted, s.avatarsShown);
    case kCmdShowLargeAvatars:
        return EnabledChecked(r && s.placeExists, s.bigFaces);
    // Guided Tours and Games
    case kCmdGuideTour:
        return Enabled(r && s.ready && s.entered && !s.parentIsList1 && !s.parentIsGameTable);
    case kCmdSetUpTour:
        return Enabled(r && !s.parentIsGroup);
    // This and the game's synchronize command share the guest flag; the parent being a game table
    // tells them apart, so at most one of the two is enabled.
    case kCmdSynchronizeWithTour:
        return Enabled(r && s.ready && s.entered && s.tourOrGameGuest && !s.parentIsGameTable);
    case kCmdStartGame:
        return Enabled(r);
    case kCmdSynchronizeWithGame:
        return Enabled(r && s.ready && s.entered && s.tourOrGameGuest && s.parentIsGameTable);
    // Tools
    case kCmdSendInstantMessage:
    case kCmdLocate:
    case kCmdQuickDirectory:
        return Enabled(r && s.signedOn);
    // View
    case kCmdResetLayout:
        return Enabled(r && s.placeExists);
    case kCmdSaveLayout:
        return Enabled(r && s.placeExists && s.layoutMode != 1);
    // The mark also needs the auditorium, so a showMyRow left on shows no mark elsewhere.
    case kCmdShowMyRow:
        return EnabledChecked(r && s.auditorium, s.auditorium && s.showMyRow);
    // The four layout items compare one number, so at most one is marked: mode 2 marks Avatars
    // Only alone. The mark does not depend on the item being enabled.
    case kCmdLayoutClassic:
        return EnabledChecked(r && s.placeExists, s.layoutMode == 0);
    case kCmdLayoutKwoClassic:
        return EnabledChecked(r && s.placeExists, s.layoutMode == 3);
    case kCmdLayoutAvatarsOnly:
        return EnabledChecked(r && s.placeExists, s.layoutMode == 2);
    case kCmdLayoutBrowserOnly:
        return EnabledChecked(r && s.placeExists, s.layoutMode == 1);
    // Help
    case kCmdHowToUse:
    case kCmdReleaseNotes:
        return Enabled(r && s.placeExists);
    // Auditorium
    case kCmdParticipate:
        return Enabled(r && s.signedOn && s.auditorium && s.eventQuestionEntries);
    case kCmdDownloadTranscript:
        return Enabled(r && s.signedOn && s.auditorium && s.transcriptService);
    case kCmdSeatMap:
        return Enabled(r && s.signedOn && s.auditorium);
    case kCmdFindMeASeat:
        return Enabled(r && s.signedOn && s.auditorium && !s.inAuditoriumRow && s.ready);
    // Commands without a menu item
    case kCmdPrivateRoom:
        return Enabled(r && s.signedOn && !s.auditorium);
    case kCmdDisplaySeatMap:
        return Enabled(r && s.signedOn && s.auditorium);
    case kCmdPlayGame:
    case kCmdViewDirectory:
    case kCmdEventInviteeSelection:
        return Enabled(r && s.signedOn);
    case kCmdBroadcast:
        return Enabled(r && s.placeExists && s.signedOn);
    case kCmdLayoutMenu:
        return EnabledChecked(r && s.placeExists, s.layoutMenuFlag);
    case kCmdSlideShow:
        return EnabledChecked(r && s.signedOn && s.auditorium, s.stageBackground);
    case kCmdFavoritePlaces:
    case kCmdCommunityCenter:
    case kCmdGamesPage:
        return Enabled(r);
    case kCmdEventManagement:
        return Enabled(r && s.ready && s.eventManagementUrlSet);
    case kCmdServerPage:
        return Enabled(r && s.placeExists);
    default:
        // No rule is not the same as a disabled command; callers must tell the empty result from
        // one with enabled false.
        return std::nullopt;
    }
}

bool ChatInputAllowed(const AppCommandState& s)
{
    constexpr int kGroupPage = 3, kImPage = 4;
    if (s.inRoom || s.selectedPageType == kImPage)
        return true;
    if (!s.auditorium)
        return false;
    // Being seated in a row counts only on the group page: with neither stage nor invitation, page
    // type 3 gives true and page type 0 gives false.
    return s.onStage || s.maySpeak || (s.inAuditoriumRow && s.selectedPageType == kGroupPage);
}
