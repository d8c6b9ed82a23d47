/*
 * Lets a test look at a game's board and work the dialogs over it from outside, through window
 * handles alone. Listing the dialogs and pressing their buttons share one lookup, by caption and
 * by tie to the board. Each call sees the windows as they are at that moment, so the effects of
 * posted messages show only once the queue has been pumped.
 */
#include "testing/games/BoardWindows.h"

#include "platform/gdi/WinGdi.h"
#include "platform/user/core/WinUser.h"
#include "platform/user/wm/WinUserWm.h"

namespace gametest {

using namespace win;

std::vector<uint32_t> WindowPixels(HWND hwnd, const RECT& area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    const HDC window = GetDC(hwnd);
    const HDC memory = CreateCompatibleDC(window);
    const HBITMAP bitmap = CreateCompatibleBitmap(window, width, height);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, window, area.left, area.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(memory, old);
    BITMAPINFO info{};
    // The positive height asks for rows bottom up, and 32-bit rows have no padding: the pixel at
    // column x, y rows above the bottom, is pixels[y * width + x].
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> pixels(size_t(width * height));
    GetDIBits(memory, bitmap, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, window);
    return pixels;
}

HWND DialogOver(HWND board, const std::string& caption)
{
    // A null board must end the search, or it would match windows without owner or parent.
    for (HWND h = FindWindowEx(nullptr, nullptr, nullptr, caption.c_str()); h && board;
         h = FindWindowEx(nullptr, h, nullptr, caption.c_str()))
        if (GetWindow(h, GW_OWNER) == board || GetParent(h) == board)
            return h;
    return nullptr;
}

std::vector<std::string> DialogsOver(HWND board, std::initializer_list<const char*> captions)
{
    std::vector<std::string> shown;
    for (const char* caption : captions)
        if (const HWND dialog = DialogOver(board, caption)) {
            char text[200] = {};
            if (const HWND label = FindWindowEx(dialog, nullptr, "Static", nullptr))
                GetWindowText(label, text, sizeof text);
            shown.push_back(std::string(caption) + ": " + text);
        }
    return shown;
}

bool PressDialogButton(HWND board, const std::string& caption, int button)
{
    const HWND dialog = DialogOver(board, caption);
    if (!dialog)
        return false;
    SendMessage(dialog, WM_COMMAND, WPARAM(button), 0);
    return true;
}

void PumpMessages()
{
    MSG m;
    // The cap ends the loop even when handlers keep posting new messages.
    for (int n = 0; n < 100000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
}

} // namespace gametest
