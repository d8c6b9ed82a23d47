/*
 * Runs a frame window: it creates the window with menu, accelerators and view, lays out its bars,
 * and joins views, documents and the application. LoadFrame calls Create, whose creation context
 * comes back in OnCreate and yields the view; the initial update follows from LoadFrame or, with a
 * context, from InitialUpdateFrame. Commands go to the active view, the frame, then the
 * application. m_pViewActive steers commands, focus and title, and m_nIDLastMessage holds the
 * prompt last set. Frames belong on the heap, because PostNcDestroy deletes them.
 */
#include "platform/framework/CFrameWnd.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/StandardIds.h"

namespace win {

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

namespace {

// System commands (0xF000..0xF1EF) have their prompts from 61184 (0xEF00) up, one per command.
constexpr UINT kSystemCommandPrompts = 0xEF00;

// Without a newline, find answers npos and the whole text is returned. "Open\nMore" gives "Open".
std::string TextBeforeNewline(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

} // namespace

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// The class is registered on the first call, by the initialiser of the static; later calls only
// answer the name.
LPCSTR AfxFrameWndClass()
{
    static LPCSTR name = [] {
        static const char* const kName = "FwFrameOrView";
        WNDCLASS wc;
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hCursor = ::win::LoadCursor(nullptr, IDC_ARROW);
        // A system colour stands in for a brush as its index plus one, so that index 0 is not
        // taken for a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(COLOR_WINDOW + 1));
        wc.lpszClassName = kName;
        ::win::RegisterClass(&wc);
        return kName;
    }();
    return name;
}

const MessageMap* CFrameWnd::GetMessageMap() const
{
    static const MessageMap map(CWnd::GetMessageMap(),
                                {
                                    MapMessage(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString),
                                    MapMessage(WM_POPMESSAGESTRING, &CFrameWnd::OnPopMessageString),
                                    MapMessage(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI),
                                });
    return &map;
}

// ---- Creation -------------------------------------------------------------------------------------

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // LoadFrame passes no class name, so its frames get the framework's class here.
    if (!cs.lpszClass)
        cs.lpszClass = AfxFrameWndClass();
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    // Kept as the frame's own part of the title; OnUpdateFrameTitle builds the caption from it
    // again each time.
    m_strTitle = lpszWindowName ? lpszWindowName : "";
    HMENU menu = nullptr;
    if (lpszMenuName) {
        menu = ::win::LoadMenu(AfxGetResourceHandle(), lpszMenuName);
        if (!menu) {
            // No window exists yet to bring this about, but callers count on a failed creation
            // having disposed of the frame. No member may be used after it.
            PostNcDestroy();
            return FALSE;
        }
    }
    // Stored before CreateEx, because after a failure the object is gone and only the local handle
    // can be used.
    m_hMenuDefault = menu;
    // rectDefault's width and height are not numbers to compute with.
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
    // A real rectangle is turned into position and size: (10, 20, 110, 220) gives 100 by 200 at
    // (10, 20). For rectDefault, 0 - CW_USEDEFAULT would overflow an int.
    if (!(CRect(rect) == rectDefault)) {
        x = rect.left;
        y = rect.top;
        cx = rect.right - rect.left;
        cy = rect.bottom - rect.top;
    }
    // A failed creation has already deleted this object (PostNcDestroy); the menu is ours.
    if (!CreateEx(dwExStyle, lpszClassName, m_strTitle.c_str(), dwStyle, x, y, cx, cy,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, menu, pContext)) {
        if (menu)
            ::win::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    std::string title = TextBeforeNewline(AfxLoadString(nIDResource));
    HINSTANCE module = AfxGetResourceHandle();
    HICON icon = ::win::LoadIcon(module, MAKEINTRESOURCE(WORD(nIDResource)));
    // Held in a local until Create succeeds, since a failed Create deletes the frame and the table
    // must still be released.
    HACCEL accel = ::win::LoadAccelerators(module, MAKEINTRESOURCE(WORD(nIDResource)));
    if (!Create(nullptr, title.c_str(), dwDefaultStyle, rectDefault, pParentWnd,
                MAKEINTRESOURCE(WORD(nIDResource)), 0, pContext)) {
        if (accel)
            ::win::DestroyAcceleratorTable(accel);
        return FALSE;
    }
    m_hAccelTable = accel;
    if (icon)
        SetIcon(icon, TRUE);
    // With a context the update is left to InitialUpdateFrame, which the document template calls
    // once the document is ready.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // Answering -1 from here makes the creation of the window fail.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The creation parameter is the context given to Create, null for a frame made without one.
    if (!OnCreateClient(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams)))
        return -1;
    // The status bar starts with the idle prompt, once creation is over.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Having no view class is not a failure: the frame simply starts without a view.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    // The view gets the id that RecalcLayout and InitialUpdateFrame look for, so another id would
    // leave it out of both.
    auto* view = dynamic_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (!view)
        return nullptr;
    // A view that fails deletes itself.
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(), this, nID, pContext))
        return nullptr;
    return view;
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

