/*
 * Ties window objects to window handles and carries messages to them. AfxWndProc finds the object
 * for a handle in the permanent map, or binds the one that CreateEx left in t_creating;
 * AfxCallWndProc then records the message in t_current and calls WindowProc, which tries OnWndMsg
 * and falls back on DefWindowProc. A window with another procedure comes in through
 * SubclassWindow, which keeps that procedure in m_pfnSuper for the fallback. Both thread-local
 * values are saved and put back around nested work, so creations and sends may nest.
 */
#include "platform/framework/CWnd.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CWinThread.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/HandleMaps.h"
#include "platform/resources/Resources.h"

#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace win {

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// The object whose window CreateEx is making on this thread; the window's first message binds
// them (before WM_NCCREATE, as the window manager may send messages even earlier).
thread_local CWnd* t_creating = nullptr;
// The message being handled now by a window object of this thread.
thread_local MSG t_current;

const char* const kPlainClass = "FwWnd";

} // namespace

// ---- Handle map ---------------------------------------------------------------------------------

CWnd::~CWnd()
{
    // A temporary object also has a handle but is not the one in the permanent map, so it goes
    // without destroying the window.
    if (!m_hWnd || detail::LookupPermanentWindow(m_hWnd) != this)
        return;
    // The window outlives its object: it loses the object first, so none of its last messages
    // reaches a half-destroyed one.
    HWND hWnd = m_hWnd;
    WNDPROC super = m_pfnSuper;
    Detach();
    // The window's last messages no longer reach this object, so the thread's pointer to it must
    // be cleared here.
    if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this)
        thread->m_pMainWnd = nullptr;
    // With the old procedure back in place, a control still gets its own clean-up messages;
    // otherwise AfxWndProc finds no object and uses the default procedure.
    if (super)
        ::win::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
    ::win::DestroyWindow(hWnd);
}

// The result may be a temporary object, valid until idle time frees it; use FromHandlePermanent to
// ask whether a window has an object of its own.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (CWnd* wnd = detail::LookupPermanentWindow(hWnd))
        return wnd;
    return detail::TemporaryWindow(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return detail::LookupPermanentWindow(hWnd);
}

