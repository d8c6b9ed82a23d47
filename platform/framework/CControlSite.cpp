/*
 * Creates a built-in control, gives it a window and links its events to the host's map. Create
 * goes from class factory to window to connection point, and any failure on the way falls into
 * Destroy, which copes with a partly built site. Calls go out through the control's IDispatch;
 * events come back through Sink, which looks up the handler by control id and event id.
 */
#include "platform/framework/CControlSite.h"

#include "platform/com/BuiltInClasses.h"
#include "platform/com/ControlWindow.h"

namespace win {

// The host's end of the control's event source: answers the event interface id as an IDispatch
// and hands each event to the host's map.
class CControlSite::Sink final : public com::ComObject<IDispatch>
{
public:
    Sink(const IID& iid, UINT controlId, CCmdTarget* host, const EventSinkMap* map)
        : m_iid(iid), m_controlId(controlId), m_host(host), m_map(map)
    {
    }

    // The site is going: events still in flight (a control raising from a member call) find
    // no host.
    void Detach() { m_host = nullptr; }

    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // An event without a host, parameters or a matching entry is still answered with S_OK, so
        // the control sees no error from an unhandled event.
        if (!m_host || !params)
            return S_OK;
        if (const EventSinkEntry* entry = m_map->find(m_controlId, id))
            entry->handler(*m_host, *params);
        return S_OK;
    }

protected:
    // A connection point usually asks its sink for the event interface itself, so that id must be
    // answered as well as IDispatch.
    void* QueryMore(REFIID riid) override { return riid == m_iid ? static_cast<IDispatch*>(this) : nullptr; }

private:
    IID m_iid;
    UINT m_controlId;
    CCmdTarget* m_host;
    const EventSinkMap* m_map;
};

HRESULT CControlSite::Create(REFCLSID clsid, REFIID eventsIid, HWND parent, const RECT& rect, UINT controlId,
                             DWORD style, CCmdTarget* host, const EventSinkMap* map)
{
    // m_control marks the site as occupied; call Destroy before creating again.
    if (m_control)
        return E_UNEXPECTED;
    // Only the platform's own classes: a registered module never becomes a child window here.
    const com::BuiltInFactory factory = com::FindBuiltInClass(clsid);
    if (!factory)
        return REGDB_E_CLASSNOTREG;
    HRESULT hr = factory(IID_IDispatch, reinterpret_cast<void**>(&m_control));
    if (FAILED(hr)) {
        m_control = nullptr;
        return hr;
    }
    com::IControlWindow* window = nullptr;
    hr = m_control->QueryInterface(com::IID_IControlWindow, reinterpret_cast<void**>(&window));
    if (SUCCEEDED(hr)) {
        hr = window->CreateControlWindow(parent, rect, controlId, style, &m_hwnd);
        // This interface is needed just to make the window; m_control keeps the control alive
        // afterwards.
        window->Release();
    }
    m_controlId = controlId;
    if (SUCCEEDED(hr) && host && map) {
        IConnectionPointContainer* container = nullptr;
        hr = m_control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
        if (SUCCEEDED(hr)) {
            hr = container->FindConnectionPoint(eventsIid, &m_point);
            container->Release();
        }
        if (SUCCEEDED(hr)) {
            m_sink = new Sink(eventsIid, controlId, host, map);
            // This is the site's own reference, given back in Destroy.
            m_sink->AddRef();
            hr = m_point->Advise(m_sink, &m_cookie);
        }
    }
    if (FAILED(hr))
        Destroy();
    return hr;
}

void CControlSite::Destroy()
{
    // Detach before Unadvise and the releases, because these may run control code that raises
    // events, and the connection may still hold the sink.
    if (m_sink)
        m_sink->Detach();
    if (m_point) {
        // A zero cookie means no connection was made, as when Advise failed.
        if (m_cookie)
            m_point->Unadvise(m_cookie);
        m_point->Release();
    }
    if (m_control)
        m_control->Release();
    if (m_sink)
        m_sink->Release();
    // Clearing the members makes a second Destroy harmless and lets Create run again. m_controlId
    // keeps its last value.
    m_point = nullptr;
    m_control = nullptr;
    m_sink = nullptr;
    m_cookie = 0;
    m_hwnd = nullptr;
}

HRESULT CControlSite::Invoke(DISPID id, WORD flags, std::vector<VARIANT>& args, VARIANT* result)
{
    if (!m_control)
        return E_UNEXPECTED;
    // No named arguments are passed. Arguments run backwards: for a method taking (x, y), args
    // holds y, then x.
    DISPPARAMS params{args.data(), nullptr, UINT(args.size()), 0};
    return m_control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr, nullptr);
}

HRESULT CControlSite::CallMethod(DISPID id, std::vector<VARIANT> args)
{
    return Invoke(id, DISPATCH_METHOD, args, nullptr);
}

HRESULT CControlSite::GetProperty(DISPID id, VARIANT* result)
{
    std::vector<VARIANT> none;
    return Invoke(id, DISPATCH_PROPERTYGET, none, result);
}

} // namespace win
