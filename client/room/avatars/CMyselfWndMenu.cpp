// The own avatar's context menu: entering and leaving the room or the stage, guiding, ending or
// leaving a tour or a row, starting, ending or leaving a game, and, while the avatar stands in
// the room or a row, its flips and faces.

#include "client/core/commands/CommandIds.h"
#include "client/core/settings/IEditionSource.h"
#include "client/room/avatars/AvatarFaceCommands.h"
#include "client/room/avatars/CMyselfWnd.h"
#include "client/room/avatars/IAvatarActionSite.h"
#include "client/room/avatars/IAvatarCommandSite.h"
#include "client/room/avatars/LocalStanding.h"
#include "client/room/avatars/MenuItemEdits.h"
#include "client/room/avatars/OwnCommandTexts.h"
#include "client/room/occupants/IAvatarSite.h"
#include "client/room/roomapp/IRoomApp.h"
#include "platform/framework/CMenu.h"

#include <string>

namespace {

// Face 1 to 4 and its item.
constexpr win::UINT kFaceItems[] = {kCmdFaceNormal, kCmdFaceHappy, kCmdOwnMenuAngry, kCmdOwnMenuSad};
const char* const kFaceTexts[] = {"Normal", "Happy", "Angry", "Sad"};

std::string GuideTourText(const LocalStanding& me)
{
    if (me.inRow)
        return "&Leave Row";
    if (me.InTour())
        return me.leads ? "&End Tour" : "&Leave Tour";
    return "&Guide a Tour";
}

// The face items appear only when the member's own face files do not stand in for all of them:
// the normal face has no file, or another face has one.
void AppendFaces(win::CMenu& menu, int selected, IAvatarActionSite& site, IEditionSource& edition)
{
    const bool normalEmpty = site.FacePictureFile(1).empty();
    bool anyOther = false;
    for (int face = 2; face <= 4; ++face)
        anyOther = anyOther || !site.FacePictureFile(face).empty();
    if (edition.IsUseAvatarService() != 0 || !(normalEmpty || anyOther))
        return;
    AppendSeparator(menu);
    for (int face = 1; face <= 4; ++face) {
        if (face > 1 && !normalEmpty && site.FacePictureFile(face).empty())
            continue;
        AppendItem(menu, kFaceItems[face - 1], kFaceTexts[face - 1]);
        CheckItem(menu, kFaceItems[face - 1], face == selected);
    }
}

} // namespace

void CMyselfWnd::PrepareMenu(win::CMenu* menu, int, int)
{
    const LocalStanding me = LocalStandingOf(element, occupants);
    GreyItem(*menu, kCmdEditIdentity, editLocked);

    SetItemText(*menu, kCmdEnterChatRoom, EnterRoomText(me.auditorium, me.inRoom));
    GreyItem(*menu, kCmdEnterChatRoom, !me.canAct || (me.auditorium && !me.privileged && !me.inRoom));

    const std::string guide = GuideTourText(me);
    SetItemText(*menu, kCmdGuideTour, guide);
    GreyItem(*menu, kCmdGuideTour,
             !me.canAct || (!me.inRoom && !me.group) || me.InGame() ||
                 (guide == "&Guide a Tour" && me.auditorium));

    SetItemText(*menu, kCmdStartGame, StartGameText(me.InGame(), me.leads));

    if (!me.inRoom && !me.inRow)
        return;
    AppendSeparator(*menu);
    AppendItem(*menu, kCmdFlipHorizontally, "Flip Horizontally");
    AppendItem(*menu, kCmdFlipVertically, "Flip Vertically");
    AppendFaces(*menu, sites.avatars.SelectedFace(), sites.actions, app.Edition());
}

win::BOOL CMyselfWnd::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    if (destroyPending)
        return TRUE;
    IAvatarCommandSite& site = sites.commands;
    const win::UINT id = win::LOWORD(wParam);
    switch (id) {
    case kCmdEditIdentity:
        site.OnIdentity();
        return TRUE;
    case kCmdEnterChatRoom:
        site.OnEnterChatRoom();
        return TRUE;
    case kCmdGuideTour:
        site.JoinGroup();
        return TRUE;
    case kCmdStartGame:
        site.StartGame();
        return TRUE;
    default:
        break;
    }
    if (AvatarFaceCommands::Run(*this, id))
        return TRUE;
    return win::CWnd::OnCommand(wParam, lParam);
}

void CMyselfWnd::OnLButtonDblClk(win::UINT, win::CPoint)
{
    if (!destroyPending)
        sites.commands.OnIdentity();
}
