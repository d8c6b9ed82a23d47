#pragma once
// A window object: wraps a window handle, takes the window's messages and hands them to virtual
// handlers (the standard messages) or to its class's table (private messages, commands, see
// MessageMap.h); what no handler takes goes to the default window procedure.
//
// A process-wide map leads from a handle to its object ("permanent" objects: made by Create,
// Attach or SubclassWindow); FromHandle makes a temporary object for a handle without one, which
// the thread frees at idle time or when it ends. A window made by CreateEx of a class of the
// framework (AfxRegisterWndClass, or a copy of one) is attached before its first message, so
// the object sees WM_NCCREATE and WM_CREATE; a window of any other class is subclassed as soon
// as CreateWindowEx returns.
//
// After WM_NCDESTROY the object is detached and PostNcDestroy runs; classes whose objects live
// on the heap and go with their window delete themselves there.

#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CPoint.h"
#include "platform/framework/CRect.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"

#include <string>

namespace win {

class CDC;
class CMenu;
class CFont;
class CRgn;
struct CCreateContext;

class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)

public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // ---- Handle map -------------------------------------------------------------------------
    // The permanent object of a handle, else a temporary one (null only for a null handle).
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Binds the object to a window without taking its messages; false when either is taken.
    BOOL Attach(HWND hWnd);
    HWND Detach();
    // Binds the object to an existing window and takes its messages from now on; what the
    // object does not handle goes to the window's former procedure.
    BOOL SubclassWindow(HWND hWnd);
    // Gives the window its former procedure back and detaches.
    HWND UnsubclassWindow();

    // ---- Creation and destruction -----------------------------------------------------------
    // className null: the framework's plain window class. hMenuOrId is the child id of a child.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
                          int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenuOrId,
                          LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // A child window; pContext (frames and views) travels as the creation parameter.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    virtual BOOL DestroyWindow();

    // Last changes to the creation parameters; false stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called when the object is bound to its window, before the window's first message reaches it.
    virtual void PreSubclassWindow();
    // Called after the window is gone and the object detached.
    virtual void PostNcDestroy();

    // ---- Messages ---------------------------------------------------------------------------
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Hands a message to its handler; false when none takes it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The former procedure of a subclassed window, else the platform's default.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled now.
    LRESULT Default();
    // The message the calling thread's window procedure is handling now.
    static const MSG* GetCurrentMessage();

    // Called by the message loop before dispatching; true means the message is done.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to the permanent objects of its window and that window's parents up to
    // hWndStop (included).
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // ---- Attributes -------------------------------------------------------------------------
    void SetWindowText(LPCSTR lpszString);
    std::string GetWindowText() const;
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
    int GetWindowTextLength() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetParent() const;
    // The top-level window that holds this one (itself when it is top-level).
    CWnd* GetTopLevelParent() const;
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // ---- Window manager ---------------------------------------------------------------------
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    // The window rectangle that gives a client rectangle of this size, for the window's styles;
    // nAdjustType 0 leaves a client edge inside the rectangle.
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void BringWindowToTop();

    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void SetRedraw(BOOL bRedraw = TRUE);
    // A context for the client area (or the whole window); give it back with ReleaseDC.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    CDC* BeginPaint(PAINTSTRUCT* lpPaint);
    void EndPaint(PAINTSTRUCT* lpPaint);

    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    BOOL SetForegroundWindow();
    CWnd* SetCapture();
    static CWnd* GetCapture();

    CWnd* GetDlgItem(int nID) const;
    void SetDlgItemText(int nID, LPCSTR lpszString);
    std::string GetDlgItemText(int nID) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetTopWindow() const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    // The descendant with this id, searching children first, then their children.
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    // Sends to every child (and with bDeep to every descendant); with bOnlyPerm only to
    // windows with a permanent object, whose procedures are called directly.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE) const;
    CWnd* SetParent(CWnd* pWndNewParent);
    // The window that receives this one's notifications: its owner, else its parent.
    CWnd* GetOwner() const;
    CWnd* ChildWindowFromPoint(POINT point) const;
    static CWnd* WindowFromPoint(POINT point);

    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    CMenu* GetSystemMenu(BOOL bRevert) const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    // Changes the style bits and answers whether anything changed; with nFlags, also
    // SetWindowPos with those flags and the frame recalculated.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, UINT nMask = SIF_ALL) const;
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    void DragAcceptFiles(BOOL bAccept = TRUE);
    BOOL FlashWindow(BOOL bInvert);

    // Lays out the control bars among the children with ids nIDFirst..nIDLast (WM_SIZEPARENT)
    // and gives what is left of the client area (or lpRectClient) to the child nIDLeftOver.
    // reposQuery only computes: lpRectParam receives what would be left. reposExtra takes the
    // border widths in lpRectParam off the leftover rectangle.
    enum RepositionFlags
    {
        reposDefault = 0,
        reposQuery = 1,
        reposExtra = 2,
    };
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

    // ---- Handlers of the standard messages (the base versions do the default handling) -----
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    // Detaches the object and calls PostNcDestroy; an override must call this last.
    virtual void OnNcDestroy();
    virtual void OnClose();
    virtual void OnPaint();
    virtual void OnNcPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnTimer(UINT_PTR nIDEvent);
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);
    virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    virtual void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    virtual void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    virtual void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    virtual BOOL OnNcActivate(BOOL bActive);
    virtual int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnEnable(BOOL bEnable);
    virtual void OnCancelMode();
    virtual void OnCaptureChanged(CWnd* pWnd);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMButtonDown(UINT nFlags, CPoint point);
    virtual void OnMButtonUp(UINT nFlags, CPoint point);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    virtual void OnMouseLeave();
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual LRESULT OnNcHitTest(CPoint point);
    virtual void OnNcLButtonDown(UINT nHitTest, CPoint point);
    virtual void OnNcLButtonUp(UINT nHitTest, CPoint point);
    virtual void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    virtual void OnNcRButtonDown(UINT nHitTest, CPoint point);
    virtual void OnNcMouseMove(UINT nHitTest, CPoint point);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual UINT OnGetDlgCode();
    virtual void OnSysCommand(UINT nID, LPARAM lParam);
    // WM_COMMAND: a menu or accelerator command (lParam 0) or a control's notification. A menu
    // or accelerator command whose update handler disables it is dropped.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY from a child control; true when handled (*pResult is the answer). The base
    // looks the control's id and the code up in the class's table (MapNotify).
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // WM_CTLCOLOR* from a control (or the dialog itself): nCtlColor is one of CTLCOLOR_*; the
    // answer is the background brush, 0 for the default colours.
    virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // A parent's WM_DRAWITEM reaches OnDrawItem only when the control it names has no
    // framework object that draws itself (ReflectDrawItem).
    virtual void OnDrawItem(int nIDCtl, DRAWITEMSTRUCT* lpDrawItemStruct);
    // The control's own drawing of the WM_DRAWITEM its parent got for it; false (the base) when
    // the object leaves the drawing to the parent.
    virtual BOOL ReflectDrawItem(DRAWITEMSTRUCT* lpDrawItemStruct);
    virtual void OnMeasureItem(int nIDCtl, MEASUREITEMSTRUCT* lpMeasureItemStruct);
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    virtual void OnContextMenu(CWnd* pWnd, CPoint pos);
    virtual void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    virtual void OnEnterIdle(UINT nWhy, CWnd* pWho);
    virtual void OnParentNotify(UINT message, LPARAM lParam);
    // The base answers TRUE: the window lets the session end.
    virtual BOOL OnQueryEndSession();
    virtual void OnEndSession(BOOL bEnding);
    virtual BOOL OnQueryNewPalette();
    virtual void OnPaletteChanged(CWnd* pFocusWnd);
    virtual void OnPaletteIsChanging(CWnd* pRealizeWnd);
    virtual void OnSysColorChange();
    virtual void OnDropFiles(HDROP hDropInfo);
    virtual void OnInitMenu(CMenu* pMenu);
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    virtual void OnExitMenuLoop(BOOL bIsTrackPopupMenu);

