// CWnd: the standard messages cracked into their virtual handlers, and the handlers' default
// handling.

#include "platform/controls/Controls.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWinThread.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/HandleMaps.h"

namespace win {
namespace {

// Makes no coordinate conversion. Mouse messages of the client area carry client coordinates,
// while WM_NCHITTEST, the WM_NC* mouse messages, WM_MOUSEWHEEL and WM_CONTEXTMENU carry screen
// coordinates, so their handlers call ScreenToClient where they need to.
CPoint PointOf(LPARAM lParam)
{
    return CPoint(lParam);
}

// This overload and the next are chosen by the parameter's type alone, so pass wParam or lParam
// uncast. A null handle gives a null object, which handlers must expect. The object may be a
// temporary one, so a handler must not keep the pointer beyond the message.
CWnd* WndOf(WPARAM w)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(w));
}

CWnd* WndOf(LPARAM l)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(l));
}

// Hands a WM_DRAWITEM to the object of the control it names, so that a control class draws
// itself wherever it is placed; a menu item names a menu, not a window.
bool DrawnByControl(LPARAM lParam)
{
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (!dis || dis->CtlType == ODT_MENU || !dis->hwndItem)
        return false;
    // Looks only among the permanent objects, so asking creates no temporary object; a control
    // without its own object leaves the drawing to the parent.
    CWnd* control = CWnd::FromHandlePermanent(dis->hwndItem);
    return control && control->ReflectDrawItem(dis);
}

} // namespace

