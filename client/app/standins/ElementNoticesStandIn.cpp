#include "client/app/standins/ElementNoticesStandIn.h"

#include "client/app/standins/NotBuiltYet.h"
#include "client/community/seating/StatusPictureStandIn.h"

void ElementNoticesStandIn::NotifyEnterRoom(ZxMember&, int)
{
    NotBuiltYet("automation notices", "NotifyEnterRoom");
}

void ElementNoticesStandIn::NotifyEnterRoom(ZxGroup&, int)
{
    NotBuiltYet("automation notices", "NotifyEnterRoom");
}

void ElementNoticesStandIn::NotifyLeaveRoom(ZxMember&)
{
    NotBuiltYet("automation notices", "NotifyLeaveRoom");
}

void ElementNoticesStandIn::NotifyLeaveRoom(ZxGroup&)
{
    NotBuiltYet("automation notices", "NotifyLeaveRoom");
}

void ElementNoticesStandIn::NotifyMove(uint16_t, uint16_t)
{
    NotBuiltYet("automation notices", "NotifyMove");
}

void ElementNoticesStandIn::NotifyMoveError(const std::string&)
{
    NotBuiltYet("automation notices", "NotifyMoveError");
}

void ElementNoticesStandIn::NotifyAlert(uint32_t, const std::string&)
{
    NotBuiltYet("automation notices", "NotifyAlert");
}

void ElementNoticesStandIn::NotifyStart1on1(ZxMember&, ZxGroup&)
{
    NotBuiltYet("automation notices", "NotifyStart1on1");
}

void ElementNoticesStandIn::NotifyBreak1on1(ZxGroup&)
{
    NotBuiltYet("automation notices", "NotifyBreak1on1");
}

void ElementNoticesStandIn::NotifyStartGroup(ZxMember&, ZxGroup&)
{
    NotBuiltYet("automation notices", "NotifyStartGroup");
}

void ElementNoticesStandIn::NotifyBreakGroup(ZxGroup&)
{
    NotBuiltYet("automation notices", "NotifyBreakGroup");
}

void ElementNoticesStandIn::NotifyJoinGroup(ZxMember&)
{
    NotBuiltYet("automation notices", "NotifyJoinGroup");
}

void ElementNoticesStandIn::NotifyLeaveGroup(ZxMember&)
{
    NotBuiltYet("automation notices", "NotifyLeaveGroup");
}

void ElementNoticesStandIn::NotifyGroupError(const std::string&)
{
    NotBuiltYet("automation notices", "NotifyGroupError");
}

void ElementNoticesStandIn::NotifyIdentity(ZxMember&)
{
    NotBuiltYet("automation notices", "NotifyIdentity");
}

void ElementNoticesStandIn::NotifyFace(ZxMember&)
{
    NotBuiltYet("automation notices", "NotifyFace");
}

void ElementNoticesStandIn::NotifySend(uint32_t, const std::string&, const std::string&, const TmblBuffer&,
                                       int)
{
    NotBuiltYet("automation notices", "NotifySend");
}

void ElementNoticesStandIn::NotifySend(uint32_t, const std::string&, const std::string&, const TmblBuffer&,
                                       int, int)
{
    NotBuiltYet("automation notices", "NotifySend");
}

void ElementNoticesStandIn::NotifySay(uint32_t, const std::string&, const std::string&, const TmblBuffer&,
                                      int)
{
    NotBuiltYet("automation notices", "NotifySay");
}

void ElementNoticesStandIn::NotifySay(uint32_t, const std::string&, const std::string&, const TmblBuffer&,
                                      int, int)
{
    NotBuiltYet("automation notices", "NotifySay");
}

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
