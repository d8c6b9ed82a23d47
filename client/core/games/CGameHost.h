#pragma once
// Hosts at most one game control at a time, for the game table that holds the local user: creates
// it by class identifier (only when the games key lists it), calls its dispatch methods by name
// when something happens at the table, and serves its requests through an event sink that the
// control reaches by its connection point. Owned by the automation owner, which raises the
// dispatch calls from place events and carries out the control's requests.
//
// Game data crosses unchanged: bytes become a BSTR of one code unit per byte and back.
// The control's calls into the sink are re-entrant (a dispatch call may bring them before it
// returns); while host code runs inside them, the host's resource module is the current one.

#include "client/core/games/CGameDetails.h"
#include "games/framework/GameControlInterface.h"
#include "platform/framework/CCmdTarget.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class IGameHostOwner;
class TmblBuffer;
class ZxServiceRecord;
class ZxGroupInfo;

class CGameHost : public win::CCmdTarget
{
public:
    explicit CGameHost(IGameHostOwner& owner);
    ~CGameHost() override;
    CGameHost(const CGameHost&) = delete;
    CGameHost& operator=(const CGameHost&) = delete;

    // ---- creation and release ----
    // Releases any control, then creates this class's control, advises the event sink on its
    // custom connection point and binds the method ids. False, with no control, on any failure
    // (a class that the games key does not list is never created).
    bool Create(const win::CLSID& clsid);
    // The same from the identifier's text (stored in the details); false when it is none.
    bool CreateFromClsidText(const std::string& text);
    // Unadvises and releases the control; the game is not ended by this (callers EndGame first).
    void Release();
    bool HasControl() const { return m_dispatch != nullptr; }

    // ---- opening a table ----
    // The Game List dialog; true when a control was created for the chosen game.
    bool ChooseAndStart();
    // Asks the control for its details, runs the Game Details dialog and fills the group
    // information of the new table; false on Cancel (the game is then ended and released).
    bool StartGameFromDetails(ZxGroupInfo& info);
    CGameDetails& Details() { return m_details; }

    // ---- calls into the control (each does nothing without a control or a bound method) ----
    void StartGame(uint32_t id, const std::string& name, uint32_t groupId, const std::string& groupName,
                   uint32_t leaderId, int16_t capacity, uint32_t seat);
    void EndGame();
    void JoinGroup(uint32_t id, const std::string& name, int32_t x, int32_t y, uint32_t groupId,
                   const std::string& groupName);
    void LeaveGroup(uint32_t id, const std::string& name, uint32_t groupId, const std::string& groupName);
    void Send(uint32_t id, const std::string& name, int16_t type, uint32_t toId, int16_t sendType,
              const std::string& message, const std::string& data);
    void EnumMembers(int32_t current, int16_t level, uint32_t id, const std::string& name, int16_t type,
                     int32_t x, int32_t y);
    // A service reply as the place hands it over: the control gets the service's id and number,
    // the kind, the text, the data and the reply's value.
    void SendFromService(uint32_t value, uint32_t serviceId, uint16_t kind, const std::string& text,
                         const TmblBuffer& data, const ZxServiceRecord& service);
    // GetGameDetails: the details go in and come back from the control.
    void ReadGameDetails();

    // ---- what the event sink does (CGameEventSink forwards here) ----
    win::SHORT OnLeaveGroup();
    win::SHORT OnSend(win::LONG id, win::SHORT sendType, GameBytes message, GameBytes* data);
    win::SHORT OnSendToService(win::LONG serviceId, win::LONG srvSendType, GameBytes message, GameBytes* data,
                               win::LONG reqId);
    win::SHORT OnEnumMembers(win::LONG id, win::SHORT maxLevel);
    win::SHORT OnQueryService(win::LONG* id, win::SHORT* type);
    win::SHORT OnGetPresenceInfo(win::LONG id, win::BSTR* nickname, win::BSTR* fullName, win::BSTR* location,
                                 win::BSTR* email);
    win::LPCSTR OnGetNickname();
    win::HWND OnGetParentWnd(win::HWND* hWnd);
    void OnSetGameWnd(win::HWND hWnd);
    win::LONG OnDupAvatar(win::HWND parentWnd, win::LONG seat);
    win::LONG OnSetAvatarPos(win::LONG seat, win::SHORT left, win::SHORT top, win::SHORT width,
                             win::SHORT height);

    // The resource module host code uses while it runs inside the control's calls.
    win::HMODULE ResourceModule() const { return m_resources; }

private:
    // The host's slots of the method-id cache, in its order.
    enum Method
    {
        kStartGame,
        kEndGame,
        kJoinGroup,
        kSend,
        kLeaveGroup,
        kEnumMembers,
        kSendFromService,
        kGetGameDetails,
        kMethodCount,
    };
    void BindDispIds();
    void ResetDispIds();
    // Calls a method with the arguments in DISPPARAMS order (the last one first).
    void Invoke(Method method, std::vector<win::VARIANTARG> args);

    win::IDispatch* m_dispatch = nullptr;
    win::IConnectionPoint* m_connectionPoint = nullptr;
    win::DWORD m_cookie = 0;
    IGameHostOwner& m_owner;
    CGameDetails m_details;
    std::array<win::DISPID, kMethodCount> m_dispIds;
    win::HMODULE m_resources = nullptr;
    // The place name GetNickname handed out, kept until the next call.
    std::string m_nickname;
};
