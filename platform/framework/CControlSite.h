#pragma once
// Hosts one control inside a window: creates it by its CLSID from the platform's built-in
// classes (platform/com/BuiltInClasses.h) as a child window at a rectangle with a control id,
// calls its dispatch members by id, and connects its event source to the host's event map, so
// that each event reaches the host's handler by control id and event id.
//
// The site holds the control: destroying the site (or Destroy) unadvises the events and
// releases the control, which takes its window with it.

#include "platform/com/ComObject.h"
#include "platform/framework/EventSinkMap.h"

#include <vector>

namespace win {

class CControlSite
{
public:
    CControlSite() = default;
    ~CControlSite() { Destroy(); }
    CControlSite(const CControlSite&) = delete;
    CControlSite& operator=(const CControlSite&) = delete;

    // REGDB_E_CLASSNOTREG when clsid is no built-in class; the control's own failure when it
    // cannot be made. Events of eventsIid go to host's map (neither may be null for events;
    // a null map connects none). On failure the site holds nothing.
    HRESULT Create(REFCLSID clsid, REFIID eventsIid, HWND parent, const RECT& rect, UINT controlId,
                   DWORD style, CCmdTarget* host, const EventSinkMap* map);
    void Destroy();

    // A method by id; args in DISPPARAMS order (the last argument first), staying the caller's.
    HRESULT CallMethod(DISPID id, std::vector<VARIANT> args = {});
    // A property's value into *result (the caller clears it).
    HRESULT GetProperty(DISPID id, VARIANT* result);

    HWND hwnd() const { return m_hwnd; }
    UINT controlId() const { return m_controlId; }
    IDispatch* control() const { return m_control; }

private:
    class Sink;

    HRESULT Invoke(DISPID id, WORD flags, std::vector<VARIANT>& args, VARIANT* result);

    IDispatch* m_control = nullptr;
    IConnectionPoint* m_point = nullptr;
    Sink* m_sink = nullptr;
    DWORD m_cookie = 0;
    HWND m_hwnd = nullptr;
    UINT m_controlId = 0;
};

} // namespace win
