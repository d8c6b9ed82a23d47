/*
 * Keeps a list of panes and draws them as a row in the bar. SetIndicators builds the list;
 * PaneRects works out the rectangles afresh from the client size and the stored widths, and both
 * painting and GetItemRect use it. At idle time OnUpdateCmdUI offers the panes that have a command
 * id to the frame's handlers through CStatusCmdUI, which writes their answers back as pane style
 * and text. The WM_SETTEXT and WM_GETTEXT handlers work on pane 0.
 */
#include "platform/framework/CStatusBar.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CWinApp.h"

#include "platform/base/Utf8.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace win {

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

constexpr int kEdge = 1;   // the sunken edge around a pane
constexpr int kMargin = 2; // between the edge and the text

// A pane's command state: enabled shows its text, a check pops it out.
class CStatusCmdUI : public CCmdUI
{
public:
    CStatusBar* bar = nullptr;
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        // The bit is cleared first and set again only when needed, so the pane's other styles stay
        // as they are.
        UINT style = bar->GetPaneStyle(int(m_nIndex)) & ~SBPS_DISABLED;
        bar->SetPaneStyle(int(m_nIndex), bOn ? style : style | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        CCmdUI::SetCheck(nCheck);
        UINT style = bar->GetPaneStyle(int(m_nIndex)) & ~SBPS_POPOUT;
        bar->SetPaneStyle(int(m_nIndex), nCheck ? style | SBPS_POPOUT : style);
    }
    void SetText(const char* text) override
    {
        CCmdUI::SetText(text);
        bar->SetPaneText(int(m_nIndex), text);
    }
};

} // namespace

const MessageMap* CStatusBar::GetMessageMap() const
{
    static const MessageMap map(CControlBar::GetMessageMap(),
                                {
                                    MapMessage(WM_SETTEXT, &CStatusBar::OnSetText),
                                    MapMessage(WM_GETTEXT, &CStatusBar::OnGetText),
                                    MapMessage(WM_GETTEXTLENGTH, &CStatusBar::OnGetTextLength),
                                    MapMessage(WM_SETFONT, &CStatusBar::OnSetFont),
                                    MapMessage(WM_GETFONT, &CStatusBar::OnGetFont),
                                });
    return &map;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_cxLeftBorder = 2;
    m_cxRightBorder = 2;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 1;
    LPCSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::win::LoadCursor(nullptr, IDC_ARROW));
    return CreateBar(cls, dwStyle, pParentWnd, nID);
}

HFONT CStatusBar::Font() const
{
    return m_hFont ? m_hFont : static_cast<HFONT>(::win::GetStockObject(DEFAULT_GUI_FONT));
}

// Measured in a memory DC, so it works before the window exists. A font 13 pixels high gives 13 +
// 2 * (1 + 1) = 17.
int CStatusBar::PaneHeight() const
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::win::SelectObject(dc, Font());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    ::win::SelectObject(dc, old);
    return tm.tmHeight + 2 * (kEdge + 1);
}

int CStatusBar::TextWidth(const std::string& text) const
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::win::SelectObject(dc, Font());
    CSize size = dc.GetTextExtent(text);
    ::win::SelectObject(dc, old);
    return size.cx;
}

// Replaces all panes. A null array makes nIDCount separators. When a string is missing, the panes
// before it stay in the list.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
        if (pane.nID != ID_SEPARATOR) {
            if (!AfxLoadString(pane.nID, pane.text))
                return FALSE;
            // The width is fixed here from the resource string; SetPaneText does not change it, so
            // the string has to be as wide as the widest text the pane will show.
            pane.cxText = TextWidth(pane.text);
        } else if (i == 0) {
            // Only a separator in first place gets this; a later one is a bordered pane of text
            // width 0.
            pane.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
        }
        m_panes.push_back(pane);
    }
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind)
            return int(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].nID : 0;
}

// A bad index leaves the three outputs untouched, so a caller that may pass one must set them
// beforehand.
void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    const Pane& p = m_panes[size_t(nIndex)];
    nID = p.nID;
    nStyle = p.nStyle;
    cxWidth = p.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& p = m_panes[size_t(nIndex)];
    p.nID = nID;
    p.nStyle = nStyle;
    p.cxText = cxWidth < 0 ? 0 : cxWidth;
    if (m_hWnd)
        Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    // An unchanged style returns early: handlers set styles again at each idle update, which would
    // otherwise repaint the bar every time.
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[size_t(nIndex)].nStyle == nStyle)
        return;
    m_panes[size_t(nIndex)].nStyle = nStyle;
    if (m_hWnd)
        Invalidate();
}

