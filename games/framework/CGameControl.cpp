/*
 * Passes a host's automation calls on to the game group and ties event connections to the module
 * context. Calls arrive through kDispatchTable, and those meant for the group run in WithGroup.
 * Byte data is unpacked into a local string for the length of the call, and text results go out
 * through Store. Control advises are counted and the event sink is remembered, so that the
 * destructor can withdraw what a client left behind.
 */
#include "games/framework/CGameControl.h"

#include "games/framework/CBoardWnd.h"
#include "games/framework/CGameGroup.h"
#include "games/framework/GameMessages.h"

#include <string_view>

using namespace win;

namespace {

std::string Bytes(const GameBytes* data)
{
    return data ? BstrToBytes(*data) : std::string();
}

// The pointer holds only as long as the string, which is why callers keep the string in a local
// until the group returns.
const uint8_t* BytePointer(const std::string& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.data());
}

void Store(BSTR* target, const std::string& text)
{
    // A null target is a result the caller did not ask for, and is skipped.
    if (target)
        BstrReAllocFromBytes(target, text.data(), UINT(text.size()));
}

} // namespace

// The shared context is held by reference and must outlive the control, whose destructor still
// calls into it.
CGameControl::CGameControl(COleControlModule& module, const GameControlIds& ids, CGameModuleContext& shared)
    : COleControl(module, ids.eventInterface), m_ids(ids), m_context(shared), m_sinkPoint(*this)
{
}

// m_context refers to the object m_ownContext holds, so m_ownContext must stay declared before it
// in the class: members are initialised in declaration order.
CGameControl::CGameControl(COleControlModule& module, const GameControlIds& ids,
                           std::unique_ptr<CGameModuleContext> own)
    : COleControl(module, ids.eventInterface), m_ids(ids), m_ownContext(std::move(own)),
      m_context(*m_ownContext), m_sinkPoint(*this)
{
    m_context.UseOwnSoundChannel();
}

CGameControl::~CGameControl()
{
    // A client that never unadvised: its advises leave the context with the control.
    while (m_controlAdvises > 0)
        OnEventAdvise(false);
    // The sink is withdrawn here, while m_context can still be reached.
    m_sinkPoint.Leave();
}

// The scope opens before the group is looked up and lasts until fn returns. Without a group fn is
// not run, so the call has no effect and GetGameDetails leaves its outputs untouched.
template <typename Fn> void CGameControl::WithGroup(Fn&& fn)
{
    const CGameModuleContext::CallScope call(m_context);
    if (CGameGroup* group = m_context.Group())
        fn(*group);
}

void CGameControl::OnEventAdvise(bool advised)
{
    if (advised) {
        ++m_controlAdvises;
        m_context.AdviseControl(this);
    } else if (m_controlAdvises > 0) {
        // Counting down only from above zero ignores an unmatched unadvise and lets the
        // destructor's loop end.
        --m_controlAdvises;
        m_context.UnadviseControl(this);
    }
}

CGameControl::SinkPoint::SinkPoint(CGameControl& control)
    : ConnectionPoint(control, IID_IGameEventSink), m_control(control)
{
}

void CGameControl::SinkPoint::OnAdvise(bool advised)
{
    if (advised) {
        IGameEventSink* sink = static_cast<IGameEventSink*>(FirstConnection());
        // The first sink is kept until no connection remains; later advises do not replace it.
        if (!m_given)
            m_given = sink;
        m_control.m_context.AdviseSink(sink);
        return;
    }
    // Copied first, because m_given may be cleared below while the context still needs the
    // pointer.
    IGameEventSink* leaving = m_given;
    if (ConnectionCount() == 0)
        m_given = nullptr;
    // Only a sink that is going away is forgotten.
    m_control.m_context.UnadviseSink(ConnectionCount() == 0 ? leaving : nullptr);
}

void CGameControl::SinkPoint::Leave()
{
    if (!m_given)
        return;
    m_control.m_context.UnadviseSink(m_given);
    m_given = nullptr;
}

void CGameControl::EndGame()
{
    WithGroup([](CGameGroup& group) { group.EndGame(); });
}

BSTR CGameControl::GetClassID()
{
    // Needs no group. The new string passes to the caller, who frees it, as is usual in COM.
    return BstrFromBytes(GuidToString(m_ids.controlClass));
}