protected:
    WNDPROC m_pfnSuper = nullptr; // former procedure of a subclassed window

    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// What OnCtlColor is asked about (WM_CTLCOLORMSGBOX + n).
constexpr UINT CTLCOLOR_MSGBOX = 0, CTLCOLOR_EDIT = 1, CTLCOLOR_LISTBOX = 2, CTLCOLOR_BTN = 3,
               CTLCOLOR_DLG = 4, CTLCOLOR_SCROLLBAR = 5, CTLCOLOR_STATIC = 6;

// The procedure of every window class the framework registers.
LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Sends a message to a window object's procedure directly, as if dispatched to its window.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// A window class of the framework with these attributes (registered once per distinct set);
// the name stays valid for the life of the process.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                           HICON hIcon = nullptr);

// The framework's size-negotiation record (WM_SIZEPARENT): each bar takes its share of rect
// and moves itself through hDWP (null: only computes).
struct AFX_SIZEPARENTPARAMS
{
    HDWP hDWP = nullptr;
    RECT rect{};
    SIZE sizeTotal{};
    BOOL bStretch = TRUE;
};
// Moves a window to lpRect (parent coordinates) within the negotiation, when it is not there.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);

// Copies a registered class (procedure, styles, cursor, brush, menu) under a new name with the
// given icon; answers whether the name is registered afterwards (also when it already was).
BOOL AfxRegisterClassCopy(LPCSTR baseClassName, LPCSTR newClassName, HICON hIcon);

} // namespace win
