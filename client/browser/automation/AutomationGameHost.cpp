/*
 * Passes the automation owner's events to the held CGameHost, narrowing unsigned values to the
 * signed types its methods take. Most of it is stateless forwarding; StartGame alone looks up the
 * application, the local user and the table itself, because its caller supplies no arguments.
 */
#include "client/browser/automation/AutomationGameHost.h"

#include "client/core/app/CRarozedApp.h"
#include "lib/tmbl/TmblBuffer.h"
#include "lib/zx/place/ZxGroup.h"
#include "lib/zx/place/ZxMember.h"

void AutomationGameHost::Send(uint32_t senderId, const std::string& senderName, uint16_t type, uint32_t toId,
                              uint16_t sendType, const std::string& text, const TmblBuffer& data)
{
    // The bytes are copied with their explicit length, so zero bytes inside the data survive. The
    // casts keep the 16 bits: a type of 65535 arrives as -1.
    m_host.Send(senderId, senderName, static_cast<int16_t>(type), toId, static_cast<int16_t>(sendType), text,
                std::string(reinterpret_cast<const char*>(data.data()), data.length()));
}

// The local user opened or entered the table that now holds it.
void AutomationGameHost::StartGame()
{
    CRarozedApp* app = CRarozedApp::Current();
    ZxMember* me = app ? app->GetMyself() : nullptr;
    // The parent counts only when it is a group; a user standing directly in the room has no
    // table, and no game starts.
    ZxGroup* table = me && me->parentIsGroup() ? me->parent() : nullptr;
    if (!table)
        return;
    // A table may have no owner; the control then gets leader id 0.
    const ZxMember* leader = table->owner();
    m_host.StartGame(me->id(), me->name(), table->id(), table->name(), leader ? leader->id() : 0,
                     static_cast<int16_t>(table->seatCount()), me->locator().number());
}

void AutomationGameHost::JoinGroup(ZxMember* member, ZxGroup* group)
{
    m_host.JoinGroup(member->id(), member->name(), member->locator().number(), 0, group->id(), group->name());
}

void AutomationGameHost::LeaveGroup(ZxMember* member, ZxGroup* group)
{
    m_host.LeaveGroup(member->id(), member->name(), group->id(), group->name());
}

void AutomationGameHost::EnumMembers(uint32_t current, uint16_t level, uint32_t id, const std::string& name,
                                     uint16_t type, uint32_t x, uint32_t y)
{
    m_host.EnumMembers(static_cast<int32_t>(current), static_cast<int16_t>(level), id, name,
                       static_cast<int16_t>(type), static_cast<int32_t>(x), static_cast<int32_t>(y));
}

void AutomationGameHost::SendFromService(uint32_t serviceId, uint32_t recordId, uint16_t kind,
                                         const std::string& text, const TmblBuffer& data,
                                         const ZxServiceRecord& service)
{
    m_host.SendFromService(serviceId, recordId, kind, text, data, service);
}