// ---- Layout ---------------------------------------------------------------------------------------

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the children can lead back here through size messages; the flag cuts that recursion
    // short.
    if (m_bInRecalcLayout || !m_hWnd)
        return;
    m_bInRecalcLayout = true;
    // The bars are placed first and the pane AFX_IDW_PANE_FIRST gets the area they leave, less
    // m_rectBorder.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = false;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area, so its children keep their last layout.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// ---- Views and documents ----------------------------------------------------------------------------

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = m_pViewActive;
    if (pViewNew == old)
        return;
    // Changed before the notifications, so that handlers asking for the active view or document
    // get the new one. A nested call with the same view returns at once.
    m_pViewActive = pViewNew;
    if (bNotify && old)
        old->OnActivateView(FALSE, pViewNew, old);
    if (bNotify && pViewNew) {
        pViewNew->OnActivateView(TRUE, pViewNew, old);
        // The view takes the focus when its frame has the active window's focus chain.
        HWND active = ::win::GetActiveWindow();
        if (active && (active == m_hWnd || ::win::IsChild(active, m_hWnd)))
            pViewNew->SetFocus();
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // The first pane becomes the active view if none is set, without notification. This has to
    // come before the title update, which finds the document through the active view.
    if (!m_pViewActive)
        if (CWnd* pane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
            pane && pane->IsKindOf(RUNTIME_CLASS(CView)))
            SetActiveView(static_cast<CView*>(pane), FALSE);
    // Sent while a new frame is still hidden, so the views are filled before they are first seen.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (bMakeVisible)
        ActivateFrame();
    OnUpdateFrameTitle(pDoc != nullptr);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 picks the command from the present state: a hidden window is shown normally, a minimized
    // one restored, and a visible one stays as it is.
    if (nCmdShow == -1)
        nCmdShow = IsWindowVisible() ? (IsIconic() ? SW_RESTORE : SW_SHOW) : SW_SHOWNORMAL;
    ShowWindow(nCmdShow);
    if (!(GetStyle() & WS_CHILD))
        BringWindowToTop();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    // A document "Report" in a frame "Editor" gives "Report - Editor". Without FWS_ADDTOTITLE, or
    // with an untitled document, "Editor" stands alone.
    std::string title = m_strTitle;
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc && !doc->GetTitle().empty())
        title = title.empty() ? doc->GetTitle() : doc->GetTitle() + " - " + title;
    // Setting an equal text would only repaint the caption.
    if (GetWindowText() != title)
        SetWindowText(title.c_str());
}