// Tries in turn the command and notify routes, the control's own drawing, the class's table and at
// last the virtual handlers. *pResult is written only when the answer is TRUE; on FALSE the caller
// still has the default procedure to run.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        // The answer goes through the local result, so a refused notification leaves the caller's
        // *pResult as it was.
        if (!OnNotify(wParam, lParam, &result))
            return FALSE;
        *pResult = result;
        return TRUE;
    }
    // Comes before the table lookup, so a control that draws itself wins even over a WM_DRAWITEM
    // entry in the parent's table.
    if (message == WM_DRAWITEM && DrawnByControl(lParam)) {
        *pResult = TRUE;
        return TRUE;
    }
    // A table entry replaces the virtual handler: a class that maps WM_SIZE here no longer gets
    // OnSize from this switch.
    if (const MessageMapEntry* e = GetMessageMap()->findMessage(message)) {
        *pResult = e->onMessage(*this, wParam, lParam);
        return TRUE;
    }

    const UINT lo = LOWORD(wParam);
    const UINT hi = HIWORD(wParam);
    switch (message) {
    case WM_CREATE:
        // The answer matters to the window manager: -1 from OnCreate destroys the new window, and
        // FALSE from OnNcCreate stops the creation.
        result = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case WM_NCCREATE:
        result = OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_NCDESTROY:
        // PostNcDestroy may delete the object in this call. From here to the return only locals
        // and the caller's pResult may be used, no member.
        OnNcDestroy();
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_PAINT:
        OnPaint();
        break;
    case WM_NCPAINT:
        OnNcPaint();
        break;
    case WM_ERASEBKGND: {
        // The paint's context ends with its paint: a wrapper made for it here goes with the
        // message, one the sender made stays.
        const HDC dc = reinterpret_cast<HDC>(wParam);
        // Must be asked before FromHandle, which may itself make the wrapper; afterwards an old
        // wrapper could not be told from a new one.
        const bool wrapped = detail::HasTemporaryDC(dc);
        result = OnEraseBkgnd(CDC::FromHandle(dc));
        if (!wrapped)
            detail::DropTemporaryDC(dc);
        break;
    }
    case WM_SIZE:
        OnSize(UINT(wParam), LOWORD(DWORD_PTR(lParam)), HIWORD(DWORD_PTR(lParam)));
        break;
    case WM_MOVE:
        // Positions are signed, unlike the sizes of WM_SIZE: a window at x = -8 sends 0xFFF8,
        // which LOWORD gives as 65528 and SHORT turns back into -8.
        OnMove(SHORT(LOWORD(DWORD_PTR(lParam))), SHORT(HIWORD(DWORD_PTR(lParam))));
        break;
    case WM_TIMER:
        OnTimer(wParam);
        break;
    case WM_SHOWWINDOW:
        OnShowWindow(BOOL(wParam), UINT(lParam));
        break;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_ACTIVATE:
        OnActivate(lo, WndOf(lParam), BOOL(hi));
        break;
    case WM_ACTIVATEAPP:
        OnActivateApp(BOOL(wParam), DWORD(lParam));
        break;
    case WM_NCACTIVATE:
        result = OnNcActivate(BOOL(wParam));
        break;
    case WM_MOUSEACTIVATE:
        result = OnMouseActivate(WndOf(wParam), LOWORD(DWORD_PTR(lParam)), HIWORD(DWORD_PTR(lParam)));
        break;
    case WM_SETFOCUS:
        OnSetFocus(WndOf(wParam));
        break;
    case WM_KILLFOCUS:
        OnKillFocus(WndOf(wParam));
        break;
    case WM_ENABLE:
        OnEnable(BOOL(wParam));
        break;
    case WM_CANCELMODE:
        OnCancelMode();
        break;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(WndOf(lParam));
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(UINT(wParam), PointOf(lParam));
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(UINT(wParam), PointOf(lParam));
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(UINT(wParam), PointOf(lParam));
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(UINT(wParam), PointOf(lParam));
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(UINT(wParam), PointOf(lParam));
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(UINT(wParam), PointOf(lParam));
        break;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(UINT(wParam), PointOf(lParam));
        break;
    case WM_MBUTTONDOWN:
        OnMButtonDown(UINT(wParam), PointOf(lParam));
        break;
    case WM_MBUTTONUP:
        OnMButtonUp(UINT(wParam), PointOf(lParam));
        break;
    case WM_MOUSEWHEEL:
        // The low word holds the key flags, the high word the signed rotation: 0xFF88 is 65416
        // unsigned and becomes -120, one notch towards the user.
        result = OnMouseWheel(lo, SHORT(hi), PointOf(lParam));
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        break;
    case WM_SETCURSOR:
        result = OnSetCursor(WndOf(wParam), LOWORD(DWORD_PTR(lParam)), HIWORD(DWORD_PTR(lParam)));
        break;
    case WM_NCHITTEST:
        result = OnNcHitTest(PointOf(lParam));
        break;
    case WM_NCLBUTTONDOWN:
        OnNcLButtonDown(UINT(wParam), PointOf(lParam));
        break;
    case WM_NCLBUTTONUP:
        OnNcLButtonUp(UINT(wParam), PointOf(lParam));
        break;
    case WM_NCLBUTTONDBLCLK:
        OnNcLButtonDblClk(UINT(wParam), PointOf(lParam));
        break;
    case WM_NCRBUTTONDOWN:
        OnNcRButtonDown(UINT(wParam), PointOf(lParam));
        break;
    case WM_NCMOUSEMOVE:
        OnNcMouseMove(UINT(wParam), PointOf(lParam));
        break;
    case WM_KEYDOWN:
        // The low word is the repeat count, the high word the scan code and the flag bits. With
        // lParam 0x401E0003 the handler gets nRepCnt 3 and nFlags 0x401E, where 0x4000 says that
        // the key was already down.
        OnKeyDown(UINT(wParam), LOWORD(DWORD_PTR(lParam)), HIWORD(DWORD_PTR(lParam)));
        break;
    case WM_KEYUP:
        OnKeyUp(UINT(wParam), LOWORD(DWORD_PTR(lParam)), HIWORD(DWORD_PTR(lParam)));
        break;
    case WM_CHAR:
        OnChar(UINT(wParam), LOWORD(DWORD_PTR(lParam)), HIWORD(DWORD_PTR(lParam)));
        break;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(UINT(wParam), LOWORD(DWORD_PTR(lParam)), HIWORD(DWORD_PTR(lParam)));
        break;
    case WM_SYSKEYUP:
        OnSysKeyUp(UINT(wParam), LOWORD(DWORD_PTR(lParam)), HIWORD(DWORD_PTR(lParam)));
        break;
    case WM_SYSCHAR:
        OnSysChar(UINT(wParam), LOWORD(DWORD_PTR(lParam)), HIWORD(DWORD_PTR(lParam)));
        break;
    case WM_GETDLGCODE:
        result = OnGetDlgCode();
        break;
    case WM_SYSCOMMAND:
        // The id is passed whole. The system uses its low four bits itself, so an override masks
        // nID with 0xFFF0 before comparing it with an SC_* value.
        OnSysCommand(UINT(wParam), lParam);
        break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The seven messages are consecutive, so the difference is the CTLCOLOR_* value:
        // WM_CTLCOLORSTATIC 0x0138 less WM_CTLCOLORMSGBOX 0x0132 gives 6, CTLCOLOR_STATIC.
        result = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                      WndOf(lParam), message - WM_CTLCOLORMSGBOX));
        break;
    case WM_DRAWITEM:
        OnDrawItem(int(wParam), reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        break;
    case WM_MEASUREITEM:
        OnMeasureItem(int(wParam), reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        result = TRUE;
        break;
    case WM_HSCROLL:
        // The position has only 16 bits: 70000 arrives as 4464, so a longer range needs
        // GetScrollInfo. lParam is 0 for the window's own scroll bar, which makes pScrollBar null.
        OnHScroll(lo, hi, WndOf(lParam));
        break;
    case WM_VSCROLL:
        OnVScroll(lo, hi, WndOf(lParam));
        break;
    case WM_CONTEXTMENU:
        // When the menu is asked for from the keyboard, lParam is -1 and not a position; an
        // override has to choose a place itself.
        OnContextMenu(WndOf(wParam), PointOf(lParam));
        break;
    case WM_MENUSELECT:
        OnMenuSelect(lo, hi, reinterpret_cast<HMENU>(lParam));
        break;
    case WM_ENTERIDLE:
        OnEnterIdle(UINT(wParam), WndOf(lParam));
        break;
    case WM_PARENTNOTIFY:
        OnParentNotify(UINT(wParam), lParam);
        break;
    case WM_QUERYENDSESSION:
        result = OnQueryEndSession();
        break;
    case WM_ENDSESSION:
        OnEndSession(BOOL(wParam));
        break;
    case WM_QUERYNEWPALETTE:
        result = OnQueryNewPalette();
        break;
    case WM_PALETTECHANGED:
        OnPaletteChanged(WndOf(wParam));
        break;
    case WM_PALETTEISCHANGING:
        OnPaletteIsChanging(WndOf(wParam));
        break;
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        break;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        break;
    case WM_INITMENU:
        OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
        break;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(DWORD_PTR(lParam)),
                        BOOL(HIWORD(DWORD_PTR(lParam))));
        break;
    case WM_EXITMENULOOP:
        OnExitMenuLoop(BOOL(wParam));
        break;
    default:
        return FALSE;
    }
    *pResult = result;
    return TRUE;
}

