#include "client/app/standins/ElementNoticesStandIn.h"

#include "client/app/memberwindows/ProgramMemberWindows.h"
#include "client/app/standins/NotBuiltYet.h"
#include "client/community/tips/CTipManager.h"
#include "client/community/seating/StatusPictureStandIn.h"

void ElementNoticesStandIn::PeopleAdd(ZxMember&)
{
    NotBuiltYet(Neighbour::PeopleManager, "PeopleAdd");
}

void ElementNoticesStandIn::PeopleAdd(ZxGroup&)
{
    NotBuiltYet(Neighbour::PeopleManager, "PeopleAdd");
}

void ElementNoticesStandIn::PeopleRemove(ZxMember&)
{
    NotBuiltYet(Neighbour::PeopleManager, "PeopleRemove");
}

void ElementNoticesStandIn::PeopleRemove(ZxGroup&)
{
    NotBuiltYet(Neighbour::PeopleManager, "PeopleRemove");
}

void ElementNoticesStandIn::PeopleRefresh(ZxMember&)
{
    NotBuiltYet(Neighbour::PeopleManager, "PeopleRefresh");
}

void ElementNoticesStandIn::PeopleRefresh(ZxGroup&)
{
    NotBuiltYet(Neighbour::PeopleManager, "PeopleRefresh");
}

void ElementNoticesStandIn::PeopleRedraw()
{
    NotBuiltYet(Neighbour::PeopleManager, "PeopleRedraw");
}

void ElementNoticesStandIn::PeopleRedrawStage()
{
    NotBuiltYet(Neighbour::PeopleManager, "PeopleRedrawStage");
}

void ElementNoticesStandIn::PeopleStateChanged(ZxGroup&)
{
    NotBuiltYet(Neighbour::PeopleManager, "PeopleStateChanged");
}

void ElementNoticesStandIn::SetStatusState(int state)
{
    m_status.SetState(state);
}

void ElementNoticesStandIn::ShowTip(int topic)
{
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
    if (m_members)
        m_members->RefreshIdentityWindow(member.id());
}
