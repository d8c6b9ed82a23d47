#pragma once
// What the Chromium control and the scripted fake share: the dispatch members read from their
// arguments (however the caller passed them), the event point, and the control's child window,
// whose messages go to the object. A derived class does the members and draws the window.
//
// The object owns its window: its last Release destroys the window. A window destroyed first
// (with its parent) only leaves the object without one.

#include "platform/browser/BrowserEvents.h"
#include "platform/com/ComObject.h"
#include "platform/com/ControlWindow.h"
#include "platform/user/core/WinUser.h"

#include <string>

namespace win::browser {

class WebBrowserObject : public com::ComObject<IDispatch, IConnectionPointContainer, com::IControlWindow>
{
public:
    // IDispatch: the members of Browser.h by id; no names, no type information.
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) override;

    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    HRESULT CreateControlWindow(HWND parent, const RECT& rect, UINT id, DWORD style, HWND* window) override;

    HWND hwnd() const { return m_hwnd; }

protected:
    WebBrowserObject();
    ~WebBrowserObject() override;

    BrowserEvents& events() { return m_events; }

    // The members; flags is 0 when the caller left them out.
    virtual HRESULT Navigate(const std::string& url, LONG flags) = 0;
    virtual HRESULT Refresh() = 0;
    virtual HRESULT Stop() = 0;
    virtual std::string LocationName() = 0;
    virtual std::string LocationURL() = 0;

    // The window's messages; the default handles none.
    virtual LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Called once the window exists, and when it is gone.
    virtual void WindowCreated() {}
    virtual void WindowDestroyed() {}

private:
    static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    BrowserEvents m_events;
    HWND m_hwnd = nullptr;
};

} // namespace win::browser
