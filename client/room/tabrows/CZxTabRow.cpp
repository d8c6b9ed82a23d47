/*
 * Lays out text tabs from left to right by their measured labels and paints them against a page
 * line. Each tab gets its rectangle when added; removal and relabelling then shift the tabs after
 * it. Hovering raises the tip and takes the mouse capture, and a click gives both up and is
 * offered to OnTabClicked, then posted to the frame as a command. A click does not itself change
 * the selection: SelectTab does. activeTab and hoverTab point into items owned by tabs, so neither
 * may outlive its item.
 */
#include "client/room/tabrows/CZxTabRow.h"

#include "client/room/drawing/StretchThroughMemory.h"
#include "client/room/tabrows/CTabCmdUI.h"
#include "client/room/tabrows/CTextTab.h"
#include "picture/CDib.h"
#include "platform/base/Trace.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CWinApp.h"
#include "resources/ZxRes.h"
#include "widgets/AppPaletteScope.h"
#include "widgets/StripLines.h"

#include <algorithm>

namespace {

constexpr int kTabMargin = 10;     // a label's width plus this
constexpr int kPictureMargin = 26; // with a picture instead
constexpr int kFirstTabX = 2;
constexpr int kMinimumTextHeight = 16;
constexpr int kRowPadding = 7;
constexpr win::UINT kTransparentColorIndex = 0;

// A context with the row's font selected, for measuring: the row's own when it has a window.
class TabRowFontDC
{
public:
    TabRowFontDC(const win::CWnd& wnd, win::CFont* font) : m_wnd(wnd.m_hWnd)
    {
        m_dc = m_wnd ? win::GetDC(m_wnd) : win::CreateCompatibleDC(nullptr);
        if (font)
            m_old = win::SelectObject(m_dc, static_cast<win::HFONT>(*font));
    }
    ~TabRowFontDC()
    {
        // The old font goes back first, so that the row's font is not still selected when the
        // context is given up.
        if (m_old)
            win::SelectObject(m_dc, m_old);
        // A context from GetDC must be released to its window, while one from CreateCompatibleDC
        // must be deleted.
        if (m_wnd)
            win::ReleaseDC(m_wnd, m_dc);
        else
            win::DeleteDC(m_dc);
    }
    TabRowFontDC(const TabRowFontDC&) = delete;
    TabRowFontDC& operator=(const TabRowFontDC&) = delete;

    win::HDC dc() const { return m_dc; }

private:
    win::HWND m_wnd;
    win::HDC m_dc = nullptr;
    win::HGDIOBJ m_old = nullptr;
};

} // namespace

// While strip and normal colour are equal, CTextTab::Draw paints no strip; SetColors can make them
// differ.
CZxTabRow::CZxTabRow(IRoomApp& app)
    : CTabRowBase(app), activeColor(win::GetSysColor(win::COLOR_3DFACE)), normalColor(win::GetSysColor(win::COLOR_3DFACE)),
      stripColor(win::GetSysColor(win::COLOR_3DFACE))
{
}

CZxTabRow::~CZxTabRow() = default;

win::BOOL CZxTabRow::Create(win::CWnd* parent, int rowOrientation, win::UINT backgroundBitmap)
{
    orientation = rowOrientation;
    backgroundBitmapId = backgroundBitmap;
    if (!CTabRowBase::Create(parent, 0))
        return FALSE;
    // Has to follow the base's Create, which sets rowStyle to 15. Without kUpdateCommands,
    // UpdateItemStates returns at once and leaves the tabs' states alone.
    rowStyle = kShowTips | kShowPrompts;
    MeasureRowHeight();
    return TRUE;
}

// AddTabText reads the font and rowHeight when it builds a tab's rectangle, so set the font before
// adding tabs.
void CZxTabRow::OnSetFont(win::CFont* rowFont)
{
    SetFont(rowFont);
    MeasureRowHeight();
}

