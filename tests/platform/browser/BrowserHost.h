/*
 * Drives the control through IDispatch from a visible frame window, so that tests can navigate,
 * read properties and look at the recorded events. Open builds the chain in order: frame, control,
 * the control's child window, then the sink's connection. Call, Navigate and Get use the control
 * without checking it, so they need an Open that succeeded. Close takes everything down and also
 * runs from the destructor.
 */
#pragma once
// A top-level window hosting the web-browser control as the views host it: created by its CLSID,
// given a child window, its events advised to a recording sink. Members are called by id.

#include "platform/browser/Browser.h"
#include "platform/browser/NavigateArguments.h"
#include "platform/com/ControlWindow.h"
#include "platform/user/wm/WinUserWm.h"
#include "tests/platform/browser/RecordingSink.h"

#include <optional>
#include <string>
#include <vector>

namespace win::test {

// Holds a reference to the control, the sink and the connection point, and owns the frame. Copying
// is ruled out because two hosts would release the same things twice.
class BrowserHost
{
public:
    static constexpr UINT kControlId = 1131;

    BrowserHost() = default;
    ~BrowserHost() { Close(); }
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    // The result of creating the control (S_OK: it has a window at rect inside a shown frame).
    HRESULT Open(RECT rect = {0, 0, 320, 240})
    {
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "ZxBrowserTestFrame";
        RegisterClass(&wc);
        // The frame reaches 20 pixels past the control's right and bottom edges, 340 by 260 for
        // the default rect. WS_CLIPCHILDREN keeps the frame's own painting off the control.
        frame = CreateWindowEx(0, "ZxBrowserTestFrame", "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                               rect.right + 20, rect.bottom + 20, nullptr, nullptr, nullptr, nullptr);
        HRESULT hr = CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                      reinterpret_cast<void**>(&control));
        // A failure returns at once and leaves what was made so far in the members; Close releases
        // just those that are set.
        if (FAILED(hr))
            return hr;
        com::IControlWindow* site = nullptr;
        if (HRESULT q = control->QueryInterface(com::IID_IControlWindow, reinterpret_cast<void**>(&site));
            FAILED(q))
            return q;
        hr = site->CreateControlWindow(frame, rect, kControlId, WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, &window);
        // This interface was needed only to create the window; the control itself stays held
        // through its IDispatch pointer.
        site->Release();
        if (FAILED(hr))
            return hr;
        sink = new RecordingSink;
        // The host's own reference keeps the recorded events readable, whatever the connection
        // point does with its reference.
        sink->AddRef();
        IConnectionPointContainer* container = nullptr;
        control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
        container->FindConnectionPoint(DIID_DWebBrowserEvents2, &point);
        container->Release();
        // The cookie identifies this connection and is needed again to end it in Close.
        return point->Advise(sink, &cookie);
    }

    // Ends the event connection before letting go of the control, so that nothing is reported to
    // the sink while the control goes away. Each pointer is cleared once released, so a second
    // call, such as the destructor's after a test closed the host itself, does nothing. The child
    // window goes with the frame, so window must not be used afterwards.
    void Close()
    {
        if (point) {
            point->Unadvise(cookie);
            point->Release();
            point = nullptr;
        }
        if (control) {
            control->Release();
            control = nullptr;
        }
        if (sink) {
            sink->Release();
            sink = nullptr;
        }
        if (frame) {
            DestroyWindow(frame);
            frame = nullptr;
        }
    }

    // Invokes a method by id and drops its result. IDispatch expects the arguments in reverse, the
    // last parameter first, so callers must pass them that way. The variants are not cleared here;
    // what they point to remains the caller's.
    HRESULT Call(DISPID id, std::vector<VARIANT> args = {})
    {
        DISPPARAMS params{args.data(), nullptr, UINT(args.size()), 0};
        return control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                               nullptr);
    }

    // Navigate(url) or Navigate(url, flags) as the views call it.
    HRESULT Navigate(const std::string& url, std::optional<SHORT> flags = std::nullopt)
    {
        // Kept in a variable so that whatever the variants point to lives until Call returns.
        const browser::NavigateArguments args(url, flags);
        return Call(DISPID_NAVIGATE, args.args());
    }

    // Reads a property as text. The result is taken as a string without looking at its type, so
    // this suits string properties only. A failed call gives "<failed>", which a test can tell
    // from an empty value.
    std::string Get(DISPID id)
    {
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        VARIANT result{};
        if (FAILED(control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result,
                                   nullptr, nullptr)))
            return "<failed>";
        // The text is copied out first, because VariantClear frees the string.
        std::string text = BstrToBytes(result.bstrVal);
        VariantClear(&result);
        return text;
    }

    HWND frame = nullptr;
    HWND window = nullptr;
    IDispatch* control = nullptr;
    RecordingSink* sink = nullptr;
    IConnectionPoint* point = nullptr;
    DWORD cookie = 0;
};

} // namespace win::test