// ---- Commands ---------------------------------------------------------------------------------------

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The order is the priority: a view can take a command before the frame, and the frame before
    // the application.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // TRUE means the accelerator has already sent its command, so the key must not be dispatched
    // as well.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable)
        return ::win::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg) ? TRUE : FALSE;
    return FALSE;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || !pPopupMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    // The limit is held in the state object, not a local, because it is corrected below whenever a
    // handler changes the menu.
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopupMenu->GetMenuItemID(int(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // a separator
        if (state.m_nID == UINT(-1)) {
            // A popup item stands for its first command; it is never greyed for it.
            state.m_pSubMenu = pPopupMenu->GetSubMenu(int(state.m_nIndex));
            if (!state.m_pSubMenu)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == UINT(-1))
                continue;
            state.DoUpdate(this, TRUE);
        } else {
            state.m_pSubMenu = nullptr;
            // Items without a handler are greyed only when m_bAutoMenuEnable is set, and never
            // from 0xF000 up, where the system commands begin.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // An update handler may have added or removed items.
        UINT count = pPopupMenu->GetMenuItemCount();
        // Steps back by the number of items removed, so that none is skipped. If the handler at
        // index 2 of 5 removes its own item, the count is 4, the index becomes 1, and the loop
        // goes on at 2, where the next item now stands. Items with the id just handled are passed
        // over, and the minimum keeps the unsigned index from wrapping below 0.
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= std::min(state.m_nIndex, state.m_nIndexMax - count);
            while (state.m_nIndex < count && pPopupMenu->GetMenuItemID(int(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}

// ---- Prompts ----------------------------------------------------------------------------------------

void CFrameWnd::GetMessageString(UINT nID, std::string& rMessage) const
{
    rMessage = TextBeforeNewline(AfxLoadString(nID));
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::SetMessageText(LPCSTR lpszText)
{
    // Sent rather than posted, so lpszText needs to stay valid only until this call returns.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // Answered at the end, so that a sender can put the earlier prompt back.
    UINT last = m_nIDLastMessage;
    if (CWnd* bar = GetMessageBar()) {
        std::string text;
        // A text in lParam wins over a string id in wParam; with neither, the bar is cleared.
        if (lParam)
            text = reinterpret_cast<LPCSTR>(lParam);
        else if (wParam)
            GetMessageString(UINT(wParam), text);
        bar->SetWindowText(text.c_str());
    }
    // Recorded even without a status bar. A prompt given as text alone records 0, so the next menu
    // item with an id counts as a change.
    m_nIDLastMessage = UINT(wParam);
    m_nIDTracking = UINT(wParam);
    return last;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    // Popping does not consult a stack: it sets the given prompt, or the idle one when wParam is
    // 0.
    if (wParam)
        return OnSetMessageString(wParam, lParam);
    return OnSetMessageString(AFX_IDS_IDLEMESSAGE, 0);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // Flags of 0xFFFF with no menu handle report that the menu closed. Separators and popups get
    // an empty prompt. System commands are 16 apart, hence the shift by 4: SC_CLOSE, 0xF060, gives
    // 0xEF00 + 6 = 0xEF06.
    if (nFlags == 0xFFFF && !hSysMenu)
        m_nIDTracking = AFX_IDS_IDLEMESSAGE; // the menu closed
    else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
        m_nIDTracking = 0;
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
        m_nIDTracking = kSystemCommandPrompts + ((nItemID - 0xF000) >> 4);
    else
        m_nIDTracking = nItemID;
    // Moving within the same item repeats the notice, so an unchanged prompt is not sent again.
    if (m_nIDTracking != m_nIDLastMessage)
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

void CFrameWnd::OnExitMenuLoop(BOOL bIsTrackPopupMenu)
{
    CWnd::OnExitMenuLoop(bIsTrackPopupMenu);
    // Covers a menu loop that ends while another prompt is still shown.
    if (m_nIDLastMessage != AFX_IDS_IDLEMESSAGE)
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    return 0;
}

// ---- Closing ----------------------------------------------------------------------------------------

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    // The main frame closes the whole program's documents, so all of them are asked before any is
    // closed. Another frame asks just its active document, which consults SaveModified only if no
    // other frame shows it.
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        // Closing the documents may have taken this frame along.
        if (!m_hWnd)
            return;
    } else if (CDocument* doc = GetActiveDocument()) {
        if (!doc->CanCloseFrame(this))
            return;
    }
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* app = AfxGetApp();
    // The main frame answers for the whole application; other frames agree at once, so the
    // documents are not asked once per frame.
    if (app && app->m_pMainWnd == this)
        return app->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding)
{
    CWinApp* app = AfxGetApp();
    // When bEnding is false the session goes on, and the documents must stay open.
    if (bEnding && app && app->m_pMainWnd == this)
        app->CloseAllDocuments(TRUE);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame passes the focus on, so typing reaches the view after the frame is activated.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

} // namespace win
