#pragma once
// The plain COM objects the game host hands a game control. The host advises a CGameSinkSource on
// the control's custom connection point; the control asks it for the event interface and gets a
// new CGameEventSink (which it keeps), and a query for IDispatch gets a CGameInertDispatch, so
// events fired through the control's ordinary dispatch events are dropped. Each object counts its
// own references and deletes itself on the last Release.

#include "games/framework/GameControlInterface.h"
#include "platform/com/ComObject.h"

class CGameHost;

class CGameSinkSource final : public win::com::ComObject<win::IUnknown>
{
public:
    explicit CGameSinkSource(CGameHost& host) : m_host(host) {}

    // The two interfaces are new objects with one reference; this object's count is untouched.
    win::HRESULT QueryInterface(win::REFIID riid, void** object) override;

private:
    CGameHost& m_host;
};

// Answers IUnknown and the events interface with itself.
class CGameEventSink final : public win::com::ComObject<IGameEventSink>
{
public:
    explicit CGameEventSink(CGameHost& host) : m_host(host) {}

    win::SHORT LeaveGroup() override;
    win::SHORT Send(win::LONG id, win::SHORT sendType, GameBytes message, GameBytes* data) override;
    win::SHORT SendToService(win::LONG serviceId, win::LONG srvSendType, GameBytes message, GameBytes* data,
                             win::LONG reqId) override;
    win::SHORT EnumMembers(win::LONG id, win::SHORT maxLevel) override;
    win::SHORT QueryService(win::LONG* id, win::SHORT* type) override;
    win::SHORT GetPresenceInfo(win::LONG id, win::BSTR* nickname, win::BSTR* fullName, win::BSTR* location,
                               win::BSTR* email) override;
    win::LPCSTR GetNickname() override;
    win::HWND GetParentWnd(win::HWND* hWnd) override;
    void SetGameWnd(win::HWND hWnd) override;
    win::LONG DupAvatar(win::HWND parentWnd, win::LONG seat) override;
    win::LONG SetAvatarPos(win::LONG seat, win::SHORT left, win::SHORT top, win::SHORT width,
                           win::SHORT height) override;

private:
    // Runs a host operation with the host's resource module current, the control's restored after.
    template <typename Fn> auto AsHost(Fn&& fn);

    CGameHost& m_host;
};

class CGameInertDispatch final : public win::com::ComObject<win::IDispatch>
{
public:
    CGameInertDispatch() = default;

    // Answers nothing, itself included.
    win::HRESULT QueryInterface(win::REFIID riid, void** object) override;

    // Each answers 1 and does nothing.
    win::HRESULT GetTypeInfoCount(win::UINT* count) override;
    win::HRESULT GetTypeInfo(win::UINT index, win::LCID lcid, win::ITypeInfo** info) override;
    win::HRESULT GetIDsOfNames(win::REFIID riid, win::LPOLESTR* names, win::UINT count, win::LCID lcid,
                               win::DISPID* ids) override;
    win::HRESULT Invoke(win::DISPID id, win::REFIID riid, win::LCID lcid, win::WORD flags,
                        win::DISPPARAMS* params, win::VARIANT* result, win::EXCEPINFO* exception,
                        win::UINT* argError) override;
};
