#include "client/app/avatarsites/ProgramElementNotices.h"

#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/people/ProgramPeople.h"
#include "client/app/seating/ProgramSeatMap.h"
#include "client/community/tips/CTipManager.h"
#include "client/room/chatwnd/IStatusPicture.h"

void ProgramElementNotices::PeopleAdd(ZxMember& member)
{
    if (m_people)
        m_people->Entered(member);
}

void ProgramElementNotices::PeopleAdd(ZxGroup& group)
{
    if (m_people)
        m_people->Entered(group);
}

void ProgramElementNotices::PeopleRemove(ZxMember& member)
{
    if (m_people)
        m_people->Left(member);
}

void ProgramElementNotices::PeopleRemove(ZxGroup& group)
{
    if (m_people)
        m_people->Left(group);
}

void ProgramElementNotices::PeopleRefresh(ZxMember& member)
{
    if (m_people)
        m_people->Moved(member);
}

void ProgramElementNotices::PeopleRefresh(ZxGroup& group)
{
    if (m_people)
        m_people->Moved(group);
}

void ProgramElementNotices::PeopleGroupFounded(ZxMember& member)
{
    if (m_people)
        m_people->FoundedGroup(member);
}

void ProgramElementNotices::PeopleRedraw()
{
    if (m_people)
        m_people->Redraw();
}

void ProgramElementNotices::PeopleRedrawStage()
{
    if (m_people)
        m_people->RedrawMyRow();
}

void ProgramElementNotices::PeopleStateChanged(ZxGroup& group)
{
    if (m_people)
        m_people->RemoveEntry(group);
}

void ProgramElementNotices::SetStatusState(int state)
{
    m_status.SetState(state);
}

void ProgramElementNotices::ShowTip(int topic)
{
    m_tips.ShowTip(topic, false);
}

void ProgramElementNotices::RefreshSeatMap()
{
    if (m_seatMap)
        m_seatMap->Refresh();
}

void ProgramElementNotices::OpenSeatMap()
{
    if (m_seatMap)
        m_seatMap->OpenOrClearSelection();
}

void ProgramElementNotices::ClearSeatMapSelection()
{
    if (m_seatMap)
        m_seatMap->ClearSelection();
}

void ProgramElementNotices::RefreshIdentityWindow(ZxMember& member)
{
    if (m_members)
        m_members->RefreshIdentityWindow(member.id());
}
