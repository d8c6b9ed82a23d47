/*
 * Common services for the control procedures: colours, font, notifications and text. The font
 * handle lives in the window word kFontWord, which HandleFontMessage writes and SelectControlFont
 * reads for both drawing and measuring.
 */
#include "platform/controls/ControlSupport.h"

namespace win::controls {

namespace {

HBRUSH AskColours(HWND hwnd, HDC hdc, UINT message, HWND target, int textColour, int faceColour)
{
    // The defaults go in before the target is asked, so colours it sets in the DC win. The
    // fallback brush belongs to the system and must not be deleted.
    SetTextColor(hdc, GetSysColor(textColour));
    SetBkColor(hdc, GetSysColor(faceColour));
    if (target) {
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessage(target, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
        if (brush)
            return brush;
    }
    return GetSysColorBrush(faceColour);
}

} // namespace

HBRUSH ParentColours(HWND hwnd, HDC hdc, UINT message)
{
    return AskColours(hwnd, hdc, message, GetParent(hwnd), COLOR_BTNTEXT, COLOR_BTNFACE);
}

HBRUSH WindowColours(HWND hwnd, HDC hdc, UINT message, HWND target)
{
    return AskColours(hwnd, hdc, message, target, COLOR_WINDOWTEXT, COLOR_WINDOW);
}

HGDIOBJ SelectControlFont(HWND hwnd, HDC hdc)
{
    auto font = reinterpret_cast<HGDIOBJ>(GetWindowLongPtr(hwnd, kFontWord));
    // Callers must select the returned font back before they let go of the DC, as
    // ControlFontMetrics does.
    return SelectObject(hdc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
}

TEXTMETRIC ControlFontMetrics(HWND hwnd)
{
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectControlFont(hwnd, hdc);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return tm;
}

bool HandleFontMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_SETFONT) {
        SetWindowLongPtr(hwnd, kFontWord, LONG_PTR(wParam));
        // The low word of lParam is the sender's wish for a redraw.
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    }
    if (message == WM_GETFONT) {
        result = GetWindowLongPtr(hwnd, kFontWord);
        return true;
    }
    return false;
}

void Notify(HWND hwnd, WORD code)
{
    NotifyWindow(GetParent(hwnd), hwnd, code);
}

void NotifyWindow(HWND target, HWND hwnd, WORD code)
{
    if (target)
        SendMessage(target, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(hwnd)), code),
                    reinterpret_cast<LPARAM>(hwnd));
}

std::string TextOf(HWND hwnd)
{
    // One byte extra for the closing null: "abc" needs 4, GetWindowText answers 3, and the resize
    // drops the rest.
    std::string text(size_t(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(size_t(GetWindowText(hwnd, text.data(), int(text.size()))));
    return text;
}

} // namespace win::controls