void CZxTabRow::MeasureRowHeight()
{
    TabRowFontDC measure(*this, font);
    win::TEXTMETRIC tm{};
    win::GetTextMetrics(measure.dc(), &tm);
    const int textHeight = tm.tmHeight + tm.tmInternalLeading + tm.tmExternalLeading;
    // A text height of 13 is raised to 16 and gives a row of 23 pixels; one of 19 gives 26.
    rowHeight = std::max(textHeight, kMinimumTextHeight) + kRowPadding;
}

int CZxTabRow::MeasureLabel(const std::string& label) const
{
    TabRowFontDC measure(*this, font);
    win::SIZE size{};
    win::GetTextExtentPoint32(measure.dc(), label.data(), int(label.size()), &size);
    return size.cx;
}

int CZxTabRow::TabWidth(const std::string& label, bool withPicture) const
{
    // A label 40 pixels wide makes a tab of 50, or of 66 with a picture.
    return MeasureLabel(label) + (withPicture ? kPictureMargin : kTabMargin);
}

void CZxTabRow::SetColors(win::COLORREF normal, win::COLORREF activeFill, win::COLORREF strip)
{
    normalColor = normal;
    activeColor = activeFill;
    stripColor = strip;
}

void CZxTabRow::AddTab(win::UINT commandId, win::UINT labelStringId, win::UINT pictureId)
{
    AddTabText(commandId, win::AfxLoadString(labelStringId), pictureId);
}

void CZxTabRow::AddTabText(win::UINT commandId, const std::string& label, win::UINT pictureId)
{
    auto tab = std::make_unique<CTextTab>(app);
    tab->row = this;
    tab->commandId = commandId;
    tab->label = label;
    tab->orientation = orientation;
    tab->index = GetTabCount();
    if ((tab->picture = LoadRowPicture(pictureId))) {
        tab->picture->SetTransparentColor(true, ::GetColor(kTransparentColorIndex));
        // The cap keeps the centring offset in CTextTab::Draw, (16 - width) / 2, from going
        // negative.
        tab->pictureWidth = std::min(tab->picture->GetWidth(), CTextTab::kPictureBox);
        tab->pictureHeight = std::min(tab->picture->GetHeight(), CTextTab::kPictureBox);
    }
    tab->width = TabWidth(label, tab->picture != nullptr);
    LoadTipText(commandId, tab->tipText);
    if (newTabsAttention)
        tab->attentionMode = TRUE;
    // One pixel separates neighbours: a first tab 50 wide spans 2 to 52 and the next starts at 53.
    const int x = tabs.empty() ? kFirstTabX : tabs.back()->rect.right + 1;
    // The space left above and below is what the active tab grows into. Standing, it gains 1 pixel
    // at the bottom and covers the white page line; hanging, it gains 2 at the top and covers both
    // dark lines.
    tab->rect = win::CRect(x, 2, x + tab->width, rowHeight - (orientation == 0 ? 1 : 2));
    // The first tab becomes active without a command going out. The pointer stays valid after the
    // move below, which hands over ownership but not the object's address.
    if (!activeTab) {
        tab->active = TRUE;
        activeTab = tab.get();
    }
    AddTabItem(std::move(tab));
    if (m_hWnd)
        Invalidate();
}

CTextTab* CZxTabRow::FindTextTab(int mode, int key) const
{
    return dynamic_cast<CTextTab*>(FindItem(mode, key));
}

void CZxTabRow::RemoveTab(win::UINT commandId)
{
    const int at = FindTab(commandId);
    auto* tab = dynamic_cast<CTextTab*>(GetTab(at));
    if (!tab)
        return;
    // RemoveTabAt deletes the tab, so the hover pointer has to be dropped before that.
    if (hoverTab == tab)
        hoverTab = nullptr;
    // Runs before the removal, while tab->width can still be read and the positions still count
    // the removed tab.
    ShiftTabs(at + 1, tab->width, -1);
    RemoveTabAt(at);
    Redraw();
}

