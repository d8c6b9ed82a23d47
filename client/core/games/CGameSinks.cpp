/*
 * Gives a game control its way back into the host. The source answers a query with a newly made
 * object: an event sink that forwards to the host, or a dispatch object that swallows events. Sink
 * methods all run through AsHost, which keeps the sink alive and switches the resource module for
 * the length of the call. The sinks hold the host by reference, so the host must outlive them.
 */
#include "client/core/games/CGameSinks.h"

#include "client/core/games/CGameHost.h"
#include "platform/resources/Resources.h"

using namespace win;

namespace {

// The host's resource module for the life of the scope; the one before comes back at its end.
class HostResourceScope
{
public:
    // The module to restore is read here, before the body replaces it, so nested scopes unwind to
    // the right one when calls re-enter.
    explicit HostResourceScope(HMODULE host) : m_before(GetCurrentResourceModule())
    {
        SetCurrentResourceModule(host);
    }
    ~HostResourceScope() { SetCurrentResourceModule(m_before); }
    HostResourceScope(const HostResourceScope&) = delete;
    HostResourceScope& operator=(const HostResourceScope&) = delete;

private:
    HMODULE m_before;
};

} // namespace

HRESULT CGameSinkSource::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (riid == IID_IGameEventSink) {
        auto* sink = new CGameEventSink(m_host);
        // A new object starts without a reference; this one belongs to the caller, whose Release
        // deletes the sink.
        sink->AddRef();
        *object = static_cast<IGameEventSink*>(sink);
        return S_OK;
    }
    if (riid == IID_IDispatch) {
        auto* inert = new CGameInertDispatch();
        inert->AddRef();
        *object = static_cast<IDispatch*>(inert);
        return S_OK;
    }
    return E_NOINTERFACE;
}

// The return type is deduced from the body, so this definition has to stay above the methods that
// use it.
template <typename Fn> auto CGameEventSink::AsHost(Fn&& fn)
{
    // The host may release the control, and with it this sink, from inside the call.
    AddRef();
    struct Keep
    {
        CGameEventSink& sink;
        ~Keep() { sink.Release(); }
    } keep{*this};
    // Declared after keep, so it is destroyed first: the control's module is back before the
    // Release that may delete this sink. Both happen after fn has produced its result, and also
    // when it throws.
    const HostResourceScope scope(m_host.ResourceModule());
    return fn();
}

SHORT CGameEventSink::LeaveGroup()
{
    return AsHost([&] { return m_host.OnLeaveGroup(); });
}

SHORT CGameEventSink::Send(LONG id, SHORT sendType, GameBytes message, GameBytes* data)
{
    return AsHost([&] { return m_host.OnSend(id, sendType, message, data); });
}

SHORT CGameEventSink::SendToService(LONG serviceId, LONG srvSendType, GameBytes message, GameBytes* data,
                                    LONG reqId)
{
    return AsHost([&] { return m_host.OnSendToService(serviceId, srvSendType, message, data, reqId); });
}

SHORT CGameEventSink::EnumMembers(LONG id, SHORT maxLevel)
{
    return AsHost([&] { return m_host.OnEnumMembers(id, maxLevel); });
}

SHORT CGameEventSink::QueryService(LONG* id, SHORT* type)
{
    return AsHost([&] { return m_host.OnQueryService(id, type); });
}

SHORT CGameEventSink::GetPresenceInfo(LONG id, BSTR* nickname, BSTR* fullName, BSTR* location, BSTR* email)
{
    return AsHost([&] { return m_host.OnGetPresenceInfo(id, nickname, fullName, location, email); });
}

LPCSTR CGameEventSink::GetNickname()
{
    // The pointer refers to text the host keeps, not the sink, so it survives the sink's release
    // here but not the next GetNickname call.
    return AsHost([&] { return m_host.OnGetNickname(); });
}

HWND CGameEventSink::GetParentWnd(HWND* hWnd)
{
    return AsHost([&] { return m_host.OnGetParentWnd(hWnd); });
}

void CGameEventSink::SetGameWnd(HWND hWnd)
{
    AsHost([&] { m_host.OnSetGameWnd(hWnd); });
}

LONG CGameEventSink::DupAvatar(HWND parentWnd, LONG seat)
{
    return AsHost([&] { return m_host.OnDupAvatar(parentWnd, seat); });
}

LONG CGameEventSink::SetAvatarPos(LONG seat, SHORT left, SHORT top, SHORT width, SHORT height)
{
    return AsHost([&] { return m_host.OnSetAvatarPos(seat, left, top, width, height); });
}

HRESULT CGameInertDispatch::QueryInterface(REFIID, void** object)
{
    if (object)
        *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT CGameInertDispatch::GetTypeInfoCount(UINT*)
{
    return 1;
}

HRESULT CGameInertDispatch::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return 1;
}

HRESULT CGameInertDispatch::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return 1;
}

HRESULT CGameInertDispatch::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    // 1 is S_FALSE, a success code, so a control that fires an event here sees no failure.
    return 1;
}