// Sends both kinds of command through OnCmdMsg. A control's notification keeps its own code and
// skips the enabled check; a menu or accelerator command is checked first and then sent as
// CN_COMMAND.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    if (lParam == 0) {
        if (nID == 0)
            return FALSE;
        // A menu or accelerator command: a command that has become disabled since its menu was
        // drawn (or whose accelerator was pressed) is dropped.
        CCmdUI state;
        state.m_nID = nID;
        // The return value is not needed: without an update handler, state keeps the enabled flag
        // it was constructed with.
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // TRUE marks the dropped command as handled, so it does not go on to the default
        // procedure.
        if (!state.m_bEnabled)
            return TRUE;
        // The high word is 0 from a menu and 1 from an accelerator; one common code lets a single
        // table entry serve both.
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (!nm)
        return FALSE;
    // The key is the id and code in the NMHDR, not the id in wParam.
    const MessageMapEntry* e = GetMessageMap()->findNotify(UINT(nm->idFrom), nm->code);
    if (!e)
        return FALSE;
    *pResult = 0;
    // The answer is set to 0 beforehand, so a handler that writes nothing still gives a defined
    // one. Finding an entry counts as handling the notification.
    e->onNotify(*this, UINT(nm->idFrom), nm, pResult);
    return TRUE;
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return reinterpret_cast<HBRUSH>(Default());
}

// ---- Default handling -------------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // Default works on the message as it was received, here and in the handlers below. An override
    // that passes changed arguments to the base therefore does not change what the default
    // handling sees.
    return int(Default());
}