void CZxTabRow::SelectTab(win::UINT commandId)
{
    CTextTab* tab = FindTextTab(kByCommand, int(commandId));
    // Greyed bars selection here; enabled is not looked at, since OnTabLButtonDown tests it for
    // clicks.
    if (!tab || tab == activeTab || tab->greyed)
        return;
    if (auto* former = dynamic_cast<CTextTab*>(activeTab))
        former->active = FALSE;
    tab->active = TRUE;
    tab->attention = FALSE;
    activeTab = tab;
    // The whole row is repainted because the former tab was drawn larger than its rectangle, and
    // its outer edge has to be erased.
    Redraw();
}

void CZxTabRow::SetTabLabel(win::UINT commandId, const std::string& label, win::BOOL repaint)
{
    CTextTab* tab = FindTextTab(kByCommand, int(commandId));
    if (!tab || tab->label == label)
        return;
    const int width = TabWidth(label, tab->picture != nullptr);
    // Negative when the label gets shorter. Going from 40 to 60 pixels, the tab's right edge and
    // all later tabs move right by 20.
    const int change = width - tab->width;
    tab->label = label;
    tab->width = width;
    tab->rect.right += change;
    OffsetTabsFrom(tab->index + 1, change);
    if (repaint)
        Redraw();
}

void CZxTabRow::SetTabTip(int mode, int key, const std::string& text)
{
    if (CTextTab* tab = FindTextTab(mode, key))
        tab->tipText = text;
}

// Shared by the three setters, with the flag chosen by member pointer. The active tab is refused,
// so it cannot be disabled, greyed or given attention while it is selected.
void CZxTabRow::ChangeTabFlag(int mode, int key, win::BOOL CTextTab::*flag, win::BOOL value)
{
    CTextTab* tab = FindTextTab(mode, key);
    // Brought to TRUE or FALSE so that the comparison works: a value of 5 equals a flag already
    // set.
    const win::BOOL on = value ? TRUE : FALSE;
    if (!tab || tab == activeTab || tab->*flag == on)
        return;
    tab->*flag = on;
    RedrawTab(tab);
}

void CZxTabRow::SetTabEnabled(int mode, int key, win::BOOL value)
{
    ChangeTabFlag(mode, key, &CTextTab::enabled, value);
}

void CZxTabRow::SetTabGreyed(int mode, int key, win::BOOL value)
{
    ChangeTabFlag(mode, key, &CTextTab::greyed, value);
}

void CZxTabRow::SetTabAttention(int mode, int key, win::BOOL value)
{
    ChangeTabFlag(mode, key, &CTextTab::attention, value);
}

void CZxTabRow::GetTabScreenRect(win::RECT& out, int tabIndex) const
{
    const CTabItem* tab = GetTab(tabIndex);
    if (!tab)
        return;
    win::CRect screen = tab->rect;
    ClientToScreen(&screen);
    out = screen;
}

void CZxTabRow::Redraw()
{
    if (!m_hWnd)
        return;
    InvalidateRect(nullptr, TRUE);
    UpdateWindow();
}

void CZxTabRow::RedrawTab(CTextTab* tab)
{
    if (!m_hWnd || !tab)
        return;
    win::CClientDC dc(this);
    AppPaletteScope palette(dc);
    win::CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    tab->Draw(&dc, normalColor, activeColor, stripColor);
    // The enlarged active tab overlaps its neighbours, so it is drawn again over the tab just
    // painted.
    if (auto* front = dynamic_cast<CTextTab*>(activeTab); front && front != tab)
        front->Draw(&dc, normalColor, activeColor, stripColor);
    if (oldFont)
        dc.SelectObject(oldFont);
}

void CZxTabRow::KillFocus()
{
    win::trace::Write("CZxTabRow::KillFocus()\n");
    ShowTipFor(nullptr);
    tracking = FALSE;
    ReleaseRowCapture();
    // With no hover tab remembered, the next hover over a tab counts as new and shows its tip
    // again.
    hoverTab = nullptr;
}

