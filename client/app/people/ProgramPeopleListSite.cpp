/*
 * Answers the people list's questions about the place, the settings and the names of its rows, and
 * carries out what a row asks for. Place and settings are read at the time of the call, so a
 * changed setting shows in the next answer. Menus and button updates go to the current page,
 * avatar actions to the member's own window and instant messages to the member windows. When a
 * target is missing, the action is skipped.
 */
#include "client/app/people/ProgramPeopleListSite.h"

#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/community/people/CPeopleNode.h"
#include "client/community/people/CPeoplePage.h"
#include "client/core/app/CRarozedApp.h"
#include "client/core/place/CPlace.h"
#include "client/core/place/MemberRoles.h"
#include "client/room/avatars/CMemberWnd.h"
#include "client/room/groups/CGameTableGroup.h"
#include "client/room/groups/CRoomGroup.h"
#include "lib/zx/place/ZxMember.h"
#include "platform/framework/CWinApp.h"
#include "resources/ZxRes.h"

ZxPlace* ProgramPeopleListSite::Place()
{
    return m_app.GetPlace();
}

// Having a local member is not enough: one whose id is still 0 does not count as signed on.
bool ProgramPeopleListSite::IsSignedOn()
{
    const CPlace* place = m_app.GetPlace();
    const ZxMember* myself = place ? place->myself() : nullptr;
    return myself && myself->id() != 0;
}

bool ProgramPeopleListSite::IsAuditorium()
{
    return IsAuditoriumPlace(m_app.GetPlace());
}

// Starts from a default kind and fills it in from the room group. The flags are asked for
// separately, so more than one can be set for the same group.
PeopleGroupKind ProgramPeopleListSite::KindOf(const ZxGroup& group)
{
    PeopleGroupKind kind;
    // The place's plain containers are no room groups: they are of no kind.
    const auto* roomGroup = dynamic_cast<const CRoomGroup*>(&group);
    if (!roomGroup)
        return kind;
    kind.tourOrGame = roomGroup->IsTourOrGame();
    kind.game = roomGroup->IsGame();
    kind.oneOnOne = roomGroup->IsOneOnOne();
    kind.row = roomGroup->IsRow();
    // The seat count is filled in for a game table that has seat slots; any other group keeps the
    // default, so the list can tell the two apart.
    if (const auto* table = dynamic_cast<const CGameTableGroup*>(roomGroup); table && table->HasSeatSlots())
        kind.seatSlots = table->SeatSlotCount();
    return kind;
}

void ProgramPeopleListSite::RequestType21(uint32_t a, uint32_t b, uint32_t flag, uint16_t c, uint32_t d)
{
    if (CPlace* place = m_app.GetPlace())
        place->requestType21(a, b, flag, c, d);
}

int ProgramPeopleListSite::MaxObservers()
{
    return m_app.GetSettings().MaxObservers;
}

bool ProgramPeopleListSite::ViewBigHeads()
{
    return m_app.GetSettings().ViewBigHeads != 0;
}

std::string ProgramPeopleListSite::GetUserInfoName(const ZxElementData& data)
{
    return m_app.GetUserInfoName(data);
}

std::string ProgramPeopleListSite::GetElementName(const ZxElement& element)
{
    return m_app.GetElementName(&element);
}

std::string ProgramPeopleListSite::GetMemberName(const ZxMember& member)
{
    return m_app.GetMemberName(&member);
}

std::string ProgramPeopleListSite::LoadString(int id)
{
    return win::AfxLoadString(win::UINT(id));
}

win::COLORREF ProgramPeopleListSite::OwnColour()
{
    return win::COLORREF(::GetColor(5));
}

void ProgramPeopleListSite::BlinkWindowOf(ZxElement& element)
{
    // An element without an avatar window has nothing to blink and is passed over.
    if (CMemberWnd* window = CMemberWnd::WindowOf(&element))
        window->StartBlink(2, 200);
}

// Opens the avatar's own menu as if the avatar had been right-clicked. The point comes in screen
// coordinates and the window expects its own: with the client area's corner at (100, 50), a click
// at (130, 70) becomes (30, 20).
void ProgramPeopleListSite::ShowAvatarMenu(ZxElement& element, int x, int y)
{
    CMemberWnd* window = CMemberWnd::WindowOf(&element);
    // The object can exist without a window handle, and converting the point needs a real window.
    if (!window || !window->m_hWnd)
        return;
    win::CPoint point(x, y);
    window->ScreenToClient(&point);
    window->RightClickAt(point);
}

void ProgramPeopleListSite::ShowMemberMenu(CPeopleNode& node, int x, int y)
{
    // The node is lent by reference and stays the caller's.
    if (m_page)
        m_page->ShowMemberMenu(node, x, y);
}

void ProgramPeopleListSite::ShowOwnedMemberMenu(std::unique_ptr<CPeopleNode> node, int x, int y)
{
    // This form hands over ownership, for a node that no one else keeps. With a page the node
    // moves on to it; without one it is destroyed when this method returns, and the caller's
    // pointer is empty either way.
    if (m_page)
        m_page->ShowOwnedMemberMenu(std::move(node), x, y);
}

void ProgramPeopleListSite::ShowImWindow(uint32_t id, const std::string& name)
{
    m_members.OpenImWindow(id, name);
}

void ProgramPeopleListSite::SelectionChanged(uintptr_t key)
{
    // A selection can change while no page is set; there are then no buttons to update.
    if (m_page)
        m_page->UpdateButtons(key);
}