BOOL CWnd::Attach(HWND hWnd)
{
    if (!hWnd || m_hWnd || !detail::MapPermanentWindow(hWnd, this))
        return FALSE;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd)
        detail::UnmapPermanentWindow(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // The object is mapped before the procedure is swapped, so the first message through
    // AfxWndProc already finds it.
    if (!::win::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(
        ::win::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (!old) {
        Detach();
        return FALSE;
    }
    // A window of one of our own classes has no other procedure to fall back on.
    m_pfnSuper = old == &AfxWndProc ? nullptr : old;
    return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    if (m_pfnSuper)
        ::win::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- Creation -----------------------------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenuOrId, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = hMenuOrId;
    cs.hInstance = GetCurrentResourceModule();
    cs.lpCreateParams = lpParam;
    // PostNcDestroy is called by hand because no window exists to send WM_NCDESTROY, and classes
    // that delete themselves do so there; after FALSE the object may be gone.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // A window procedure may itself create windows on this thread, so the former value is put back
    // afterwards.
    CWnd* outer = t_creating;
    t_creating = this;
    HWND hWnd = ::win::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y,
                                      cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // AfxWndProc clears t_creating when it takes up the object. This compares the pointer alone,
    // as the object may already be deleted.
    bool bound = t_creating != this;
    t_creating = outer;
    if (bound)
        return hWnd != nullptr; // a failed window has already been detached (and may have taken us along)
    if (!hWnd) {
        PostNcDestroy();
        return FALSE;
    }
    // A class of another procedure: its creation messages went there; ours start now.
    return SubclassWindow(hWnd);
}

// A rect of (10, 20, 110, 70) becomes position 10, 20 and size 100 by 50; for a child window the
// menu argument carries its id.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(uintptr_t(nID)), lpParam);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::win::DestroyWindow(m_hWnd);
}

// ---- Messages -----------------------------------------------------------------------------------

LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = detail::LookupPermanentWindow(hWnd);
    if (!wnd && t_creating && !t_creating->m_hWnd) {
        wnd = t_creating;
        // Clearing this before Attach keeps a window made during the first messages from being
        // bound to the same object.
        t_creating = nullptr;
        if (wnd->Attach(hWnd))
            wnd->PreSubclassWindow();
        else
            wnd = nullptr;
    }
    if (!wnd)
        return ::win::DefWindowProc(hWnd, message, wParam, lParam);
    return AfxCallWndProc(wnd, hWnd, message, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler may send further messages; the copy on the stack brings back the outer one, which
    // Default still needs.
    MSG outer = t_current;
    t_current.hwnd = hWnd;
    t_current.message = message;
    t_current.wParam = wParam;
    t_current.lParam = lParam;
    LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    // After WM_NCDESTROY the object may be gone; an override of OnNcDestroy that did not call
    // the base leaves no stale entry behind either way.
    if (message == WM_NCDESTROY && detail::LookupPermanentWindow(hWnd))
        detail::UnmapPermanentWindow(hWnd, detail::LookupPermanentWindow(hWnd));
    t_current = outer;
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::win::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::win::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Repeats the message with the parameters it came with, even if the handler changed its own
// copies.
LRESULT CWnd::Default()
{
    return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    return &t_current;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::win::GetParent(hWnd)) {
        if (CWnd* wnd = detail::LookupPermanentWindow(hWnd); wnd && wnd->PreTranslateMessage(pMsg))
            return TRUE;
        // The stop window itself has been asked by now. The walk also ends at a window without
        // WS_CHILD, because GetParent would give a popup's owner there.
        if (hWnd == hWndStop || !(DWORD(::win::GetWindowLong(hWnd, GWL_STYLE)) & WS_CHILD))
            break;
    }
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::win::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::win::PostMessage(m_hWnd, message, wParam, lParam);
}

// ---- Attributes ---------------------------------------------------------------------------------

void CWnd::SetWindowText(LPCSTR lpszString)
{
    ::win::SetWindowText(m_hWnd, lpszString);
}

std::string CWnd::GetWindowText() const
{
    int n = ::win::GetWindowTextLength(m_hWnd);
    // One byte more than the length leaves room for the terminator; the text is then cut to what
    // was really copied, as it may have changed between the two calls.
    std::string text(size_t(n) + 1, '\0');
    n = ::win::GetWindowText(m_hWnd, text.data(), n + 1);
    text.resize(size_t(n < 0 ? 0 : n));
    return text;
}

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const
{
    return ::win::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

int CWnd::GetWindowTextLength() const
{
    return ::win::GetWindowTextLength(m_hWnd);
}

DWORD CWnd::GetStyle() const
{
    return DWORD(::win::GetWindowLong(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return DWORD(::win::GetWindowLong(m_hWnd, GWL_EXSTYLE));
}

int CWnd::GetDlgCtrlID() const
{
    return int(::win::GetWindowLongPtr(m_hWnd, GWLP_ID));
}

int CWnd::SetDlgCtrlID(int nID)
{
    return int(::win::SetWindowLongPtr(m_hWnd, GWLP_ID, nID));
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::win::GetParent(m_hWnd));
}

// Climbs only while the window is a child, so a popup counts as top-level even when it has an
// owner.
CWnd* CWnd::GetTopLevelParent() const
{
    HWND hWnd = m_hWnd;
    while (hWnd && (DWORD(::win::GetWindowLong(hWnd, GWL_STYLE)) & WS_CHILD))
        if (HWND parent = ::win::GetParent(hWnd))
            hWnd = parent;
        else
            break;
    return FromHandle(hWnd);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::win::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::win::KillTimer(m_hWnd, nIDEvent);
}

// ---- Window classes -----------------------------------------------------------------------------

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex mutex;
    // The set is never deleted and its nodes do not move on growth, so the returned name pointers
    // stay valid until the program ends.
    static auto* names = new std::unordered_set<std::string>;
    std::string name;
    // Equal settings give equal names and share one class: style 3 with no handles becomes
    // Fw:3:0:0:0.
    if (nClassStyle == CS_DBLCLKS && !hCursor && !hbrBackground && !hIcon)
        name = kPlainClass;
    else
        name = "Fw:" + std::to_string(nClassStyle) + ":" + std::to_string(uintptr_t(hCursor)) + ":" +
               std::to_string(uintptr_t(hbrBackground)) + ":" + std::to_string(uintptr_t(hIcon));
    // The lock covers RegisterClass too, so a second thread cannot get a name before its class
    // exists.
    std::lock_guard lock(mutex);
    auto [it, inserted] = names->insert(name);
    if (inserted) {
        WNDCLASS wc;
        wc.style = nClassStyle;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = it->c_str();
        if (!::win::RegisterClass(&wc) && ::win::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            // Forgetting the name lets a later call try again.
            names->erase(it);
            return nullptr;
        }
    }
    return it->c_str();
}

BOOL AfxRegisterClassCopy(LPCSTR baseClassName, LPCSTR newClassName, HICON hIcon)
{
    WNDCLASS wc;
    // A class already under the new name counts as success, whatever base or icon it was made
    // from.
    if (::win::GetClassInfo(nullptr, newClassName, &wc))
        return TRUE;
    if (!::win::GetClassInfo(nullptr, baseClassName, &wc))
        return FALSE;
    // Everything but the icon and the name, window procedure included, comes from the base class.
    wc.hIcon = hIcon;
    wc.lpszClassName = newClassName;
    return ::win::RegisterClass(&wc) != 0 || ::win::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace win
