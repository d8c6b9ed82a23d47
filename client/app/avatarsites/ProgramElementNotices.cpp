/*
 * Spreads the changes reported by members and groups over the program objects that show them, one
 * call for each notice. Nothing is kept, queued or filtered here, so repeated notices arrive as
 * often as they are raised, and in the same order.
 */
#include "client/app/avatarsites/ProgramElementNotices.h"

#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/people/ProgramPeople.h"
#include "client/app/seating/ProgramSeatMap.h"
#include "client/community/tips/CTipManager.h"
#include "client/room/chatwnd/IStatusPicture.h"

void ProgramElementNotices::PeopleAdd(ZxMember& member)
{
    m_people.Entered(member);
}

void ProgramElementNotices::PeopleAdd(ZxGroup& group)
{
    m_people.Entered(group);
}

void ProgramElementNotices::PeopleRemove(ZxMember& member)
{
    m_people.Left(member);
}

void ProgramElementNotices::PeopleRemove(ZxGroup& group)
{
    m_people.Left(group);
}

void ProgramElementNotices::PeopleRefresh(ZxMember& member)
{
    m_people.Moved(member);
}

void ProgramElementNotices::PeopleRefresh(ZxGroup& group)
{
    m_people.Moved(group);
}

void ProgramElementNotices::PeopleGroupFounded(ZxMember& member)
{
    m_people.FoundedGroup(member);
}

void ProgramElementNotices::PeopleRedraw()
{
    m_people.RedrawPeople();
}

void ProgramElementNotices::PeopleRedrawStage()
{
    m_people.RedrawMyRow();
}

// Ends in RemoveEntry, not in Moved as PeopleRefresh does, and does not look at the group's state:
// raise it only when the entry has to go.
void ProgramElementNotices::PeopleStateChanged(ZxGroup& group)
{
    m_people.RemoveEntry(group);
}

void ProgramElementNotices::SetStatusState(int state)
{
    m_status.SetState(state);
}

void ProgramElementNotices::ShowTip(int topic)
{
    // The second argument is fixed, so callers choose the topic and nothing else.
    m_tips.ShowTip(topic, false);
}

void ProgramElementNotices::RefreshSeatMap()
{
    m_seatMap.Refresh();
}

void ProgramElementNotices::OpenSeatMap()
{
    m_seatMap.OpenOrClearSelection();
}

void ProgramElementNotices::ClearSeatMapSelection()
{
    m_seatMap.ClearSelection();
}

void ProgramElementNotices::RefreshIdentityWindow(ZxMember& member)
{
    // The window is found by the member's id; the object itself is not handed on.
    m_members.RefreshIdentityWindow(member.id());
}