void CGameControl::GetGameDetails(BSTR* name, BSTR* info, BSTR* seatList, BSTR* canChangeSeat,
                                  BSTR* canSelectSeat, SHORT* minParticipants, SHORT* maxParticipants,
                                  GameBytes* avatar)
{
    WithGroup([&](CGameGroup& group) {
        const GameTableDetails details = group.GetGameDetails();
        Store(name, details.name);
        Store(info, details.info);
        Store(seatList, details.seatList);
        Store(canChangeSeat, details.canChangeSeat);
        Store(canSelectSeat, details.canSelectSeat);
        if (minParticipants)
            *minParticipants = details.minParticipants;
        if (maxParticipants)
            *maxParticipants = details.maxParticipants;
        Store(avatar, details.avatar);
    });
}

void CGameControl::Send(LONG id, LPCSTR name, SHORT type, LONG toId, SHORT sendType, LPCSTR message,
                        GameBytes* data)
{
    WithGroup([&](CGameGroup& group) {
        const std::string bytes = Bytes(data);
        group.Receive(id, name, type, toId, sendType, message, BytePointer(bytes), uint32_t(bytes.size()));
    });
}

void CGameControl::EnumMembers(LONG current, SHORT level, LONG id, LPCSTR name, SHORT type, LONG x, LONG y)
{
    WithGroup([&](CGameGroup& group) { group.EnumMembers(current, level, id, name, type, x, y); });
}

void CGameControl::JoinGroup(LONG id, LPCSTR name, LONG x, LONG y, LONG groupId, LPCSTR groupName)
{
    WithGroup([&](CGameGroup& group) { group.JoinGroup(id, name, x, y, groupId, groupName); });
}

void CGameControl::LeaveGroup(LONG id, LPCSTR name, LONG groupId, LPCSTR groupName)
{
    WithGroup([&](CGameGroup& group) { group.LeaveGroup(id, name, groupId, groupName); });
}

void CGameControl::StartGame(LONG id, LPCSTR name, LONG groupId, LPCSTR groupName, LONG leaderId,
                             SHORT capacity, LONG seat)
{
    WithGroup(
        [&](CGameGroup& group) { group.StartGame(id, name, groupId, groupName, leaderId, capacity, seat); });
}

void CGameControl::SendFromService(LONG id, SHORT type, LONG srvSendType, LPCSTR message, GameBytes* data,
                                   LONG reqId)
{
    WithGroup([&](CGameGroup& group) {
        const std::string bytes = Bytes(data);
        group.SendFromService(id, type, srvSendType, message, BytePointer(bytes), uint32_t(bytes.size()),
                              reqId);
    });
}

// Late-bound callers find a method by the name and id paired here; a method left out could not be
// called through this table.
const com::DispatchTable<CGameControl> CGameControl::kDispatchTable{
    com::DispMethod<&CGameControl::EndGame>("EndGame", kGameDispEndGame),
    com::DispMethod<&CGameControl::GetClassID>("GetClassID", kGameDispGetClassID),
    com::DispMethod<&CGameControl::GetGameDetails>("GetGameDetails", kGameDispGetGameDetails),
    com::DispMethod<&CGameControl::Send>("Send", kGameDispSend),
    com::DispMethod<&CGameControl::EnumMembers>("EnumMembers", kGameDispEnumMembers),
    com::DispMethod<&CGameControl::JoinGroup>("JoinGroup", kGameDispJoinGroup),
    com::DispMethod<&CGameControl::LeaveGroup>("LeaveGroup", kGameDispLeaveGroup),
    com::DispMethod<&CGameControl::StartGame>("StartGame", kGameDispStartGame),
    com::DispMethod<&CGameControl::SendFromService>("SendFromService", kGameDispSendFromService),
};

CGamePropertyPage::CGamePropertyPage()
    : COlePropertyPage(gamemsg::kPropertyPageDialog, gamemsg::kPropertyPageCaptionString)
{
}

// S_OK lets COM unload the module. A live group or board keeps it loaded, since their methods
// would otherwise run in code that is gone.
HRESULT GameServerCanUnloadNow()
{
    return com::ModuleIsIdle() && LiveGameGroups() == 0 && CBoardWnd::LiveBoards() == 0 ? S_OK : S_FALSE;
}
