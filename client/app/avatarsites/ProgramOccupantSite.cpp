/*
 * Answers the occupant windows' questions from the program's current state, read anew at each
 * call.
 */
#include "client/app/avatarsites/ProgramOccupantSite.h"

#include "client/app/chatwindow/IProgramChatWindow.h"
#include "client/room/chatwnd/IStatusPicture.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/MemberRoles.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"

bool ProgramOccupantSite::IsOwnAvatarPlaced()
{
    return m_status.IsActive();
}

bool ProgramOccupantSite::LeadsTour()
{
    const ZxMember* myself = m_app.GetMyself();
    // The null test must come first, as parent() is called on the same pointer. IsTourOrGameOwner
    // accepts both kinds of owner, so the test of the parent is what rules out the owner of a game
    // table.
    return myself && IsTourOrGameOwner(myself) && !IsGameTable(myself->parent());
}

win::CWnd* ProgramOccupantSite::GetPlaceView()
{
    return m_app.GetPlace() ? m_chat.PlaceView() : nullptr;
}

win::CWnd* ProgramOccupantSite::GetChatWindow()
{
    return m_chat.ChatWindow();
}