BOOL CWnd::OnNcCreate(LPCREATESTRUCT)
{
    return BOOL(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnNcDestroy()
{
    // Runs first, while the handle and the former procedure are still bound, so that a subclassed
    // window's procedure gets its WM_NCDESTROY and can free its data.
    Default();
    // Destroying the main window of a thread ends the thread's message loop.
    if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this) {
        // Cleared so that the thread keeps no pointer to an object that may delete itself below.
        thread->m_pMainWnd = nullptr;
        ::win::PostQuitMessage(0);
    }
    Detach();
    m_pfnSuper = nullptr;
    // Must stay last, since it may delete the object. Handle and former procedure are already
    // cleared, so an object that lives on can be bound to another window.
    PostNcDestroy();
}

void CWnd::OnClose()
{
    // The platform's default destroys the window, so a heap object may be gone when this returns.
    // An override that wants to keep the window open does not call the base.
    Default();
}

void CWnd::OnPaint()
{
    // An override that does not call the base must use BeginPaint and EndPaint itself; otherwise
    // the area stays invalid and WM_PAINT keeps coming.
    Default();
}

void CWnd::OnNcPaint()
{
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return BOOL(Default());
}

void CWnd::OnSize(UINT, int, int)
{
    Default();
}

void CWnd::OnMove(int, int)
{
    Default();
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}

void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}

void CWnd::OnWindowPosChanging(WINDOWPOS*)
{
    Default();
}

void CWnd::OnWindowPosChanged(WINDOWPOS*)
{
    // The platform's default sends WM_SIZE and WM_MOVE from here; an override that leaves out the
    // base gets no OnSize or OnMove.
    Default();
}

void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}

void CWnd::OnActivateApp(BOOL, DWORD)
{
    Default();
}

BOOL CWnd::OnNcActivate(BOOL)
{
    return BOOL(Default());
}

int CWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    return int(Default());
}

void CWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

void CWnd::OnEnable(BOOL)
{
    Default();
}

void CWnd::OnCancelMode()
{
    Default();
}

void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonUp(UINT, CPoint)
{
    // The platform's default turns this message into WM_CONTEXTMENU, so an override without the
    // base call loses OnContextMenu.
    Default();
}

void CWnd::OnRButtonDblClk(UINT, CPoint)
{
    Default();
}

void CWnd::OnMButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnMButtonUp(UINT, CPoint)
{
    Default();
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return BOOL(Default());
}

void CWnd::OnMouseLeave()
{
    Default();
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return BOOL(Default());
}

LRESULT CWnd::OnNcHitTest(CPoint)
{
    return Default();
}

void CWnd::OnNcLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnNcLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnNcLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CWnd::OnNcRButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnNcMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    // Alt+F4 and the menu keys work through the default handling; an override passes on the keys
    // it does not use.
    Default();
}

void CWnd::OnSysKeyUp(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnSysChar(UINT, UINT, UINT)
{
    Default();
}

UINT CWnd::OnGetDlgCode()
{
    return UINT(Default());
}

void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}

void CWnd::OnDrawItem(int, DRAWITEMSTRUCT*)
{
    Default();
}

BOOL CWnd::ReflectDrawItem(DRAWITEMSTRUCT*)
{
    // FALSE sends the WM_DRAWITEM on to the parent's table entry or its OnDrawItem.
    return FALSE;
}

void CWnd::OnMeasureItem(int, MEASUREITEMSTRUCT*)
{
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CWnd*)
{
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CWnd*)
{
    Default();
}

void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}

void CWnd::OnMenuSelect(UINT, UINT, HMENU)
{
    Default();
}

void CWnd::OnEnterIdle(UINT, CWnd*)
{
    Default();
}

void CWnd::OnParentNotify(UINT, LPARAM)
{
    Default();
}

BOOL CWnd::OnQueryEndSession()
{
    // Answers without Default, so the former procedure of a subclassed window is not asked.
    return TRUE;
}

void CWnd::OnEndSession(BOOL)
{
    Default();
}

BOOL CWnd::OnQueryNewPalette()
{
    return BOOL(Default());
}

// A window that realizes its palette here must first check that pFocusWnd is not itself, or it
// would answer its own change without end.
void CWnd::OnPaletteChanged(CWnd*)
{
    Default();
}

void CWnd::OnPaletteIsChanging(CWnd*)
{
    Default();
}

void CWnd::OnSysColorChange()
{
    Default();
}

void CWnd::OnDropFiles(HDROP)
{
    Default();
}

void CWnd::OnInitMenu(CMenu*)
{
    Default();
}

void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
    Default();
}

void CWnd::OnExitMenuLoop(BOOL)
{
    Default();
}

} // namespace win
