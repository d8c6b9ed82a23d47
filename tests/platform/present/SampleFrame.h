/*
 * Building a SampleFrame registers two window classes once, then creates the menus and the
 * windows. The child and the pop-up share one window procedure, and each is handed the object's
 * address at creation, so input to either ends up in the same counters. Destroying the frame takes
 * the other two windows with it.
 */
#pragma once
// A small frame for the presenter tests: a frame window with a menu bar, a child window that
// paints a pattern and a line of text, and an owned pop-up with a border. Clicks on the child
// and the characters typed into it are counted.

#include "platform/user/wm/WinUserWm.h"

#include <string>

namespace win::test {

struct SampleFrame
{
    HWND frame = nullptr;
    HWND child = nullptr;
    HWND popup = nullptr;
    int childClicks = 0;
    int childChars = 0;

    SampleFrame();
    ~SampleFrame();
    // The windows keep this object's address, and its destructor destroys the frame, so a copy
    // would end the original's windows.
    SampleFrame(const SampleFrame&) = delete;
    SampleFrame& operator=(const SampleFrame&) = delete;
};

namespace sample {

inline LRESULT ChildProc(HWND hwnd, UINT m, WPARAM wp, LPARAM lp)
{
    // Still null while WM_NCCREATE is being handled, since that message stores the pointer; hence
    // the checks before counting.
    auto* s = reinterpret_cast<SampleFrame*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    switch (m) {
    case WM_NCCREATE:
        SetWindowLongPtr(hwnd, GWLP_USERDATA,
                         reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lp)->lpCreateParams));
        // DefWindowProc must still see this message: its nonzero result lets creation go on.
        break;
    case WM_LBUTTONDOWN:
        // Client-area clicks only; a press on the pop-up's caption arrives as WM_NCLBUTTONDOWN and
        // is not counted.
        if (s)
            ++s->childClicks;
        return 0;
    case WM_CHAR:
        if (s)
            ++s->childChars;
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        for (int i = 0; i < 4; ++i) {
            // Bands are 10 pixels high: i = 2 gives a green one from 20 to 30. The four end at 40,
            // clear of the text at 44.
            RECT band{r.left, r.top + i * 10, r.right, r.top + i * 10 + 10};
            HBRUSH b = CreateSolidBrush(i % 2 ? RGB(255, 255, 0) : RGB(0, 128, 0));
            FillRect(dc, &band, b);
            DeleteObject(b);
        }
        SetBkMode(dc, TRANSPARENT);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        char text[64];
        GetWindowText(hwnd, text, sizeof text);
        RECT t{r.left + 4, r.top + 44, r.right, r.bottom};
        DrawText(dc, text, -1, &t, DT_LEFT | DT_TOP | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProc(hwnd, m, wp, lp);
}

inline void Register()
{
    static const bool done = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        // The added 1 keeps colour index 0 distinct from a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "SampleFrame";
        RegisterClass(&wc);
        wc.lpfnWndProc = ChildProc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
        wc.lpszClassName = "SampleChild";
        RegisterClass(&wc);
        return true;
    }();
    (void)done;
}

} // namespace sample

inline SampleFrame::SampleFrame()
{
    sample::Register();
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 100, "&Open");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    HMENU view = CreatePopupMenu();
    AppendMenu(view, MF_STRING, 200, "&Layout");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&View");
    AppendMenu(bar, MF_STRING | MF_GRAYED, 300, "&Help");
    // The frame takes over the bar, which is destroyed with it, submenus included.
    frame = CreateWindowEx(0, "SampleFrame", "Sample Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 20, 20,
                           320, 220, nullptr, bar, nullptr, nullptr);
    child = CreateWindowEx(WS_EX_CLIENTEDGE, "SampleChild", "Child text", WS_CHILD | WS_VISIBLE, 10, 10, 150, 80,
                           frame, nullptr, nullptr, this);
    // Placed in screen coordinates, unlike the child: it spans x 220 to 380, so it overhangs the
    // frame's right edge at 340.
    popup = CreateWindowEx(WS_EX_TOOLWINDOW, "SampleChild", "Owned pop-up",
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 220, 140, 160, 90, frame, nullptr,
                           nullptr, this);
    // The frame is the active window, as after a click on it.
    SetActiveWindow(frame);
}

inline SampleFrame::~SampleFrame()
{
    // A test may already have destroyed the frame.
    if (IsWindow(frame))
        DestroyWindow(frame);
}

} // namespace win::test
