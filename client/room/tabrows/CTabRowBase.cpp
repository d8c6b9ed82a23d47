/*
 * Holds the items of a tab row and supplies the window behaviour its derived rows share: painting,
 * hit testing, idle updates and layout. Mouse messages are hit-tested here and passed on with the
 * item or null to operations that do nothing until a derived row replaces them. tabs owns the
 * items, while activeTab only points at one of them. A change of visibility asked for through
 * ShowRow waits for IdleUpdate, and the window gets its size from OnSizeParent or OnRowLayout,
 * which both ask GetRowHeight.
 */
#include "client/room/tabrows/CTabRowBase.h"

#include "client/room/roomapp/IRoomApp.h"
#include "client/room/tabrows/RowLayoutRecord.h"
#include "picture/CDib.h"
#include "picture/PictureResources.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/FrameworkMessages.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/CNameBubble.h"

#include <algorithm>

namespace {

constexpr win::COLORREF kPureWhite = win::RGB(255, 255, 255);
constexpr win::COLORREF kMediumGrey = win::RGB(128, 128, 128);

// Only shows or hides: no move, no size, no z-order change, no activation.
constexpr win::UINT kShowOnlyFlags =
    win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE;

} // namespace

const win::MessageMap* CTabRowBase::GetMessageMap() const
{
    static const win::MessageMap map(
        win::CWnd::GetMessageMap(), {
                                        win::MapMessage(win::WM_IDLEUPDATECMDUI, &CTabRowBase::OnIdleUpdate),
                                        win::MapMessage(win::WM_INITIALUPDATE, &CTabRowBase::OnInitialUpdate),
                                        win::MapMessage(win::WM_SIZEPARENT, &CTabRowBase::OnSizeParent),
                                        win::MapMessage(WM_ROWLAYOUT, &CTabRowBase::OnRowLayout),
                                    });
    return &map;
}

CTabRowBase::~CTabRowBase()
{
    tabs.clear();
    activeTab = nullptr;
    app.RemoveWindow(this);
}

// Without CS_DBLCLKS the window would get no double-click messages, and OnTabDoubleClick would not
// be called. The two redraw styles repaint the whole row on a change of size, which the bottom
// lines and a stretched background need. Repeated calls with the same values give the same class.
win::LPCSTR CTabRowBase::RowWindowClass()
{
    return win::AfxRegisterWndClass(win::CS_DBLCLKS | win::CS_HREDRAW | win::CS_VREDRAW,
                                    win::LoadCursor(nullptr, win::IDC_ARROW),
                                    static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH)));
}

win::COLORREF CTabRowBase::MenuLineColor()
{
    // The mask keeps the three colour bytes for the comparison. CTabRowBar draws a white line next
    // to one of this colour, so a white menu colour would make the two run together; grey replaces
    // it.
    const win::COLORREF menu = win::GetSysColor(win::COLOR_MENU) & 0xFFFFFF;
    return menu == kPureWhite ? kMediumGrey : menu;
}

win::BOOL CTabRowBase::Create(win::CWnd* parent, win::DWORD extraStyle)
{
    // The window starts with an empty rectangle; its size comes with the first layout.
    if (!CreateEx(0, RowWindowClass(), nullptr, win::WS_CHILD | win::WS_VISIBLE | extraStyle, win::CRect(),
                  parent, 0))
        return FALSE;
    app.AddWindow(this);
    rowStyle = kSizeToFrame | kUpdateCommands | kShowTips | kShowPrompts;
    return TRUE;
}

void CTabRowBase::SetFont(win::CFont* rowFont)
{
    // Only the pointer is kept, and OnPaint selects it at each paint, so the font must stay alive
    // as long as the row may paint.
    font = rowFont;
}

void CTabRowBase::AddTabItem(std::unique_ptr<CTabItem> item)
{
    if (item)
        tabs.push_back(std::move(item));
}

void CTabRowBase::RemoveTabAt(int tabIndex)
{
    if (tabIndex < 0 || tabIndex >= GetTabCount())
        return;
    // The erase below frees the item, so the pointer to it is dropped first. The items after it
    // are not moved here: the caller does that with ShiftTabs beforehand.
    if (activeTab == tabs[size_t(tabIndex)].get())
        activeTab = nullptr;
    tabs.erase(tabs.begin() + tabIndex);
}

