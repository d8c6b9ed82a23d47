/*
 * Makes the lists' font from a device's vertical resolution, measures text with it, and gives a
 * list the place of a placeholder control. The two measuring functions borrow the window's device
 * context and put its old font back before they release it.
 */
#include "widgets/ListFont.h"

#include "platform/base/MulDiv.h"

namespace {

constexpr int kListFontPoints = 8;
constexpr int kListPointsPerInch = 68; // not 72: the lists' text was always this much larger
constexpr int kListFontWeight = 400;
const char* const kListMeasureTail = "    ";

} // namespace

int ListFontHeight(int pixelsPerInch)
{
    // At 96 pixels per inch, 8 * 96 / 68 is 11.29, which gives a height of -11.
    return -win::MulDiv(kListFontPoints, pixelsPerInch, kListPointsPerInch);
}

win::HFONT CreateListFont(win::HDC dc)
{
    return win::CreateFont(ListFontHeight(win::GetDeviceCaps(dc, win::LOGPIXELSY)), 0, 0, 0, kListFontWeight, 0, 0,
                           0, 0, 0, 0, 0, win::VARIABLE_PITCH | win::FF_SWISS, "Arial");
}

win::TEXTMETRIC ListFontMetrics(win::HWND hwnd, win::HFONT font)
{
    win::HDC dc = win::GetDC(hwnd);
    win::HGDIOBJ old = win::SelectObject(dc, font);
    win::TEXTMETRIC tm{};
    win::GetTextMetrics(dc, &tm);
    win::SelectObject(dc, old);
    win::ReleaseDC(hwnd, dc);
    return tm;
}

int MeasureListText(win::HWND hwnd, win::HFONT font, const std::string& text)
{
    const std::string measured = text + kListMeasureTail;
    win::HDC dc = win::GetDC(hwnd);
    win::HGDIOBJ old = win::SelectObject(dc, font);
    win::SIZE size{0, 0};
    win::GetTextExtentPoint32(dc, measured.c_str(), int(measured.size()), &size);
    win::SelectObject(dc, old);
    win::ReleaseDC(hwnd, dc);
    return size.cx;
}

win::CRect TakePlaceholderRect(win::CWnd* parent, int placeholderId, const win::CRect& fallback)
{
    win::CWnd* placeholder = parent ? parent->GetDlgItem(placeholderId) : nullptr;
    if (!placeholder)
        return fallback;
    win::CRect rect;
    placeholder->GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates, so the rectangle is converted for the parent.
    // It has to be read before the placeholder is destroyed.
    parent->ScreenToClient(&rect);
    placeholder->DestroyWindow();
    return rect;
}