std::string CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].text : std::string();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    std::string text = lpszNewText ? lpszNewText : "";
    Pane& p = m_panes[size_t(nIndex)];
    if (p.text == text)
        return TRUE;
    p.text = std::move(text);
    // A pane's width does not depend on its text, so only its own rectangle is repainted.
    // UpdateWindow does it at once instead of waiting for the message queue to empty. With bUpdate
    // FALSE the repaint is left to the caller.
    if (bUpdate && m_hWnd) {
        CRect r;
        GetItemRect(nIndex, &r);
        InvalidateRect(&r);
        UpdateWindow();
    }
    return TRUE;
}

// Only the first stretching pane stretches; a further one counts with its fixed width. With 400
// pixels inside and two panes of text width 30 after the message pane, fixed is 2 * 36 = 72 and
// the gaps are 2 * 2 = 4, which leaves 324 to stretch.
std::vector<CRect> CStatusBar::PaneRects() const
{
    std::vector<CRect> rects;
    CRect inside;
    GetClientRect(&inside);
    const_cast<CStatusBar*>(this)->CalcInsideRect(inside, TRUE);
    int fixed = 0;
    int stretchIndex = -1;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if ((m_panes[i].nStyle & SBPS_STRETCH) && stretchIndex < 0)
            stretchIndex = int(i);
        else
            fixed += m_panes[i].cxText + 2 * (kEdge + kMargin);
    }
    int gaps = m_panes.empty() ? 0 : int(m_panes.size() - 1) * m_cxDefaultGap;
    int x = inside.left;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // When the fixed panes need more than there is, the stretching one gets width 0 and the
        // others run past the right end.
        int width = int(i) == stretchIndex ? std::max(0, inside.Width() - fixed - gaps)
                                           : m_panes[i].cxText + 2 * (kEdge + kMargin);
        rects.emplace_back(x, inside.top, x + width, inside.bottom);
        x += width + m_cxDefaultGap;
    }
    return rects;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    std::vector<CRect> rects = PaneRects();
    *lpRect = nIndex >= 0 && nIndex < int(rects.size()) ? rects[size_t(nIndex)] : CRect();
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    CRect border;
    CalcInsideRect(border, TRUE); // negative: the borders
    // Subtracting the negative height adds the borders: a 17-pixel pane with 4 pixels of borders
    // makes the bar 21 high.
    size.cy = PaneHeight() - border.Height();
    if (!bStretch) {
        int width = -border.Width();
        for (const Pane& p : m_panes)
            width += p.cxText + 2 * (kEdge + kMargin) + m_cxDefaultGap;
        size.cx = width;
    }
    return size;
}

void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    Invalidate();
}

void CStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawBorders(&dc, client);
    HGDIOBJ oldFont = ::win::SelectObject(dc, Font());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::win::GetSysColor(COLOR_BTNTEXT));
    const COLORREF light = ::win::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::win::GetSysColor(COLOR_BTNSHADOW);
    std::vector<CRect> rects = PaneRects();
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& p = m_panes[i];
        CRect r = rects[i];
        if (!(p.nStyle & SBPS_NOBORDERS)) {
            // Swapping the two colours turns the sunken edge into a raised one.
            if (p.nStyle & SBPS_POPOUT)
                dc.Draw3dRect(&r, light, shadow);
            else
                dc.Draw3dRect(&r, shadow, light);
        }
        // A disabled pane keeps its edge and loses only its text, which stays stored and shows
        // again once the pane is enabled.
        if (p.nStyle & SBPS_DISABLED)
            continue;
        r.DeflateRect(kEdge + kMargin, kEdge);
        dc.DrawText(p.text, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::win::SelectObject(dc, oldFont);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    CStatusCmdUI state;
    state.bar = this;
    state.m_nIndexMax = UINT(m_panes.size());
    for (UINT i = 0; i < state.m_nIndexMax; ++i) {
        state.m_nID = m_panes[i].nID;
        state.m_nIndex = i;
        // The message pane has no command; the frame writes its prompts there. Indicators are
        // not commands either: one without an update handler keeps showing its text.
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(pTarget, FALSE);
    }
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    if (m_panes.empty())
        return FALSE;
    return SetPaneText(0, reinterpret_cast<LPCSTR>(lParam));
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    auto* out = reinterpret_cast<char*>(lParam);
    if (!out || wParam == 0)
        return 0;
    // The limit keeps a buffer size above INT_MAX from turning negative in the cast to int.
    return CopyTextCut(GetPaneText(0), out, int(std::min<WPARAM>(wParam, INT_MAX)));
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    return LRESULT(GetPaneText(0).size());
}

// Only the handle is stored and this class does not delete it, so the sender must keep the font
// alive while the bar uses it. Null goes back to the default GUI font.
LRESULT CStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (lParam)
        Invalidate();
    return 0;
}

// Null means that no font was set and the default one is in use.
LRESULT CStatusBar::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

} // namespace win