// The sign gives the direction of both the move and the index: -1 closes the gap of an item about
// to be removed, +1 opens one. The indexes match the positions in tabs again only after the caller
// has erased or inserted that item.
void CTabRowBase::ShiftTabs(int first, int amount, int sign)
{
    for (int i = std::max(first, 0); i < GetTabCount(); ++i)
        tabs[size_t(i)]->MoveBy(amount * sign, i + sign);
}

void CTabRowBase::OffsetTabsFrom(int first, int dx)
{
    for (int i = std::max(first, 0); i < GetTabCount(); ++i)
        tabs[size_t(i)]->MoveBy(dx, tabs[size_t(i)]->index);
}

void CTabRowBase::GetTabRect(win::RECT& out, int mode, int key) const
{
    // When no item matches, the caller's rectangle stays as it was.
    if (const CTabItem* item = FindItem(mode, key))
        out = item->rect;
}

// ---- Operations a row may replace --------------------------------------------------------------

void CTabRowBase::GetClientSize(win::CSize& size) const
{
    size = win::CSize(0, 0);
    if (!m_hWnd)
        return;
    win::CRect client;
    GetClientRect(&client);
    size = win::CSize(client.Width(), client.Height());
}

// The thickness of one side; a caller that wants both sides doubles it. A row without a dialog
// frame gives 0 by 0.
void CTabRowBase::GetFrameSize(win::CSize& size) const
{
    size = win::CSize(0, 0);
    if (m_hWnd && (GetStyle() & win::WS_DLGFRAME) == win::WS_DLGFRAME)
        size =
            win::CSize(win::GetSystemMetrics(win::SM_CXDLGFRAME), win::GetSystemMetrics(win::SM_CYDLGFRAME));
}

int CTabRowBase::GetRowHeight() const
{
    win::CSize size;
    GetClientSize(size);
    return size.cy;
}

int CTabRowBase::GetRowWidth() const
{
    win::CSize size;
    GetClientSize(size);
    return size.cx;
}

// Only records the wish, which IdleUpdate carries out. Asking for the present state withdraws an
// earlier request: on a hidden row, show followed by hide leaves nothing pending.
void CTabRowBase::ShowRow(int show)
{
    const bool visible = m_hWnd && (GetStyle() & win::WS_VISIBLE);
    if ((show != 0) == visible)
        pendingShow = 0;
    else
        pendingShow = show ? kShowRequested : kHideRequested;
}

win::BOOL CTabRowBase::ShowWindow(int command)
{
    // The tip, the status prompt and the capture are ended while the row is still visible, since a
    // hidden row gets no more moves over it that would end them.
    if (command == win::SW_HIDE && (GetStyle() & win::WS_VISIBLE)) {
        ShowTipFor(nullptr);
        tracking = FALSE;
        ReleaseRowCapture();
    }
    return win::CWnd::ShowWindow(command);
}

win::CFrameWnd* CTabRowBase::GetOwnerFrame() const
{
    // A row may sit inside a CTabRowBar rather than directly in the frame, so the search goes up
    // through all its parents when the owner is not a frame.
    if (auto* owner = dynamic_cast<win::CFrameWnd*>(GetOwner()))
        return owner;
    for (win::CWnd* parent = GetParent(); parent; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<win::CFrameWnd*>(parent))
            return frame;
    return nullptr;
}

win::CWnd* CTabRowBase::GetTopLevel(win::CWnd* wnd) const
{
    if (!wnd || !wnd->m_hWnd)
        return nullptr;
    return win::CWnd::FromHandle(win::GetAncestor(wnd->m_hWnd, win::GA_ROOT));
}

win::BOOL CTabRowBase::IsTabRow() const
{
    return TRUE;
}

void CTabRowBase::SetClipToRing(win::CDC* dc, const win::RECT& outer, const win::RECT& inner)
{
    win::HRGN ring = win::CreateRectRgnIndirect(&outer);
    win::HRGN hole = win::CreateRectRgnIndirect(&inner);
    // XOR gives the outer rectangle without the inner one as long as the inner lies within it:
    // 0-10 around 2-8 leaves a border 2 wide.
    win::CombineRgn(ring, ring, hole, win::RGN_XOR);
    // The device context takes a copy of the region, so both handles are deleted here.
    win::SelectClipRgn(*dc, ring);
    win::DeleteObject(hole);
    win::DeleteObject(ring);
}