int CZxTabRow::GetRowHeight() const
{
    return rowHeight;
}

void CZxTabRow::OnTabLButtonDown(CTabItem* item)
{
    auto* tab = dynamic_cast<CTextTab*>(item);
    if (!tab || !tab->enabled || tab == activeTab)
        return;
    ShowTipFor(nullptr);
    tracking = FALSE;
    ReleaseRowCapture();
    // Copied first, so that the post below does not depend on the tab still existing after
    // OnTabClicked.
    const win::UINT command = tab->commandId;
    if (!OnTabClicked(command))
        if (win::CFrameWnd* frame = GetOwnerFrame())
            frame->PostMessage(win::WM_COMMAND, command, 0);
}

void CZxTabRow::OnTabHover(CTabItem* item)
{
    auto* tab = dynamic_cast<CTextTab*>(item);
    if (tab == hoverTab)
        return;
    // Remembered even for a disabled tab, so repeated moves over it end at the test above. After a
    // click it stays set too, and the tip does not return until the hovered item changes.
    hoverTab = tab;
    if (!tab || !tab->enabled) {
        ShowTipFor(nullptr);
        tracking = FALSE;
        ReleaseRowCapture();
        return;
    }
    ShowTipFor(tab);
    // The capture keeps mouse moves coming after the pointer has left the row, which is how the
    // tip gets taken away. Moving from one enabled tab to another changes the tip and keeps the
    // capture.
    if (!tracking) {
        SetCapture();
        win::trace::Write("captured\n");
        tracking = TRUE;
    }
}

void CZxTabRow::DrawBackground(win::CDC* dc, const win::RECT&)
{
    win::CRect client;
    GetClientRect(&client);
    bool drawn = false;
    if (backgroundBitmapId)
        if (std::unique_ptr<CDib> background = LoadRowPicture(backgroundBitmapId))
            drawn = DrawStretchedThroughMemory(*background, *dc, client);
    // Reached with no bitmap id, a picture that does not load or a stretch that reports failure,
    // so the row always gets a background.
    if (!drawn)
        dc->FillSolidRect(&client, win::GetSysColor(win::COLOR_3DFACE));
    if (orientation == 0) {
        StrokePolyline(*dc, win::RGB(255, 255, 255),
                       {{client.left, client.bottom - 1}, {client.right, client.bottom - 1}});
    } else {
        StrokePolyline(*dc, win::GetSysColor(win::COLOR_BTNSHADOW),
                       {{client.left, client.top}, {client.right, client.top}});
        StrokePolyline(*dc, win::RGB(0, 0, 0),
                       {{client.left, client.top + 1}, {client.right, client.top + 1}});
    }
}

void CZxTabRow::UpdateItemStates(win::CFrameWnd* target, win::BOOL disableIfNoHandler)
{
    if (!(rowStyle & kUpdateCommands))
        return;
    CTabCmdUI state(*this);
    UpdateItemsWith(state, target, disableIfNoHandler);
}

void CZxTabRow::DrawTabs(win::CDC* dc)
{
    // The painting routine has the application palette selected already.
    for (const auto& item : tabs)
        if (auto* tab = dynamic_cast<CTextTab*>(item.get()); tab && tab != activeTab)
            tab->Draw(dc, normalColor, activeColor, stripColor);
    // Drawn last so that its grown edges lie over the neighbours on both sides.
    if (auto* front = dynamic_cast<CTextTab*>(activeTab))
        front->Draw(dc, normalColor, activeColor, stripColor);
}

void CZxTabRow::CancelTracking()
{
    KillFocus();
}

int CZxTabRow::OnTabClicked(win::UINT)
{
    // Zero means not handled, and OnTabLButtonDown then posts the command to the owner frame; a
    // non-zero result holds it back.
    return 0;
}
