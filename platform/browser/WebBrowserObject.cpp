/*
 * Turns IDispatch calls into the virtual members a derived class supplies, and ties a child window
 * to the object. Invoke checks the call's kind and argument count, converts the arguments and only
 * then calls the member. CreateControlWindow passes the object to WindowProc, which stores it in
 * the window's user data and sends later messages to WindowMessage. That link is cut by whichever
 * side ends first: the object in its destructor, or the window at WM_NCDESTROY.
 */
#include "platform/browser/WebBrowserObject.h"

#include "platform/browser/Browser.h"
#include "platform/com/VariantValue.h"
#include "platform/user/core/WinUser.h"

namespace win::browser {

namespace {

constexpr char kWindowClass[] = "ZxWebBrowser";

void RegisterWindowClass(WNDPROC proc)
{
    WNDCLASS wc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = kWindowClass;
    RegisterClass(&wc); // once per process; a second registration fails harmlessly
}

} // namespace

WebBrowserObject::WebBrowserObject() : m_events(*this) {}

WebBrowserObject::~WebBrowserObject()
{
    if (m_hwnd) {
        // Unlinked first: the derived part is already gone, so the messages DestroyWindow sends
        // must go to DefWindowProc instead of this object. WindowDestroyed is therefore not called
        // on this path.
        SetWindowLongPtr(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
}

HRESULT WebBrowserObject::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT WebBrowserObject::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT WebBrowserObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL; // callers use the members' fixed ids
}

HRESULT WebBrowserObject::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                 EXCEPINFO*, UINT* argError)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    const UINT count = params ? params->cArgs : 0;
    if (count > 0 && !params->rgvarg)
        return E_INVALIDARG;
    if (params && params->cNamedArgs > 0)
        return DISP_E_NONAMEDARGS;
    // Arguments arrive last first: the n-th of the caller's is rgvarg[count - 1 - n].
    auto arg = [&](UINT n) -> const VARIANT& { return params->rgvarg[count - 1 - n]; };
    // The index reported is the position in rgvarg, not the caller's: with two arguments, a bad
    // address gives 1 and bad flags give 0.
    auto mismatch = [&](UINT n) {
        if (argError)
            *argError = count - 1 - n;
        return DISP_E_TYPEMISMATCH;
    };
    // The caller may drop its last reference from inside an event that a member raises.
    AddRef();
    HRESULT hr = S_OK;
    switch (id) {
    // Up to five arguments are accepted, but only the address and the flags are read.
    case DISPID_NAVIGATE: {
        if (!(flags & DISPATCH_METHOD)) {
            hr = DISP_E_MEMBERNOTFOUND;
        } else if (count < 1 || count > 5) {
            hr = DISP_E_BADPARAMCOUNT;
        } else if (std::optional<std::string> url = com::TextOf(arg(0)); !url) {
            hr = mismatch(0);
        } else {
            // Zero stands when the flags are absent or marked missing; an empty optional after
            // LongOf means they could not be converted.
            std::optional<LONG> navFlags = 0;
            if (count >= 2 && !com::IsMissing(arg(1)))
                navFlags = com::LongOf(arg(1));
            hr = navFlags ? Navigate(*url, *navFlags) : mismatch(1);
        }
        break;
    }
    case DISPID_REFRESH:
    case DISPID_STOP:
        if (!(flags & DISPATCH_METHOD))
            hr = DISP_E_MEMBERNOTFOUND;
        else if (count != 0)
            hr = DISP_E_BADPARAMCOUNT;
        else
            hr = id == DISPID_STOP ? Stop() : Refresh();
        break;
    // Without a result pointer the getter is not called and S_OK is returned.
    case DISPID_LOCATIONNAME:
    case DISPID_LOCATIONURL:
        if (!(flags & DISPATCH_PROPERTYGET)) {
            hr = DISP_E_MEMBERNOTFOUND;
        } else if (count != 0) {
            hr = DISP_E_BADPARAMCOUNT;
        } else if (result) {
            result->vt = VT_BSTR;
            result->bstrVal = BstrFromBytes(id == DISPID_LOCATIONURL ? LocationURL() : LocationName());
        }
        break;
    default: hr = DISP_E_MEMBERNOTFOUND; break;
    }
    // This may destroy the object, so nothing after it touches a member; hr is a local.
    Release();
    return hr;
}

HRESULT WebBrowserObject::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

HRESULT WebBrowserObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    return com::FindConnectionPointIn({&m_events.point()}, riid, point);
}

HRESULT WebBrowserObject::CreateControlWindow(HWND parent, const RECT& rect, UINT id, DWORD style, HWND* window)
{
    if (!window)
        return E_POINTER;
    *window = nullptr;
    // One window at a time; once WM_NCDESTROY has cleared the handle, another can be made.
    if (m_hwnd)
        return E_UNEXPECTED;
    RegisterWindowClass(&WebBrowserObject::WindowProc);
    m_hwnd = CreateWindowEx(0, kWindowClass, nullptr, style | WS_CHILD, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, parent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, static_cast<void*>(this));
    if (!m_hwnd)
        return E_FAIL;
    *window = m_hwnd;
    WindowCreated();
    return S_OK;
}

LRESULT WebBrowserObject::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(m_hwnd, message, wParam, lParam);
}

LRESULT WebBrowserObject::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        auto* self = static_cast<WebBrowserObject*>(cs->lpCreateParams);
        // CreateWindowEx has not returned yet, so the handle is stored here for the messages that
        // arrive during creation.
        self->m_hwnd = hwnd;
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<WebBrowserObject*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    // Messages that come before WM_NCCREATE or after the unlinking have no object to go to.
    if (!self)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        // Cleared before the hook runs, so hwnd() is already null inside WindowDestroyed; self is
        // not used after it.
        self->m_hwnd = nullptr;
        self->WindowDestroyed();
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    return self->WindowMessage(message, wParam, lParam);
}

} // namespace win::browser