void CTabRowBase::OnTabLButtonDown(CTabItem*) {}
void CTabRowBase::OnTabLButtonUp(CTabItem*) {}
void CTabRowBase::OnTabDoubleClick(CTabItem*) {}
void CTabRowBase::OnTabRButtonDown(CTabItem*) {}
void CTabRowBase::OnTabHover(CTabItem*) {}

void CTabRowBase::DrawBackground(win::CDC* dc, const win::RECT& rect)
{
    win::FillRect(*dc, &rect, static_cast<win::HBRUSH>(win::GetStockObject(win::LTGRAY_BRUSH)));
}

void CTabRowBase::OnRowSize(int, int) {}

void CTabRowBase::UpdateItemStates(win::CFrameWnd*, win::BOOL) {}

int CTabRowBase::GetTabCount() const
{
    return int(tabs.size());
}

win::LONG CTabRowBase::GetTabData(int mode, int key) const
{
    const CTabItem* item = FindItem(mode, key);
    // A missing item gives -1, which looks the same as a stored value of -1.
    return item ? item->data : -1;
}

void CTabRowBase::SetTabData(int mode, int key, win::LONG value)
{
    if (CTabItem* item = FindItem(mode, key))
        item->data = value;
}

CTabItem* CTabRowBase::GetTab(int tabIndex) const
{
    return tabIndex >= 0 && tabIndex < GetTabCount() ? tabs[size_t(tabIndex)].get() : nullptr;
}

int CTabRowBase::FindTab(win::UINT commandId) const
{
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]->commandId == commandId)
            return int(i);
    return -1;
}

CTabItem* CTabRowBase::HitTest(int x, int y) const
{
    win::CPoint screen(x, y);
    ClientToScreen(&screen);
    // While the row has the capture, it also gets points that lie over other windows, or over its
    // own child windows. Those count as no item, even where an item's rectangle contains them.
    if (win::WindowFromPoint(screen) != m_hWnd)
        return nullptr;
    for (const auto& item : tabs)
        if (item->HitTest(x, y))
            return item.get();
    return nullptr;
}

CTabItem* CTabRowBase::GetActiveTab() const
{
    return activeTab;
}

void CTabRowBase::SetActiveTab(CTabItem* item)
{
    activeTab = item;
}

win::BOOL CTabRowBase::IsActiveTab(const CTabItem* item) const
{
    // Null is never active, even while there is no active tab.
    return item && item == activeTab;
}

void CTabRowBase::DrawTabs(win::CDC* dc)
{
    win::CRect painted;
    dc->GetClipBox(&painted);
    for (const auto& item : tabs) {
        win::CRect meet;
        // Items outside the area to be painted are skipped.
        if (meet.IntersectRect(item->rect, painted))
            item->Draw(dc);
    }
    win::CRect client;
    GetClientRect(&client);
    // The two lines come after the items and so lie over them. In a row 26 high they stand at 24
    // and 25, just below picture buttons 24 high.
    dc->FillSolidRect(0, client.bottom - 2, client.Width(), 1, MenuLineColor());
    dc->FillSolidRect(0, client.bottom - 1, client.Width(), 1, win::RGB(0, 0, 0));
}

void CTabRowBase::CancelTracking() {}

// ---- Helpers of the rows -----------------------------------------------------------------------

CTabItem* CTabRowBase::FindItem(int mode, int key) const
{
    // With kByCommand the key is a command id, with any other mode a position in tabs. A command
    // without an item becomes -1, which GetTab answers with null.
    return GetTab(mode == kByCommand ? FindTab(win::UINT(key)) : key);
}

// Drives the name bubble and the frame's status prompt, each under its own style flag. Null
// cancels the bubble and brings back the idle message; an item without tip text also cancels the
// bubble but still shows its command's prompt.
void CTabRowBase::ShowTipFor(CTabItem* item)
{
    if (rowStyle & kShowTips) {
        if (CNameBubble* bubble = app.GetNameBubble()) {
            if (item && !item->tipText.empty()) {
                win::CPoint at;
                item->GetTipPoint(at);
                ClientToScreen(&at);
                bubble->ShowFor(at.x, at.y, item->tipText, 0);
            } else {
                bubble->Cancel();
            }
        }
    }
    if (rowStyle & kShowPrompts)
        if (win::CFrameWnd* frame = GetOwnerFrame())
            frame->SendMessage(win::WM_SETMESSAGESTRING, item ? item->commandId : win::AFX_IDS_IDLEMESSAGE);
}

