// The Community Servers dialog's rows: their order (names descending, without regard to case)
// and their drawing (the current server in bold behind its bitmap, the name and the address in
// two parts of the row).

#include "client/community/servers/CServersDlg.h"

#include "client/community/servers/IServersDlgSite.h"
#include "client/room/drawing/DrawResourceBitmap.h"
#include "platform/base/StrCase.h"
#include "platform/controls/ListControls.h"
#include "platform/gdi/WinGdi.h"
#include "platform/user/wm/WinUserWm.h"

namespace {

// The bitmap takes pixels 2 to 18 of the row and the text begins at 20, so the two never touch.
constexpr int kBitmapLeft = 2, kBitmapWidth = 16, kTextLeft = 20, kColumnGap = 5;

// The rectangle is a copy because DrawText takes a pointer it may write through. Without
// DT_NOPREFIX an "&" in a server's name would vanish and underline the next letter.
void DrawPart(win::HDC dc, const std::string& text, win::RECT part)
{
    win::DrawText(dc, text.c_str(), int(text.size()), &part,
                  win::DT_LEFT | win::DT_SINGLELINE | win::DT_VCENTER | win::DT_NOPREFIX);
}

} // namespace

win::LRESULT CServersDlg::WindowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == win::WM_COMPAREITEM && int(wParam) == kList) {
        const auto& compare = *reinterpret_cast<const win::COMPAREITEMSTRUCT*>(lParam);
        return CompareRows(compare.itemData1, compare.itemData2);
    }
    return win::CDialog::WindowProc(message, wParam, lParam);
}

// The existing row's name against the placed one's, so names stand from Z to A.
int CServersDlg::CompareRows(uintptr_t placed, uintptr_t existing) const
{
    // Item data are indexes into m_entries; one outside it counts as equal instead of being read.
    if (placed >= m_entries.size() || existing >= m_entries.size())
        return 0;
    // With "Alpha" placed against an existing "Beta", Beta compares greater, the answer is 1 and
    // Alpha goes after Beta.
    const int order = win::CompareNoCase(m_entries[existing].name, m_entries[placed].name);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void CServersDlg::OnDrawItem(int nIDCtl, win::DRAWITEMSTRUCT* draw)
{
    // An item ID of -1 means an empty list that has the focus, so there is no row to draw. The
    // item data check is what lets DrawRow index m_entries without one of its own.
    if (nIDCtl == kList && draw && draw->itemID != win::UINT(-1) && draw->itemData < m_entries.size())
        DrawRow(*draw);
    else
        win::CDialog::OnDrawItem(nIDCtl, draw);
}

void CServersDlg::DrawRow(const win::DRAWITEMSTRUCT& draw) const
{
    const CServerEntry& entry = m_entries[draw.itemData];
    win::HDC dc = draw.hDC;
    const win::RECT& row = draw.rcItem;
    const bool selected = (draw.itemState & win::ODS_SELECTED) != 0;
    // The fill comes first and covers the whole row, wiping the earlier selection colour, bitmap
    // and text before the new ones are drawn.
    win::FillRect(dc, &row,
                  selected ? win::GetSysColorBrush(win::COLOR_HIGHLIGHT)
                           : static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
    win::SetTextColor(dc, win::GetSysColor(selected ? win::COLOR_HIGHLIGHTTEXT : win::COLOR_WINDOWTEXT));
    win::SetBkColor(dc, win::GetSysColor(selected ? win::COLOR_HIGHLIGHT : win::COLOR_WINDOW));
    if (entry.current)
        DrawResourceBitmap(dc, kCurrentBitmap, {row.left + kBitmapLeft, row.top, row.left + kBitmapLeft + kBitmapWidth, row.bottom});
    win::HGDIOBJ oldFont = nullptr;
    // With no font from the site the row is drawn in the font already in the DC, and oldFont stays
    // null so nothing is put back.
    if (win::HFONT font = m_site.ListFont(entry.current))
        oldFont = win::SelectObject(dc, font);
    const int left = row.left + kTextLeft;
    const int width = row.right - left;
    // In a row from 0 to 220, left is 20, width 200 and half 100: the name gets 20 to 115 and the
    // address 125 to 220.
    const int half = width / 2;
    DrawPart(dc, entry.name, {left, row.top, left + width - half - kColumnGap, row.bottom});
    DrawPart(dc, entry.address, {left + half + kColumnGap, row.top, row.right, row.bottom});
    // The DC belongs to the sender of the draw message and must get its own font back.
    if (oldFont)
        win::SelectObject(dc, oldFont);
}
