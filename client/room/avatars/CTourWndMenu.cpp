// A tour's context menu and its command: joining the tour, leaving it, or, for its leader, ending
// it or entering the room with it; the double click joins.

#include "client/core/commands/CommandIds.h"
#include "client/room/avatars/CTourWnd.h"
#include "client/room/avatars/IAvatarCommandSite.h"
#include "client/room/avatars/LocalStanding.h"
#include "client/room/avatars/MenuItemEdits.h"
#include "client/room/members/CMember.h"
#include "client/room/occupants/PictureRequest.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/framework/CMenu.h"

// The one id kCmdJoinTour stands for joining, leaving, ending and entering. The text chosen here
// has to match the branch OnCommand takes for the same standing, so change both together.
void CTourWnd::PrepareMenu(win::CMenu* menu, int, int)
{
    const LocalStanding me = LocalStandingOf(element, occupants);
    const bool inTour = me.group == &Group();
    bool enabled = me.canAct;
    if (inTour && !me.leads) {
        SetItemText(*menu, kCmdJoinTour, "&Leave Tour");
    } else if (inTour && me.inRoom) {
        SetItemText(*menu, kCmdJoinTour, "&End Tour");
    } else if (inTour) {
        SetItemText(*menu, kCmdJoinTour, "&Enter Room");
        // A leader whose tour is still outside the room can enter even when canAct is false.
        enabled = true;
    }
    // Someone who leads another tour or a game cannot join this one; the leader of this tour is
    // spared by the inTour test.
    if (me.LeadsTourOrGame() && !inTour)
        enabled = false;
    GreyItem(*menu, kCmdJoinTour, !enabled);
    GreyItem(*menu, kCmdRetrievePicture, !PictureAwaitsFetch(element));
}

win::BOOL CTourWnd::OnCommand(win::WPARAM wParam, win::LPARAM lParam)
{
    // Once destroyPending is set, commands count as handled and nothing runs, not even the base
    // class.
    if (destroyPending)
        return TRUE;
    const win::UINT id = win::LOWORD(wParam);
    if (id == kCmdRetrievePicture) {
        RetrievePicture(element);
        return TRUE;
    }
    if (id != kCmdJoinTour)
        return win::CWnd::OnCommand(wParam, lParam);
    // The standing is taken again, so the command follows where the user is now and not the text
    // the menu showed.
    const LocalStanding me = LocalStandingOf(element, occupants);
    CMember* myself = me.Member();
    if (me.group != &Group()) {
        if (myself)
            myself->RequestJoinGroup(Group());
    } else if (!me.leads) {
        if (myself)
            myself->RequestReposition();
    } else if (me.inRoom) {
        sites.commands.JoinGroup();
    } else {
        sites.commands.OnEnterChatRoom();
    }
    return TRUE;
}

void CTourWnd::OnLButtonDblClk(win::UINT, win::CPoint)
{
    if (destroyPending)
        return;
    const LocalStanding me = LocalStandingOf(element, occupants);
    // No greyed menu item guards a double click, so canAct is tested here. The leads test covers a
    // group of any type that the user owns.
    if (me.canAct && me.group != &Group() && !me.leads)
        if (CMember* myself = me.Member())
            myself->RequestJoinGroup(Group());
}