void CTabRowBase::ReleaseRowCapture()
{
    // The check keeps the row from releasing a capture that another window holds.
    if (m_hWnd && win::GetCapture() == m_hWnd)
        win::ReleaseCapture();
}

void CTabRowBase::UpdateItemsWith(win::CCmdUI& state, win::CFrameWnd* target, win::BOOL disableIfNoHandler)
{
    // An update handler may take items away: the count is read again on every turn.
    for (int i = 0; i < GetTabCount(); ++i) {
        state.m_nID = tabs[size_t(i)]->commandId;
        state.m_nIndex = win::UINT(i);
        state.m_nIndexMax = win::UINT(GetTabCount());
        // One state object serves all the items, so the mark left by the previous one must go;
        // otherwise DoUpdate would take this command as handled and not disable it when it has no
        // handler.
        state.m_bEnableChanged = FALSE;
        // The row's own handlers are asked first; the target frame gets the command only when the
        // row does not handle it.
        if (!win::CWnd::OnCmdMsg(state.m_nID, win::CN_UPDATE_COMMAND_UI, &state, nullptr))
            state.DoUpdate(target, disableIfNoHandler);
    }
    // Child controls stand for the commands of their ids; id 0 (a plain child window such as the
    // banner) stands for none.
    for (win::HWND child = win::GetWindow(m_hWnd, win::GW_CHILD); child;
         child = win::GetWindow(child, win::GW_HWNDNEXT)) {
        const int id = win::GetDlgCtrlID(child);
        if (id <= 0 || id >= 0xFFFF)
            continue;
        win::CCmdUI control;
        control.m_nID = win::UINT(id);
        // With the child window set here, the standard command state acts on the control itself
        // rather than on a tab.
        control.m_pOther = win::CWnd::FromHandle(child);
        control.DoUpdate(target, disableIfNoHandler);
    }
}

void CTabRowBase::LoadTipText(win::UINT commandId, std::string& tip)
{
    std::string text;
    if (!win::AfxLoadString(commandId, text))
        return;
    const size_t lineFeed = text.find('\n');
    // The tip is what follows the first line feed: "Open the list\nOpen" gives "Open". Without a
    // line feed, or without the string, the caller's text is left unchanged.
    if (lineFeed != std::string::npos)
        tip = text.substr(lineFeed + 1);
}

std::unique_ptr<CDib> CTabRowBase::LoadRowPicture(win::UINT pictureId)
{
    // Id 0 stands for no picture and gives null, just as a failed load does, so callers cannot
    // tell the two apart.
    if (pictureId == 0)
        return nullptr;
    auto picture = std::make_unique<CDib>();
    if (!picture->LoadDibResource(PictureResources().CurrentModule(), win::ResourceId(pictureId)))
        return nullptr;
    return picture;
}

// ---- Messages ----------------------------------------------------------------------------------

void CTabRowBase::OnPaint()
{
    win::CPaintDC dc(this);
    // Declared after the paint context, so the palette scope ends first, while the context still
    // exists.
    AppPaletteScope palette(dc);
    win::CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    DrawBackground(&dc, dc.m_ps.rcPaint);
    DrawTabs(&dc);
    // The former font goes back before the paint context ends, so that the row's font is no longer
    // selected anywhere.
    if (oldFont)
        dc.SelectObject(oldFont);
}

win::BOOL CTabRowBase::OnEraseBkgnd(win::CDC*)
{
    // The paint handler covers the whole row.
    return TRUE;
}

void CTabRowBase::OnSize(win::UINT, int cx, int cy)
{
    OnRowSize(cx, cy);
}

void CTabRowBase::OnCancelMode()
{
    CancelTracking();
}

void CTabRowBase::OnMouseMove(win::UINT, win::CPoint point)
{
    CTabItem* item = HitTest(point.x, point.y);
    win::CWnd* top = GetTopLevel(this);
    // Hovering counts only while the row's top-level window is the active one, so buttons do not
    // light up in a window in the background.
    if (top && win::GetActiveWindow() == top->m_hWnd)
        OnTabHover(item);
}

