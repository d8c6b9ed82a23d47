/*
 * Measures and draws one favourite as an owner-drawn menu item. Both steps take their text from
 * ShownText, so the width reported by MeasureItem belongs to the string that DrawItem paints.
 * Drawing also has an effect: a highlighted item passes its address to the selection sink, which
 * the entry holds by reference, so the sink must outlive the entry.
 */
#include "client/community/places/CPlaceEntry.h"

#include "platform/base/Utf8.h"
#include "platform/framework/CWinThread.h"
#include "platform/framework/CWnd.h"
#include "platform/gdi/WinGdi.h"

CPlaceEntry::CPlaceEntry(const std::string& title, const std::string& address, const SelectionSink& onSelected)
    : title(title.empty() ? address : title), address(address), m_onSelected(onSelected)
{
}

std::string CPlaceEntry::ShownText() const
{
    // Sizes are in bytes: 40 ASCII letters are shown whole, while 41 become 39 letters and three
    // dots.
    if (title.size() > kLongestTitle)
        return title.substr(0, win::CutUtf8(title, kLongestTitle - 1)) + "...";
    return title;
}

void CPlaceEntry::MeasureItem(win::MEASUREITEMSTRUCT& item)
{
    // Measured in the main window's context with the menu's own font; the height is the menu's.
    win::CWnd* main = win::AfxGetMainWnd();
    const win::HWND window = main ? main->m_hWnd : nullptr;
    const win::HDC dc = win::GetDC(window);
    // Without a device context the item keeps the width it came with.
    if (!dc)
        return;
    const win::HGDIOBJ oldFont = win::SelectObject(dc, win::GetStockObject(win::DEFAULT_GUI_FONT));
    const std::string text = ShownText();
    win::SIZE size{};
    if (win::GetTextExtentPoint32(dc, text.c_str(), int(text.size()), &size))
        item.itemWidth = win::UINT(size.cx);
    // The old font goes back before the context is released; the stock font belongs to the system
    // and is not deleted.
    win::SelectObject(dc, oldFont);
    win::ReleaseDC(window, dc);
}

void CPlaceEntry::DrawItem(const win::DRAWITEMSTRUCT& item)
{
    const win::HDC dc = item.hDC;
    win::RECT rect = item.rcItem;
    const bool selected = (item.itemState & win::ODS_SELECTED) != 0;
    const bool entire = (item.itemAction & win::ODA_DRAWENTIRE) != 0;
    const bool selection = (item.itemAction & win::ODA_SELECT) != 0;
    // The sink is told on a whole redraw as well as on a change of selection, so it can hear the
    // same address more than once.
    if (selected && (entire || selection)) {
        if (m_onSelected)
            m_onSelected(address);
        win::FillRect(dc, &rect, win::GetSysColorBrush(win::COLOR_HIGHLIGHT));
        win::SetBkColor(dc, win::GetSysColor(win::COLOR_HIGHLIGHT));
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_HIGHLIGHTTEXT));
    } else if (entire || selection) {
        // A selected item drawn whole keeps its highlight rather than being painted over.
        win::FillRect(dc, &rect, win::GetSysColorBrush(win::COLOR_MENU));
        win::SetBkColor(dc, win::GetSysColor(win::COLOR_MENU));
        win::SetTextColor(dc, win::GetSysColor(win::COLOR_MENUTEXT));
    }
    // The text starts right of the check mark column: a mark 15 pixels wide puts it 23 pixels in.
    rect.left += win::LOWORD(win::GetMenuCheckMarkDimensions()) + 8;
    const std::string text = ShownText();
    win::DrawText(dc, text.c_str(), int(text.size()), &rect, 0);
}
