#include "client/app/standins/ElementNoticesStandIn.h"

#include "client/app/standins/NotBuiltYet.h"
#include "client/community/seating/StatusPictureStandIn.h"

void ElementNoticesStandIn::PeopleAdd(ZxMember&)
{
    NotBuiltYet("people list", "PeopleAdd");
}

void ElementNoticesStandIn::PeopleAdd(ZxGroup&)
{
    NotBuiltYet("people list", "PeopleAdd");
}

void ElementNoticesStandIn::PeopleRemove(ZxMember&)
{
    NotBuiltYet("people list", "PeopleRemove");
}

void ElementNoticesStandIn::PeopleRemove(ZxGroup&)
{
    NotBuiltYet("people list", "PeopleRemove");
}

void ElementNoticesStandIn::PeopleRefresh(ZxMember&)
{
    NotBuiltYet("people list", "PeopleRefresh");
}

void ElementNoticesStandIn::PeopleRefresh(ZxGroup&)
{
    NotBuiltYet("people list", "PeopleRefresh");
}

void ElementNoticesStandIn::PeopleRedraw()
{
    NotBuiltYet("people list", "PeopleRedraw");
}

void ElementNoticesStandIn::PeopleRedrawStage()
{
    NotBuiltYet("people list", "PeopleRedrawStage");
}

void ElementNoticesStandIn::PeopleStateChanged(ZxGroup&)
{
    NotBuiltYet("people list", "PeopleStateChanged");
}

void ElementNoticesStandIn::SetStatusState(int state)
{
    m_status.SetState(state);
}

void ElementNoticesStandIn::ShowTip(int)
{
    NotBuiltYet("status picture", "ShowTip");
}

void ElementNoticesStandIn::RefreshSeatMap()
{
    NotBuiltYet("status picture", "RefreshSeatMap");
}

void ElementNoticesStandIn::OpenSeatMap()
{
    NotBuiltYet("status picture", "OpenSeatMap");
}

void ElementNoticesStandIn::ClearSeatMapSelection()
{
    NotBuiltYet("status picture", "ClearSeatMapSelection");
}

void ElementNoticesStandIn::RefreshIdentityWindow(ZxMember&)
{
    NotBuiltYet("status picture", "RefreshIdentityWindow");
}
