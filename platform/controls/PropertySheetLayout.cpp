// Where the parts of a property sheet go: the tab control around the largest page, the buttons
// in a row below it at the right, the sheet centred over its owner.

#include "platform/base/MulDiv.h"
#include "platform/controls/PropertySheetState.h"

#include <algorithm>

namespace win::sheets {
namespace {

// Sizes and places the whole sheet in pixels. Layout works from the inside out: the largest page
// gives the tab control, the tab control and the button row give the client area, and that gives
// the window. It needs the controls and the sheet's owner in place, and it leaves pageArea behind
// for MakeWindow to put later pages in.
constexpr int kMargin = 7, kButtonWidth = 75, kButtonHeight = 23, kGap = 6;

} // namespace

void Layout(Sheet& sheet)
{
    LONG base = GetDialogBaseUnits();
    int baseX = LOWORD(DWORD(base)), baseY = HIWORD(DWORD(base));
    SIZE largest{0, 0};
    for (const auto& page : sheet.pages) {
        // Templates are in dialog units, a quarter of the base width and an eighth of the base
        // height. With a base of 8 by 16, a page of 200 by 100 becomes 400 by 200 pixels.
        largest.cx = std::max(largest.cx, LONG(MulDiv(page->dialog.cx, baseX, 4)));
        largest.cy = std::max(largest.cy, LONG(MulDiv(page->dialog.cy, baseY, 8)));
    }
    RECT tab{0, 0, largest.cx, largest.cy};
    // TRUE grows a page rectangle to the tab control's outer one; FALSE below does the reverse.
    SendMessage(sheet.tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tab));
    OffsetRect(&tab, kMargin - tab.left, kMargin - tab.top);
    MoveWindow(sheet.tab, tab.left, tab.top, tab.right - tab.left, tab.bottom - tab.top, FALSE);
    RECT area{0, 0, tab.right - tab.left, tab.bottom - tab.top};
    SendMessage(sheet.tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    OffsetRect(&area, tab.left, tab.top);
    sheet.pageArea = area;
    for (const auto& page : sheet.pages)
        if (page->hwnd)
            MoveWindow(page->hwnd, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       FALSE);

    // The buttons the sheet shows, from the left; the others are hidden and take no room.
    std::vector<HWND> shown;
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) {
        HWND button = GetDlgItem(sheet.hwnd, id);
        if (!button)
            continue;
        bool hidden = (id == ID_APPLY_NOW && (sheet.flags & PSH_NOAPPLYNOW)) ||
                      (id == IDHELP && !(sheet.flags & PSH_HASHELP));
        if (hidden)
            ShowWindow(button, SW_HIDE);
        else
            shown.push_back(button);
    }
    // The last button has no gap after it: three take 3 * 81 - 6 = 237. With the tab's right edge
    // at 300, the client width is 307 and x starts at 63, so the last button also ends at 300.
    int rowWidth = int(shown.size()) * (kButtonWidth + kGap) - kGap;
    int clientWidth = std::max(int(tab.right) + kMargin, rowWidth + 2 * kMargin);
    int rowTop = tab.bottom + kMargin;
    int x = clientWidth - kMargin - rowWidth;
    for (HWND button : shown) {
        MoveWindow(button, x, rowTop, kButtonWidth, kButtonHeight, FALSE);
        x += kButtonWidth + kGap;
    }
    int clientHeight = rowTop + kButtonHeight + kMargin;

    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtr(sheet.hwnd, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongPtr(sheet.hwnd, GWL_EXSTYLE)));
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT over;
    if (sheet.owner)
        GetWindowRect(sheet.owner, &over);
    else
        SystemParametersInfo(SPI_GETWORKAREA, 0, &over, 0);
    // A negative result is held at 0: an owner from 0 to 300 and a width of 400 give -50.
    int left = std::max(0, int(over.left + (over.right - over.left - width) / 2));
    int top = std::max(0, int(over.top + (over.bottom - over.top - height) / 2));
    MoveWindow(sheet.hwnd, left, top, width, height, FALSE);
}

} // namespace win::sheets
