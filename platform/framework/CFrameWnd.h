#pragma once
// A frame window: menu bar and accelerators from one resource number, control bars laid out
// along its edges by the size negotiation (RecalcLayout, WM_SIZEPARENT) with the rest of the
// client area for the child AFX_IDW_PANE_FIRST (a view or a splitter), command routing (active
// view, then the frame, then the application), command-state updates of its menus when they
// open (commands without a handler are greyed), and prompts in its status bar: a menu item's
// prompt while it is selected (the text before "\n" of the string of the item's id) and the
// idle prompt (AFX_IDS_IDLEMESSAGE, "Ready") otherwise.
//
// A frame lives on the heap and deletes itself when its window is gone. Closing the
// application's main window ends the application (its message loop).

#include "platform/framework/CCreateContext.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/StandardIds.h"

#include <string>

namespace win {

class CView;
class CDocument;

// Frame styles in the low word of the window style.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00040000;
constexpr DWORD FWS_SNAPTOBARS = 0x00200000;

// The style of a view made by a frame or splitter.
constexpr DWORD AFX_WS_DEFAULT_VIEW = WS_CHILD | WS_VISIBLE | WS_BORDER;

// The framework's window class of frames and views (arrow cursor, window-colour background,
// redrawn whole when sized).
LPCSTR AfxFrameWndClass();

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd() = default;

    // Stands for "where and how large the system likes".
    static const CRect rectDefault;

    using CWnd::Create;
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Title (the text before "\n" of string nIDResource), menu, accelerators and icon of the
    // resource number, from the current resource module. Fails when the menu is missing.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    // Lays the bars and the pane out again for the current client size.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    CDocument* GetActiveDocument();
    // Makes the view of AFX_IDW_PANE_FIRST active when none is, sends WM_INITIALUPDATE to the
    // descendants and shows the frame when asked.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    // The prompt of a command: the text before "\n" of its string; empty when there is none.
    virtual void GetMessageString(UINT nID, std::string& rMessage) const;
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    // The status bar (the descendant AFX_IDW_STATUS_BAR), or null.
    CWnd* GetMessageBar();

    BOOL m_bAutoMenuEnable = TRUE; // menu items without a handler are greyed
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;
    std::string m_strTitle;
    CRect m_rectBorder; // space kept free around the pane

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnClose() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    BOOL OnQueryEndSession() override;
    void OnEndSession(BOOL bEnding) override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) override;
    void OnExitMenuLoop(BOOL bIsTrackPopupMenu) override;

    const MessageMap* GetMessageMap() const override;

protected:
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    CView* m_pViewActive = nullptr;
    UINT m_nIDTracking = 0;
    UINT m_nIDLastMessage = 0;

private:
    bool m_bInRecalcLayout = false;
};

} // namespace win
