/*
 * Passes on notices about members and groups to the parts that display them. The people area and
 * the member windows are pointers that may be null, and a notice for a missing one is dropped. The
 * status picture and the tips are references and are used untested. The seat map calls only leave
 * a trace note.
 */
#include "client/app/standins/ElementNoticesStandIn.h"

#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/people/ProgramPeople.h"
#include "client/app/standins/NotBuiltYet.h"
#include "client/community/tips/CTipManager.h"
#include "client/room/chatwnd/IStatusPicture.h"

void ElementNoticesStandIn::PeopleAdd(ZxMember& member)
{
    if (m_people)
        m_people->Entered(member);
}

// Members and groups share the notice names; the overload picks the matching call in the people
// area.
void ElementNoticesStandIn::PeopleAdd(ZxGroup& group)
{
    if (m_people)
        m_people->Entered(group);
}

void ElementNoticesStandIn::PeopleRemove(ZxMember& member)
{
    if (m_people)
        m_people->Left(member);
}

void ElementNoticesStandIn::PeopleRemove(ZxGroup& group)
{
    if (m_people)
        m_people->Left(group);
}

// A refresh is reported as a move of the member, not as leaving and entering again.
void ElementNoticesStandIn::PeopleRefresh(ZxMember& member)
{
    if (m_people)
        m_people->Moved(member);
}

void ElementNoticesStandIn::PeopleRefresh(ZxGroup& group)
{
    if (m_people)
        m_people->Moved(group);
}

void ElementNoticesStandIn::PeopleGroupFounded(ZxMember& member)
{
    if (m_people)
        m_people->FoundedGroup(member);
}

void ElementNoticesStandIn::PeopleRedraw()
{
    if (m_people)
        m_people->Redraw();
}

// Narrower than PeopleRedraw: it asks only for the user's own row.
void ElementNoticesStandIn::PeopleRedrawStage()
{
    if (m_people)
        m_people->RedrawMyRow();
}

// A state change takes the group's entry out of the people area; it is not redrawn with the new
// state.
void ElementNoticesStandIn::PeopleStateChanged(ZxGroup& group)
{
    if (m_people)
        m_people->RemoveEntry(group);
}

void ElementNoticesStandIn::SetStatusState(int state)
{
    m_status.SetState(state);
}

void ElementNoticesStandIn::ShowTip(int topic)
{
    // False marks the tip as not forced, so the tip manager may decide whether to show it.
    m_tips.ShowTip(topic, false);
}

void ElementNoticesStandIn::RefreshSeatMap()
{
    NotBuiltYet(Neighbour::Seating, "RefreshSeatMap");
}

void ElementNoticesStandIn::OpenSeatMap()
{
    NotBuiltYet(Neighbour::Seating, "OpenSeatMap");
}

void ElementNoticesStandIn::ClearSeatMapSelection()
{
    NotBuiltYet(Neighbour::Seating, "ClearSeatMapSelection");
}

void ElementNoticesStandIn::RefreshIdentityWindow(ZxMember& member)
{
    // Only the id is handed over, so the window is found by member id and not by this object.
    if (m_members)
        m_members->RefreshIdentityWindow(member.id());
}
