#include "platform/controls/ControlSupport.h"

namespace win::controls {

HBRUSH ParentColours(HWND hwnd, HDC hdc, UINT message)
{
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    HWND parent = GetParent(hwnd);
    if (parent) {
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessage(parent, message, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
        if (brush)
            return brush;
    }
    return GetSysColorBrush(COLOR_BTNFACE);
}

HGDIOBJ SelectControlFont(HWND hwnd, HDC hdc)
{
    auto font = reinterpret_cast<HGDIOBJ>(GetWindowLongPtr(hwnd, kFontWord));
    return SelectObject(hdc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
}

bool HandleFontMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_SETFONT) {
        SetWindowLongPtr(hwnd, kFontWord, LONG_PTR(wParam));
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
    HWND parent = GetParent(hwnd);
    if (parent)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(hwnd)), code),
                    reinterpret_cast<LPARAM>(hwnd));
}

std::string TextOf(HWND hwnd)
{
    std::string text(size_t(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(size_t(GetWindowText(hwnd, text.data(), int(text.size()))));
    return text;
}

} // namespace win::controls
