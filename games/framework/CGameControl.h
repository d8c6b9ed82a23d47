#pragma once
// The control shell every game plug-in serves: the nine dispatch methods forwarded to its context's
// group, the standard event point (the control path) and the custom point of IID_IGameEventSink
// (the host's direct sink). Before anything is advised, every method but GetClassID does nothing.

#include "games/framework/GameControlIds.h"
#include "games/framework/GameControlInterface.h"
#include "games/framework/GameModuleContext.h"
#include "platform/framework/COleControl.h"
#include "platform/framework/COlePropertyPage.h"
#include "platform/gdi/WinGdi.h"

#include <memory>

class CGameControl : public win::COleControl<CGameControl>
{
public:
    static const win::com::DispatchTable<CGameControl> kDispatchTable;

    // The game's class: the module's default context, shared by every control of the class.
    CGameControl(win::COleControlModule& module, const GameControlIds& ids, CGameModuleContext& shared);
    // A test class: a context of the control's own.
    CGameControl(win::COleControlModule& module, const GameControlIds& ids,
                 std::unique_ptr<CGameModuleContext> own);
    ~CGameControl() override;

    void EndGame();
    win::BSTR GetClassID();
    void GetGameDetails(win::BSTR* name, win::BSTR* info, win::BSTR* seatList, win::BSTR* canChangeSeat,
                        win::BSTR* canSelectSeat, win::SHORT* minParticipants, win::SHORT* maxParticipants,
                        GameBytes* avatar);
    void Send(win::LONG id, win::LPCSTR name, win::SHORT type, win::LONG toId, win::SHORT sendType,
              win::LPCSTR message, GameBytes* data);
    void EnumMembers(win::LONG current, win::SHORT level, win::LONG id, win::LPCSTR name, win::SHORT type,
                     win::LONG x, win::LONG y);
    void JoinGroup(win::LONG id, win::LPCSTR name, win::LONG x, win::LONG y, win::LONG groupId,
                   win::LPCSTR groupName);
    void LeaveGroup(win::LONG id, win::LPCSTR name, win::LONG groupId, win::LPCSTR groupName);
    void StartGame(win::LONG id, win::LPCSTR name, win::LONG groupId, win::LPCSTR groupName,
                   win::LONG leaderId, win::SHORT capacity, win::LONG seat);
    void SendFromService(win::LONG id, win::SHORT type, win::LONG srvSendType, win::LPCSTR message,
                         GameBytes* data, win::LONG reqId);

    CGameModuleContext& Context() { return m_context; }

    // Design view only: a raised edge round the bounds, the toolbox picture (bitmap 1) centred.
    void OnDraw(win::HDC dc, const win::RECT& bounds);

protected:
    void OnEventAdvise(bool advised) override;
    std::vector<win::com::ConnectionPoint*> MorePoints() override { return {&m_sinkPoint}; }

private:
    class SinkPoint final : public win::com::ConnectionPoint
    {
    public:
        SinkPoint(CGameControl& control);
        // The control goes while its sink is still advised: the context forgets that sink.
        void Leave();

    protected:
        void OnAdvise(bool advised) override;

    private:
        CGameControl& m_control;
        IGameEventSink* m_given = nullptr;
    };

    // Runs fn(group) when a group exists, the group kept alive for the call.
    template <typename Fn> void WithGroup(Fn&& fn);

    const GameControlIds& m_ids;
    std::unique_ptr<CGameModuleContext> m_ownContext;
    CGameModuleContext& m_context;
    SinkPoint m_sinkPoint;
    int m_controlAdvises = 0;
};

// The property page every game control registers: dialog 100 "General".
class CGamePropertyPage final : public win::COlePropertyPage
{
public:
    CGamePropertyPage();
};

// DllCanUnloadNow: no control, page, factory lock or group is alive in any context.
win::HRESULT GameServerCanUnloadNow();