void CTabRowBase::OnLButtonDown(win::UINT, win::CPoint point)
{
    OnTabLButtonDown(HitTest(point.x, point.y));
}

void CTabRowBase::OnLButtonUp(win::UINT, win::CPoint point)
{
    OnTabLButtonUp(HitTest(point.x, point.y));
}

void CTabRowBase::OnLButtonDblClk(win::UINT, win::CPoint point)
{
    OnTabDoubleClick(HitTest(point.x, point.y));
}

void CTabRowBase::OnRButtonDown(win::UINT, win::CPoint point)
{
    OnTabRButtonDown(HitTest(point.x, point.y));
}

win::LRESULT CTabRowBase::OnIdleUpdate(win::WPARAM wParam, win::LPARAM)
{
    IdleUpdate(win::BOOL(wParam));
    return 0;
}

win::LRESULT CTabRowBase::OnInitialUpdate(win::WPARAM, win::LPARAM)
{
    // The first update also disables commands without a handler, whatever flag later idle updates
    // bring.
    IdleUpdate(TRUE);
    return 0;
}

void CTabRowBase::IdleUpdate(win::BOOL disableIfNoHandler)
{
    win::CWnd* top = GetTopLevel(this);
    // OnMouseMove ignores moves once the top-level window is inactive, so a hover that holds the
    // capture would not end by itself; it is cancelled here.
    if (win::GetCapture() == m_hWnd && (!top || win::GetActiveWindow() != top->m_hWnd))
        CancelTracking();
    const bool visible = (GetStyle() & win::WS_VISIBLE) != 0;
    if ((pendingShow & kHideRequested) && visible)
        SetWindowPos(nullptr, 0, 0, 0, 0, kShowOnlyFlags | win::SWP_HIDEWINDOW);
    else if ((pendingShow & kShowRequested) && !visible)
        SetWindowPos(nullptr, 0, 0, 0, 0, kShowOnlyFlags | win::SWP_SHOWWINDOW);
    pendingShow = 0;
    // The style is read again, because the request above may just have shown or hidden the row.
    // Hidden rows skip the command updates.
    if (GetStyle() & win::WS_VISIBLE)
        if (win::CFrameWnd* frame = GetOwnerFrame())
            UpdateItemStates(frame, disableIfNoHandler);
}

win::LRESULT CTabRowBase::OnSizeParent(win::WPARAM, win::LPARAM lParam)
{
    auto* layout = reinterpret_cast<win::AFX_SIZEPARENTPARAMS*>(lParam);
    // kNeverSizeToFrame wins over kSizeToFrame when both are set.
    if (!layout || !(GetStyle() & win::WS_VISIBLE) || !(rowStyle & kSizeToFrame) ||
        (rowStyle & kNeverSizeToFrame))
        return 0;
    // The row lies over the top of the frame; the rectangle left to the others stays as it is.
    const win::CRect place(0, 0, layout->rect.right - layout->rect.left, GetRowHeight());
    win::AfxRepositionWindow(layout, m_hWnd, &place);
    return 0;
}

win::LRESULT CTabRowBase::OnRowLayout(win::WPARAM, win::LPARAM lParam)
{
    auto* record = reinterpret_cast<RowLayoutRecord*>(lParam);
    if (!record)
        return 0;
    // A hidden row reports no size, so the bar gives its space to the rows after it.
    if (!(GetStyle() & win::WS_VISIBLE)) {
        record->width = 0;
        record->height = 0;
        return 0;
    }
    const int height = GetRowHeight();
    int x = record->left;
    int width = record->right - record->left;
    // Three cases: a right-aligned row takes its own width and ends at the right limit, the last
    // row fills the space, and others take their own width at most. With 102-598 offered, a last
    // row gets 496, and another row whose own width is 300 gets 300.
    if (record->rightAligned) {
        width = GetRowWidth();
        x = record->right - width;
    } else if (!record->isLast) {
        width = std::min(width, GetRowWidth());
    }
    // The space can run out in a narrow bar: left 102 and right 98 would give -4, which becomes 0.
    width = std::max(width, 0);
    SetWindowPos(nullptr, x, record->top, width, height, win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // The bar reads these back to place the next row and to find the tallest one.
    record->width = width;
    record->height = height;
    return 0;
}
